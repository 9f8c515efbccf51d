// The name of a person in one line, the display name with life years and relations, the
// split of name prefixes and their conversion over a whole tree.

#include "database/ClsBewerkingsblok.h"
#include "database/ClsDatabase.h"
#include "database/ClsSelectiediensten.h"
#include "database/ClsTijdelijkeGeheugenmodus.h"
#include "database/ClsVensteraanroepen.h"
#include "database/NaamVoorvoegselTabel.h"
#include "database/NsKoppelingrollen.h"
#include "database/PersoonKoppelingen.h"
#include "settings/Nsinstellingen.h"
#include "store/NsBewaardeDatumtekst.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/KleineTekstfuncties.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

#include <QVarLengthArray>
#include <algorithm>
#include <optional>
#include <span>

using namespace Qt::StringLiterals;

namespace {

bool geldigJaar(ClsDatum datum)
{
    const int jaar = datum.jaar();
    return jaar != 0 && jaar != ClsDatum::OnbekendJaar && jaar != ClsDatum::GeenJaar;
}

// Display names are made for every row of a list: the pieces are put together in the
// room of one Tekstbouwer, which becomes the name's text once.

// Qualifier, "-" before Christ, the year.
void voegJaarToe(Tekstbouwer& tekst, ClsDatum datum)
{
    if (const char16_t teken = datum.KwalificatieTekenKort())
        tekst.voeg(teken);
    if (datum.voorChristus())
        tekst.voeg(u'-');
    tekst.voegGetal(uint32_t(datum.jaar()));
}

// A range the file gave, else the year with its signs.
void voegJaarOfBereikToe(Tekstbouwer& tekst, ClsDatum datum, const std::optional<QString>& bereik)
{
    if (bereik)
        tekst.voeg(*bereik);
    else
        voegJaarToe(tekst, datum);
}

// Between two dates: a range's words need blanks around the dash to be told from its years.
QStringView streep(bool bereik)
{
    return bereik ? u" - " : u"-";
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

// A name part read where it stands in its table straight into the text; whether it added
// anything.
bool voegNaamdeelToe(Tekstbouwer& tekst, const ClsBestandMetTekstrecords& tabel, int32_t id)
{
    const qsizetype begin = tekst.lengte();
    tabel.bezoekTekst(uint32_t(id), [&tekst](QStringView t) { tekst.voeg(t); });
    return tekst.lengte() > begin;
}

} // namespace

void ClsDatabase::voegNaamToe(Tekstbouwer& tekst, const ClsPersoonRecord& persoon, bool achternaamEerst) const
{
    // Every mode shows the first names, else the call name.
    const QString& verborgen = Nsinstellingen::PreferencesPrivacy.TextToPublish;
    const auto voegAchternaamToe = [&] {
        if (persoon.AchternaamId == -1 && !verborgen.isEmpty()) {
            tekst.voeg(verborgen);
            return true;
        }
        return voegNaamdeelToe(tekst, achternamen, persoon.AchternaamId);
    };
    const auto voegTussenvoegselToe = [&] { return voegNaamdeelToe(tekst, tussenvoegsels, persoon.TussenvoegselId); };
    const auto voegVoornaamToe = [&] {
        return voegNaamdeelToe(tekst, voornamen, persoon.VoornaamId != 0 ? persoon.VoornaamId : persoon.RoepnaamId);
    };
    // Each part is read once, in the order shown; a separator goes in after a part and
    // is taken back when nothing follows it.
    if (achternaamEerst) {
        // "S, F P"
        const bool S = voegAchternaamToe();
        const qsizetype naS = tekst.lengte();
        if (S)
            tekst.voeg(u", ");
        const bool F = voegVoornaamToe();
        const qsizetype naF = tekst.lengte();
        if (F)
            tekst.voeg(u' ');
        if (!voegTussenvoegselToe())
            tekst.kortIn(F ? naF : naS);
    } else {
        // "F P S", no space after a prefix ending in an apostrophe
        const bool F = voegVoornaamToe();
        const qsizetype naF = tekst.lengte();
        if (F)
            tekst.voeg(u' ');
        const bool P = voegTussenvoegselToe();
        const qsizetype naP = tekst.lengte();
        if (P && !Nsstringtool::TussenvoegselSluitAan(tekst.tekst()))
            tekst.voeg(u' ');
        if (!voegAchternaamToe())
            tekst.kortIn(P ? naP : naF);
    }
}

void ClsDatabase::voegNaamToe(Tekstbouwer& tekst, const ClsPersoonRecord& persoon, bool achternaamEerst,
                              Weergavenaamruimte& ruimte) const
{
    // The shown surname of a hidden person comes from the settings, not from an id.
    constexpr uint32_t VanafNaam = 8;
    if (persoon.AchternaamId == -1 || ruimte.aantalNamen < VanafNaam) {
        ++ruimte.aantalNamen;
        voegNaamToe(tekst, persoon, achternaamEerst);
        return;
    }
    // Every change of a table takes its lock exclusively, which its change count follows:
    // the counts are read before the texts, so a change made after is seen at the next name.
    const uint64_t stand = voornamen.wijzigingsstand() + tussenvoegsels.wijzigingsstand() + achternamen.wijzigingsstand();
    if (ruimte.namenStand != stand || ruimte.namenVan != this || ruimte.namenAchternaamEerst != achternaamEerst) {
        ruimte.namen.wis();
        ruimte.namenStand = stand;
        ruimte.namenVan = this;
        ruimte.namenAchternaamEerst = achternaamEerst;
    }
    const Tekstgeheugen::Sleutel sleutel{uint32_t(persoon.VoornaamId != 0 ? persoon.VoornaamId : persoon.RoepnaamId),
                                         uint32_t(persoon.TussenvoegselId), uint32_t(persoon.AchternaamId)};
    if (const std::optional<QStringView> gekend = ruimte.namen.zoek(sleutel)) {
        tekst.voeg(*gekend);
        return;
    }
    const qsizetype begin = tekst.lengte();
    voegNaamToe(tekst, persoon, achternaamEerst);
    ruimte.namen.bewaar(sleutel, tekst.tekst().sliced(begin));
}

QString ClsDatabase::naamTekst(const ClsPersoonRecord& persoon, int voornaamModus, bool achternaamEerst) const
{
    (void)voornaamModus;
    Tekstbouwer tekst;
    voegNaamToe(tekst, persoon, achternaamEerst);
    return tekst.alsQString();
}

ClsDatum ClsDatabase::geboorteOfDoopDatum(const ClsPersoonRecord& persoon)
{
    return persoon.DatumGeboorte.isLeeg() ? persoon.DatumDoop : persoon.DatumGeboorte;
}

QString ClsDatabase::persoonWeergavenaam(const ClsPersoonRecord& persoon, bool achternaamEerst, bool heleJaren)
{
    Weergavenaamruimte ruimte;
    return persoonWeergavenaam(persoon, achternaamEerst, heleJaren, ruimte);
}

QString ClsDatabase::persoonWeergavenaam(const ClsPersoonRecord& persoon, bool achternaamEerst, bool heleJaren,
                                         Weergavenaamruimte& ruimte)
{
    if (persoon.Id == 0)
        return QString();
    // The person's links are read below, behind their start position: both are asked for
    // now and come in while the name is made.
    const auto eigenId = [&persoon](auto&& doe) { doe(persoon.Id); };
    koppelingen.vraagSleutelsVooruit(eigenId);
    Tekstbouwer& tekst = ruimte.tekst;
    tekst.wis();
    voegNaamToe(tekst, persoon, achternaamEerst, ruimte);
    koppelingen.vraagHeleReeksenVooruit(eigenId);
    const qsizetype naam = tekst.lengte();
    tekst.voeg(u", ");
    ruimte.vandaag.Volg();
    persoon.VoegLeeftijdNuOfBijOverlijdenToe(tekst, heleJaren, ruimte.vandaag);
    if (tekst.lengte() == naam + 2)
        tekst.kortIn(naam);

    const ClsDatum geboorte = geboorteOfDoopDatum(persoon);
    const ClsDatum overlijden = persoon.d_datumOverlijden.isLeeg() ? persoon.DatumLijkbezorging : persoon.d_datumOverlijden;
    if (!persoon.vlag(ClsPersoonRecord::LevenloosGeboren)) {
        const bool geboren = geldigJaar(geboorte);
        const bool overleden = geldigJaar(overlijden);
        using G = NsBewaardeDatumtekst::Gebeurtenis;
        // A range the file gave shows as the file wrote it, as the lists and the person
        // window show it: its start alone ("after 1800") says something else.
        const std::optional<QString> geborenBereik =
            geboren ? NsBewaardeDatumtekst::BereikVanPersoon(*this, persoon,
                                                             persoon.DatumGeboorte.isLeeg() ? G::Doop : G::Geboorte)
                    : std::nullopt;
        const std::optional<QString> overledenBereik =
            overleden ? NsBewaardeDatumtekst::BereikVanPersoon(
                            *this, persoon, persoon.d_datumOverlijden.isLeeg() ? G::Lijkbezorging : G::Overlijden)
                      : std::nullopt;
        const auto voegGeborenToe = [&] {
            if (persoon.DatumGeboorte.isLeeg() && !persoon.DatumDoop.isLeeg())
                tekst.voeg(u'~');
            voegJaarOfBereikToe(tekst, geboorte, geborenBereik);
        };
        const auto voegOverledenToe = [&] {
            if (persoon.d_datumOverlijden.isLeeg() && !persoon.DatumLijkbezorging.isLeeg())
                tekst.voeg(u"[]");
            voegJaarOfBereikToe(tekst, overlijden, overledenBereik);
        };
        if (geboren && overleden) {
            tekst.voeg(u", ");
            voegGeborenToe();
            tekst.voeg(streep(geborenBereik || overledenBereik));
            voegOverledenToe();
        } else if (geboren) {
            tekst.voeg(u", ");
            tekst.voeg(Vertaal(u"geb."_s));
            tekst.voeg(u' ');
            voegGeborenToe();
        } else if (overleden) {
            tekst.voeg(u", ");
            tekst.voeg(Vertaal(u"ovl."_s));
            tekst.voeg(u' ');
            voegOverledenToe();
        }
    } else {
        std::optional<ClsDatum> bron;
        if (!persoon.DatumGeboorte.isLeeg() || !persoon.DatumDoop.isLeeg())
            bron = geboorte;
        else if (!persoon.d_datumOverlijden.isLeeg() || !persoon.DatumLijkbezorging.isLeeg())
            bron = overlijden;
        tekst.voeg(u", ");
        if (bron && geldigJaar(*bron)) {
            voegJaarToe(tekst, *bron);
            tekst.voeg(u' ');
        }
        tekst.voeg(Vertaal(u"levenloos"_s));
    }

    // The children's count and the partners from one visit of the person's links, without
    // a copy of the block; every other table is read after the visit.
    QVarLengthArray<uint32_t, 32> kinderen;
    QVarLengthArray<ClsKoppelingRecord, 8> partnerkoppelingen;
    koppelingen.voorElkMetSleutelVan(ClsKoppelingRecord(persoon.Id), [&](const ClsKoppelingRecord& k) {
        if (k.KoppelingRol == NsKoppelingrollen::Kind)
            kinderen.push_back(k.Persoon2Id);
        else if (k.KoppelingRol == NsKoppelingrollen::Partner)
            partnerkoppelingen.push_back(k);
    });
    // Which children and partners the person table has, under one hold: their entries lie
    // anywhere in memory.
    const bool filterLaatWeg = !partnerkoppelingen.empty() && privacyfilterWerkt()
        && Nsinstellingen::PreferencesPrivacy.PublishNothing;
    QVarLengthArray<uint32_t, 40> gekoppeld(kinderen.begin(), kinderen.end());
    if (!filterLaatWeg)
        for (const ClsKoppelingRecord& k : partnerkoppelingen)
            gekoppeld.push_back(k.Persoon2Id);
    QVarLengthArray<bool, 40> aanwezig(gekoppeld.size());
    if (!gekoppeld.empty())
        personen.bevatElk(std::span<const uint32_t>(gekoppeld.data(), size_t(gekoppeld.size())),
                          std::span<bool>(aanwezig.data(), size_t(aanwezig.size())));
    const int aantalKinderen = int(std::count(aanwezig.begin(), aanwezig.begin() + kinderen.size(), true));
    // Only the relation is shown of a partner, not the partner's record: that is not read,
    // only whether the partner query would list the partner.
    PersoonKoppelingVector& partners = ruimte.partners;
    partners.clear();
    if (!partnerkoppelingen.empty()) {
        partners.reserve(size_t(partnerkoppelingen.size()));
        for (qsizetype i = 0; i < partnerkoppelingen.size(); ++i) {
            const ClsKoppelingRecord& k = partnerkoppelingen[i];
            const bool getoond = filterLaatWeg ? leesPersoon(k.Persoon2Id).Id != 0
                                               : k.Persoon2Id != 0 && aanwezig[kinderen.size() + i];
            if (!getoond)
                continue;
            ClsPersoonKoppeling& p = partners.emplace_back();
            p.Koppeling = k;
            p.Persoon.Id = k.Persoon2Id;
            normaliseerPartnerkoppeling(p);
        }
        if (persoon.vlag(ClsPersoonRecord::HandmatigeSorteringPartner))
            PersoonKoppelingen::sorteerOpGebruikersvolgorde(partners);
        else
            PersoonKoppelingen::sorteerAlgemeen(partners);
    }
    // Names are kept for many persons at once (summaries, lists): each in a text of its own
    // size, the working room kept for the next name.
    const auto precies = [&tekst] { return tekst.alsQString(); };
    if (partners.empty() && aantalKinderen == 0)
        return precies();

    tekst.voeg(u" (");
    const qsizetype lijstBegin = tekst.lengte();
    for (size_t i = 0; i < partners.size(); ++i) {
        const ClsPersoonKoppeling& p = partners[i];
        if (i > 0 && tekst.lengte() > lijstBegin)
            tekst.voeg(u", ");
        tekst.voeg(relatieletter(p.Relatievorm));
        // The relation's note is read only for a date that may hold the start of a range.
        const auto bereik = [&](ClsDatum datum) -> std::optional<QString> {
            if (datum.kwalificatie() != DatumKwalificatie::Na || !geldigJaar(datum))
                return std::nullopt;
            return NsBewaardeDatumtekst::BereikVanRelatie(
                *this, int32_t(leesRelatie(p.Koppeling.RelatieId, true).NotitieIdRelatie), datum);
        };
        const std::optional<QString> relatieBereik = bereik(p.DatumRelatie);
        if (!p.DatumRelatie.isLeeg() && geldigJaar(p.DatumRelatie))
            voegJaarOfBereikToe(tekst, p.DatumRelatie, relatieBereik);
        else
            tekst.voeg(u'?');
        if (!p.DatumOntbintenis.isLeeg()) {
            if (geldigJaar(p.DatumOntbintenis)) {
                const std::optional<QString> eindeBereik = bereik(p.DatumOntbintenis);
                tekst.voeg(streep(relatieBereik || eindeBereik));
                voegJaarOfBereikToe(tekst, p.DatumOntbintenis, eindeBereik);
            } else {
                tekst.voeg(u"-?");
            }
        }
    }
    if (aantalKinderen > 0) {
        if (tekst.lengte() > lijstBegin)
            tekst.voeg(u", ");
        tekst.voegGetal(uint32_t(aantalKinderen));
        tekst.voeg(Vertaal(u"k"_s));
    }
    tekst.voeg(u") ");
    return precies();
}

namespace {

// The prefix table as views, their lengths counted once.
const std::array<QStringView, NaamVoorvoegselTabel.size()>& naamVoorvoegsels()
{
    static const auto tabel = [] {
        std::array<QStringView, NaamVoorvoegselTabel.size()> uit;
        for (size_t i = 0; i < uit.size(); ++i)
            uit[i] = QStringView(NaamVoorvoegselTabel[i]);
        return uit;
    }();
    return tabel;
}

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
    const QStringView naamL(L);
    for (const QStringView T : naamVoorvoegsels()) {
        // A prefix counts only where it first occurs, and only at the start or as the last
        // word: the search over the whole name is needed only when it ends the name.
        const qsizetype d = T.size();
        qsizetype i = -1;
        // The first and last letters turn nearly every prefix away before a comparison.
        if (d <= lengte && naamL.front() == T.front() && naamL.startsWith(T))
            i = 0;
        else if (d < lengte && naamL.back() == T.back() && naamL[lengte - d - 1] == u' ' && naamL.endsWith(T))
            i = naamL.first(lengte - 1).indexOf(T) < 0 ? lengte - d : -1;
        if (i < 0)
            continue;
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
    // Names change in place and the list is sorted once: the lists take the whole list after.
    const ClsPersoonWijzigingsmelding vensters(0);
    // Every person and text of the conversion reaches the disk at once at its end.
    ClsBewerkingsblok blok(*this);

    std::vector<uint32_t> ids;
    ids.reserve(n);
    personen.voorElk([&](const ClsPersoonRecord& p) { ids.push_back(p.Id); });
    int aantal = 0;
    int positie = 0;
    {
        const ClsTijdelijkeGeheugenmodus geheugen(personen);
        // Each person is changed where it stands and the list sorted once at the end: out
        // and in again per person would move the list twice for each of them.
        for (const uint32_t id : ids) {
            std::optional<ClsPersoonRecord> p = personen.zoekRecord(id);
            if (p) {
                const int voor = aantal;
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
                    p->TussenvoegselId = int32_t(voorvoegselId);
                    ++aantal;
                };
                if (p->TussenvoegselId == 0)
                    splits(p->AchternaamId, achternamen);
                if (p->TussenvoegselId == 0)
                    splits(p->VoornaamId, voornamen);
                if (aantal != voor)
                    personen.wijzigInGeheugen(id, [&p](ClsPersoonRecord& r) {
                        r = *p;
                        return true;
                    });
            }
            StapVoortgang(++positie);
            VerwerkWachtendeGebeurtenissen();
        }
        if (aantal > 0)
            personen.sorteer(volgorde.vergelijk);
    }
    if (!ClsBewerkingsblok::houdtVast(*this)) {
        personen.bewaar();
    } else if (!blok.voltooi()) {
        ShowError(Vertaal(u"De tussenvoegsels zijn niet geconverteerd: de stamboom kon niet worden bijgewerkt. Er is niets gewijzigd."_s));
        return;
    }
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
