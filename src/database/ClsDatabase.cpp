/*
 * Holds one family tree as an object: the constructor gives the tables their aliases and numbers,
 * derives the working folder and file paths from the tree path, and registers the tables by number
 * in tabellen and, for the text tables, in tekstTabellen. Lookups by suffix and the total size go
 * through tabellen, lookups by text kind through the switch in teksttabel, so a new table has to
 * be added there as well as to the members. The destructor closes the tree and gives up the global
 * open-tree pointer. The short const methods forward to a table or to a fuller overload, and the
 * progress methods share a counter and a flag that toonVoortgang sets first.
 */
#include "database/ClsDatabase.h"

#include "database/ClsStamboomcontainer.h"
#include "database/Stamboombestanden.h"
#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsDiensten.h"
#include "settings/Nseigenschappen.h"
#include "store/Tabelcatalogus.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/KleineTekstfuncties.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"


using namespace Qt::StringLiterals;

QString MakerWebsite = u"https://www.kestrum.nl"_s;

namespace {

// A suffix that is not in the catalogue gives an empty alias, not an error.
QString aliasVan(const char16_t* achtervoegsel)
{
    const ClsTabelbeschrijving* tabel = NsTabelcatalogus::Zoek(achtervoegsel);
    return tabel ? NsTabelcatalogus::Alias(*tabel) : QString();
}

} // namespace

Stamboomconversie HuidigeStamboomconversie()
{
    return Diensten()->stamboomconversie;
}

Stamboompakker Databasepakker()
{
    // The lambda only converts the pointer to its base ClsStamboomgegevens, through which the
    // packer reaches the tree.
    return Containerpakker([](ClsDatabase* database) -> ClsStamboomgegevens* { return database; });
}

// The tables read the member modus, not the parameter, and members are initialised in the order of
// their declaration, so the class has to declare modus before the tables. aantekeningNodes is
// given no mode. groepen and groepteksten both carry number 17, which the registration below has
// to allow for.
ClsDatabase::ClsDatabase(const QString& stamboompad, Tabelmodus modus_)
    : modus(modus_),
      aantekeningen(aliasVan(u"_aa"), 1, 0, modus),
      aantekeningNodes(u"AantekeningNodes"_s, 2, 1),
      achternamen(aliasVan(u"_an"), 3, 0, modus),
      beroepen(aliasVan(u"_bp"), 4, 0, modus),
      bronnen(aliasVan(u"_br"), 5, 0, modus),
      categorieen(aliasVan(u"_ct"), 8, 0, modus),
      codes(aliasVan(u"_cd"), 9, 0, modus),
      condities(aliasVan(u"_ci"), 10, modus),
      conditieIndex(aliasVan(u"_cii"), 11, modus),
      oorzakenOverlijden(aliasVan(u"_oz"), 35, 0, modus),
      feiten(aliasVan(u"_sf"), 12, modus),
      feitenkoppelingen(aliasVan(u"_sfkp"), 13, modus),
      functies(aliasVan(u"_fu"), 14, 0, modus),
      groepen(aliasVan(u"_gr"), 17, modus),
      groepIndex(aliasVan(u"_gri"), 19, modus),
      groepkoppelingen(aliasVan(u"_grkp"), 20, modus),
      groepteksten(aliasVan(u"_gt"), 17, 0, modus),
      heerlijkheden(aliasVan(u"_hh"), 21, 0, modus),
      koppelingen(aliasVan(u"_kp"), 22, modus),
      landen(aliasVan(u"_ld"), 23, 0, modus),
      materialen(aliasVan(u"_ma"), 29, modus),
      materiaalkoppelingen(aliasVan(u"_makp"), 30, modus),
      myHeritageMatches(aliasVan(u"_mm"), 24, modus),
      myHeritageMatchIndex(aliasVan(u"_mmi"), 25, modus),
      myHeritageMatchUrlPrefixen(aliasVan(u"_mu"), 26, 0, modus),
      myHeritageValueAdds(aliasVan(u"_mv"), 27, modus),
      myHeritageValueAddIndex(aliasVan(u"_mvi"), 28, modus),
      notities(aliasVan(u"_nt"), 31, 0, modus),
      onderscheidingen(aliasVan(u"_os"), 32, 0, modus),
      opleidingen(aliasVan(u"_ol"), 33, 0, modus),
      materiaalteksten(aliasVan(u"_op"), 34, 0, modus),
      personen(aliasVan(u"_sp"), 38, modus),
      plaatsen(aliasVan(u"_pl"), 39, 0, modus),
      predikaten(aliasVan(u"_pk"), 40, 0, modus),
      redenenScheiding(aliasVan(u"_rd"), 41, 0, modus),
      relaties(aliasVan(u"_sh"), 42, modus),
      relatieIndex(aliasVan(u"_xhi"), 43, modus),
      religies(aliasVan(u"_rl"), 44, 0, modus),
      uitzoeken(aliasVan(u"_uz"), 47, 0, modus),
      straten(aliasVan(u"_st"), 45, 0, modus),
      titels(aliasVan(u"_ti"), 46, 0, modus),
      vermeldingen(aliasVan(u"_mt"), 48, 0, modus),
      voornamen(aliasVan(u"_vn"), 49, 0, modus),
      tussenvoegsels(aliasVan(u"_vv"), 50, 0, modus)
{
    StamboomKopInit(m_stamboomrecord);

    // The paths, as the working folder and the lock test of the tree files form them. A
    // tree's path is the system's: a backslash in it is part of a name.
    stamboomMap = MapVanSysteempad(stamboompad);
    const QString bestandsnaam = NaamVanSysteempad(stamboompad);
    naam = NormaliseerMapnaam(bestandsnaam);
    // The extension is what follows the normalised name, which must therefore be a prefix of the
    // file name: when "Jansen.kstf" normalises to "Jansen", mid(6) leaves ".kstf".
    extensie = bestandsnaam.mid(naam.size());
    werkMap = bijgesneden(stamboomMap + QString::fromUtf16(Werkmapmarkering) + naam);
    // The tree name occurs twice, in the folder and as the start of the file names in it; a
    // component path is this plus a suffix and ".ksf".
    basisPad = werkMap + u'/' + naam;
    stamboomBestand = stamboomMap + naam + extensie;

    for (ClsBestandbasis* tabel : std::initializer_list<ClsBestandbasis*>{
             &aantekeningen, &aantekeningNodes, &achternamen, &beroepen, &bronnen, &categorieen, &codes, &condities,
             &conditieIndex, &oorzakenOverlijden, &feiten, &feitenkoppelingen, &functies, &groepen, &groepIndex,
             &groepkoppelingen, &heerlijkheden, &koppelingen, &landen, &materialen, &materiaalkoppelingen,
             &myHeritageMatches, &myHeritageMatchIndex, &myHeritageMatchUrlPrefixen, &myHeritageValueAdds,
             &myHeritageValueAddIndex, &notities, &onderscheidingen, &opleidingen, &materiaalteksten, &personen,
             &plaatsen, &predikaten, &redenenScheiding, &relaties, &relatieIndex, &religies, &uitzoeken, &straten,
             &titels, &vermeldingen, &voornamen, &tussenvoegsels}) {
        // A second table with the same number would silently replace the first, which is why
        // groepteksten is left out of this list. The map holds the addresses of members, so they
        // are valid only as long as this object lives in its place.
        tabellen[tabel->nummer()] = tabel;
    }
    // The group texts carry the group table's number; the map keeps them apart.
    tabellen[18] = &groepteksten;

    // The list has 26 entries, as many as the text counts in ClsConversieNaar11::Tellingen. Two of
    // them, aantekeningen and myHeritageMatchUrlPrefixen, have no case in teksttabel.
    tekstTabellen = {&codes,         &achternamen,      &voornamen,   &tussenvoegsels,   &straten,
                     &plaatsen,      &landen,           &beroepen,    &religies,         &bronnen,
                     &redenenScheiding, &oorzakenOverlijden, &materiaalteksten, &uitzoeken, &notities,
                     &functies,      &heerlijkheden,    &onderscheidingen, &opleidingen, &predikaten,
                     &titels,        &aantekeningen,    &categorieen, &groepteksten,     &vermeldingen,
                     &myHeritageMatchUrlPrefixen};
}

ClsDatabase::~ClsDatabase()
{
    try {
        // Closing happens here because the tables still exist; they are destroyed after this body
        // ends.
        sluitStamboom();
    } catch (const std::exception& fout) {
        // A destructor must not throw; what went wrong is in the log.
        ClsLog::Instantie().Fout(u"Sluit stamboom "_s + naam + u": "_s + QString::fromUtf8(fout.what()));
    }
    // A conversion has two trees alive at once, so destroying one must not clear a pointer that
    // names the other.
    if (Nskestrum::OpenDatabase == this)
        Nskestrum::OpenDatabase = nullptr;
}

ClsBestandMetTekstrecords& ClsDatabase::teksttabel(Teksttabel tabel) const
{
    // The cast lets one switch serve const and non-const callers; the reference handed out is into
    // this object and allows changes.
    auto* zelf = const_cast<ClsDatabase*>(this);
    switch (tabel) {
    case Teksttabel::Achternaam: return zelf->achternamen;
    case Teksttabel::Tussenvoegsel: return zelf->tussenvoegsels;
    case Teksttabel::Voornaam: return zelf->voornamen;
    case Teksttabel::Code: return zelf->codes;
    case Teksttabel::Plaats: return zelf->plaatsen;
    case Teksttabel::Bron: return zelf->bronnen;
    case Teksttabel::Notitie: return zelf->notities;
    case Teksttabel::Uitzoeken: return zelf->uitzoeken;
    case Teksttabel::OorzaakOverlijden: return zelf->oorzakenOverlijden;
    case Teksttabel::RedenScheiding: return zelf->redenenScheiding;
    case Teksttabel::Straat: return zelf->straten;
    case Teksttabel::Land: return zelf->landen;
    case Teksttabel::Beroep: return zelf->beroepen;
    case Teksttabel::Religie: return zelf->religies;
    case Teksttabel::Categorie: return zelf->categorieen;
    case Teksttabel::Functie: return zelf->functies;
    case Teksttabel::Heerlijkheid: return zelf->heerlijkheden;
    case Teksttabel::Onderscheiding: return zelf->onderscheidingen;
    case Teksttabel::Opleiding: return zelf->opleidingen;
    case Teksttabel::Predikaat: return zelf->predikaten;
    case Teksttabel::Titel: return zelf->titels;
    case Teksttabel::Vermeld: return zelf->vermeldingen;
    case Teksttabel::Groep: return zelf->groepteksten;
    case Teksttabel::Materiaal: return zelf->materiaalteksten;
    }
    // Reached only by a value without a case above, so an added Teksttabel value that is forgotten
    // there would quietly use the notes.
    return zelf->notities;
}

std::optional<Teksttabel> ClsDatabase::soortVanTeksttabel(const ClsBestandbasis* tabel) const
{
    // The inverse of teksttabel, by comparing addresses. It relies on the kinds being numbered
    // from 0 without gaps and on Materiaal being the last. A text table without a kind, or a table
    // of another tree, gives nullopt.
    for (int32_t n = 0; n <= int32_t(Teksttabel::Materiaal); ++n)
        if (tabel == &teksttabel(Teksttabel(n)))
            return Teksttabel(n);
    return std::nullopt;
}

ClsBestandbasis* ClsDatabase::tabelMetAchtervoegsel(const QString& achtervoegsel) const
{
    const ClsTabelbeschrijving* beschrijving = NsTabelcatalogus::Zoek(achtervoegsel);
    if (!beschrijving)
        return nullptr;
    // "_gr" and "_gt" share a number; the map holds the group texts under 18.
    const int32_t sleutel = achtervoegsel == u"_gt"_s ? 18 : beschrijving->nummer;
    // For example, "_gr" looks up 17 and finds groepen, while "_gt" looks up 18 and finds
    // groepteksten. A catalogued table that this tree does not register gives null, as an unknown
    // suffix does.
    const auto it = tabellen.find(sleutel);
    return it == tabellen.end() ? nullptr : it->second;
}

QString ClsDatabase::componentbestand(const QString& achtervoegsel) const
{
    // Only forms the path, without looking whether the file exists: "_sp" in a tree named Jansen
    // gives a path ending in "/Jansen_sp.ksf".
    return basisPad + achtervoegsel + u".ksf"_s;
}

uint64_t ClsDatabase::tabelgrootte(const QString& achtervoegsel) const
{
    ClsBestandbasis* tabel = tabelMetAchtervoegsel(achtervoegsel);
    // An unknown suffix counts as 0.
    return tabel ? tabel->grootte() : 0;
}

uint64_t ClsDatabase::totaleGrootte() const
{
    // Summed in 64 bits: the container's own length words stay 32-bit per file.
    uint64_t som = Eigenschappengrootte(basisPad + u".ini"_s);
    // Walking the map counts both group tables, since they have separate keys.
    for (const auto& [sleutel, tabel] : tabellen) {
        (void)sleutel;
        som += tabel->grootte();
    }
    return som;
}

bool ClsDatabase::bestandOntbreekt() const
{
    // Asks about the tree file itself, not the working folder, and asks anew at each call.
    return !Bestandsdiensten().bestaat(stamboomBestand);
}

// ---- ClsStamboomContext

QString ClsDatabase::geefTekst(Teksttabel tabel, uint32_t id, bool volgLink) const
{
    return teksttabel(tabel).geefTekst(id, volgLink);
}

std::vector<ClsFeitRecord> ClsDatabase::feitenVanPersoon(uint32_t persoonId) const
{
    // The cast selects the four-argument overload, which does the work.
    return const_cast<ClsDatabase*>(this)->feitenVanPersoon(persoonId, 1, -1, true);
}

bool ClsDatabase::heeftKoppelingen(uint32_t persoonId) const
{
    return koppelingen.zoek(ClsKoppelingRecord(persoonId)) != -1;
}

uint32_t ClsDatabase::aantalGeneratiesVoorgeslacht(uint32_t persoonId, uint32_t limiet) const
{
    // The overload reports through its last argument, so the count has to start at 0. The limit is
    // passed as an int and must fit in one.
    uint32_t aantal = 0;
    aantalGeneratiesVoorgeslacht(persoonId, int(limiet), aantal);
    return aantal;
}

uint32_t ClsDatabase::aantalGeneratiesNageslacht(uint32_t persoonId, uint32_t limiet) const
{
    uint32_t aantal = 0;
    aantalGeneratiesNageslacht(persoonId, int(limiet), aantal);
    return aantal;
}

uint32_t ClsDatabase::aantalGroepsleden(uint32_t groepId) const
{
    return groepkoppelingen.aantalMetSleutel(groepId, Joinsoort::Groep);
}

uint32_t ClsDatabase::aantalMateriaalKoppelingen(uint32_t materiaalId) const
{
    return materiaalkoppelingen.aantalMetSleutel(materiaalId, Joinsoort::Materiaal);
}

QString ClsDatabase::materiaalLokatie() const
{
    // This is a process-wide setting, so two trees that exist together give the same folder.
    return Nseigenschappen::MaterialFolder;
}

// ---- Progress

void ClsDatabase::toonVoortgang()
{
    m_voortgang = 0;
    // Until this is set, stapVoortgang and verbergVoortgang do nothing.
    m_voortgangZichtbaar = true;
    // Binding the tables, then the nine index files and the three lists.
    StartVoortgang(Vertaal(u"Open"_s) + u' ' + naam, 13);
}

void ClsDatabase::stapVoortgang()
{
    if (!m_voortgangZichtbaar)
        return;
    // The counter is raised first, so the first step reports 1 and the thirteenth reports the
    // maximum.
    StapVoortgang(++m_voortgang);
}

void ClsDatabase::verbergVoortgang()
{
    if (!m_voortgangZichtbaar)
        return;
    // Cleared before the call, so a repeated or nested call returns at once and the progress is
    // ended once for each time it was shown.
    m_voortgangZichtbaar = false;
    EindeVoortgang();
}
