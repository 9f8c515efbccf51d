#include "ui/person/ClsFeitInvoer.h"

#include "database/ClsDatabase.h"
#include "database/ZoekKoppelingen.h"
#include "util/KleineTekstfuncties.h"
#include "util/Nsstringtool.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

struct Soort {
    const char16_t* naam;
    int32_t code;
    ClsBestandMetTekstrecords ClsDatabase::*tabel;
};

const std::array<Soort, ClsFeitInvoer::AantalSoorten> Soorten = {{
    {u"Adres", ClsFeitRecord::Adres, nullptr},
    {u"Beroep", ClsFeitRecord::Beroep, &ClsDatabase::beroepen},
    {u"Functie", ClsFeitRecord::Functie, &ClsDatabase::functies},
    {u"Heerlijkheid", ClsFeitRecord::Heerlijkheid, &ClsDatabase::heerlijkheden},
    {u"Onderscheiding", ClsFeitRecord::Onderscheiding, &ClsDatabase::onderscheidingen},
    {u"Opleiding", ClsFeitRecord::Opleiding, &ClsDatabase::opleidingen},
    {u"Predikaat", ClsFeitRecord::Predikaat, &ClsDatabase::predikaten},
    {u"Religie", ClsFeitRecord::Religie, &ClsDatabase::religies},
    {u"Titel", ClsFeitRecord::Titel, &ClsDatabase::titels},
    {u"Vermelding", ClsFeitRecord::Vermelding, &ClsDatabase::vermeldingen},
    {u"Overig", ClsFeitRecord::Categorie, &ClsDatabase::categorieen},
}};

uint32_t idVan(ClsBestandMetTekstrecords& tabel, const QString& tekst)
{
    const QString t = bijgesneden(tekst);
    return t.isEmpty() ? 0 : tabel.tekstId(t, true);
}

QString datumTekst(const ClsDatum& datum)
{
    return datum.AlsTekst(Numeriek, false, true);
}

std::vector<uint32_t> ids(const PersoonKoppelingVector& lijst)
{
    std::vector<uint32_t> uit;
    uit.reserve(lijst.size());
    for (const ClsPersoonKoppeling& k : lijst)
        uit.push_back(k.Persoon.Id);
    return uit;
}

} // namespace

int ClsFeitInvoer::IndexVanSoort(int32_t soort)
{
    if (soort == -1)
        return 0;
    for (int i = 0; i < AantalSoorten; ++i)
        if (Soorten[size_t(i)].code == soort)
            return i;
    return -1;
}

int32_t ClsFeitInvoer::SoortVanIndex(int index)
{
    return index >= 0 && index < AantalSoorten ? Soorten[size_t(index)].code : ClsFeitRecord::Adres;
}

QString ClsFeitInvoer::SoortNaam(int index)
{
    return index >= 0 && index < AantalSoorten ? QString::fromUtf16(Soorten[size_t(index)].naam) : QString();
}

ClsBestandMetTekstrecords* ClsFeitInvoer::Waardetabel(ClsDatabase& database, int index)
{
    if (index <= 0 || index >= AantalSoorten)
        return nullptr;
    return &(database.*Soorten[size_t(index)].tabel);
}

void ClsFeitInvoer::Laad(ClsDatabase& database, const FeitDialoogRecord& record)
{
    const ClsFeitRecord& f = record.Feit;
    const int index = IndexVanSoort(f.Soort);
    if (index >= 0)
        soortIndex = index;
    straat.clear();
    postcode.clear();
    plaats.clear();
    land.clear();
    opmAdres.clear();
    religie.clear();
    opmReligie.clear();
    ovPlaats.clear();
    ov1.clear();
    const QString notitie = database.notities.geefTekst(f.NotitieId);
    switch (f.Soort) {
    case ClsFeitRecord::Adres:
        straat = database.straten.geefTekst(f.WaardeId);
        postcode = f.postcodeTekst();
        plaats = database.plaatsen.geefTekst(f.PlaatsId);
        land = database.landen.geefTekst(f.LandId);
        opmAdres = notitie;
        break;
    case ClsFeitRecord::Beroep:
        religie = database.beroepen.geefTekst(f.BeroepId);
        opmReligie = notitie;
        break;
    case ClsFeitRecord::Religie:
        religie = database.religies.geefTekst(f.ReligieId);
        opmReligie = notitie;
        break;
    case ClsFeitRecord::Categorie:
        if (!record.Toevoegen)
            categorie = database.categorieen.geefTekst(f.WaardeId);
        ovPlaats = database.plaatsen.geefTekst(f.PlaatsId);
        ov1 = notitie;
        break;
    default:
        if (f.Soort >= ClsFeitRecord::Functie && f.Soort <= ClsFeitRecord::Vermelding) {
            religie = Waardetabel(database, IndexVanSoort(f.Soort))->geefTekst(f.WaardeId);
            opmReligie = notitie;
        }
        break;
    }
    bron = database.bronnen.geefTekst(f.BronId);
    van = datumTekst(f.DatumBegin);
    tot = datumTekst(f.DatumEind);
}

void ClsFeitInvoer::Bewaar(ClsDatabase& database, FeitDialoogRecord& record, QStringList& categorieen) const
{
    ClsFeitRecord& f = record.Feit;
    record.CategorieIndex = 0;
    f.Soort = SoortVanIndex(soortIndex);
    f.DatumBegin.UitTekst(van, true);
    f.DatumEind.UitTekst(tot, true);
    f.BronId = idVan(database.bronnen, bron);
    switch (f.Soort) {
    case ClsFeitRecord::Adres:
        f.WaardeId = idVan(database.straten, straat);
        f.zetPostcode(bijgesneden(postcode));
        f.PlaatsId = idVan(database.plaatsen, plaats);
        f.LandId = idVan(database.landen, land);
        f.NotitieId = idVan(database.notities, opmAdres);
        break;
    case ClsFeitRecord::Beroep:
        f.BeroepId = idVan(database.beroepen, religie);
        f.NotitieId = idVan(database.notities, opmReligie);
        break;
    case ClsFeitRecord::Religie:
        f.ReligieId = idVan(database.religies, religie);
        f.NotitieId = idVan(database.notities, opmReligie);
        break;
    case ClsFeitRecord::Categorie: {
        f.WaardeId = idVan(database.categorieen, categorie);
        f.PlaatsId = idVan(database.plaatsen, ovPlaats);
        f.NotitieId = idVan(database.notities, ov1);
        const auto gelijk = std::find_if(categorieen.begin(), categorieen.end(), [this](const QString& item) {
            return Nsstringtool::Equals(item, categorie, Nsstringtool::IgnoreCase);
        });
        if (gelijk != categorieen.end()) {
            record.CategorieIndex = int32_t(gelijk - categorieen.begin());
        } else {
            record.CategorieIndex = int32_t(categorieen.size());
            categorieen.append(categorie);
        }
        break;
    }
    default:
        f.WaardeId = idVan(*Waardetabel(database, soortIndex), religie);
        f.NotitieId = idVan(database.notities, opmReligie);
        break;
    }
}

bool ClsFeitInvoer::HeeftTekst() const
{
    for (const QString* t : {&van, &tot, &bron, &straat, &postcode, &plaats, &land, &opmAdres, &religie, &opmReligie, &ovPlaats, &ov1})
        if (!t->isEmpty())
            return true;
    return false;
}

QString ClsFeitInvoer::KaartZoektekst() const
{
    if (straat.isEmpty() && postcode.isEmpty() && plaats.isEmpty() && land.isEmpty())
        return QString();
    return straat + u' ' + postcode + u' ' + plaats + u' ' + land;
}

std::array<bool, 6> ClsFeitInvoer::VerwantenMogelijk(ClsDatabase& database, const FeitDialoogRecord& record,
                                                      const FeitVerwanten& verwanten, uint32_t persoonId)
{
    std::array<bool, 6> mogelijk{};
    if (!record.Toevoegen && !record.Wijzigen && !record.Verwijderen)
        return mogelijk;
    const auto komtIn = [&](const PersoonKoppelingVector& lijst) {
        return record.Toevoegen || record.Feit.BestaatBijPersonen(ids(lijst), &database);
    };
    PersoonKoppelingVector broers;
    for (const ClsPersoonKoppeling& k : verwanten.kinderenVanOuders)
        if (k.Persoon.Id != persoonId)
            broers.push_back(k);
    const bool heeftPartner = !verwanten.partners.empty() && verwanten.geselecteerdePartner >= 0
        && size_t(verwanten.geselecteerdePartner) < verwanten.partners.size();
    PersoonKoppelingVector geselecteerde;
    PersoonKoppelingVector kinderenVanPartner;
    if (heeftPartner) {
        const ClsPersoonKoppeling& partner = verwanten.partners[size_t(verwanten.geselecteerdePartner)];
        geselecteerde.push_back(partner);
        for (const ClsPersoonKoppeling& kind : verwanten.kinderen) {
            const PersoonKoppelingVector ouders = ZoekKoppelingen2(database, kind.Persoon.Id);
            if (std::any_of(ouders.begin(), ouders.end(), [&](const ClsPersoonKoppeling& o) {
                    return o.Persoon.Id == partner.Persoon.Id;
                }))
                kinderenVanPartner.push_back(kind);
        }
    }
    mogelijk[0] = !verwanten.ouders.empty() && komtIn(verwanten.ouders);
    mogelijk[1] = verwanten.kinderenVanOuders.size() > 1 && komtIn(broers);
    mogelijk[2] = heeftPartner && komtIn(geselecteerde);
    mogelijk[3] = !kinderenVanPartner.empty() && komtIn(kinderenVanPartner);
    mogelijk[4] = verwanten.partners.size() > 1 && komtIn(verwanten.partners);
    mogelijk[5] = verwanten.kinderen.size() > kinderenVanPartner.size() && komtIn(verwanten.kinderen);
    return mogelijk;
}
