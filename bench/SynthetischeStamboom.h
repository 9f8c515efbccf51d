#pragma once
// A synthetic tree of N persons that holds every structure the windows and the evaluators
// read: all name parts, qualified dates, facts of all eleven kinds, relations of every form
// with their events and endings, media linked with events (some twice), witnesses and other
// persons at events, parent links of every kind and certainty, online matches, persons
// excluded from publication and a pedigree loop. Families of four: person n is a father
// when n % 4 == 1, his wife n + 1, their children n + 2 and n + 3.

#include "Benchhulp.h"
#include "database/ClsBulkinvoer.h"
#include "database/ClsDatabase.h"
#include "database/NsKoppelingrollen.h"

#include <QDir>
#include <QFileInfo>

#include <vector>

namespace {

using namespace Qt::StringLiterals;

constexpr uint32_t Achternamen = 2000;

struct Teksten {
    std::vector<int32_t> achternaam, voornaam, plaats, bron, notitie;
    uint32_t beroepSmid = 0, beroepBakker = 0, religie = 0, straat = 0, land = 0, reden = 0;
    std::vector<uint32_t> feitwaarde;   // per kind 3-10
    uint32_t code = 0, tussenvoegsel = 0, uitzoeken = 0, oorzaak = 0, bijschrift = 0;
};

Teksten maakTeksten(ClsDatabase& db)
{
    Teksten t;
    for (uint32_t i = 0; i < Achternamen; ++i)
        t.achternaam.push_back(int32_t(db.achternamen.tekstId(u"Achternaam "_s + QString::number(i), true)));
    for (uint32_t i = 0; i < 200; ++i)
        t.voornaam.push_back(int32_t(db.voornamen.tekstId(u"Voornaam "_s + QString::number(i), true)));
    for (const QString& p : {u"Leiden"_s, u"Delft"_s, u"Gouda"_s, u"Amsterdam"_s, u"Utrecht"_s, u"Zwolle"_s})
        t.plaats.push_back(int32_t(db.plaatsen.tekstId(p, true)));
    for (uint32_t i = 0; i < 50; ++i) {
        t.bron.push_back(int32_t(db.bronnen.tekstId(u"Akte "_s + QString::number(i), true)));
        t.notitie.push_back(int32_t(db.notities.tekstId(u"Notitie over de familie "_s + QString::number(i), true)));
    }
    t.beroepSmid = db.beroepen.tekstId(u"smid"_s, true);
    t.beroepBakker = db.beroepen.tekstId(u"bakker"_s, true);
    t.religie = db.religies.tekstId(u"NH"_s, true);
    t.straat = db.straten.tekstId(u"Breestraat"_s, true);
    t.land = db.landen.tekstId(u"Nederland"_s, true);
    t.reden = db.redenenScheiding.tekstId(u"onenigheid"_s, true);
    ClsBestandMetTekstrecords* tabellen[] = {&db.categorieen, &db.functies, &db.heerlijkheden, &db.onderscheidingen,
                                             &db.opleidingen, &db.predikaten, &db.titels, &db.vermeldingen};
    for (ClsBestandMetTekstrecords* tabel : tabellen)
        t.feitwaarde.push_back(tabel->tekstId(u"waarde"_s, true));
    t.code = db.codes.tekstId(u"C"_s, true);
    t.tussenvoegsel = db.tussenvoegsels.tekstId(u"van"_s, true);
    t.uitzoeken = db.uitzoeken.tekstId(u"archief nazoeken"_s, true);
    t.oorzaak = db.oorzakenOverlijden.tekstId(u"ouderdom"_s, true);
    t.bijschrift = db.materiaalteksten.tekstId(u"Portret"_s, true);
    return t;
}

ClsDatum datum(uint32_t i, int basisjaar)
{
    const auto kwalificatie = DatumKwalificatie(i % 7 == 0 ? 1 + (i / 7) % 3 : 0);
    return ClsDatum::Maak(1 + int(i % 28), 1 + int(i % 12), basisjaar + int(i % 120), kwalificatie);
}

void bouw(ClsDatabase& db, uint32_t aantal)
{
    const Teksten t = maakTeksten(db);
    using P = ClsPersoonRecord;
    const auto opId = [](const ClsPersoonRecord& a, const ClsPersoonRecord& b) { return a.Id < b.Id; };
    ClsBestandMetGenericListRecords<ClsPersoonRecord>& personen = db.personen;
    for (uint32_t id = 1; id <= aantal; ++id) {
        P p;
        p.Id = id;
        p.RecordGemaaktDoor = 1;
        p.CodeId = id % 5 == 0 ? int32_t(t.code) : 0;
        p.AchternaamId = t.achternaam[(id * 7919u) % Achternamen];
        p.TussenvoegselId = id % 4 == 0 ? int32_t(t.tussenvoegsel) : 0;
        p.VoornaamId = t.voornaam[id % t.voornaam.size()];
        p.RoepnaamId = id % 3 == 0 ? t.voornaam[(id / 3) % t.voornaam.size()] : 0;
        p.Geslacht = id % 4 == 1 || id % 4 == 3 ? P::Man : P::Vrouw;
        p.DatumGeboorte = datum(id, 1750);
        p.DatumDoop = id % 2 ? datum(id + 3, 1750) : ClsDatum();
        p.PlaatsIdGeboorte = t.plaats[id % t.plaats.size()];
        p.PlaatsIdDoop = id % 2 ? t.plaats[(id + 1) % t.plaats.size()] : 0;
        p.BronIdgeboorte = t.bron[id % t.bron.size()];
        p.NotitieIdPersoon = id % 3 == 0 ? t.notitie[id % t.notitie.size()] : 0;
        p.Check2Id = id % 9 == 0 ? int32_t(t.uitzoeken) : 0;
        if (id % 3 != 0) {
            p.d_datumOverlijden = datum(id, 1820);
            p.PlaatsIdOverlijden = t.plaats[(id + 2) % t.plaats.size()];
            p.OorzaakIdOverlijden = int32_t(t.oorzaak);
            p.zetVlag(P::Overleden, true);
        }
        p.zetVlag(P::UitsluitenVanPublicatie, id % 50 == 0);
        p.zetVlag(P::Geboorteritueel, id % 40 == 0);
        personen.voegRecordToe(p, opId);
    }

    // Families of four (father, mother, two children) with one relation each; the forms,
    // events and endings go round.
    std::vector<ClsKoppelingRecord> links;
    std::vector<ClsRelatieIndexRecord> index;
    const auto paar = [&links](uint32_t a, uint32_t b, int rol, uint32_t relatie, int32_t soort = 0, int32_t zeker = 0) {
        voegKoppelpaarToe(links, a, b, rol, soort, zeker, relatie);
    };
    for (uint32_t vader = 1; vader + 3 <= aantal; vader += 4) {
        const uint32_t moeder = vader + 1;
        const uint32_t relatieId = vader;
        const uint32_t n = vader / 4;
        ClsRelatieRecord r;
        r.Init(relatieId);
        r.Persoon1Id = vader;
        r.Persoon2Id = moeder;
        r.zetSoort(uint16_t(n % 6));
        r.DatumOndertrouwOfAangifteRegistratie = n % 2 ? datum(n, 1800) : ClsDatum();
        r.PlaatsIdOndertrouwOfAangifteRegistratie = uint32_t(t.plaats[n % t.plaats.size()]);
        r.DatumAanvangRelatie = datum(n + 1, 1800);
        r.PlaatsIdAanvangRelatie = uint32_t(t.plaats[(n + 1) % t.plaats.size()]);
        r.BronIdAanvangRelatie = uint32_t(t.bron[n % t.bron.size()]);
        r.DatumKerkelijkHuwelijkOfSamenlevingscontract = n % 3 ? datum(n + 2, 1800) : ClsDatum();
        r.NotitieIdRelatie = n % 4 == 0 ? uint32_t(t.notitie[n % t.notitie.size()]) : 0;
        if (n % 5 == 0) {
            r.ZetBeeindigd(true);
            r.ZetEindeSoort(n % 3);
            r.DatumOntbintenis = datum(n, 1830);
            r.RedenIdOntbintenis = t.reden;
        }
        index.emplace_back(vader, moeder, db.relaties.aantal(), relatieId);
        db.relaties.voegNieuwRecordToeAanHetEindeVanHetDatabestand(r, true);
        paar(vader, moeder, NsKoppelingrollen::Partner, relatieId);
        for (const uint32_t kind : {vader + 2, vader + 3}) {
            paar(kind, vader, NsKoppelingrollen::Ouder, relatieId, int32_t(kind % 13 == 0 ? kind % 5 : 0),
                 int32_t(kind % 4));
            paar(kind, moeder, NsKoppelingrollen::Ouder, relatieId);
        }
        // Witnesses from the family before: at the birth registration and baptism of the
        // first child, at the marriage, the banns and the father's burial.
        if (vader > 4) {
            paar(vader + 2, vader - 4, 9, 0);
            paar(vader + 2, vader - 3, 11, 0);
            paar(vader + 2, vader - 2, 21, 0);
            paar(vader, vader - 4, 7, relatieId);
            paar(vader, vader - 3, 43, relatieId);
            paar(vader, vader - 1, 12, 0);
        }
        // Each family's fathers descend from the children of the family before.
        if (vader > 4 && n % 2 == 0)
            paar(vader, vader - 2, NsKoppelingrollen::Ouder, vader - 4);
    }
    // A pedigree loop: the first father is his own son's child.
    if (aantal >= 4)
        paar(1, 3, NsKoppelingrollen::Ouder, 0);
    db.koppelingen.voegRecordsToe(links);
    db.relatieIndex.voegRecordsToe(index);

    // Facts of all eleven kinds, media and online matches, appended in a bulk entry.
    ClsBulkinvoer bulk(db);
    db.materiaalkoppelingen.beginBulkinvoer();
    for (uint32_t id = 1; id <= aantal; ++id) {
        ClsFeitRecord f;
        f.Soort = int32_t(id % 11);
        f.DatumBegin = datum(id, 1800);
        f.DatumEind = id % 2 ? datum(id, 1840) : ClsDatum();
        f.BronId = uint32_t(t.bron[id % t.bron.size()]);
        f.PlaatsId = uint32_t(t.plaats[id % t.plaats.size()]);
        switch (f.Soort) {
        case ClsFeitRecord::Adres:
            f.WaardeId = t.straat;
            f.LandId = t.land;
            f.zetPostcode(u"1234 AB"_s);
            break;
        case ClsFeitRecord::Beroep: f.BeroepId = id % 2 ? t.beroepSmid : t.beroepBakker; break;
        case ClsFeitRecord::Religie: f.ReligieId = t.religie; break;
        default: f.WaardeId = t.feitwaarde[size_t(f.Soort - 3)]; break;
        }
        db.voegFeitToe(id, 1, f, false);
        if (id % 3 == 0) {
            ClsFeitRecord beroep;
            beroep.Soort = ClsFeitRecord::Beroep;
            beroep.BeroepId = t.beroepSmid;
            beroep.DatumBegin = datum(id + 5, 1800);
            db.voegFeitToe(id, 1, beroep, false);
        }
        if (id % 10 == 0) {
            ClsMateriaalRecord m;
            m.Id = m.PadId = db.materiaalteksten.tekstId(u"foto"_s + QString::number(id) + u".jpg"_s, true);
            m.Type = ClsMateriaalRecord::Afbeelding;
            m.Publiek = 1;
            for (int keer = 0; keer < (id % 50 == 0 ? 2 : 1); ++keer) {
                ClsMateriaalJoinRecord k;
                k.Volgorde = keer + 1;
                k.OmschrijvingId = t.bijschrift;
                k.MateriaalGebeurtenis = keer == 0 ? 81 : 590;
                k.GebeurtenisId = id;
                db.controleerMateriaalId(id, 1, m, k, false);
            }
            ClsMyHeritageMatchRecord match;
            match.PersoonId = id;
            match.MatchSoort = 1;
            match.Tellers[ClsMyHeritageMatchRecord::TelRecordPending] = int32_t(id % 4);
            match.Tellers[ClsMyHeritageMatchRecord::TelSmartConfirmed] = int32_t(id % 3);
            db.voegOnlineMatchToe(match, false);
        }
    }
    db.materiaalkoppelingen.beeindigBulkinvoer();
}

// Places used once, unused places and sort-as chains among them.
inline void voegStaartenToe(ClsDatabase& db, uint32_t aantal)
{
    uint32_t vorige = 0;
    for (uint32_t i = 0; i < aantal / 10; ++i) {
        const uint32_t id = db.plaatsen.tekstId(u"Gehucht "_s + QString::number(i), true);
        if (i % 3 == 1 && vorige != 0)
            db.plaatsen.ZetDoorverwijzing(id, vorige, true);
        vorige = id;
        if (i % 2 == 0) {
            const uint32_t persoon = 1 + uint32_t(meng(i) % aantal);
            db.personen.wijzigInGeheugen(persoon, [id](ClsPersoonRecord& p) { p.PlaatsIdLijkbezorging = int32_t(id); });
        }
    }
    for (uint32_t i = 0; i < aantal / 20; ++i)
        db.achternamen.tekstId(u"Ongebruikt "_s + QString::number(i), true);
}

// The tree of the text-list benchmarks, in a new tree file at pad, opened in memory as the
// program's open tree, its person list in the order an opened tree has; null when it cannot
// be made.
inline std::unique_ptr<ClsDatabase> tekstlijstenboom(const QString& pad, uint32_t aantal)
{
    auto db = nieuweGeheugenstamboom(pad);
    if (!db)
        return nullptr;
    bouw(*db, aantal);
    voegStaartenToe(*db, aantal);
    db->sorteerPersonen();
    return db;
}

// The shipped Parenteel template.
inline QString parenteel()
{
    return QDir::cleanPath(QString::fromUtf8(KESTRUM_BRONMAP)
                           + u"/templates/Kestrum-sjablonen/Kestrum-rapporten/Parenteel.ksj"_s);
}

// Family f's father is a child of family (f - 1) / 2: one line of descent over all.
inline void verbindGeneraties(ClsDatabase& db, uint32_t aantal)
{
    std::vector<ClsKoppelingRecord> links;
    for (uint32_t vader = 5; vader + 3 <= aantal; vader += 4) {
        const uint32_t f = vader / 4;
        const uint32_t oudervader = 4 * ((f - 1) / 2) + 1;
        voegKoppelpaarToe(links, vader, oudervader, NsKoppelingrollen::Ouder, 0, 0, oudervader);
        voegKoppelpaarToe(links, vader, oudervader + 1, NsKoppelingrollen::Ouder, 0, 0, oudervader);
    }
    db.koppelingen.voegRecordsToe(links);
}

} // namespace
