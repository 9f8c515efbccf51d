// Every command that changes one record (a person, a link, a relation, a fact, a medium) is
// one unit on disk in direct mode as well: for each changing file call of the command that
// call fails, or the machine goes down there and keeps only what was flushed. The session
// then ends as a killed process does, and the tree is opened as the program opens it, which
// takes the working folder up again as kept edits: what it holds is the tree before the
// command or after it, compared record by record, never a part of the command.

#include "database/ClsBewerkingsblok.h"
#include "database/DatabaseTesthulp.h"
#include "database/NsKoppelingrollen.h"
#include "database/Stamboombestanden.h"
#include "platform/Crashsweep.h"
#include "settings/Nseigenschappen.h"
#include "store/ClsTabelFout.h"
#include "util/Nskestrum.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

QByteArray leesBestand(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void schrijfBestand(const QString& pad, const QByteArray& inhoud)
{
    QFile::setPermissions(pad, QFile::ReadOwner | QFile::WriteOwner);
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhoud);
}

template <class Record>
QString hex(const Record& r)
{
    const auto bytes = r.naarBytes();
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())).toHex());
}

// The tree record by record: persons with their names (the stamps of when a record was made
// or changed left out: they are the clock's), links, relations, facts and their joins, media
// and their joins, group joins.
QStringList beeld(ClsDatabase& db)
{
    QStringList uit;
    // A new relation's id is drawn at random: a relation is named by its partners.
    std::map<uint32_t, QString> relatienaam;
    for (const ClsRelatieIndexRecord& r : db.relatieIndex.records())
        relatienaam[r.RelatieId] = u"R%1-%2"_s.arg(r.Persoon1Id).arg(r.Persoon2Id);
    const auto relatie = [&](uint32_t id) {
        const auto it = relatienaam.find(id);
        // Without a relation record (a single parent's child) only whether there is one.
        return it != relatienaam.end() ? it->second : id != 0 ? u"R?"_s : u"0"_s;
    };
    for (ClsPersoonRecord p : db.personen.records()) {
        const QString naam = db.naamTekst(p, 4, false);
        p.DatumRecordGemaakt = {};
        p.TijdstipRecordGemaakt = ClsTijd{0u};
        p.DatumRecordAangepast = {};
        p.TijdstipRecordAangepast = ClsTijd{0u};
        uit << u"persoon "_s + naam + u' ' + hex(p);
    }
    for (const ClsKoppelingRecord& k : db.koppelingen.records())
        uit << u"koppeling %1 %2 %3 %4 %5 %6 %7"_s.arg(k.Persoon1Id).arg(k.Persoon2Id).arg(k.KoppelingRol).arg(relatie(k.RelatieId))
                   .arg(k.Koppelingsoort).arg(k.Volgorde).arg(k.Zekerheid);
    for (const ClsRelatieIndexRecord& r : db.relatieIndex.records()) {
        ClsRelatieRecord record = db.leesRelatie(r.RelatieId, false);
        record.RelatieId = 0;
        uit << u"relatie "_s + relatie(r.RelatieId) + u' ' + hex(record);
    }
    for (const ClsFeitRecord& f : db.feiten.records())
        uit << u"feit "_s + hex(f);
    for (const ClsFeitJoinRecord& j : db.feitenkoppelingen.records())
        uit << u"feitkoppeling %1 %2 %3 %4"_s.arg(j.Id1).arg(j.Soort1).arg(j.Id2).arg(j.Soort2);
    for (const ClsMateriaalRecord& m : db.materialen.records())
        uit << u"materiaal "_s + hex(m);
    for (const ClsMateriaalJoinRecord& j : db.materiaalkoppelingen.records())
        uit << u"materiaalkoppeling %1 %2 %3 %4 %5 %6"_s.arg(j.Id1).arg(j.Soort1).arg(j.Id2).arg(j.Soort2)
                   .arg(j.MateriaalGebeurtenis).arg(j.GebeurtenisId);
    for (const ClsGroepJoinRecord& j : db.groepkoppelingen.records())
        uit << u"groepkoppeling %1 %2 %3 %4"_s.arg(j.Id1).arg(j.Soort1).arg(j.Id2).arg(j.Soort2);
    return uit;
}

// The records of a tree that neither the old one nor the new one holds, and those of both
// that it lacks.
QString verschil(const QStringList& na, const QStringList& oud, const QStringList& nieuw)
{
    QStringList uit;
    for (const QString& r : na)
        if (!oud.contains(r) && !nieuw.contains(r))
            uit << u"+ "_s + r;
    for (const QString& r : oud)
        if (nieuw.contains(r) && !na.contains(r))
            uit << u"- "_s + r;
    for (const QString& r : nieuw)
        if (!oud.contains(r) && !na.contains(r))
            uit << u"- (nieuw) "_s + r;
    for (const QString& r : oud)
        if (!nieuw.contains(r) && !na.contains(r))
            uit << u"- (oud) "_s + r;
    return uit.join(u'\n');
}

uint32_t persoonMetNaam(ClsDatabase& db, const QString& naam)
{
    for (const ClsPersoonRecord& p : db.personen.records())
        if (db.naamTekst(p, 4, false) == naam)
            return p.Id;
    return 0;
}

// The tree the commands start from, made once: a couple with a child, a witness at the
// husband's birth, a fact and a medium of his, a single man and a woman without parents,
// and enough other persons for the person table to keep a journal beside its file.
class Beginboom {
public:
    void maak(const QString& map)
    {
        const QString pad = map + u"/Familie.kstf"_s;
        if (!m_boom.isEmpty()) {
            schrijfBestand(pad, m_boom);
            if (!m_ini.isEmpty())
                schrijfBestand(map + u"/Familie.ini"_s, m_ini);
            return;
        }
        std::unique_ptr<ClsDatabase> db = Databasetest::maakNieuweStamboom(pad);
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->zetBulkModus(Geheugenmodus, true));
        using Databasetest::maakPersoon;
        const uint32_t jan = db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false);
        const uint32_t marie = db->voegPersoonToe(maakPersoon(*db, 0, u"Bakker"_s, u"Marie"_s, ClsPersoonRecord::Vrouw), false);
        const uint32_t kees = db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Kees"_s), false);
        const uint32_t getuige = db->voegPersoonToe(maakPersoon(*db, 0, u"Smit"_s, u"Gerrit"_s), false);
        db->voegPersoonToe(maakPersoon(*db, 0, u"Bos"_s, u"Piet"_s), false);
        db->voegPersoonToe(maakPersoon(*db, 0, u"Dijk"_s, u"Anna"_s, ClsPersoonRecord::Vrouw), false);
        for (int i = 0; i < 400; ++i)
            db->voegPersoonToe(maakPersoon(*db, 0, u"Anders"_s, u"Kind"_s + QString::number(1000 + i)), false);
        const uint32_t relatie = Databasetest::trouw(*db, jan, marie);
        Databasetest::kind(*db, kees, jan, relatie);
        Databasetest::kind(*db, kees, marie, relatie);
        db->voegKoppelingToe(Databasetest::koppeling(jan, getuige, NsKoppelingrollen::RolSetGeboorte[0]), false, true, true);
        ClsFeitRecord feit;
        feit.Soort = 1;
        feit.WaardeId = int32_t(db->beroepen.tekstId(u"Smid"_s, true));
        db->voegFeitToe(jan, 1, feit, false);
        {
            QFile foto(map + u"/foto.jpg"_s);
            ASSERT_TRUE(foto.open(QIODevice::WriteOnly));
            foto.write("jpg");
        }
        Nseigenschappen::MaterialFolder = map + u'/';
        db->koppelBestandAanMateriaal(map + u"/foto.jpg"_s, 1, jan, false);
        ASSERT_EQ(db->materialen.aantal(), 1u);
        ASSERT_TRUE(db->zetBulkModus(Directmodus, true));
        ASSERT_TRUE(db->bewaarStamboom());
        db.reset();
        m_boom = leesBestand(pad);
        m_ini = leesBestand(map + u"/Familie.ini"_s);
    }

private:
    QByteArray m_boom;
    QByteArray m_ini;
};

struct Opdracht {
    const char* naam;
    // The command on the open tree, as its window runs it; whether it says it succeeded.
    std::function<bool(ClsDatabase&)> voerUit;
};

class EnkeleBewerkingCrash : public testing::TestWithParam<Opdracht> {
protected:
    void SetUp() override
    {
        m_debug = Nskestrum::DebugLogging;
        Nskestrum::DebugLogging = false;
    }
    void TearDown() override { Nskestrum::DebugLogging = m_debug; }

    // The tree as the program opens it after the session ended as a killed process does.
    static std::optional<QStringList> geopend(const QString& map)
    {
        Databasetest::markeerWerkbestandenGewijzigd(map + u"/"_s + QString::fromUtf16(Werkmapmarkering) + u"Familie"_s);
        ClsDatabase db(map + u"/Familie.kstf"_s, Directmodus);
        if (!db.openStamboom(false))
            return std::nullopt;
        return beeld(db);
    }

    ScriptGebruikersdiensten gebruiker;
    qsizetype m_meldingenVoor = 0;
    bool m_debug = false;
};

// (command, step that fails or crashes) -> the tree opened afterwards: old or new, and new
// whenever the command said it succeeded.
TEST_P(EnkeleBewerkingCrash, EveryStepThatFailsOrCrashesLeavesTheTreeAsBeforeOrAfterTheCommand)
{
    static Beginboom begin;
    const Opdracht& opdracht = GetParam();
    std::unique_ptr<ClsDatabase> db;
    Crashwerk werk;
    werk.maakOud = [&](const QString& map) {
        m_meldingenVoor = gebruiker.meldingen().size();
        begin.maak(map);
        db = std::make_unique<ClsDatabase>(map + u"/Familie.kstf"_s, Directmodus);
        ASSERT_TRUE(db->openStamboom(false));
    };
    werk.voerUit = [&](const QString&) {
        try {
            return opdracht.voerUit(*db);
        } catch (const ClsTabelFout&) {
            return false;   // logged where it was raised
        }
    };
    werk.ruimOp = [&] {
        if (db)
            db->isGeopend = false;
        db.reset();
    };
    // After a failure the session goes on: it reads every table as it holds them, and saves.
    std::optional<QStringList> sessie;
    bool inSessieBewaard = false;
    werk.naWerk = [&] {
        sessie.reset();
        try {
            sessie = beeld(*db);
        } catch (const ClsTabelFout&) {
            // A table the session could not read back: its save must refuse.
        }
        inSessieBewaard = db->bewaarStamboom();
        if (!sessie) {
            EXPECT_FALSE(inSessieBewaard);
        }
    };

    QStringList oud;
    QStringList nieuw;
    int stappen = 0;
    {
        QTemporaryDir map;
        begin.maak(map.path());
        const std::optional<QStringList> voor = geopend(map.path());
        ASSERT_TRUE(voor);
        oud = *voor;
    }
    {
        QTemporaryDir map;
        const Crashrun schoon = voerCrashrunUit(werk, map.path());
        ASSERT_TRUE(schoon.gelukt);
        stappen = schoon.stappen;
        const std::optional<QStringList> na = geopend(map.path());
        ASSERT_TRUE(na);
        nieuw = *na;
        ASSERT_TRUE(inSessieBewaard);
        ASSERT_TRUE(sessie == na);
    }
    ASSERT_TRUE(oud != nieuw) << "the command changes nothing";
    ASSERT_GT(stappen, 2);

    int oudGezien = 0;
    int nieuwGezien = 0;
    crashsweep(werk, stappen, [&](const Crashrun& run, const QString& map) {
        const bool gemeld = gebruiker.meldingen().size() > m_meldingenVoor;
        const std::optional<QStringList> na = geopend(map);
        ASSERT_TRUE(na) << "the tree does not open";
        const bool isOud = *na == oud;
        const bool isNieuw = *na == nieuw;
        EXPECT_TRUE(isOud || isNieuw) << "a part of the command:\n" << verschil(*na, oud, nieuw).toStdString();
        // A failure the command survived: it says so, or it is whole.
        if (run.soort == Crashstap::Fout && !isNieuw) {
            EXPECT_TRUE(!run.gelukt || gemeld) << "a failure reported as success";
        }
        // What the session read after it is what stands, and its save kept that.
        if (run.soort == Crashstap::Fout && sessie) {
            EXPECT_TRUE(*sessie == *na) << "the session reads another tree than its folder holds:\n"
                                        << verschil(*sessie, oud, nieuw).toStdString();
            EXPECT_TRUE(inSessieBewaard);
        }
        oudGezien += isOud;
        nieuwGezien += isNieuw;
    });
    EXPECT_GT(oudGezien, 0);
    EXPECT_GT(nieuwGezien, 0);
}

// Each as its window runs it: the command's own block where the database gives it one, and
// the window's block where the window puts several calls together.
INSTANTIATE_TEST_SUITE_P(
    Opdrachten, EnkeleBewerkingCrash,
    testing::Values(
        Opdracht{"PersoonVerwijderen",
                 [](ClsDatabase& db) { return db.verwijderPersoon(db.kopieerPersoon(persoonMetNaam(db, u"Jan Vries"_s))); }},
        Opdracht{"PersoonToevoegen",
                 [](ClsDatabase& db) {
                     ClsBewerkingsblok blok(db);
                     const uint32_t id =
                         db.voegPersoonToe(Databasetest::maakPersoon(db, 0, u"Nieuwenhuis"_s, u"Hendrik"_s), false);
                     return blok.voltooi() && id != 0;
                 }},
        Opdracht{"PersoonWijzigen",
                 [](ClsDatabase& db) {
                     ClsBewerkingsblok blok(db);
                     const ClsPersoonRecord oud = db.kopieerPersoon(persoonMetNaam(db, u"Kees Vries"_s));
                     ClsPersoonRecord nieuw = oud;
                     nieuw.VoornaamId = int32_t(db.voornamen.tekstId(u"Cornelis"_s, true));
                     nieuw.Geslacht = ClsPersoonRecord::GeslachtOnbekend;
                     return db.schrijfPersoon(oud, nieuw, true) && blok.voltooi();
                 }},
        Opdracht{"PartnerKoppelen",
                 [](ClsDatabase& db) {
                     ClsPersoonNieuw verzoek;
                     verzoek.persoon = db.kopieerPersoon(persoonMetNaam(db, u"Anna Dijk"_s));
                     verzoek.keuze = 5;
                     db.maakRelatie(db.kopieerPersoon(persoonMetNaam(db, u"Piet Bos"_s)), 0, verzoek, 0);
                     return true;
                 }},
        Opdracht{"OuderKoppelen",
                 [](ClsDatabase& db) {
                     db.koppelKindAanOuders(persoonMetNaam(db, u"Piet Bos"_s), persoonMetNaam(db, u"Anna Dijk"_s), 0, 0);
                     return true;
                 }},
        Opdracht{"KindOntkoppelen",
                 [](ClsDatabase& db) {
                     const uint32_t jan = persoonMetNaam(db, u"Jan Vries"_s);
                     const uint32_t kees = persoonMetNaam(db, u"Kees Vries"_s);
                     for (const ClsPersoonKoppeling& k : db.koppelingenVanPersoon(jan, NsKoppelingrollen::Kind, false))
                         if (k.Persoon.Id == kees)
                             db.ontkoppelOuderEnKind(jan, kees, k, 0);
                     return true;
                 }},
        Opdracht{"GetuigeKoppelen",
                 [](ClsDatabase& db) {
                     ClsBewerkingsblok blok(db);
                     db.voegKoppelingToe(Databasetest::koppeling(persoonMetNaam(db, u"Kees Vries"_s),
                                                                 persoonMetNaam(db, u"Piet Bos"_s),
                                                                 NsKoppelingrollen::RolSetGeboorte[0]),
                                         false, true, true);
                     return blok.voltooi();
                 }},
        Opdracht{"GetuigeOntkoppelen",
                 [](ClsDatabase& db) {
                     ClsBewerkingsblok blok(db);
                     const uint32_t jan = persoonMetNaam(db, u"Jan Vries"_s);
                     for (const ClsKoppelingRecord& k : db.koppelingenVan(jan))
                         if (k.KoppelingRol == NsKoppelingrollen::RolSetGeboorte[0])
                             db.verwijderKoppeling(k, false);
                     return blok.voltooi();
                 }},
        Opdracht{"RelatieVerwijderen",
                 [](ClsDatabase& db) {
                     // As the window unlinks a partner: the children stay, the relation goes.
                     ClsBewerkingsblok blok(db);
                     const uint32_t jan = persoonMetNaam(db, u"Jan Vries"_s);
                     for (const ClsPersoonKoppeling& p : db.koppelingenVanPersoon(jan, NsKoppelingrollen::Partner, false)) {
                         db.verwijderKoppeling(p.Koppeling, false);
                         db.verwijderHuwelijk(p.Koppeling.Persoon1Id, p.Koppeling.Persoon2Id, p.Koppeling.RelatieId);
                     }
                     return blok.voltooi();
                 }},
        Opdracht{"FeitToevoegen",
                 [](ClsDatabase& db) {
                     ClsFeitRecord feit;
                     feit.Soort = 1;
                     feit.WaardeId = int32_t(db.beroepen.tekstId(u"Bakker"_s, true));
                     return db.voegFeitToe(persoonMetNaam(db, u"Marie Bakker"_s), 1, feit, false) != 0;
                 }},
        Opdracht{"FeitVerwijderen",
                 [](ClsDatabase& db) {
                     const uint32_t jan = persoonMetNaam(db, u"Jan Vries"_s);
                     for (const ClsFeitJoinRecord& k : db.feitKoppelingen(jan, Joinsoort::Persoon))
                         db.verwijderFeitKoppeling(jan, 1, k.Soort1 == Joinsoort::Feit ? k.Id1 : k.Id2);
                     return true;
                 }},
        Opdracht{"MediumOntkoppelen",
                 [](ClsDatabase& db) {
                     ClsBewerkingsblok blok(db);
                     const uint32_t jan = persoonMetNaam(db, u"Jan Vries"_s);
                     for (const ClsMateriaalJoinRecord& k : db.materiaalKoppelingen(jan, Joinsoort::Persoon)) {
                         const uint32_t m = k.Soort1 == Joinsoort::Materiaal ? k.Id1 : k.Id2;
                         db.verwijderMateriaalKoppeling(jan, 1, m);
                         db.ontkoppelMateriaal(m);
                     }
                     return blok.voltooi();
                 }}),
    [](const auto& info) { return std::string(info.param.naam); });

} // namespace
