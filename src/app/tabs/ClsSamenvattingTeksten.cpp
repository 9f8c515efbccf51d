/*
 * Composes captions and hints from the values passed in and keeps no state between calls.
 * HuidigeTitelgegevens is the one function here that goes out for data, to the program folder, the
 * settings and the open tree; Venstertitel turns its result into the window caption and ends it
 * with Vooroudermarkering. The other functions each stand alone and pass their Dutch words through
 * Vertaal, except PaneelTitel, which wraps a finished text in markup.
 */
#include "app/tabs/ClsSamenvattingTeksten.h"

#include "database/ClsDatabase.h"
#include "platform/ClsBestandsdiensten.h"
#include "settings/Nseigenschappen.h"
#include "settings/Nsprogrammasettings.h"
#include "util/Nskestrumfolder.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

#include <QDir>

#include <QFileInfo>
#include <array>

using namespace Qt::StringLiterals;

namespace {

// The lowest value still written out as a number; anything below it becomes " [...]".
constexpr int64_t Overloopgrens = -1073741822;

} // namespace

QString ClsSamenvattingTeksten::Vooroudermarkering(int64_t v, uint32_t persoonId, uint32_t referentieId)
{
    // A value of -12 gives " [12]". Negative values are dealt with first, so the id comparison
    // below is reached only for zero and above.
    if (v < 0 && v >= Overloopgrens)
        return u" ["_s + QString::number(-v) + u']';
    if (v < Overloopgrens)
        return u" [...]"_s;
    // The test for zero keeps an absent person from matching an absent reference person, both
    // being 0.
    if (persoonId != 0 && persoonId == referentieId)
        return u" [1]"_s;
    return QString();
}

QString ClsSamenvattingTeksten::Venstertitel(const Titelgegevens& g)
{
    QString titel;
    const QString profiel = QFileInfo(g.voorkeurenbestand).completeBaseName();
    // The profile prefix appears only where there is a choice of ini files and the one in use is
    // not the default name, in whatever case. With two files and "werk.ini" in use, the caption
    // starts with "[werk] ".
    if (g.iniBestanden >= 2 && profiel.toLower() != u"kestrum"_s)
        titel = u'[' + profiel + u"] "_s;
    // The folder must already end in its separator, as nothing is put between it and the name.
    titel += g.stamboomMap + g.stamboomNaam;
    titel += u" ("_s + QString::number(g.aantalPersonen) + u" personen) - "_s;
    titel += Nsstringtool::VolledigeNaam(g.voornamen, g.tussenvoegsel, g.achternaam);
    return titel + Vooroudermarkering(g.verwantschapWaarde, g.persoonId, g.referentieId);
}

ClsSamenvattingTeksten::Geboorteritueel ClsSamenvattingTeksten::GeboorteritueelTeksten(int ritueel, bool persoonGetoond)
{
    // Only value 1 with a person shown selects circumcision; every other combination falls back to
    // baptism. The two Koppelen flags are therefore always opposites.
    const bool besneden = persoonGetoond && ritueel == 1;
    Geboorteritueel t;
    t.labelHint = Vertaal(besneden ? u"Besneden"_s : u"Gedoopt"_s);
    t.datumHint = Vertaal(besneden ? u"Datum besnijdenis"_s : u"Datum doop"_s);
    t.label = Vertaal(besneden ? u"Bes"_s : u"Ged"_s);
    t.plaatsHint = Vertaal(besneden ? u"Plaats besnijdenis"_s : u"Plaats doop"_s);
    t.tabLabel = Vertaal(besneden ? u"Besnijdenis"_s : u"Doop"_s);
    t.doopKoppelen = !besneden;
    t.besnijdenisKoppelen = besneden;
    if (persoonGetoond)
        t.labelHint += u' ' + Vertaal(u"(Dubbelklik om tabblad Geboorte te openen)"_s);
    return t;
}

bool ClsSamenvattingTeksten::LijkbezorgingTeksten(int vorm, bool persoonGetoond, Lijkbezorging& t)
{
    struct Rij {
        const char16_t* labelHint;
        const char16_t* datumHint;
        const char16_t* label;
        const char16_t* plaatsHint;
        const char16_t* tabLabel;
    };
    // The position in the table is the value of vorm, so the order of the rows is fixed. The texts
    // are stored untranslated and go through Vertaal at each call.
    static constexpr std::array<Rij, 6> tabel{{
        {u"Gecremeerd", u"Datum crematie", u"Crm", u"Plaats crematie", u"Crematie"},
        {u"Begraven", u"Datum begrafenis", u"Bgr", u"Plaats begrafenis", u"Begrafenis"},
        {u"Ter beschikking gesteld aan de medische wetenschap",
         u"Datum terbeschikkingstelling aan de medische wetenschap", u"Wtn", u"Plaats terbeschikkingstelling",
         u"Wetenschap"},
        {u"Vermist", u"Datum vermist", u"Vrm", u"Plaats vermist", u"Vermist"},
        {u"Onbekend", u"Datum", u"Onb", u"Plaats", u"Onbekend"},
        {u"Geresomeerd", u"Datum resomatie", u"Res", u"Plaats resomatie", u"Resomatie"},
    }};
    // Without a person the row reads as a burial, whatever vorm holds, and the call succeeds.
    if (!persoonGetoond)
        vorm = 1;
    // Negative values are refused before the cast to size_t. Nothing has been written to t yet, so
    // a vorm of 6 leaves the caller's texts untouched.
    if (vorm < 0 || size_t(vorm) >= tabel.size())
        return false;
    const Rij& r = tabel[size_t(vorm)];
    const auto v = [](const char16_t* tekst) { return Vertaal(QString::fromUtf16(tekst)); };
    // The values are assigned by position and must follow the member order of Lijkbezorging.
    t = {v(r.labelHint), v(r.datumHint), v(r.label), v(r.plaatsHint), v(r.tabLabel)};
    if (persoonGetoond)
        t.labelHint += u' ' + Vertaal(u"(Dubbelklik om tabblad Overlijden te openen)"_s);
    return true;
}

QString ClsSamenvattingTeksten::PaneelTitel(const QString& tekst)
{
    // The text goes in as it is, so markup inside it works as markup.
    return u"<FONT face=\"Tahoma\"><b>"_s + tekst + u"</b></FONT>"_s;
}

QString ClsSamenvattingTeksten::KinderenTitel(bool kinderloos, size_t aantal)
{
    QString tekst = Vertaal(kinderloos ? u"Kinderloos"_s : u"Kinderen"_s);
    if (aantal > 0)
        tekst += u" ("_s + QString::number(aantal) + u')';
    return tekst;
}

QString ClsSamenvattingTeksten::FeitenTitel(size_t n, size_t m)
{
    QString tekst = Vertaal(u"Feiten"_s) + u' ';
    // Three own events give "Feiten 3"; none of one's own but two of others give "Feiten 0:2", so
    // the number after the colon never stands alone. With neither, the word and its space remain.
    if (n > 0 || m > 0)
        tekst += QString::number(n);
    if (m > 0)
        tekst += u':' + QString::number(m);
    return tekst;
}

QString ClsSamenvattingTeksten::GroepenTabTitel(size_t n)
{
    return n > 0 ? Vertaal(u"Groepen"_s) + u' ' + QString::number(n) : Vertaal(u"Groepen"_s);
}

QString ClsSamenvattingTeksten::GroepenPaneelTitel(size_t n)
{
    return n > 0 ? Vertaal(u"Groepen"_s) + u" ("_s + QString::number(n) + u')' : Vertaal(u"Groepen"_s);
}

QString ClsSamenvattingTeksten::GroepPersonenTitel(bool bezig, size_t n)
{
    // While the list is being built, the count is ignored.
    if (bezig)
        return Vertaal(u"Personen (lijst samenstellen...)"_s);
    return n > 0 ? Vertaal(u"Personen"_s) + u" ("_s + QString::number(n) + u')' : Vertaal(u"Personen"_s);
}

ClsSamenvattingTeksten::Titelgegevens ClsSamenvattingTeksten::HuidigeTitelgegevens(const ClsDatabase& db,
                                                                                   const ClsPersoonRecord& persoon,
                                                                                   const QString& voornamen,
                                                                                   const QString& tussenvoegsel,
                                                                                   const QString& achternaam)
{
    Titelgegevens g;
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    QString programma = Nskestrumfolder::ProgramFolder();
    // The separator is needed below, where the folder and an item's name are joined into a path.
    if (!programma.endsWith(u'/'))
        programma += u'/';
    // Files and links that are no folder, as the folder lists them.
    for (const ClsMapItem& item : diensten.zoekInMap(programma, u"*.ini"_s))
        if (!item.isMap && !(item.isSymbolischeLink && diensten.isMap(programma + item.naam))
            && item.naam.toLower().endsWith(u".ini"_s))
            ++g.iniBestanden;
    g.voorkeurenbestand = Nsprogrammasettings::PreferencesFileName;
    g.stamboomMap = db.stamboomMap;
    // An empty folder stays empty, so the caption does not start with a stray slash. Either kind
    // of slash counts as an ending.
    if (!g.stamboomMap.isEmpty() && !g.stamboomMap.endsWith(u'/') && !g.stamboomMap.endsWith(u'\\'))
        g.stamboomMap += u'/';
    g.stamboomNaam = db.naam;
    g.aantalPersonen = db.aantalPersonen();
    // The names come from the arguments, not from persoon, which supplies only the id and the
    // relationship value.
    g.voornamen = voornamen;
    g.tussenvoegsel = tussenvoegsel;
    g.achternaam = achternaam;
    g.verwantschapWaarde = persoon.verwantschapWaarde;
    g.persoonId = persoon.Id;
    g.referentieId = uint32_t(Nseigenschappen::ReferencePerson);
    return g;
}
