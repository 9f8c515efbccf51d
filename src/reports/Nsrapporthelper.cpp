/*
 * Builds the program's own lists as HTML tables and decides which file a chosen report stands for.
 * Each list takes the same path: start the progress, open a ClsRapportIntern, append heading,
 * column titles and rows to its text, end the progress and call finish(). The persons and material
 * lists first reduce the column order and widths from the settings to the visible kinds, and use
 * that one selection for titles and cells alike. The recent reports live in the ten settings
 * slots, filled from the front, and the functions around them rely on the first empty slot ending
 * the list. ReportByName goes through ReportFileName for a name with a folder part and searches
 * the template and plug-in folders for a bare name.
 */
#include "reports/Nsrapporthelper.h"

#include "database/ClsStamboomlezer.h"
#include "database/NsKoppelingrollen.h"
#include "dates/ClsDatum.h"
#include "dates/Nsdatum.h"
#include "platform/ClsBestandsdiensten.h"
#include "reports/ClsRapportIntern.h"
#include "settings/Lijstindelingen.h"
#include "settings/Nsprogrammasettings.h"
#include "store/ClsMateriaalRecord.h"
#include "store/NsBewaardeDatumtekst.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Nskestrumfolder.h"
#include "util/Snelkoppelingen.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <array>

using namespace Qt::StringLiterals;

namespace Nsrapporthelper {

namespace {

const QString RegelEinde = u"\r\n"_s;

// The progress of one export: shown at the start, stepped at most every 100 ms (the
// last step always), ended at the normal end only, as the lists leave it on a failure.
class Voortgang {
public:
    // The clock starts only when the progress is shown, so code that reads m_klok must test m_aan
    // first, as stap() does.
    Voortgang(bool aan, const QString& titel, int maximum) : m_aan(aan)
    {
        if (m_aan) {
            Gebruikersdiensten().startVoortgang(titel, maximum);
            m_klok.start();
        }
    }
    // Counts the step even when nothing is shown, so that einde() can report the true position:
    // 250 steps within 50 ms show nothing until einde() reports 250.
    void stap()
    {
        ++m_positie;
        if (m_aan && m_klok.elapsed() >= 100) {
            Gebruikersdiensten().stapVoortgang(m_positie, QString());
            m_klok.restart();
        }
    }
    // The holidays and the calendar leave the window shown; their window hides it.
    void einde(bool verbergen = true)
    {
        if (!m_aan)
            return;
        Gebruikersdiensten().stapVoortgang(m_positie, QString());
        if (verbergen)
            Gebruikersdiensten().eindeVoortgang();
    }

private:
    bool m_aan;
    int m_positie = 0;
    QElapsedTimer m_klok;
};

// titel is the untranslated text, translated here; a title that already went through Vertaal must
// not be passed. A null toevoeging is left out together with its space, while an empty but
// non-null one still adds the space.
QString kop(const QString& titel, const QString& toevoeging)
{
    QString regel = u"<p><b>"_s + Vertaal(titel);
    if (!toevoeging.isNull())
        regel += u' ' + Nsstringtool::TextToHtml(toevoeging);
    return regel + u"</b></p>"_s + RegelEinde;
}

QString kopcel(const QString& tekst)
{
    return u"<td><i>"_s + tekst + u"</i></td>"_s;
}

// The text goes in as HTML, unescaped, because some cells carry tags such as nobr and br. Plain
// text has to pass TextToHtml first.
QString cel(const QString& tekst)
{
    return u"<td>"_s + tekst + u"</td>"_s;
}

QString dagEnMaand(const ClsDatum& datum)
{
    return QString::number(datum.dag()) + u' ' + Nsdatum::MonthName(unsigned(datum.maand()));
}

QString weekdag(int dag, int maand, int jaar)
{
    ClsDatum datum;
    datum.ZetDagMaandJaar(dag, maand, jaar);
    return Nsdatum::DayName(unsigned(datum.DagVanDeWeek()));
}

// Id 0 stands for no text and gives an empty result without a lookup. The result is already
// escaped; escaping it again would show the entities themselves.
QString html(const ClsStamboomlezer& database, Teksttabel tabel, int32_t id)
{
    if (id == 0)
        return {};
    return Nsstringtool::TextToHtml(database.geefTekst(tabel, uint32_t(id), true));
}

// The stored material name's parts: the folder up to and including the last "\", the
// last part and its extension with the dot in lower case.
QString mapDeel(const QString& naam)
{
    // For "foto\1900\opa.JPG" the three helpers give "foto\1900\", "opa.JPG" and ".jpg". They
    // split on the backslash of the stored name, so they need that name and not the normalised
    // path.
    const int laatste = naam.lastIndexOf(u'\\');
    return laatste < 0 ? QString() : naam.left(laatste + 1);
}

QString naamDeel(const QString& naam)
{
    // Without a backslash lastIndexOf gives -1, so mid(0) returns the whole name.
    return naam.mid(naam.lastIndexOf(u'\\') + 1);
}

QString typeDeel(const QString& naam)
{
    // The dot is sought in the last part only: "map.oud\foto" has no extension, although its
    // folder holds a dot.
    const QString laatste = naamDeel(naam);
    const int punt = laatste.lastIndexOf(u'.');
    return punt < 0 ? QString() : laatste.mid(punt).toLower();
}

QString volledigMateriaalpad(const ClsStamboomlezer& database, const QString& naam)
{
    return NormaliseerPad(database.materiaalLokatie() + naam);
}

// Width 0 means a hidden column. The range test comes first because the kind comes from stored
// settings and is used as an index right after it.
bool isZichtbaar(const auto& breedtes, int32_t soort)
{
    return soort >= 0 && soort < int32_t(breedtes.size()) && breedtes[std::size_t(soort)] != 0;
}

} // namespace

// The number is the index into the table: 0 gives Geboorte, 9 gives Huwelijk. From 15 on the
// result is empty.
QString EventTypeName(uint32_t soort)
{
    static constexpr std::array<const char16_t*, 15> namen = {
        u"Geboorte", u"Doop", u"Overlijden", u"Begraven", u"Crematie",
        u"Lichaam ter beschikking gesteld", u"Vermist", u"Onbekende lijkbezorging", u"Resomatie",
        u"Huwelijk", u"Geregistreerd partnerschap", u"Samenwonen", u"Overige relatie",
        u"Geen relatie", u"Onbekende relatie",
    };
    if (soort >= namen.size())
        return {};
    return Vertaal(QString::fromUtf16(namen[soort]));
}

// Gives eight texts in the order of the column titles of HolidaysHtml; the two are tied by
// position only, so a change to one needs the same change to the other.
QStringList Feestdagen(int32_t jaar)
{
    int maand = 0;
    int dag = 0;
    // Month comes before day here, while ZetDagMaandJaar takes the day first.
    Nsdatum::EasterDate(jaar, maand, dag);
    ClsDatum pasen;
    pasen.ZetDagMaandJaar(dag, maand, jaar);
    // The movable days form a chain from Easter, each counted from the one before: with Easter on
    // 31 March, Good Friday is 29 March, Ascension Day 39 days after Easter is 9 May, and
    // Pentecost ten days later is 19 May.
    const ClsDatum goedeVrijdag = pasen.TelDagenOp(-2);
    const ClsDatum paaszondag = goedeVrijdag.TelDagenOp(2);
    const ClsDatum hemelvaart = paaszondag.TelDagenOp(39);
    const ClsDatum pinksteren = hemelvaart.TelDagenOp(10);
    // Days with a fixed date show their weekday, the movable ones their day and month.
    return {QString::number(jaar),       weekdag(1, 1, jaar),      dagEnMaand(goedeVrijdag),
            dagEnMaand(paaszondag),      dagEnMaand(hemelvaart),   dagEnMaand(pinksteren),
            weekdag(25, 12, jaar),       weekdag(31, 12, jaar)};
}

void HolidaysHtml(const QList<int32_t>& jaren, bool metVoortgang, const QString& bestandsnaam)
{
    const QString titel = u"Feestdagen"_s;
    Voortgang voortgang(metVoortgang, Vertaal(titel), int(jaren.size()));
    ClsRapportIntern rapport(Vertaal(titel), bestandsnaam);
    rapport.tekst += kop(titel, QString()) + u"<table><tr>"_s;
    // One title for each text of Feestdagen(), in the same order.
    for (const char16_t* kolom : {u"Jaar", u"Nieuwjaar", u"Goede vrijdag", u"Pasen", u"Hemelvaart", u"Pinksteren",
                                  u"Kerst", u"Oudjaar"})
        rapport.tekst += kopcel(Vertaal(QString::fromUtf16(kolom)));
    rapport.tekst += u"</tr>"_s + RegelEinde;
    for (const int32_t jaar : jaren) {
        rapport.tekst += u"<tr>"_s;
        for (const QString& tekst : Feestdagen(jaar))
            rapport.tekst += cel(tekst);
        rapport.tekst += u"</tr>"_s + RegelEinde;
        voortgang.stap();
    }
    rapport.tekst += u"</table>"_s;
    voortgang.einde(false);
    rapport.finish();
}

// Writes the items in the order received; sorting and selecting are up to the caller.
void CalendarHtml(ClsStamboomlezer& database, const std::vector<KalenderItem>& items, bool metVoortgang,
                  const QString& bestandsnaam)
{
    const QString titel = u"Kalender"_s;
    Voortgang voortgang(metVoortgang, Vertaal(titel), int(items.size()));
    ClsRapportIntern rapport(Vertaal(titel), bestandsnaam);
    rapport.tekst += kop(titel, QString()) + u"<table><tr>"_s + kopcel(Vertaal(u"Datum"_s)) +
                     kopcel(Vertaal(u"Soort"_s)) + kopcel(Vertaal(u"Persoon"_s)) + u"</tr>"_s + RegelEinde;
    for (const KalenderItem& item : items) {
        // A record with Id 0 counts as no person: the item gets no row and no progress step.
        const ClsPersoonRecord persoon = database.leesPersoon(uint32_t(item.PersoonId));
        if (persoon.Id == 0)
            continue;
        rapport.tekst += u"<tr><td><nobr>"_s + ClsDatum(item.Datum, true).AlsKorteTekst() + u"</nobr></td>"_s +
                         cel(EventTypeName(item.Soort)) +
                         cel(Nsstringtool::TextToHtml(database.persoonWeergavenaam(persoon, false, false))) +
                         u"</tr>"_s + RegelEinde;
        voortgang.stap();
    }
    rapport.tekst += u"</table>"_s;
    voortgang.einde(false);
    rapport.finish();
}

namespace {

// The kind is the index, unchecked, so the caller must pass 0 to 20. Kinds 6, 9 and 13 have an
// empty title, which is returned without a translation lookup.
QString persoonslijstKop(int32_t soort)
{
    static constexpr std::array<const char16_t*, 21> koppen = {
        u"tv", u"Achternaam", u"Voornaam", u"Roepnaam", u"*Geboren/~gedoopt", u"*Plaats geboren/~gedoopt", u"",
        u"+Overleden/[]begraven", u"+Plaats overleden/[]begraven", u"", u"Uitzoeken", u"M/V", u"Code", u"",
        u"Gewijzigd", u"Intern#", u"Relatie", u"Generatie", u"Match", u"Ouders", u"Voorletters",
    };
    const QString kop = QString::fromUtf16(koppen[std::size_t(soort)]);
    return kop.isEmpty() ? kop : Vertaal(kop);
}

// Kinds count from 1, the table from 0: kind 3 reads index 2, Stief. Any kind outside 1 to 4,
// including 0 for none, gives an empty text.
QString koppelingsoortNaam(int32_t soort)
{
    static constexpr std::array<const char16_t*, 4> namen = {u"Adoptie", u"Pleeg", u"Stief", u"Wettig"};
    if (soort < 1 || soort > 4)
        return {};
    return Vertaal(QString::fromUtf16(namen[std::size_t(soort - 1)]));
}

// Birth or else baptism, death or else burial: the first date known, behind its sign; a date
// kept as the file's text shows as that text.
QString datumMetTeken(const ClsStamboomlezer& database, const ClsPersoonRecord& p,
                      NsBewaardeDatumtekst::Gebeurtenis eersteGebeurtenis, const ClsDatum& eerste,
                      const QString& eersteTeken, NsBewaardeDatumtekst::Gebeurtenis tweedeGebeurtenis,
                      const ClsDatum& tweede, const QString& tweedeTeken)
{
    // The kept text is free text and is escaped here; the formatted date goes in as it is. The
    // signs are HTML already (the baptism sign is an entity) and must not be escaped either.
    const auto kort = [&](NsBewaardeDatumtekst::Gebeurtenis g, const ClsDatum& d) {
        if (const std::optional<QString> bewaard = NsBewaardeDatumtekst::VanPersoon(database, p, g))
            return Nsstringtool::TextToHtml(*bewaard);
        return d.AlsKorteTekst();
    };
    // The choice between the two events rests on isLeeg() of the dates; the kept text is looked up
    // only for the event chosen. With both dates empty the cell still holds an empty nobr pair.
    QString tekst = u"<nobr>"_s;
    if (!eerste.isLeeg())
        tekst += eersteTeken + kort(eersteGebeurtenis, eerste);
    else if (!tweede.isLeeg())
        tekst += tweedeTeken + kort(tweedeGebeurtenis, tweede);
    return tekst + u"</nobr>"_s;
}

// Chooses on the place ids alone, apart from the dates: a person with only a baptism date but a
// known birth place shows the baptism sign in the date column and the birth sign in the place
// column.
QString plaatsMetTeken(const ClsStamboomlezer& database, int32_t eerste, const QString& eersteTeken, int32_t tweede,
                       const QString& tweedeTeken)
{
    if (eerste != 0)
        return eersteTeken + html(database, Teksttabel::Plaats, eerste);
    if (tweede != 0)
        return tweedeTeken + html(database, Teksttabel::Plaats, tweede);
    return {};
}

// Gives the finished HTML of one cell, which the caller puts in the table without escaping. The
// kinds are the indexes of persoonslijstKop, so a new kind needs a title there and a case here.
QString persoonslijstCel(ClsStamboomlezer& database, const ClsPersoonRecord& p, int32_t soort, bool tvZichtbaar)
{
    using G = NsBewaardeDatumtekst::Gebeurtenis;
    switch (soort) {
    case 0: return html(database, Teksttabel::Tussenvoegsel, p.TussenvoegselId);
    case 1: {
        // With the prefix in a column of its own the surname stands alone; with that column hidden
        // the prefix joins the surname, so that it is not lost from the list.
        if (tvZichtbaar || p.TussenvoegselId == 0)
            return html(database, Teksttabel::Achternaam, p.AchternaamId);
        // Reads the raw text instead of using html(), because the joined name is escaped once, as
        // a whole, below.
        const auto tekst = [&](Teksttabel tabel, int32_t id) {
            return id == 0 ? QString() : database.geefTekst(tabel, uint32_t(id), true);
        };
        return Nsstringtool::TextToHtml(Nsstringtool::AchternaamMetTussenvoegsel(
            tekst(Teksttabel::Tussenvoegsel, p.TussenvoegselId), tekst(Teksttabel::Achternaam, p.AchternaamId)));
    }
    case 2: return html(database, Teksttabel::Voornaam, p.VoornaamId);
    case 3: return html(database, Teksttabel::Voornaam, p.RoepnaamId);
    case 4: return datumMetTeken(database, p, G::Geboorte, p.DatumGeboorte, u"*"_s, G::Doop, p.DatumDoop, u"&tilde;"_s);
    case 5: return plaatsMetTeken(database, p.PlaatsIdGeboorte, u"*"_s, p.PlaatsIdDoop, u"&tilde;"_s);
    case 7:
        return datumMetTeken(database, p, G::Overlijden, p.d_datumOverlijden, u"+"_s, G::Lijkbezorging,
                             p.DatumLijkbezorging, u"[]"_s);
    case 8: return plaatsMetTeken(database, p.PlaatsIdOverlijden, u"+"_s, p.PlaatsIdLijkbezorging, u"[]"_s);
    // One letter for each check still set, in a fixed order, and a single exclamation mark however
    // many of the three other checks are set: birth, children and the second other check give
    // "GK!" when the letters translate to themselves.
    case 10: {
        QString tekst;
        if (p.vlag(ClsPersoonRecord::CheckGeboorte))
            tekst += Vertaal(u"G"_s);
        if (p.vlag(ClsPersoonRecord::CheckRelatie))
            tekst += Vertaal(u"R"_s);
        if (p.vlag(ClsPersoonRecord::CheckKinderen))
            tekst += Vertaal(u"K"_s);
        if (p.vlag(ClsPersoonRecord::CheckOverlijden))
            tekst += Vertaal(u"O"_s);
        if (p.vlag(ClsPersoonRecord::CheckAnders1) || p.vlag(ClsPersoonRecord::CheckAnders2) ||
            p.vlag(ClsPersoonRecord::CheckAnders3))
            tekst += u'!';
        return tekst;
    }
    // Every value other than Man and GeslachtOnbekend shows as Vrouw.
    case 11:
        if (p.Geslacht == ClsPersoonRecord::Man)
            return Vertaal(u"Man"_s);
        if (p.Geslacht == ClsPersoonRecord::GeslachtOnbekend)
            return u"?"_s;
        return Vertaal(u"Vrouw"_s);
    case 12: return html(database, Teksttabel::Code, p.CodeId);
    // A changed record shows the moment of the change. One without a change date shows its
    // creation instead, followed by the mark that depends on RecordGemaaktDoor, so the mark never
    // appears behind a change.
    case 14: {
        QString tekst = u"<nobr>"_s;
        if (!p.DatumRecordAangepast.isLeeg())
            tekst += p.DatumRecordAangepast.AlsKorteTekst() + u' ' + p.TijdstipRecordAangepast.Tekst(1);
        else
            tekst += p.DatumRecordGemaakt.AlsKorteTekst() + u' ' + p.TijdstipRecordGemaakt.Tekst(1) +
                     Vertaal(p.RecordGemaaktDoor == 1 ? u"[NA]"_s : u"[NG]"_s);
        return tekst + u"</nobr>"_s;
    }
    case 15: return QString::number(p.Id);
    // One line for each partner, each closed by its own line break. The person's own flag decides
    // whether the manual order is asked for.
    case 16: {
        QString tekst;
        const bool eigenVolgorde = p.vlag(ClsPersoonRecord::HandmatigeSorteringPartner);
        for (const ClsPersoonKoppeling& partner :
             database.koppelingenVanPersoon(p.Id, NsKoppelingrollen::Partner, eigenVolgorde))
            tekst += partner.DatumRelatie.AlsKorteTekst() + u' ' +
                     Nsstringtool::TextToHtml(database.persoonWeergavenaam(partner.Persoon, false, false)) +
                     u"<br />"_s;
        return tekst;
    }
    case 17: return Nsstringtool::TextToHtml(database.generatieTekst(p, false));
    // Filled only when all three conditions hold. A search that found nothing leaves the cell
    // blank, just like no search, so 0 is never printed.
    case 18:
        if (Nskestrum::OnlineMode != 3 && p.vlag(ClsPersoonRecord::MyHeritageMatchesGezocht) &&
            p.MyHeritageMatches != 0)
            return QString::number(p.MyHeritageMatches);
        return {};
    // A parent whose link has a kind gets its first letter in brackets: kind 3 gives "[S] " when
    // Stief is untranslated, kind 0 gives no brackets. Joining the lines leaves no break behind
    // the last parent.
    case 19: {
        QStringList regels;
        for (const ClsPersoonKoppeling& ouder : database.koppelingenVanPersoon(p.Id, NsKoppelingrollen::Ouder, false)) {
            QString regel;
            if (ouder.Koppeling.Koppelingsoort != 0)
                regel = u'[' + koppelingsoortNaam(ouder.Koppeling.Koppelingsoort).left(1) + u"] "_s;
            regels.append(regel + Nsstringtool::TextToHtml(database.persoonWeergavenaam(ouder.Persoon, false, true)));
        }
        return regels.join(u"<br>"_s);
    }
    // The initials come from the given names, or from the call name when there are none.
    case 20: {
        const QString voornamen = html(database, Teksttabel::Voornaam, p.VoornaamId);
        return Nsstringtool::Initials(voornamen.isEmpty() ? html(database, Teksttabel::Voornaam, p.RoepnaamId)
                                                          : voornamen);
    }
    default: return {};   // kinds 6 and 9 carry no data
    }
}

} // namespace

// Rows follow the order of ids. The column kinds are worked out once, before the report opens, so
// the titles and all rows have the same number of cells.
void PersonsListHtml(ClsStamboomlezer& database, const QList<int32_t>& ids, bool metVoortgang,
                     const QString& bestandsnaam)
{
    const QString titel = Vertaal(u"Personenlijst"_s);
    const auto& volgorde = Nsprogrammasettings::PersonsListColumnOrder;
    const auto& breedtes = Nsprogrammasettings::PersonsListColumnVWidth;
    // A stored kind outside the table is skipped, like a hidden column.
    std::vector<int32_t> kolommen;
    // Kind 13 is left out whatever its width, as it has neither title nor cell. Kinds 6 and 9 are
    // not filtered and appear as empty columns when they have a width.
    for (const int32_t soort : volgorde)
        if (soort != 13 && isZichtbaar(breedtes, soort))
            kolommen.push_back(soort);
    // Read from the width of kind 0, the prefix column; it decides how the surname cells are
    // built.
    const bool tvZichtbaar = breedtes[0] != 0;

    Voortgang voortgang(metVoortgang, titel, int(database.aantalPersonen()));
    ClsRapportIntern rapport(titel, bestandsnaam);
    // The heading is written out here because titel is already translated; kop() would translate
    // it a second time.
    rapport.tekst += u"<p><b>"_s + titel + u' ' + Nsstringtool::TextToHtml(database.stamboomnaam()) + u"</b></p>"_s +
                     RegelEinde + u"<table><tr>"_s;
    for (const int32_t soort : kolommen)
        rapport.tekst += kopcel(persoonslijstKop(soort));
    rapport.tekst += u"</tr>"_s + RegelEinde;
    for (const int32_t id : ids) {
        // Steps before the record is read, so ids without a person count in the progress too.
        voortgang.stap();
        const ClsPersoonRecord persoon = database.leesPersoon(uint32_t(id));
        if (persoon.Id == 0)
            continue;
        rapport.tekst += u"<tr>"_s;
        for (const int32_t soort : kolommen)
            rapport.tekst += cel(persoonslijstCel(database, persoon, soort, tvZichtbaar));
        rapport.tekst += u"</tr>"_s + RegelEinde;
    }
    rapport.tekst += u"</table>"_s;
    voortgang.einde();
    rapport.finish();
}

// Writes the materials in the order given, with a row for each, also when the file itself is gone.
void MaterialListHtml(ClsStamboomlezer& database, const std::vector<ClsMateriaalRecord>& materialen,
                      bool metVoortgang, const QString& bestandsnaam)
{
    const QString titel = u"Materiaallijst"_s;
    const auto& volgorde = Nsprogrammasettings::MaterialListColumnOrder;
    const auto& breedtes = Nsprogrammasettings::MaterialListColumnVWidth;
    std::vector<int32_t> kolommen;
    for (const int32_t soort : volgorde)
        if (isZichtbaar(breedtes, soort))
            kolommen.push_back(soort);

    Voortgang voortgang(metVoortgang, Vertaal(titel), int(database.aantalMaterialen()));
    ClsRapportIntern rapport(Vertaal(titel), bestandsnaam);
    rapport.tekst += kop(titel, database.stamboomnaam()) + u"<table><tr>"_s + RegelEinde;
    static constexpr std::array<const char16_t*, 9> koppen = {
        u"Materiaal#", u"Type", u"Pad", u"Naam", u"Omschrijving", u"Publiek", u"Bestaand", u"Koppelingen", u"Grootte",
    };
    // The kind indexes the titles. The unit is added behind the translated title, so the
    // translation key stays plain "Grootte".
    for (const int32_t soort : kolommen)
        rapport.tekst += kopcel(Vertaal(QString::fromUtf16(koppen[std::size_t(soort)])) +
                                (soort == 8 ? u" (kB)"_s : QString()));
    rapport.tekst += u"</tr>"_s + RegelEinde;
    for (const ClsMateriaalRecord& materiaal : materialen) {
        voortgang.stap();
        // Name, path and existence are fetched once for each row, since several columns share
        // them. The name keeps its backslashes for the folder, name and type columns; only the
        // normalised path is used on the disk.
        const QString naam = database.geefTekst(Teksttabel::Materiaal, materiaal.PadId, true);
        const QString pad = volledigMateriaalpad(database, naam);
        const bool bestaat = Bestandsdiensten().bestaat(pad);
        rapport.tekst += u"<tr>"_s;
        for (const int32_t soort : kolommen) {
            QString tekst;
            switch (soort) {
            case 0: tekst = QString::number(materiaal.Id); break;
            case 1: tekst = Nsstringtool::TextToHtml(typeDeel(naam)); break;
            case 2: tekst = Nsstringtool::TextToHtml(mapDeel(naam)); break;
            case 3: tekst = Nsstringtool::TextToHtml(naamDeel(naam)); break;
            case 4:
                tekst = html(database, Teksttabel::Materiaal, int32_t(materiaal.OmschrijvingId));
                break;
            // Status 0 shows a dash, 1 a dash and a check mark, 2 a check mark, and any other
            // value an empty cell.
            case 5: {
                const int status = database.publicatieStatusMateriaal(materiaal);
                tekst = status == 0 ? u"-"_s : status == 1 ? u"- / \u2713"_s : status == 2 ? u"\u2713"_s : QString();
                break;
            }
            case 6: tekst = bestaat ? u"\u2713"_s : u"-"_s; break;
            case 7: tekst = QString::number(database.aantalMateriaalKoppelingen(materiaal.Id)); break;
            // The size is asked only for a file that exists; a missing one shows 0.
            case 8: tekst = QString::number(bestaat ? BestandsGrootteInEenheden(pad) : 0); break;
            default: break;
            }
            rapport.tekst += cel(tekst);
        }
        rapport.tekst += u"</tr>"_s + RegelEinde;
    }
    rapport.tekst += u"</table>"_s;
    voortgang.einde();
    rapport.finish();
}

// Takes bare names instead of records, so there is no id, description or link count to show. The
// column kinds have their own numbering: 0 is the folder here but the material number in
// MaterialListHtml, so the two settings and title tables cannot be exchanged.
void UnlinkedMaterialHtml(ClsStamboomlezer& database, const QStringList& namen, bool metVoortgang,
                          const QString& bestandsnaam)
{
    const QString titel = u"Lijst van niet-gekoppeld materiaal"_s;
    const auto& volgorde = Nsprogrammasettings::UnlinkedListColumnOrder;
    const auto& breedtes = Nsprogrammasettings::UnlinkedListColumnVWidth;
    std::vector<int32_t> kolommen;
    for (const int32_t soort : volgorde)
        if (isZichtbaar(breedtes, soort))
            kolommen.push_back(soort);

    Voortgang voortgang(metVoortgang, Vertaal(u"Materiaallijst"_s), int(database.aantalMaterialen()));
    ClsRapportIntern rapport(Vertaal(titel), bestandsnaam);
    rapport.tekst += kop(titel, database.stamboomnaam()) + u"<table><tr>"_s;
    static constexpr std::array<const char16_t*, 4> koppen = {u"Pad", u"Naam", u"Type", u"Grootte"};
    for (const int32_t soort : kolommen)
        rapport.tekst += kopcel(Vertaal(QString::fromUtf16(koppen[std::size_t(soort)])) +
                                (soort == 3 ? u" (kB)"_s : QString()));
    rapport.tekst += u"</tr>"_s + RegelEinde;
    for (const QString& naam : namen) {
        voortgang.stap();
        rapport.tekst += u"<tr>"_s;
        for (const int32_t soort : kolommen) {
            QString tekst;
            switch (soort) {
            case 0: {
                // A name ending in a backslash loses it first, so that the cut falls one level
                // higher: "foto\oud\" becomes "foto\oud" and shows "foto\". Without this step the
                // column would repeat the name itself.
                QString zonderSlot = naam;
                if (zonderSlot.endsWith(u'\\'))
                    zonderSlot.chop(1);
                tekst = Nsstringtool::TextToHtml(mapDeel(zonderSlot));
                break;
            }
            case 1: tekst = Nsstringtool::TextToHtml(naamDeel(naam)); break;
            case 2: tekst = Nsstringtool::TextToHtml(typeDeel(naam)); break;
            case 3: {
                const QString pad = volledigMateriaalpad(database, naam);
                tekst = QString::number(Bestandsdiensten().bestaat(pad) ? BestandsGrootteInEenheden(pad) : 0);
                break;
            }
            default: break;
            }
            rapport.tekst += cel(tekst);
        }
        rapport.tekst += u"</tr>"_s + RegelEinde;
    }
    rapport.tekst += u"</table>"_s;
    voortgang.einde();
    rapport.finish();
}

// Works on the person records inside the pairs and does not read them again; the database serves
// only for the display names.
void ExcludedDuplicatesHtml(ClsStamboomlezer& database, const std::vector<UitgeslotenPaar>& paren, bool metVoortgang,
                            const QString& bestandsnaam)
{
    const QString titel = u"Lijst van uitgesloten dubbelen"_s;
    Voortgang voortgang(metVoortgang, Vertaal(titel), int(paren.size()));
    ClsRapportIntern rapport(Vertaal(titel), bestandsnaam);
    const QString persoon = Vertaal(u"Persoon"_s);
    rapport.tekst += kop(titel, database.stamboomnaam()) + u"<table><tr>"_s + kopcel(persoon + u'1') + kopcel(persoon + u'2') +
                     u"</tr>"_s + RegelEinde;
    // Makes its own td, with nobr around the content, so its result must not go through cel().
    const auto persoonCel = [&database](const ClsPersoonRecord& p) {
        return u"<td><nobr>Id "_s + QString::number(p.Id) + u"; "_s +
               Nsstringtool::TextToHtml(database.persoonWeergavenaam(p, true, false)) + u"</nobr></td>"_s;
    };
    for (const UitgeslotenPaar& paar : paren) {
        // A pair without its first person gives no row at all. Without its second person the row
        // holds only the first cell, and the progress steps only for complete pairs.
        if (paar.Persoon1.Id == 0)
            continue;
        rapport.tekst += u"<tr>"_s + persoonCel(paar.Persoon1);
        if (paar.Persoon2.Id != 0) {
            rapport.tekst += persoonCel(paar.Persoon2);
            voortgang.stap();
        }
        rapport.tekst += u"</tr>"_s + RegelEinde;
    }
    rapport.tekst += u"</table>"_s;
    voortgang.einde();
    rapport.finish();
}

} // namespace Nsrapporthelper

namespace {

// Folds only the letters A to Z, by adding 32 ('A' 65 becomes 'a' 97), independent of the language
// setting. Accented letters stay as they are, so "É" and "é" remain different.
QString kleinAZ(const QString& tekst)
{
    QString uit = tekst;
    for (QChar& c : uit)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return uit;
}

// Returns a reference to the settings' own array: every write through it changes the settings at
// once.
std::array<QString, 10>& recent()
{
    return Nsprogrammasettings::Path.RecentReports;
}

// An empty folder stays empty; adding the slash would turn it into the root of the file system.
QString alsMap(QString map)
{
    if (!map.isEmpty() && !map.endsWith(u'/'))
        map += u'/';
    return map;
}

} // namespace

namespace Nsrapporthelper {

// True when an earlier slot already holds the same path, letter case of A to Z aside. Only the
// slots before positie are compared, so the first occurrence is never the repeated one, and
// position 0 always gives false.
bool IsRepeatedRecentReport(const QString& pad, int positie)
{
    const QString gezocht = kleinAZ(pad);
    for (int i = 0; i < positie && i < 10 && !recent()[size_t(i)].isEmpty(); ++i)
        if (kleinAZ(recent()[size_t(i)]) == gezocht)
            return true;
    return false;
}

// Closes the gap, so that no empty slot ends up between filled ones: removing 3 moves 4 to 9 into
// 3 to 8 and empties 9. A position outside 0 to 9 changes nothing.
void RemoveRecentReport(int positie)
{
    if (positie < 0 || positie > 9)
        return;
    for (int i = positie; i < 9; ++i)
        recent()[size_t(i)] = recent()[size_t(i + 1)];
    recent()[9].clear();
}

// Puts the path in front without making a duplicate. k becomes the slot that may be overwritten:
// the one with the same path, or else the first empty one. With A, B, C and a new B, k is 1, A
// moves to slot 1 and the list reads B, A, C.
void AddRecentReport(const QString& pad)
{
    const QString gezocht = kleinAZ(pad);
    int k = 0;
    while (k < 10 && !recent()[size_t(k)].isEmpty() && kleinAZ(recent()[size_t(k)]) != gezocht)
        ++k;
    // All ten slots are taken by other paths, so the last one, the oldest, drops out.
    if (k == 10)
        k = 9;
    // Runs from high to low: the other direction would copy slot 0 over all the slots up to k.
    for (int j = k - 1; j >= 0; --j)
        recent()[size_t(j + 1)] = recent()[size_t(j)];
    recent()[0] = pad;
}

// Turns a menu choice into a path without testing that the file exists. An empty result means
// refused or unresolvable. recentPositie counts for SoortRecent only, and an unknown kind returns
// relatief unchanged, backslashes included.
QString ReportFileName(const QString& relatief, int soort, int recentPositie)
{
    QString r = relatief;
    // Has to precede the test below, which splits on "/" only: "..\x" would otherwise pass as a
    // single component. Whole components are compared, so a name such as "a..b" is accepted.
    r.replace(u'\\', u'/');
    // A name from a menu or the overview is a path below its folder, never above it.
    if (soort != SoortRecent && (soort >= 0 && soort <= SoortKlnk)
        && (r.startsWith(u'/') || r.split(u'/').contains(u".."_s)))
        return {};
    const QString sjablonen = alsMap(Nskestrumfolder::TemplateFolder());
    const QString plugins = alsMap(Nskestrumfolder::PluginFolder());
    // A std::runtime_error from resolving the choice becomes a log entry and an empty result;
    // other exceptions reach the caller.
    try {
        switch (soort) {
        case SoortSjabloonmap: return sjablonen + r + u".ksj"_s;
        case SoortGrafisch: return sjablonen + u"Grafische rapporten/"_s + r + u".ksj"_s;
        case SoortPlugin: return plugins + r + u".ksj"_s;
        case SoortSnelkoppeling:
            // A Windows shortcut holds no path this system can follow: a ".klnk" file does.
            ClsLog::Instantie().Waarschuwing(u"Rapport "_s + plugins + r
                                             + u".lnk: snelkoppelingen (.lnk) worden niet ondersteund, gebruik een .klnk-bestand"_s);
            return {};
        case SoortKlnk: return LosSnelkoppelingOp(plugins + r + u".klnk"_s);
        case SoortRecent:
            return recentPositie >= 0 && recentPositie < 10 ? recent()[size_t(recentPositie)] : QString();
        default: return relatief;
        }
    } catch (const std::runtime_error& fout) {
        ClsLog::Instantie().Fout(QString::fromUtf8(fout.what()));
        return {};
    }
}

namespace {

// The first template below the folder (its files before its subfolders, each sorted) whose
// name is the name, A to Z in any case; folders the report menus do not show are skipped,
// and folder links are never followed.
QString zoekSjabloon(const QString& map, const QString& naam, int diepte)
{
    // The start folder is depth 0, so folders up to 16 levels below it are searched and deeper
    // ones count as holding nothing.
    if (diepte > 16)
        return {};
    const QList<ClsMapItem> inhoud = MapInhoud(map, Mapvolgorde::NaamZonderHoofdletters, false);
    const auto volledig = [&map](const QString& n) { return QFileInfo(QDir(map).filePath(n)).absoluteFilePath(); };
    // All files of this folder are tried before any subfolder, so a template higher up wins from
    // one of the same name below it. completeBaseName drops only the last extension: "a.b.ksj" is
    // found as "a.b".
    for (const ClsMapItem& f : inhoud)
        if (f.isBestand && f.naam.endsWith(u".ksj"_s, Qt::CaseInsensitive)
            && kleinAZ(QFileInfo(f.naam).completeBaseName()) == kleinAZ(naam))
            return volledig(f.naam);
    // Depth first: the first subfolder with a match anywhere below it ends the search.
    for (const ClsMapItem& m : inhoud) {
        const QString& n = m.naam;
        if (!m.isMap || n.startsWith(u'-') || kleinAZ(n) == u"lib kestrum"_s || kleinAZ(n) == u"lib user"_s)
            continue;
        if (QString pad = zoekSjabloon(volledig(n), naam, diepte + 1); !pad.isEmpty())
            return pad;
    }
    return {};
}

} // namespace

// Tries three ways in order: the name as an existing file, as a path below the known report
// folders, and as a bare name searched for in them. Empty when none of them finds a file.
QString ReportByName(const QString& naam)
{
    if (naam.trimmed().isEmpty())
        return {};
    if (IsBestand(naam))
        return QFileInfo(naam).absoluteFilePath();
    QString relatief = naam;
    relatief.replace(u'\\', u'/');
    // The extension goes because ReportFileName adds it again and zoekSjabloon compares names
    // without it; "Kwartier.KSJ" and "Kwartier" therefore find the same template.
    if (relatief.endsWith(u".ksj"_s, Qt::CaseInsensitive))
        relatief.chop(4);
    if (relatief.startsWith(u'/') || relatief.split(u'/').contains(u".."_s))
        return {};
    if (relatief.contains(u'/')) {
        // The order decides when the same relative path exists in more than one folder.
        // ReportFileName does not test existence, so that happens here.
        for (const int soort : {SoortSjabloonmap, SoortGrafisch, SoortPlugin}) {
            const QString pad = ReportFileName(relatief, soort, -1);
            if (!pad.isEmpty() && IsBestand(pad))
                return pad;
        }
        return {};
    }
    // The template folder goes first: a template there hides a plug-in report of the same name.
    for (const QString& map : {Nskestrumfolder::TemplateFolder(), Nskestrumfolder::PluginFolder()}) {
        if (map.isEmpty())
            continue;
        if (QString pad = zoekSjabloon(map, relatief, 0); !pad.isEmpty())
            return pad;
    }
    return {};
}

// Climbs from the file's folder to the nearest one holding an entry with the extension kplg and
// gives the Lib folder beside that entry. With "X/info.kplg" in the plug-in folder, "X/sub/a.ksj"
// gives "X/Lib". The Lib folder itself is not tested for existence.
QString PluginLibFolder(const QString& bestand)
{
    // Both paths are cleaned because they are compared as text: a trailing slash would keep the
    // loop from recognising the plug-in folder.
    const QString plugins = QDir::cleanPath(Nskestrumfolder::PluginFolder());
    QString pad = QDir::cleanPath(QFileInfo(bestand).absolutePath());
    while (true) {
        // Tested before the folder is listed, so a kplg entry directly in the plug-in folder does
        // not count.
        if (pad == plugins)
            return {};
        // Files and folders, through links too, but not a broken link or a device.
        for (const ClsMapItem& item : MapInhoud(pad, Mapvolgorde::Ongesorteerd, false))
            if ((item.isBestand || item.isMap || item.isLinkNaarMap) && QFileInfo(item.naam).suffix().toLower() == u"kplg"_s)
                return alsMap(pad) + u"Lib"_s;
        // Ends the climb for a file outside the plug-in folder: the root is its own parent, and
        // without this test the loop would never stop there.
        const QString ouder = QFileInfo(pad).path();
        if (ouder == pad || !Bestandsdiensten().isMap(ouder))
            return {};
        pad = ouder;
    }
}

} // namespace Nsrapporthelper
