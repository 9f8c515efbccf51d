// The name of a person in one line, the display name with life years and relations, the
// split of name prefixes and their conversion over a whole tree.

#include "database/ClsDatabase.h"
#include "database/ClsSelectiediensten.h"
#include "database/ClsTijdelijkeGeheugenmodus.h"
#include "database/NaamVoorvoegselTabel.h"
#include "database/NsKoppelingrollen.h"
#include "settings/Nsinstellingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/KleineTekstfuncties.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

using namespace Qt::StringLiterals;

namespace {

bool geldigJaar(ClsDatum datum)
{
    const int jaar = datum.jaar();
    return jaar != 0 && jaar != ClsDatum::OnbekendJaar && jaar != ClsDatum::GeenJaar;
}

// Qualifier, "-" before Christ, the year.
QString jaarTekst(ClsDatum datum)
{
    return datum.KwalificatieTeken() + (datum.voorChristus() ? u"-"_s : QString()) + QString::number(datum.jaar());
}

QString relatieletter(uint32_t vorm)
{
    switch (vorm) {
    case 0: return Vertaal(u"x"_s);
    case 1: return Vertaal(u"g"_s);
    case 2: return Vertaal(u"s"_s);
    case 3: return Vertaal(u"r"_s);
    case 5: return Vertaal(u"o"_s);
    default: return QString();
    }
}

} // namespace

QString ClsDatabase::naamTekst(const ClsPersoonRecord& persoon, int voornaamModus, bool achternaamEerst) const
{
    // Every mode shows the first names, else the call name.
    (void)voornaamModus;
    QString S;
    const QString& verborgen = Nsinstellingen::PreferencesPrivacy.TextToPublish;
    if (persoon.AchternaamId == -1 && !verborgen.isEmpty())
        S = verborgen;
    else
        S = achternamen.geefTekst(uint32_t(persoon.AchternaamId));
    const QString P = tussenvoegsels.geefTekst(uint32_t(persoon.TussenvoegselId));
    const QString F = voornamen.geefTekst(uint32_t(persoon.VoornaamId != 0 ? persoon.VoornaamId : persoon.RoepnaamId));

    QString tekst;
    if (achternaamEerst) {
        tekst = S;
        if (!F.isEmpty() || !P.isEmpty()) {
            if (!S.isEmpty())
                tekst += u", "_s;
            tekst += F;
            if (!F.isEmpty() && !P.isEmpty())
                tekst += u' ';
            tekst += P;
        }
        return tekst;
    }
    tekst = F;
    if (!P.isEmpty() || !S.isEmpty()) {
        if (!F.isEmpty())
            tekst += u' ';
        tekst += P;
        if (!P.isEmpty() && !S.isEmpty() && !P.endsWith(u'\''))
            tekst += u' ';
        tekst += S;
    }
    return tekst;
}

ClsDatum ClsDatabase::geboorteOfDoopDatum(const ClsPersoonRecord& persoon)
{
    return persoon.DatumGeboorte.isLeeg() ? persoon.DatumDoop : persoon.DatumGeboorte;
}

QString ClsDatabase::persoonWeergavenaam(const ClsPersoonRecord& persoon, bool achternaamEerst, bool heleJaren)
{
    if (persoon.Id == 0)
        return QString();
    QString tekst = naamTekst(persoon, 4, achternaamEerst);
    const QString leeftijd = persoon.LeeftijdNuOfBijOverlijden(heleJaren);
    if (!leeftijd.isEmpty())
        tekst += u", "_s + leeftijd;

    const ClsDatum geboorte = geboorteOfDoopDatum(persoon);
    const ClsDatum overlijden = persoon.d_datumOverlijden.isLeeg() ? persoon.DatumLijkbezorging : persoon.d_datumOverlijden;
    if (!persoon.vlag(ClsPersoonRecord::LevenloosGeboren)) {
        QString geboren;
        if (geldigJaar(geboorte))
            geboren = (persoon.DatumGeboorte.isLeeg() && !persoon.DatumDoop.isLeeg() ? u"~"_s : QString()) + jaarTekst(geboorte);
        QString overleden;
        if (geldigJaar(overlijden))
            overleden = (persoon.d_datumOverlijden.isLeeg() && !persoon.DatumLijkbezorging.isLeeg() ? u"[]"_s : QString())
                + jaarTekst(overlijden);
        if (!geboren.isEmpty() && !overleden.isEmpty())
            tekst += u", "_s + geboren + u'-' + overleden;
        else if (!geboren.isEmpty())
            tekst += u", "_s + Vertaal(u"geb."_s) + u' ' + geboren;
        else if (!overleden.isEmpty())
            tekst += u", "_s + Vertaal(u"ovl."_s) + u' ' + overleden;
    } else {
        std::optional<ClsDatum> bron;
        if (!persoon.DatumGeboorte.isLeeg() || !persoon.DatumDoop.isLeeg())
            bron = geboorte;
        else if (!persoon.d_datumOverlijden.isLeeg() || !persoon.DatumLijkbezorging.isLeeg())
            bron = overlijden;
        tekst += u", "_s;
        if (bron && geldigJaar(*bron))
            tekst += jaarTekst(*bron) + u' ';
        tekst += Vertaal(u"levenloos"_s);
    }

    // One look at the person's links gives the children's count and whether the partner
    // query is needed at all: display names are built for every row of a list.
    int kinderen = 0;
    bool heeftPartnerkoppeling = false;
    const std::vector<ClsKoppelingRecord> blok = koppelingenVan(persoon.Id);
    for (const ClsKoppelingRecord& k : blok) {
        if (k.KoppelingRol == NsKoppelingrollen::Kind && personen.bevat(k.Persoon2Id))
            ++kinderen;
        heeftPartnerkoppeling = heeftPartnerkoppeling || k.KoppelingRol == NsKoppelingrollen::Partner;
    }
    const PersoonKoppelingVector partners = heeftPartnerkoppeling
        ? koppelingenUitBlok(blok, NsKoppelingrollen::Partner, persoon.vlag(ClsPersoonRecord::HandmatigeSorteringPartner))
        : PersoonKoppelingVector();
    if (partners.empty() && kinderen == 0)
        return tekst;
    QString lijst;
    for (size_t i = 0; i < partners.size(); ++i) {
        const ClsPersoonKoppeling& p = partners[i];
        if (i > 0 && !lijst.isEmpty())
            lijst += u", "_s;
        lijst += relatieletter(p.Relatievorm);
        lijst += !p.DatumRelatie.isLeeg() && geldigJaar(p.DatumRelatie) ? jaarTekst(p.DatumRelatie) : u"?"_s;
        if (!p.DatumOntbintenis.isLeeg())
            lijst += geldigJaar(p.DatumOntbintenis) ? u"-"_s + jaarTekst(p.DatumOntbintenis) : u"-?"_s;
    }
    if (kinderen > 0) {
        if (!lijst.isEmpty())
            lijst += u", "_s;
        lijst += QString::number(kinderen) + Vertaal(u"k"_s);
    }
    return tekst + u" ("_s + lijst + u") "_s;
}

void ClsDatabase::splitsTussenvoegsel(const QString& naam, QString& rest, QString& tussenvoegsel)
{
    // Only ASCII capitals fold, so positions in the folded text are those of the name.
    QString L = naam;
    for (QChar& c : L) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    if (!L.contains(u' ') && !L.contains(u'\'')) {
        rest = bijgesneden(naam);
        return;
    }
    const qsizetype lengte = L.size();
    for (const char16_t* voorvoegsel : NaamVoorvoegselTabel) {
        // A view: no copy of every prefix for every name.
        const QStringView T(voorvoegsel);
        const qsizetype i = L.indexOf(T);   // 0-based; position c = i + 1
        if (i < 0)
            continue;
        const qsizetype d = T.size();
        if (i == 0 && (d == lengte || L[d] == u' ')) {
            tussenvoegsel = bijgesneden(naam.left(d));
            rest = d + 1 < lengte ? bijgesneden(naam.mid(d + 1)) : QString();
            return;
        }
        if (i == 0 && L[d - 1] == u'\'') {
            tussenvoegsel = bijgesneden(naam.left(d));
            rest = bijgesneden(naam.mid(d));
            return;
        }
        if (i >= 1 && L[i - 1] == u' ' && i + d == lengte) {
            tussenvoegsel = bijgesneden(naam.mid(i, d));
            rest = bijgesneden(naam.left(i));
            return;
        }
    }
    rest = bijgesneden(naam);
}

void ClsDatabase::converteerTussenvoegsels()
{
    // The conversion stores text ids: where the tables refuse to store texts, it would
    // clear names instead of splitting them.
    if (ClsBestandbasis::schrijfwachtHoudtTegen()) {
        ClsLog::Instantie().Fout(u"Tussenvoegsels converteren: de stamboom is alleen te lezen"_s);
        return;
    }
    const uint32_t n = personen.aantal();
    struct Voortgang {
        explicit Voortgang(int maximum) { StartVoortgang(u"Tussenvoegsels converteren"_s, maximum); }
        ~Voortgang() { EindeVoortgang(); }
    } voortgang(int(2 * n + 1));
    VerwerkWachtendeGebeurtenissen();
    const Persoonvolgorde volgorde = persoonvolgorde();

    std::vector<uint32_t> ids;
    ids.reserve(n);
    personen.voorElk([&](const ClsPersoonRecord& p) { ids.push_back(p.Id); });
    int aantal = 0;
    int positie = 0;
    {
        const ClsTijdelijkeGeheugenmodus geheugen(personen);
        for (const uint32_t id : ids) {
            wijzigPersoonInGeheugen(id, [&](ClsPersoonRecord& p) {
                const auto splits = [&](int32_t& naamId, ClsBestandMetTekstrecords& tabel) {
                    QString rest;
                    QString voorvoegsel;
                    splitsTussenvoegsel(tabel.geefTekst(uint32_t(naamId)), rest, voorvoegsel);
                    if (voorvoegsel.isEmpty())
                        return;
                    const uint32_t restId = tabel.tekstId(rest, true);
                    const uint32_t voorvoegselId = tussenvoegsels.tekstId(voorvoegsel, true);
                    // A text that could not be stored leaves the person as it was.
                    if ((restId == 0 && !rest.isEmpty()) || voorvoegselId == 0)
                        return;
                    naamId = int32_t(restId);
                    p.TussenvoegselId = int32_t(voorvoegselId);
                    ++aantal;
                };
                if (p.TussenvoegselId == 0)
                    splits(p.AchternaamId, achternamen);
                if (p.TussenvoegselId == 0)
                    splits(p.VoornaamId, voornamen);
            }, &volgorde);
            StapVoortgang(++positie);
            VerwerkWachtendeGebeurtenissen();
        }
    }
    personen.bewaar();
    ClsLog::Instantie().Schrijf(QString::number(aantal) + u' '
                                + (aantal == 1 ? Vertaal(u"tussenvoegsel"_s) : Vertaal(u"tussenvoegsels"_s)) + u' '
                                + Vertaal(u"geconverteerd"_s));
}

QString ClsDatabase::conditieOmschrijving(const ClsConditieRecord& conditie)
{
    QString tekst;
    if (ConditieSoort(conditie) == ClsConditieRecord::Persoonconditie) {
        const ClsPersoonRecord persoon = leesPersoon(uint32_t(conditie.PersoonId));
        tekst = Nsstringtool::TextToHtml(persoonWeergavenaam(persoon, true, false), 0, false, false) + u": "_s;
    }
    ClsSelectiediensten* selecties = Selectiediensten();
    const QString beschrijving = selecties ? selecties->ConditieBeschrijving(conditie) : QString();
    return tekst + Nsstringtool::TextToHtml(beschrijving, 0, false, false);
}
