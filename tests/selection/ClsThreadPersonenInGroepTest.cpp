// The persons-in-group job through its support object: the members of a group sorted as
// group members, a stopped job that never reports, and many quick switches between groups.

#include "database/ClsDatabase.h"
#include "database/ClsTestdiensten.h"
#include "database/DatabaseTesthulp.h"
#include "selection/ClsThreadOndersteuningPersonenInGroep.h"
#include "settings/Nsinstellingen.h"
#include "store/ClsPersonenInGroepVergelijk.h"
#include "util/Nskestrum.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Opens a test tree and publishes it through the global Nskestrum::OpenDatabase for as long as the
// object lives. The tests declare it before the support object, so the support object is destroyed
// first, while the tree is still there.
class Groepenboom {
public:
    Groepenboom() : m_db(m_boom.maakEnOpen(Geheugenmodus))
    {
        // An ASSERT cannot be used in a constructor, so a failed open is only recorded here and
        // the test goes on.
        EXPECT_NE(m_db, nullptr);
        Nskestrum::OpenDatabase = m_db.get();
    }
    // The body runs before the members are destroyed, so the global pointer is cleared before the
    // database it names is gone.
    ~Groepenboom() { Nskestrum::OpenDatabase = nullptr; }
    ClsDatabase& db() { return *m_db; }

    // A group of n persons with the given surnames in turn; its id.
    uint32_t groep(const QString& naam, int n, const QStringList& achternamen)
    {
        // The joins are gathered before the group exists, so they carry group id 0 until the loop
        // further down fills it in.
        std::vector<ClsGroepJoinRecord> leden;
        for (int i = 0; i < n; ++i) {
            // The surnames are dealt out in turn: with 40 persons and three names the first name
            // goes to 14 persons and the others to 13. The list may not be empty unless n is 0.
            ClsPersoonRecord p = Databasetest::maakPersoon(*m_db, 0, achternamen[i % achternamen.size()],
                                                           u"P"_s + QString::number(i));
            // Birth years repeat after a hundred persons, so persons 0 and 100 are both born in
            // 1900.
            p.DatumGeboorte = ClsDatum::Maak(1, 1, 1900 + i % 100);
            const uint32_t id = m_db->voegPersoonToe(p, false);
            leden.emplace_back(id, Joinsoort::Persoon, 0, Joinsoort::Groep);
        }
        ClsGroepRecord g;
        g.NaamId = m_db->groepteksten.tekstId(naam, true);
        g.zetSoort(ClsGroepRecord::Samengesteld);
        EXPECT_TRUE(m_db->voegGroepToe(g));
        // Only voegGroepToe gives the group its id, so this has to follow it and come before the
        // joins are stored.
        for (ClsGroepJoinRecord& lid : leden)
            lid.Id2 = g.Id;
        EXPECT_TRUE(m_db->voegGroepLedenToe(leden));
        return g.Id;
    }

    // A group of the given persons, added to the tree in that order; its id.
    uint32_t groepMet(const QString& naam, std::vector<ClsPersoonRecord> personen)
    {
        ClsGroepRecord g;
        g.NaamId = m_db->groepteksten.tekstId(naam, true);
        g.zetSoort(ClsGroepRecord::Samengesteld);
        // Stored first, unlike in groep, so that the joins below can be made with the right group
        // id at once.
        EXPECT_TRUE(m_db->voegGroepToe(g));
        std::vector<ClsGroepJoinRecord> leden;
        for (ClsPersoonRecord& p : personen)
            leden.emplace_back(m_db->voegPersoonToe(p, false), Joinsoort::Persoon, g.Id, Joinsoort::Groep);
        EXPECT_TRUE(m_db->voegGroepLedenToe(leden));
        return g.Id;
    }

private:
    // Has to stand before m_db: the constructor opens the database through it, and members are
    // built in the order of their declaration. It is also destroyed after the database for the
    // same reason.
    Databasetest::Testboom m_boom;
    std::unique_ptr<ClsDatabase> m_db;
};

// Runs the event loop of the test thread until the condition holds and returns false after 20
// seconds. The condition is tried before the clock, so one that already holds returns true without
// handling an event. Callers assert the result, because what they read afterwards may not be there
// otherwise.
bool wachtTot(const std::function<bool()>& klaar)
{
    QElapsedTimer klok;
    klok.start();
    while (!klaar()) {
        if (klok.elapsed() > 20000)
            return false;
        // Handles the events of this thread in turns of at most about 10 ms, so that queued
        // reports can arrive while the test waits.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace

TEST(ClsThreadPersonenInGroep, ListsTheMembersSortedAsGroupMembers)
{
    Groepenboom boom;
    const uint32_t groep = boom.groep(u"Familie"_s, 40, {u"Zwart"_s, u"Appel"_s, u"Mol"_s});
    const uint32_t leeg = boom.groep(u"Leeg"_s, 0, {u"X"_s});
    ClsThreadOndersteuningPersonenInGroep steun;
    // The optional tells "nothing reported yet" from "an empty list reported", which the empty
    // group below depends on.
    std::optional<std::vector<ClsPersoonRecord>> ontvangen;
    steun.Start(groep, [&](std::vector<ClsPersoonRecord> personen) { ontvangen = std::move(personen); });
    ASSERT_TRUE(wachtTot([&] { return ontvangen.has_value(); }));
    EXPECT_TRUE(steun.IsIdle());
    ASSERT_EQ(ontvangen->size(), 40u);
    const ClsPersonenInGroepVergelijk volgorde(&boom.db());
    EXPECT_TRUE(std::is_sorted(ontvangen->begin(), ontvangen->end(), volgorde));
    // Names the expected first person outright, since is_sorted alone would also accept a
    // comparator that finds all persons equal.
    EXPECT_EQ(boom.db().achternamen.geefTekst(uint32_t(ontvangen->front().AchternaamId)), u"Appel"_s);

    // Without the reset the wait below would end at once on the list of the first group.
    ontvangen.reset();
    steun.Start(leeg, [&](std::vector<ClsPersoonRecord> personen) { ontvangen = std::move(personen); });
    ASSERT_TRUE(wachtTot([&] { return ontvangen.has_value(); }));
    EXPECT_TRUE(ontvangen->empty());
}

TEST(ClsThreadPersonenInGroep, NamesThatDifferInCaseAccentsOrEmptinessAndEqualNamesByDateKeepTheGroupOrder)
{
    Groepenboom boom;
    ClsDatabase& db = boom.db();
    // The four numbers are years, with 0 for no date. The first and the tenth row below are the
    // same in every field, so only the person ids can order them.
    struct Lid {
        QString achternaam, tussenvoegsel, voornaam, roepnaam;
        int geboren, gedoopt, overleden, begraven;
    };
    // Shuffled on purpose; equal names are told apart by the dates and last by the id.
    const Lid leden[] = {
        {u"Vries"_s, u"de"_s, u"Jan"_s, {}, 1900, 0, 1970, 0},
        {u"Zwart"_s, {}, u"Émile"_s, {}, 1850, 0, 0, 0},
        {u"vries"_s, u"De"_s, u"jan"_s, {}, 1900, 0, 0, 1969},
        {{}, {}, u"Piet"_s, {}, 1800, 0, 0, 0},
        {u"Zwart"_s, {}, u"Emile"_s, {}, 1851, 0, 0, 0},
        {u"Vries"_s, {}, u"Jan"_s, {}, 1899, 0, 0, 0},
        {u"Appel"_s, {}, {}, u"Anna"_s, 0, 1880, 0, 0},
        {u"Appel"_s, {}, u"Anna"_s, {}, 1879, 0, 0, 0},
        {u"zwart"_s, {}, u"emile"_s, {}, 1850, 0, 0, 0},
        {u"Vries"_s, u"de"_s, u"Jan"_s, {}, 1900, 0, 1970, 0},
        {u"Ås"_s, {}, u"Bo"_s, {}, 0, 0, 0, 0},
        {u"As"_s, {}, u"Bo"_s, {}, 0, 0, 0, 0},
    };
    std::vector<ClsPersoonRecord> personen;
    for (const Lid& l : leden) {
        ClsPersoonRecord p = Databasetest::maakPersoon(db, 0, l.achternaam, l.voornaam);
        p.TussenvoegselId = int32_t(db.tussenvoegsels.tekstId(l.tussenvoegsel, true));
        // Anna, who has only a call name, gets first name id 0 explicitly.
        if (l.voornaam.isEmpty())
            p.VoornaamId = 0;
        p.RoepnaamId = int32_t(db.voornamen.tekstId(l.roepnaam, true));
        // Year 0 has to become an empty date and not a date in the year 0.
        const auto datum = [](int jaar) { return jaar ? ClsDatum::Maak(1, 1, jaar) : ClsDatum(); };
        p.DatumGeboorte = datum(l.geboren);
        p.DatumDoop = datum(l.gedoopt);
        p.d_datumOverlijden = datum(l.overleden);
        p.DatumLijkbezorging = datum(l.begraven);
        personen.push_back(p);
    }
    const uint32_t groep = boom.groepMet(u"Namen"_s, personen);
    ClsThreadOndersteuningPersonenInGroep steun;
    std::optional<std::vector<ClsPersoonRecord>> ontvangen;
    steun.Start(groep, [&](std::vector<ClsPersoonRecord> p) { ontvangen = std::move(p); });
    ASSERT_TRUE(wachtTot([&] { return ontvangen.has_value(); }));
    ASSERT_EQ(ontvangen->size(), std::size(leden));
    // The comparator ends with the id, so the sorted order is the only one it allows.
    EXPECT_TRUE(std::is_sorted(ontvangen->begin(), ontvangen->end(), ClsPersonenInGroepVergelijk(&db)));
    // Piet is the only member without a surname, and the empty surname sorts before the others.
    EXPECT_EQ(db.achternamen.geefTekst(uint32_t(ontvangen->front().AchternaamId)), QString());
}

TEST(ClsThreadPersonenInGroep, PersonsOfOneNameSortByEveryKindOfDateAndBirthTimeAsTheComparatorDoes)
{
    // One name, so only the dates and times tell the persons apart: qualified, partial,
    // before Christ, unknown parts and empty dates, a birth time or none, baptism in place
    // of birth and burial in place of death, each also twice.
    Groepenboom boom;
    ClsDatabase& db = boom.db();
    using K = DatumKwalificatie;
    const ClsDatum data[] = {
        ClsDatum(),
        ClsDatum::Maak(1, 1, 1900),
        ClsDatum::Maak(1, 1, 1900, K::Voor),
        ClsDatum::Maak(1, 1, 1900, K::Na),
        ClsDatum::Maak(1, 1, 1900, K::Omstreeks),
        ClsDatum::Maak(0, 1, 1900),
        ClsDatum::Maak(0, 0, 1900),
        ClsDatum::Maak(0, ClsDatum::OnbekendeMaand, 1900),
        ClsDatum::Maak(ClsDatum::OnbekendeDag, 3, 1900, K::Na),
        ClsDatum::Maak(0, ClsDatum::GeenMaand, 1900, K::Voor),
        ClsDatum::Maak(5, 5, ClsDatum::OnbekendJaar),
        ClsDatum::Maak(0, 0, ClsDatum::GeenJaar),
        ClsDatum::Maak(1, 1, 50, K::Exact, true),
        ClsDatum::Maak(2, 2, 1899, K::Omstreeks),
    };
    // Packed by hand with the hour from bit 22 and the minutes from bit 16.
    const uint32_t tijden[] = {0, 10u << 22, (9u << 22) | (30u << 16)};   // none, 10:00, 9:30
    std::vector<ClsPersoonRecord> personen;
    const size_t n = std::size(data);
    // Goes round the 14 dates three times, which makes 42 persons.
    for (size_t i = 0; i < 3 * n; ++i) {
        ClsPersoonRecord p = Databasetest::maakPersoon(db, 0, u"Vries"_s, u"Jan"_s);
        // Steps of 5 through 14 dates visit every date once per round, as 5 and 14 share no
        // factor. Persons i, i + 14 and i + 28 therefore get the same date, as birth or as
        // baptism.
        const ClsDatum geboren = data[(i * 5) % n];
        (i % 4 == 3 ? p.DatumDoop : p.DatumGeboorte) = geboren;
        // One round of 14 shifts the time by two places out of three, so the three persons that
        // share a date each get a different time.
        p.TijdstipGeboorte = ClsTijd(tijden[i % 3]);
        (i % 5 == 4 ? p.DatumLijkbezorging : p.d_datumOverlijden) = data[(i * 7 + 3) % n];
        // Varies a field that the last loop compares with the stored record.
        p.Geslacht = uint8_t(i % 2);
        personen.push_back(p);
    }
    const uint32_t groep = boom.groepMet(u"Een naam"_s, personen);
    ClsThreadOndersteuningPersonenInGroep steun;
    std::optional<std::vector<ClsPersoonRecord>> ontvangen;
    steun.Start(groep, [&](std::vector<ClsPersoonRecord> p) { ontvangen = std::move(p); });
    ASSERT_TRUE(wachtTot([&] { return ontvangen.has_value(); }));
    ASSERT_EQ(ontvangen->size(), personen.size());
    EXPECT_TRUE(std::is_sorted(ontvangen->begin(), ontvangen->end(), ClsPersonenInGroepVergelijk(&db)));
    // Each member is the whole stored record, not only what the order reads.
    for (const ClsPersoonRecord& p : *ontvangen) {
        // Read back from the database by id, so the comparison does not depend on the order in
        // which the job delivered the members.
        const ClsPersoonRecord opgeslagen = db.kopieerPersoon(p.Id);
        EXPECT_EQ(p.Geslacht, opgeslagen.Geslacht);
        EXPECT_EQ(p.DatumDoop.waarde(), opgeslagen.DatumDoop.waarde());
        EXPECT_EQ(p.TijdstipGeboorte.waarde(), opgeslagen.TijdstipGeboorte.waarde());
    }
}

TEST(ClsThreadPersonenInGroep, WithThePrivacyFilterOnAMemberExcludedFromPublicationIsListedFiltered)
{
    Groepenboom boom;
    ClsDatabase& db = boom.db();
    // The privacy settings are global and would reach later tests. The destructor puts the
    // defaults back even when an ASSERT leaves the test early.
    struct Terugzetten {
        ~Terugzetten() { Nsinstellingen::PreferencesPrivacy = {}; }
    } terugzetten;
    Nsinstellingen::PreferencesPrivacy = {};
    Nsinstellingen::PreferencesPrivacy.Active = true;
    // Together with the exclusion flag this decides the expected result: name and birth stay
    // readable and the rest of that person is filtered.
    Nsinstellingen::PreferencesPrivacy.PublishNameBirth = true;
    ClsPersoonRecord verborgen = Databasetest::maakPersoon(db, 0, u"Appel"_s, u"Anna"_s);
    verborgen.DatumGeboorte = ClsDatum::Maak(1, 1, 1900);
    verborgen.d_datumOverlijden = ClsDatum::Maak(1, 1, 1950);
    verborgen.zetVlag(ClsPersoonRecord::UitsluitenVanPublicatie, true);
    ClsPersoonRecord open = Databasetest::maakPersoon(db, 0, u"Zwart"_s, u"Bo"_s);
    open.DatumGeboorte = ClsDatum::Maak(1, 1, 1800);
    open.d_datumOverlijden = ClsDatum::Maak(1, 1, 1850);
    // This person has permission instead of an exclusion, so the same filter leaves the death date
    // in place.
    open.zetVlag(ClsPersoonRecord::ToestemmingVoorPublicatie, true);
    const uint32_t groep = boom.groepMet(u"Privacy"_s, {verborgen, open});
    ClsThreadOndersteuningPersonenInGroep steun;
    std::optional<std::vector<ClsPersoonRecord>> ontvangen;
    steun.Start(groep, [&](std::vector<ClsPersoonRecord> p) { ontvangen = std::move(p); });
    ASSERT_TRUE(wachtTot([&] { return ontvangen.has_value(); }));
    // The excluded person must still count as a member: the filter empties fields and does not
    // drop the row.
    ASSERT_EQ(ontvangen->size(), 2u);
    // Name and birth are published, the death date is not; the other member is whole.
    EXPECT_EQ(db.achternamen.geefTekst(uint32_t(ontvangen->at(0).AchternaamId)), u"Appel"_s);
    EXPECT_EQ(ontvangen->at(0).DatumGeboorte.waarde(), ClsDatum::Maak(1, 1, 1900).waarde());
    EXPECT_TRUE(ontvangen->at(0).d_datumOverlijden.isLeeg());
    EXPECT_EQ(ontvangen->at(1).d_datumOverlijden.waarde(), ClsDatum::Maak(1, 1, 1850).waarde());
}

TEST(ClsThreadPersonenInGroep, AStoppedJobNeverReportsAndTheWindowCallStopsIt)
{
    Groepenboom boom;
    // A large group makes it likely that the job is still at work when it is stopped right after
    // its start.
    const uint32_t groep = boom.groep(u"Groot"_s, 3000, {u"A"_s, u"B"_s});
    ClsThreadOndersteuningPersonenInGroep steun;
    // The window that owns the job stops it when the window calls are asked to.
    struct Stopper final : ClsVensteraanroepen {
        explicit Stopper(ClsThreadOndersteuningPersonenInGroep& s) : steun(s) {}
        void stopPersonenInGroep() override { steun.Stop(false); }
        // Only a reference, so the support object has to outlive the stopper; it is declared
        // before it.
        ClsThreadOndersteuningPersonenInGroep& steun;
    } stopper(steun);
    const ClsTestdiensten diensten({.vensteraanroepen = &stopper});
    int meldingen = 0;
    steun.Start(groep, [&](std::vector<ClsPersoonRecord>) { ++meldingen; });
    // No events are handled between Start and Stop, so a report queued by the job would still be
    // waiting at this point.
    steun.Stop(false);
    EXPECT_TRUE(steun.IsIdle());
    // A stopped support object can be started again; this second job is the one stopped through
    // the window calls.
    steun.Start(groep, [&](std::vector<ClsPersoonRecord>) { ++meldingen; });
    // The database and the person view stop the job through the installed window calls.
    Vensteraanroepen().stopPersonenInGroep();
    EXPECT_TRUE(steun.IsIdle());
    // Gives a late report twenty chances to arrive before the counter is read. Without these turns
    // a zero would prove nothing.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(meldingen, 0);
}

TEST(ClsThreadPersonenInGroep, ManyQuickSwitchesOnlyEverFillTheLatestGroup)
{
    Groepenboom boom;
    const uint32_t groot = boom.groep(u"Groot"_s, 2000, {u"A"_s, u"B"_s, u"C"_s});
    const uint32_t klein = boom.groep(u"Klein"_s, 7, {u"D"_s});
    ClsThreadOndersteuningPersonenInGroep steun;
    int laatste = -1;
    int gevuld = -1;
    size_t aantal = 0;
    bool verkeerd = false;
    for (int i = 0; i < 200; ++i) {
        laatste = i;
        const uint32_t groep = i % 2 == 0 ? groot : klein;
        // Captures i by value and laatste by reference. When a report runs, i is the job it
        // belongs to and laatste the newest one started, so a difference means that a replaced job
        // still reported.
        steun.Start(groep, [&, i, groep](std::vector<ClsPersoonRecord> personen) {
            verkeerd = verkeerd || i != laatste;
            gevuld = i;
            aantal = personen.size();
            (void)groep;
        });
        // Handles events only at every seventh start, so some jobs get a chance to report while
        // others are replaced with no event handled in between.
        if (i % 7 == 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    // Waits for the idle state and not for a report, because the number of jobs that get to report
    // is not fixed.
    ASSERT_TRUE(wachtTot([&] { return steun.IsIdle(); }));
    EXPECT_FALSE(verkeerd);
    // The last start has i = 199, which is odd, so it belongs to the small group with its 7
    // members.
    EXPECT_EQ(gevuld, 199);
    EXPECT_EQ(aantal, 7u);
}
