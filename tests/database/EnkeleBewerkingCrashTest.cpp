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
#include "database/Werkmapcrash.h"
#include "platform/Crashsweep.h"
#include "platform/NsReeksvastlegging.h"
#include "platform/Statfouten.h"
#include "settings/Nseigenschappen.h"
#include "store/ClsTabelFout.h"
#include "util/Nskestrum.h"

#include <QFile>
#include <QSet>
#include <iostream>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cerrno>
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

namespace {

// What a session of mixed commands left, per command whether the tree holds it (true), holds
// none of it (false), or a part of it (nullopt in the whole).
class GemengdeSessie {
public:
    static constexpr int Opdrachten = 4;

    // Each as its dialog runs it, in one block with the dialog's message.
    static bool voerUit(ClsDatabase& db, int i)
    {
        ClsBewerkingsblok blok(db, ClsBewerkingsblok::Foutmelding());
        bool gedaan = false;
        if (i == 0) {
            // A new person with a parent: the person list and the links.
            const uint32_t id = db.voegPersoonToe(Databasetest::maakPersoon(db, 0, u"Nieuwenhuis"_s, u"Hendrik"_s), false);
            if (id != 0)
                db.koppelKindAanOuders(persoonMetNaam(db, u"Anna Dijk"_s), id, 0, 0);
            gedaan = id != 0;
        } else if (i == 1) {
            // A new first name: the first-name table whole and the person record.
            const ClsPersoonRecord oud = db.kopieerPersoon(persoonMetNaam(db, u"Kees Vries"_s));
            ClsPersoonRecord nieuw = oud;
            nieuw.VoornaamId = int32_t(db.voornamen.tekstId(u"Cornelis"_s, true));
            gedaan = oud.Id != 0 && db.schrijfPersoon(oud, nieuw, true);
        } else if (i == 2) {
            ClsFeitRecord feit;
            feit.Soort = 1;
            feit.WaardeId = int32_t(db.beroepen.tekstId(u"Bakker"_s, true));
            gedaan = db.voegFeitToe(persoonMetNaam(db, u"Marie Bakker"_s), 1, feit, false) != 0;
        } else {
            // A person with a partner, a child, a witness, a fact and a medium.
            const uint32_t jan = persoonMetNaam(db, u"Jan Vries"_s);
            gedaan = jan != 0 && db.verwijderPersoon(db.kopieerPersoon(jan));
        }
        return blok.voltooi() && gedaan;
    }

    struct Tellingen {
        std::array<bool, Opdrachten> kenmerk{};   // what tells each command's main change
        std::array<int64_t, 6> aantal{};          // links, relations, facts, fact joins, media joins, persons
        std::array<bool, 2> teksten{};            // the first name and the occupation the commands add
        bool operator==(const Tellingen&) const = default;
    };

    static std::string tekst(const Tellingen& t)
    {
        std::string uit;
        for (const bool k : t.kenmerk)
            uit += k ? '1' : '0';
        for (const int64_t a : t.aantal)
            uit += ' ' + std::to_string(a);
        for (const bool k : t.teksten)
            uit += k ? " t" : " -";
        return uit;
    }

    static Tellingen tel(ClsDatabase& db)
    {
        Tellingen t;
        t.kenmerk = {persoonMetNaam(db, u"Hendrik Nieuwenhuis"_s) != 0, persoonMetNaam(db, u"Cornelis Vries"_s) != 0,
                     false, persoonMetNaam(db, u"Jan Vries"_s) == 0};
        const uint32_t bakker = db.beroepen.vindTekst(u"Bakker"_s);
        for (const ClsFeitRecord& f : db.feiten.records())
            t.kenmerk[2] = t.kenmerk[2] || (bakker != 0 && uint32_t(f.WaardeId) == bakker);
        t.aantal = {int64_t(db.koppelingen.records().size()), int64_t(db.relatieIndex.records().size()),
                    int64_t(db.feiten.records().size()), int64_t(db.feitenkoppelingen.records().size()),
                    int64_t(db.materiaalkoppelingen.records().size()), int64_t(db.personen.records().size())};
        t.teksten = {db.voornamen.vindTekst(u"Cornelis"_s) != 0, bakker != 0};
        return t;
    }

    // Per command whether the tree holds it: the counts are those of the commands it holds,
    // each command's change counted as the clean run made it.
    std::optional<std::array<bool, Opdrachten>> welke(const Tellingen& t) const
    {
        for (int keuze = 0; keuze < (1 << Opdrachten); ++keuze) {
            Tellingen verwacht = m_stappen[0];
            std::array<bool, Opdrachten> gedaan{};
            for (int i = 0; i < Opdrachten; ++i) {
                gedaan[size_t(i)] = (keuze >> i) & 1;
                if (!gedaan[size_t(i)])
                    continue;
                verwacht.kenmerk[size_t(i)] = true;
                for (size_t a = 0; a < verwacht.aantal.size(); ++a)
                    verwacht.aantal[a] += m_stappen[size_t(i) + 1].aantal[a] - m_stappen[size_t(i)].aantal[a];
                for (size_t a = 0; a < verwacht.teksten.size(); ++a)
                    verwacht.teksten[a] = verwacht.teksten[a] || m_stappen[size_t(i) + 1].teksten[a];
            }
            if (verwacht == t)
                return gedaan;
        }
        return std::nullopt;
    }

    std::array<Tellingen, Opdrachten + 1> m_stappen{};
};

} // namespace

// A disk that fails from one call on, and every later call of the kind: each mixed command
// refused is taken back in every table, also where the tables are put back while the disk
// still fails; the save fails; then the disk heals and the killed session's folder is opened
// as the next start opens it. Every command is there whole or not at all: one said to be
// refused is not there, one said to be made is. The failing calls: every look-up of a file's
// state from the end of the open into the first command, and each kind of call alone from
// within the first command on.
TEST(GemengdeOpdrachtenBlijvendeFout, ACommandRefusedOnAFailingDiskIsRefusedInEveryTableAfterTheDiskHeals)
{
    static Beginboom begin;
    ScriptGebruikersdiensten gebruiker;
    const ZonderDebuglog stil;
    using Stap = FoutBestandsdiensten::Stap;
    GemengdeSessie sessie;
    const auto geopend = [](const QString& map) -> std::optional<GemengdeSessie::Tellingen> {
        markeerWerkmap(map);
        ClsDatabase db(map + u"/Familie.kstf"_s, Directmodus);
        if (!db.openStamboom(false))
            return std::nullopt;
        return GemengdeSessie::tel(db);
    };
    // A disk that fails: its services, how many calls of the kind it counted, and its heal.
    struct Schijf {
        ClsBestandsdiensten& diensten;
        std::function<int()> aantal;
        std::function<void()> herstel;
    };
    // A session: the open, the commands, the save, on that disk; which commands said they
    // were made; the session then ends as a killed process does, the disk healed.
    const auto sessieOp = [&](const QString& map, const Schijf& schijf, int& naOpenen, int& naEerste) {
        std::array<bool, GemengdeSessie::Opdrachten> gemaakt{};
        auto db = std::make_unique<ClsDatabase>(map + u"/Familie.kstf"_s, Directmodus);
        TijdelijkeBestandsdiensten actief(schijf.diensten);
        const bool open = db->openStamboom(false);
        naOpenen = schijf.aantal();
        Nskestrum::OpenDatabase = db.get();
        for (int i = 0; open && i < GemengdeSessie::Opdrachten; ++i) {
            try {
                gemaakt[size_t(i)] = GemengdeSessie::voerUit(*db, i);
            } catch (const ClsTabelFout&) {
                // Said by the program's handler.
            }
            if (i == 0)
                naEerste = schijf.aantal();
        }
        if (open) {
            try {
                static_cast<void>(db->bewaarStamboom());
            } catch (const ClsTabelFout&) {
            }
        }
        schijf.herstel();
        Nskestrum::OpenDatabase = nullptr;
        sluitAlsGedood(db);
        return gemaakt;
    };
    const auto beoordeel = [&](const QString& map, const std::array<bool, GemengdeSessie::Opdrachten>& gemaakt) {
        const std::optional<GemengdeSessie::Tellingen> na = geopend(map);
        EXPECT_TRUE(na) << "the tree does not open";
        if (!na)
            return;
        const std::optional<std::array<bool, GemengdeSessie::Opdrachten>> gedaan = sessie.welke(*na);
        EXPECT_TRUE(gedaan) << "a part of a command: " << GemengdeSessie::tekst(*na) << ", said made: " << gemaakt[0]
                            << gemaakt[1] << gemaakt[2] << gemaakt[3];
        if (!gedaan)
            return;
        for (int i = 0; i < GemengdeSessie::Opdrachten; ++i)
            EXPECT_EQ((*gedaan)[size_t(i)], gemaakt[size_t(i)]) << "command " << i;
    };
    {
        QTemporaryDir map;
        begin.maak(map.path());
        ClsDatabase db(map.path() + u"/Familie.kstf"_s, Directmodus);
        ASSERT_TRUE(db.openStamboom(false));
        Nskestrum::OpenDatabase = &db;
        sessie.m_stappen[0] = GemengdeSessie::tel(db);
        for (int i = 0; i < GemengdeSessie::Opdrachten; ++i) {
            ASSERT_TRUE(GemengdeSessie::voerUit(db, i)) << i;
            sessie.m_stappen[size_t(i) + 1] = GemengdeSessie::tel(db);
        }
        Nskestrum::OpenDatabase = nullptr;
        db.sluitStamboom();
    }
    int geweigerd = 0;
    {
        // Every look-up of a file's state.
        int naOpenen = 0;
        int naEerste = 0;
        {
            QTemporaryDir schoon;
            begin.maak(schoon.path());
            Statfouten teller;
            const auto gemaakt = sessieOp(schoon.path(), {teller, [&] { return teller.aantal(); }, [] {}}, naOpenen, naEerste);
            ASSERT_TRUE((gemaakt == std::array<bool, GemengdeSessie::Opdrachten>{true, true, true, true}));
            beoordeel(schoon.path(), gemaakt);
        }
        ASSERT_GT(naEerste, naOpenen + 2);
        // A point in five: the calls come in runs of a kind.
        for (int vanaf = std::max(1, naOpenen - 10); vanaf <= naEerste; vanaf += 5) {
            SCOPED_TRACE(testing::Message() << "look-ups fail from call " << vanaf << " on (" << naOpenen
                                            << " in the open, " << naEerste << " to the end of the first command)");
            QTemporaryDir map;
            begin.maak(map.path());
            Statfouten fouten;
            fouten.faalVanaf(vanaf);
            int a = 0;
            int b = 0;
            const auto gemaakt = sessieOp(map.path(), {fouten, [&] { return fouten.aantal(); }, [&] { fouten.herstel(); }}, a, b);
            geweigerd += gemaakt[0] ? 0 : 1;
            beoordeel(map.path(), gemaakt);
        }
    }
    for (const Stap stap : {Stap::Grootte, Stap::HernoemOver, Stap::FlushMap}) {
        int naOpenen = 0;
        int naEerste = 0;
        {
            QTemporaryDir schoon;
            begin.maak(schoon.path());
            FoutBestandsdiensten teller;
            sessieOp(schoon.path(), {teller, [&] { return teller.aantalAanroepen(stap); }, [] {}}, naOpenen, naEerste);
        }
        for (int vanaf = 1; vanaf <= naEerste - naOpenen; vanaf += 2) {
            SCOPED_TRACE(testing::Message() << "call kind " << int(stap) << " fails from call " << vanaf
                                            << " of the first command on");
            QTemporaryDir map;
            begin.maak(map.path());
            FoutBestandsdiensten fouten;
            int a = 0;
            int b = 0;
            // Counted from the first command on: the open makes as many calls as in the clean run.
            fouten.faalBij(stap, naOpenen + vanaf, EIO, true);
            const auto gemaakt = sessieOp(map.path(), {fouten, [&] { return fouten.aantalAanroepen(stap); }, [&] { fouten.herstel(); }}, a, b);
            geweigerd += gemaakt[0] ? 0 : 1;
            beoordeel(map.path(), gemaakt);
        }
    }
    EXPECT_GT(geweigerd, 0);
}

// A kill at any file call of a delete over many tables, and then its commit record removed
// (a file system check, a user removing "~" files): where the renames it names had begun,
// the command's kept record still names what is left to put in place. The tree opened as the
// program opens it is the one before the delete or the one after it, never persons as before
// and links as after.
TEST(VerlorenVastlegging, ACommitRecordLostWhileItsRenamesStoodGivesTheTreeBeforeOrAfterTheCommand)
{
    static Beginboom begin;
    ScriptGebruikersdiensten gebruiker;
    const ZonderDebuglog stil;
    const auto geopend = [](const QString& map) -> std::optional<QStringList> {
        markeerWerkmap(map);
        ClsDatabase db(map + u"/Familie.kstf"_s, Directmodus);
        if (!db.openStamboom(false))
            return std::nullopt;
        return beeld(db);
    };
    std::unique_ptr<ClsDatabase> db;
    Crashwerk werk;
    werk.maakOud = [&](const QString& map) {
        begin.maak(map);
        db = std::make_unique<ClsDatabase>(map + u"/Familie.kstf"_s, Directmodus);
        ASSERT_TRUE(db->openStamboom(false));
    };
    werk.voerUit = [&](const QString&) {
        try {
            return db->verwijderPersoon(db->kopieerPersoon(persoonMetNaam(*db, u"Jan Vries"_s)));
        } catch (const ClsTabelFout&) {
            return false;
        }
    };
    werk.ruimOp = [&] { sluitAlsGedood(db); };
    QStringList oud;
    QStringList nieuw;
    int stappen = 0;
    {
        QTemporaryDir map;
        begin.maak(map.path());
        oud = geopend(map.path()).value_or(QStringList());
    }
    {
        QTemporaryDir map;
        const Crashrun schoon = voerCrashrunUit(werk, map.path());
        ASSERT_TRUE(schoon.gelukt);
        stappen = schoon.stappen;
        nieuw = geopend(map.path()).value_or(QStringList());
    }
    ASSERT_FALSE(oud.isEmpty());
    ASSERT_NE(oud, nieuw);
    int verloren = 0;
    // Every second step: a kill before the record or after its removal leaves no record to
    // lose, which the sweeps above judge.
    for (int n = 1; n <= stappen; n += 2) {
        SCOPED_TRACE(testing::Message() << "kill at step " << n);
        QTemporaryDir map;
        werk.maakOud(map.path());
        {
            // A kill: what was done stays as it is, flushed or not.
            CrashBestandsdiensten diensten(map.path());
            diensten.crashBij(n);
            TijdelijkeBestandsdiensten actief(diensten);
            static_cast<void>(werk.voerUit(map.path()));
            werk.ruimOp();
        }
        const QString werkmap = map.path() + u'/' + QString::fromUtf16(Werkmapmarkering) + u"Familie"_s;
        const QString record = werkmap + u'/' + QString::fromUtf16(NsReeksvastlegging::Bestandsnaam);
        if (!QFile::exists(record))
            continue;
        const bool weg = QFile::remove(record);
        const std::optional<QStringList> na = geopend(map.path());
        ASSERT_TRUE(na) << "the tree does not open";
        EXPECT_TRUE(*na == oud || *na == nieuw) << "a part of the command:\n" << verschil(*na, oud, nieuw).toStdString();
        verloren += weg && *na == nieuw ? 1 : 0;
    }
    // Some kills came inside the renames: the command was completed without its record.
    EXPECT_GT(verloren, 0);
}

} // namespace
