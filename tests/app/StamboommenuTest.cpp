// The Family-tree menu: text-list maintenance, search, the fill of excluded pairs, and the
// file-maintenance job with the background check, on the commands alone and on the main
// window as the user drives it.

#include "app/Hoofdvenstertesthulp.h"

#include "NepStamboomvenster.h"
#include "Schermafdruk.h"
#include "app/commands/ClsBestandsonderhoud.h"
#include "app/commands/ClsStamboomZoeken.h"
#include "app/commands/ClsTekstlijstOnderhoud.h"
#include "app/commands/ClsUitgeslotenDubbelenVullen.h"
#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "database/NsKoppelingrollen.h"
#include "maintenance/ClsThreadBestandherstel.h"
#include "platform/FoutBestandsdiensten.h"
#include "ui/base/DialoogTesthulp.h"
#include "ui/lists/TFrmZoekresultaat.h"
#include "ui/maintenance/TDlgBestandherstel.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

// Operator id handed to ZetTekst. In the search test below it makes "jansen" match both Jansen and
// Jansens, but not Pietersen, so it accepts a part of the text and ignores case.
constexpr int16_t Bevat = -1991;

// The maintenance window as the commands see it; every call is a line.
class NepOnderhoudvenster final : public ClsOnderhoudvenster {
public:
    // Stays false until toon() has run, so the first call on a new window finds it hidden. The
    // reload test depends on that difference.
    bool isZichtbaar() const override { return zichtbaar; }
    void zetBijschrift(const QString& tekst) override { bijschrift = tekst; }
    // Keeps the bare pointer and does not own the table, so it may be read only while the database
    // that holds the table is open.
    void zetTabel(ClsBestandbasis* t, int32_t l) override
    {
        tabel = t;
        lijst = l;
    }
    QString zoektekst() const override { return zoek; }
    void zetZoektekst(const QString& tekst) override { zoek = tekst; }
    // Counts instead of loading, so a test can tell a reload of an open window from a mere show.
    void laadLijst(bool) override { ++geladen; }
    void toon() override { zichtbaar = true; }

    bool zichtbaar = false;
    QString bijschrift;
    ClsBestandbasis* tabel = nullptr;
    // Starts at -1 because 0 is a real list, the one captioned "Code". A test can then tell "never
    // set" from "set to the fallback".
    int32_t lijst = -1;
    QString zoek;
    int geladen = 0;
};

// The object name of the field picks the list, and a name that belongs to no list falls back to
// list 0. One fake window serves every row, so what a row leaves in the search box is still there
// for the next.
TEST(TekstlijstOnderhoud, HuidigeVeldOpensTheListOfTheFocusedFieldWithItsTextAndCodeForAnyOtherField)
{
    Databasetest::Testboom boom;
    auto database = boom.maakEnOpen();
    ASSERT_TRUE(database);
    NepOnderhoudvenster venster;
    bool gemaakt = false;
    // Stands in for the window finder: nieuw is true on the first call and false afterwards, and
    // the same window comes back each time.
    ClsTekstlijstOnderhoud onderhoud([&] { return database.get(); }, [&](bool& nieuw) {
        nieuw = !gemaakt;
        gemaakt = true;
        return &venster;
    });
    // The order of the rows matters. _BIRTDATE has no list, so its own text is not taken over and
    // the box still holds "Bob" from the row before. _birtplac does the same with "Ruzie", which
    // also shows that the name is compared with regard to case.
    const struct {
        const char* naam;
        const char* tekst;
        int32_t lijst;
        const char* zoek;   // what the search box holds afterwards
        const char* alias;
    } gevallen[] = {
        {"_BIRTPLAC", "Utrecht", 6, "Utrecht", "Plaats"},   {"_NAMENICK", "Bob", 1, "Bob", "Voornaam"},
        {"_BIRTDATE", "1 jan 1900", 0, "Bob", "Code"},      {"_DIVREAS", "Ruzie", 17, "Ruzie", "Reden scheiding"},
        {"_birtplac", "x", 0, "Ruzie", "Code"},             {"_PHOTTITL", "Foto", 22, "Foto", "Materiaal"},
    };
    for (const auto& g : gevallen) {
        QLineEdit veld;
        veld.setObjectName(QString::fromLatin1(g.naam));
        veld.setText(QString::fromLatin1(g.tekst));
        onderhoud.HuidigeVeld(&veld, 0);
        EXPECT_EQ(venster.lijst, g.lijst) << g.naam;
        EXPECT_EQ(venster.zoek, QString::fromLatin1(g.zoek)) << g.naam;
        EXPECT_EQ(venster.bijschrift, u"Onderhoud "_s + QString::fromLatin1(g.alias)) << g.naam;
        // An assertion rather than an expectation, because the next line dereferences the table.
        ASSERT_NE(venster.tabel, nullptr);
        EXPECT_EQ(venster.tabel->alias(), QString::fromLatin1(g.alias)) << g.naam;
    }
    // With no focused field at all the command behaves as for an unknown field and shows list 0.
    onderhoud.HuidigeVeld(nullptr, 0);
    EXPECT_EQ(venster.lijst, 0);
}

// A reload needs both a visible window and a list other than the one it shows. The database source
// returns null here, so the captions must come from the command itself and not from an open table.
TEST(TekstlijstOnderhoud, AnotherListReloadsTheOpenWindowAndTheSameListDoesNot)
{
    NepOnderhoudvenster venster;
    bool gemaakt = false;
    ClsTekstlijstOnderhoud onderhoud([] { return nullptr; }, [&](bool& nieuw) {
        nieuw = !gemaakt;
        gemaakt = true;
        return &venster;
    });
    // The remembered list is static and outlives this object, so it is set to a known value here
    // and put back to 0 at the end to keep tests independent of their order.
    ClsTekstlijstOnderhoud::OnthoudenTag = 0;
    onderhoud.Item(6);   // newly made: shown, not yet visible, so nothing to reload
    EXPECT_EQ(venster.geladen, 0);
    EXPECT_EQ(venster.lijst, 6);
    EXPECT_EQ(venster.bijschrift, u"Onderhoud Plaats"_s);
    // The window is visible by now, but list 6 is the one it already shows, so the count stays 0.
    onderhoud.Item(6);
    EXPECT_EQ(venster.geladen, 0);
    // Now the window is visible and the list goes from 6 to 13, which gives the one reload and
    // updates the remembered list.
    onderhoud.Item(13);
    EXPECT_EQ(venster.geladen, 1);
    EXPECT_EQ(venster.bijschrift, u"Onderhoud Beroep"_s);
    EXPECT_EQ(ClsTekstlijstOnderhoud::OnthoudenTag, 13);
    // Reopened at an open: the remembered list, the Tag unchanged; an unknown Tag shows Code.
    venster.zoek = u"iets"_s;
    // Without a list number the command takes the remembered one, here 13, and empties the search
    // box, so "iets" must be gone.
    onderhoud.Item(std::nullopt);
    EXPECT_EQ(venster.lijst, 13);
    EXPECT_TRUE(venster.zoek.isEmpty());
    ClsTekstlijstOnderhoud::OnthoudenTag = 40;
    onderhoud.Item(std::nullopt);
    EXPECT_EQ(venster.bijschrift, u"Onderhoud Code"_s);
    ClsTekstlijstOnderhoud::OnthoudenTag = 0;
    EXPECT_FALSE(ClsTekstlijstOnderhoud(nullptr, {}).isBeschikbaar());
}

// A comparison that takes the listed pairs of ids for duplicates.
class Nepvergelijker final : public ClsDubbelenvergelijker {
public:
    bool uitgeslotenMeenemen() const override { return uitgesloten; }
    // tijdensRun latches: once the switch has been on it stays true. The filler puts uitgesloten
    // back before it returns, so without this second flag a test could not see that the switch was
    // on during the run.
    void zetUitgeslotenMeenemen(bool aan) override
    {
        uitgesloten = aan;
        tijdensRun = tijdensRun || aan;
    }
    int32_t minimaleGelijkenis() const override { return gelijkenis; }
    void zetMinimaleGelijkenis(int32_t p) override { gelijkenis = p; }
    // An empty string means "no duplicate"; any listed pair yields a text. The threshold is kept
    // so that a test can check what the filler passed in.
    QString VergelijkPersonen(const ClsPersoonRecord& a, const ClsPersoonRecord& b, double d) override
    {
        drempel = d;
        // Both orders of a pair count, so the result does not depend on which of the two persons
        // the filler takes first.
        for (const auto& [x, y] : paren)
            if ((a.Id == x && b.Id == y) || (a.Id == y && b.Id == x))
                return u"gelijk"_s;
        return {};
    }
    bool uitgesloten = false;
    bool tijdensRun = false;
    int32_t gelijkenis = 85;
    double drempel = 0;
    std::vector<std::pair<uint32_t, uint32_t>> paren;
};

// Persons 1 to 4 carry the mark and 5 does not. Of the pairs 1-2, 1-3 and 4-5 the first two have
// both persons marked and become excluded pairs. Pair 4-5 fails on person 5, so 4 keeps its mark
// and gets no link.
TEST(UitgeslotenDubbelenVullen, QualifyingMarkedPairsBecomeExcludedPairsAndOnlyTheirPersonsLoseTheMark)
{
    Databasetest::Testboom boom;
    auto database = boom.maakEnOpen();
    ASSERT_TRUE(database);
    for (uint32_t id = 1; id <= 5; ++id) {
        ClsPersoonRecord p = Databasetest::maakPersoon(*database, id, u"Jansen"_s, u"Jan"_s);
        // The condition id != 5 is the value of the mark, so the vlag is switched off explicitly
        // for person 5.
        p.zetVlag(ClsPersoonRecord::NietMeenemenInPersoonscontrole, id != 5);
        ASSERT_EQ(database->voegPersoonToe(p, false), id);
    }
    const QString indeling = boom.map() + u"/kestrum.iniprogram"_s;
    {
        QFile f(indeling);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The threshold has to come from this file: 70 percent arrives at the comparison as 0.7,
        // whereas the 85 that the comparison starts with would have given 0.85.
        f.write("[Check]\r\nMinimalSimilarity=70\r\n");
    }
    Nepvergelijker vergelijker;
    vergelijker.paren = {{1, 2}, {1, 3}, {4, 5}};   // 5 is not marked
    int verversingen = 0;
    // The second argument is the person whose changes must be followed by a refresh. Person 1 is
    // in both qualifying pairs, so the callback runs twice, while the writes of 2 and 3 add
    // nothing to the count.
    const int paren = ClsUitgeslotenDubbelenVullen(vergelijker, indeling).Vullen(*database, 1, [&] { ++verversingen; });
    EXPECT_EQ(paren, 2);
    EXPECT_DOUBLE_EQ(vergelijker.drempel, 0.7);
    EXPECT_TRUE(vergelijker.tijdensRun);
    EXPECT_FALSE(vergelijker.uitgesloten);   // the value from before the run, not the one it needed
    EXPECT_EQ(verversingen, 2);               // person 1 was written twice
    for (const auto& [id, gemarkeerd] : {std::pair{1u, false}, {2u, false}, {3u, false}, {4u, true}, {5u, false}})
        EXPECT_EQ(database->kopieerPersoon(id).vlag(ClsPersoonRecord::NietMeenemenInPersoonscontrole), gemarkeerd) << id;
    // An excluded pair can be read from either side: person 1 has two links, to 2 and 3, and
    // person 3 sees its one link back.
    EXPECT_EQ(database->koppelingenVanPersoon(1, NsKoppelingrollen::GeenDubbel, false).size(), 2u);
    EXPECT_EQ(database->koppelingenVanPersoon(3, NsKoppelingrollen::GeenDubbel, false).size(), 1u);
    EXPECT_TRUE(database->koppelingenVanPersoon(4, NsKoppelingrollen::GeenDubbel, false).empty());

    // Again with the switch on before: it stays on; no marks left among the pairs, nothing new.
    vergelijker.uitgesloten = true;
    // Only person 4 is still marked, so there is no second marked person to pair it with and the
    // run returns 0.
    EXPECT_EQ(ClsUitgeslotenDubbelenVullen(vergelijker, indeling).Vullen(*database, 0, {}), 0);
    EXPECT_TRUE(vergelijker.uitgesloten);
}

class Zoekvenster final : public NepStamboomvenster {};

// The two hooks replace the selection dialog and the result window, so the command runs without
// any window. Hits go to toonResultaat; an empty result becomes a message to the user.
TEST(StamboomZoeken, ASearchShowsItsHitsSortedOrTellsThatNoneWereFoundAndRemembersTheCondition)
{
    Databasetest::Testboom boom;
    auto database = boom.maakEnOpen();
    ASSERT_TRUE(database);
    for (const auto& [id, naam] : {std::pair{1u, u"Jansen"_s}, {2u, u"Pietersen"_s}, {3u, u"Jansens"_s}})
        database->voegPersoonToe(Databasetest::maakPersoon(*database, id, naam, u"Kees"_s), false);
    Zoekvenster venster;
    ClsStamboomZoeken zoeken(venster);
    // Asked before the hooks are set and while the window holds no database.
    EXPECT_FALSE(zoeken.isBeschikbaar());
    ClsConditie gekozen;
    gekozen.ZetTekst(81, 3, Bevat, u"jansen"_s, false, false, 0);
    QList<ClsConditie> begin;
    bool bevestigd = true;
    // The offered condition is stored before it is overwritten. That copy is what later proves
    // which condition the dialog started from.
    zoeken.kiesConditie = [&](ClsConditie& c) {
        begin << c;
        c = gekozen;
        return bevestigd;
    };
    QString titel;
    std::vector<uint32_t> gevonden;
    zoeken.toonResultaat = [&](const QString& t, const ClsConditie&, const std::vector<ClsPersoonRecord>& personen) {
        titel = t;
        gevonden.clear();
        for (const auto& p : personen)
            gevonden.push_back(p.Id);
    };
    ScriptGebruikersdiensten diensten;
    // "jansen" finds persons 1 and 3 and leaves out Pietersen, hence two hits and no message.
    zoeken.Zoeken(database.get());
    EXPECT_EQ(gevonden.size(), 2u);
    EXPECT_FALSE(titel.isEmpty());
    EXPECT_TRUE(diensten.meldingen().isEmpty());

    gekozen.ZetTekst(81, 3, Bevat, u"de Vries"_s, false, false, 0);
    zoeken.Zoeken(database.get());
    ASSERT_EQ(diensten.meldingen().size(), 1);
    const QString melding = diensten.meldingen().front().tekst;
    EXPECT_TRUE(melding.endsWith(u"\r\n\r\nGeen personen gevonden"_s)) << melding.toStdString();
    // Some text must stand before the blank line: a message that began with the line break would
    // tell that nothing was found without saying what was searched for.
    EXPECT_FALSE(melding.startsWith(u"\r\n"_s));
    // The second dialog started from the first search's condition; a cancelled one changes nothing.
    ASSERT_EQ(begin.size(), 2);
    // WaardeTekst is a character buffer; fromUtf16 without a length reads up to its terminating
    // zero. After ZoekvraagWissen the first character is that zero, which is how an empty value
    // looks.
    EXPECT_EQ(QString::fromUtf16(begin[1].WaardeTekst), u"jansen"_s);
    bevestigd = false;
    zoeken.Zoeken(database.get());
    EXPECT_EQ(QString::fromUtf16(zoeken.Zoekvraag().WaardeTekst), u"de Vries"_s);
    zoeken.ZoekvraagWissen();
    EXPECT_EQ(zoeken.Zoekvraag().WaardeTekst[0], u'\0');
}

// ---- The file-maintenance guard and the background check on the commands' fake window

class BestandsonderhoudTest : public ::testing::Test {
protected:
    // Gives the fake window an open database and lets both hooks write a line in stappen, so that
    // a test can check which of saving and reopening took place and in what order.
    void SetUp() override
    {
        auto database = boom.maakEnOpen();
        ASSERT_TRUE(database);
        venster.ZetDatabase(std::move(database));
        // Really saves the tree and passes the outcome on; the command uses it to tell the user
        // whether the save worked.
        onderhoud.hooks.wijzigingenBewaard = [this] {
            stappen << u"bewaard"_s;
            return venster.Database()->bewaarStamboom();
        };
        // Reopens through the test tree and not through the given path, so the path is compared
        // separately. ZetDatabase replaces the database of the window, after which pointers to the
        // earlier one may no longer be used.
        onderhoud.hooks.openBestand = [this](const QString& pad) {
            stappen << u"geopend"_s;
            venster.ZetDatabase(boom.open());
            EXPECT_EQ(pad, boom.pad());
        };
    }
    // Releases the database while the test tree with its files still exists.
    void TearDown() override { venster.ZetDatabase(nullptr); }

    // The order of these members matters. onderhoud is built with a reference to venster, so
    // venster must come first; boom stands at the top and is therefore destroyed last.
    Databasetest::Testboom boom{u"familie"_s};
    NepStamboomvenster venster;
    ClsBestandsonderhoud onderhoud{venster};
    QStringList stappen;
};

// The same check runs twice, first on a fresh tree and then on one with many deleted texts, so the
// advice can only come from what was deleted in between.
TEST_F(BestandsonderhoudTest, TheCheckAfterAnOpenAdvisesTheCleanUpOnlyForATableOverTheThresholds)
{
    ScriptGebruikersdiensten& diensten = boom.diensten();
    onderhoud.ControleThreadStarten();
    ASSERT_TRUE(Dialoogtest::wachtTot([&] { return onderhoud.Controlethread()->isKlaar(); }, 20000));
    // Lets the main thread handle what the finished check has queued for it. Without this an empty
    // message list would prove nothing.
    QApplication::processEvents();
    EXPECT_TRUE(diensten.meldingen().isEmpty());

    // 30 texts are written and the first 20 deleted again, so two thirds of the new records are
    // left as waste in this one table.
    ClsBestandMetTekstrecords* tabel = venster.Database()->tekstTabellen.front();
    std::vector<uint32_t> ids;
    for (int i = 0; i < 30; ++i)
        ids.push_back(tabel->schrijfTekstrecord(QStringLiteral("Tekst %1").arg(i), true));
    for (int i = 0; i < 20; ++i)
        tabel->verwijderTekst(ids[size_t(i)], true);
    onderhoud.ControleThreadStarten();
    ASSERT_TRUE(Dialoogtest::wachtTot([&] { return onderhoud.Controlethread()->isKlaar(); }, 20000));
    QApplication::processEvents();
    ASSERT_EQ(diensten.meldingen().size(), 1);
    EXPECT_EQ(diensten.meldingen().front().tekst, u"U wordt geadviseerd Stamboom -> Bestand opschonen uit te voeren"_s);
    // Stopping also lets go of the thread object: the pointer is null afterwards, and a second
    // stop must cope with that.
    onderhoud.ControleThreadStoppen();
    EXPECT_EQ(onderhoud.Controlethread(), nullptr);
    onderhoud.ControleThreadStoppen();   // none: nothing happens
}

TEST_F(BestandsonderhoudTest, TheCleanUpSaysWhatItCleanedUpAndThatTheTreeWasSaved)
{
    ScriptGebruikersdiensten& diensten = boom.diensten();
    ClsBestandMetTekstrecords* tabel = venster.Database()->tekstTabellen.front();
    std::vector<uint32_t> ids;
    for (int i = 0; i < 30; ++i)
        ids.push_back(tabel->schrijfTekstrecord(QStringLiteral("Tekst %1").arg(i), true));
    for (int i = 0; i < 20; ++i)
        tabel->verwijderTekst(ids[size_t(i)], true);
    // Saved beforehand so that the command finds no unsaved change and asks nothing. The single
    // "bewaard" in stappen is then the save after the job.
    ASSERT_TRUE(venster.Database()->bewaarStamboom());
    // The first argument chooses the job: true cleans up, false checks and repairs. The call
    // returns while the job is still running, and the dialog becoming null marks its end.
    onderhoud.ControleerBestandStatus(true, false);
    ASSERT_TRUE(Dialoogtest::wachtTot([&] { return onderhoud.Dialoog() == nullptr; }, 20000));
    EXPECT_EQ(stappen, QStringList{u"bewaard"_s});
    ASSERT_EQ(diensten.meldingen().size(), 1);
    const QString verslag = diensten.meldingen().front().tekst;
    EXPECT_EQ(diensten.meldingen().front().soort, Meldingsoort::Informatie);
    EXPECT_TRUE(verslag.startsWith(u"Bestand opschonen is gereed.\r\n\r\nOpgeschoond:\r\n- "_s)) << verslag.toStdString();
    EXPECT_TRUE(verslag.contains(tabel->alias() + u": "_s)) << verslag.toStdString();
    // The texts are counted, not the bytes the pack freed: the 20 deleted and, unless the
    // table keeps every text, the 10 that nothing uses.
    EXPECT_TRUE(verslag.contains(tabel->alias() + u": 20 verwijderde of ongebruikte teksten opgeruimd"_s)
                || verslag.contains(tabel->alias() + u": 30 verwijderde of ongebruikte teksten opgeruimd"_s))
        << verslag.toStdString();
    EXPECT_TRUE(verslag.endsWith(u"\r\n\r\nDe stamboom is opgeslagen."_s)) << verslag.toStdString();
    // A save that fails is said instead.
    EXPECT_TRUE(ClsBestandsonderhoud::Verslag(false, {}, false).endsWith(u"De stamboom kon niet worden opgeslagen; sla hem op via Bestand > Opslaan."_s));
}

TEST_F(BestandsonderhoudTest, NoToTheSaveQuestionReopensTheTreeFromItsFileBeforeTheJob)
{
    ScriptGebruikersdiensten& diensten = boom.diensten();
    // Valid only until the question is answered: No makes the hook open the tree again, so the
    // code after it asks the window for its database anew.
    ClsDatabase* voor = venster.Database();
    voor->voegPersoonToe(Databasetest::maakPersoon(*voor, 1, u"Jansen"_s, u"Jan"_s), false);
    ASSERT_TRUE(voor->isGewijzigd());
    // The answer has to be ready before the command starts, because the question is asked inside
    // that call.
    diensten.antwoord(Antwoord::Nee);
    onderhoud.ControleerBestandStatus(true, false);
    // Looked at before any waiting, so this shows that the reopening comes before the job. After
    // the wait the save is added as the second step.
    EXPECT_EQ(stappen, QStringList{u"geopend"_s});
    ASSERT_NE(venster.Database(), nullptr);
    EXPECT_EQ(venster.Database()->personen.aantal(), 0u);   // the change since the save is gone
    const QPointer<TDlgBestandherstel> dialoog(onderhoud.Dialoog());
    ASSERT_FALSE(dialoog.isNull());
    ASSERT_TRUE(Dialoogtest::wachtTot([&] { return onderhoud.Dialoog() == nullptr; }, 20000));
    EXPECT_EQ(stappen, (QStringList{u"geopend"_s, u"bewaard"_s}));
    EXPECT_FALSE(AlleenLezenModus);
}

TEST_F(BestandsonderhoudTest, ATreeNotSavedCleanlyRefusesBothJobsUnlessTheTestOptionIsOn)
{
    ScriptGebruikersdiensten& diensten = boom.diensten();
    {
        QFile relaties(venster.Database()->relaties.bestandsnaam());
        ASSERT_TRUE(relaties.open(QIODevice::Append));
        // Three stray bytes at the end make the size of the file disagree with what the tree
        // expects. The block closes the file, so the bytes are written out before the sizes are
        // checked.
        relaties.write("xyz");
    }
    int groottefout = 0;
    // An optional that holds false says the sizes were read and do not fit, which is not the same
    // as an empty optional.
    ASSERT_EQ(venster.Database()->controleerBestandsgroottes(groottefout), std::optional<bool>(false));
    onderhoud.ControleerBestandStatus(false, false);
    ASSERT_EQ(diensten.meldingen().size(), 1);
    EXPECT_EQ(diensten.meldingen().front().tekst,
              u"Dit bestand is de vorige keer niet goed opgeslagen. Bestandscontrole en -reparatie kan niet uitgevoerd worden."_s);
    EXPECT_EQ(onderhoud.Dialoog(), nullptr);
    EXPECT_FALSE(AlleenLezenModus);
    // A static switch, so it is turned off directly after the call to keep it from reaching other
    // tests. The job is still running then, which means the switch matters only at the start.
    ClsBestandsonderhoud::BestandOcr = true;
    onderhoud.ControleerBestandStatus(false, false);
    ClsBestandsonderhoud::BestandOcr = false;
    ASSERT_TRUE(Dialoogtest::wachtTot([&] { return onderhoud.Dialoog() == nullptr; }, 20000));
    // With the test option the repair runs to its end, the tree is saved after it, and the
    // end says so.
    ASSERT_EQ(diensten.meldingen().size(), 2);
    EXPECT_EQ(diensten.meldingen().back().soort, Meldingsoort::Informatie);
    EXPECT_TRUE(diensten.meldingen().back().tekst.startsWith(u"Bestandscontrole en -reparatie is gereed."_s))
        << diensten.meldingen().back().tekst.toStdString();
    EXPECT_TRUE(diensten.meldingen().back().tekst.endsWith(u"De stamboom is opgeslagen."_s));
    EXPECT_EQ(stappen, QStringList{u"bewaard"_s});
}

// A size that cannot be read is no tree saved badly: both jobs are refused with the cause.
TEST_F(BestandsonderhoudTest, ASizeThatCannotBeReadRefusesTheJobWithItsCauseNotAsATreeSavedBadly)
{
    ScriptGebruikersdiensten& diensten = boom.diensten();
    {
        FoutBestandsdiensten storing(&Bestandsdiensten());
        // Wraps the real file services and lets the reading of a size fail with EIO, the error
        // that the message must name as the cause.
        storing.faalBij(FoutBestandsdiensten::Stap::Grootte, 1, EIO, true);
        // Puts the failing services in place for this block only. It is declared after storing and
        // so is destroyed before it, which means the replacement ends while the object it points
        // to still exists.
        TijdelijkeBestandsdiensten actief(storing);
        onderhoud.ControleerBestandStatus(false, false);
    }
    ASSERT_EQ(diensten.meldingen().size(), 1);
    EXPECT_EQ(diensten.meldingen().front().soort, Meldingsoort::Fout);
    const QString tekst = diensten.meldingen().front().tekst;
    EXPECT_TRUE(tekst.startsWith(u"Bestandscontrole en -reparatie kan niet uitgevoerd worden: de grootte van de bestanden van "
                                 u"de stamboom kon niet worden gelezen. Oorzaak: de schijf gaf een fout (invoer-/uitvoerfout)."_s))
        << tekst.toStdString();
    // Refused before anything began: no dialog, no save and no reopening.
    EXPECT_EQ(onderhoud.Dialoog(), nullptr);
    EXPECT_TRUE(stappen.isEmpty());
}

// ---- The main window

using namespace Hoofdvenstertest;

bool wachtTot(const std::function<bool()>& klaar, int ms = 20000)
{
    return Dialoogtest::wachtTot(klaar, ms);
}

// A window that closed itself with WA_DeleteOnClose is gone once the deferred deletes ran.
bool weg(const QPointer<TDlgBestandherstel>& dialoog)
{
    // Qt holds back a deferred delete until control returns to the event loop it belongs to, which
    // a waiting test may not reach. Sending these events explicitly, for all objects, lets the
    // QPointer become null. A dialog that is still visible is left alone.
    if (!dialoog.isNull() && !dialoog->isVisible())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return dialoog.isNull();
}

// Goes through the real menu action with two answers to the save question. Cancel starts nothing;
// Yes saves and runs the job, which limits access to the tables until its dialog is gone.
TEST(StamboommenuHoofdvenster, TheCleanUpRunsUnderItsDialogSavesTheTreeAndTheCheckThreadFollowsTheOpenAndClose)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=1"_s});
    ASSERT_TRUE(programma.gestart);
    ASSERT_TRUE(programma.toon());
    TFrmPersoon& venster = programma.venster();
    ScriptGebruikersdiensten diensten;
    ClsBestandsonderhoud& onderhoud = venster.Bestandsonderhoud();
    // The check of the open started with the open; it advises nothing on a fresh tree.
    ASSERT_NE(onderhoud.Controlethread(), nullptr);
    // The check of the open must be done first, otherwise a late message could end up among those
    // of the steps below.
    ASSERT_TRUE(wachtTot([&] { return onderhoud.Controlethread()->isKlaar(); }));
    EXPECT_TRUE(diensten.meldingen().isEmpty());

    // The items whose window or service does not exist are disabled.
    for (ActieId id : {ActieId::ActStamboomLijstUitgeslotenDubbelenVullen})
        EXPECT_FALSE(venster.Actie(id)->isEnabled()) << Actienaam(id).toStdString();
    // The search has its selection dialog; the checks installed theirs; the text lists their window.
    for (ActieId id : {ActieId::ActStamboomZoeken, ActieId::ActStamboomControleerGegevens,
                       ActieId::ActStamboomUitgeslotenDubbelen, ActieId::ActStamboomSamenvoegen,
                       ActieId::ActStamboomOnderhoudHuidigeveld, Onderhoudsactie(0), Onderhoudsactie(23)})
        EXPECT_TRUE(venster.Actie(id)->isEnabled()) << Actienaam(id).toStdString();
    EXPECT_EQ(venster.Actie(ActieId::ActStamboomBestandOpschonen)->text(), u"Bestandsherstel"_s);
    EXPECT_EQ(venster.Actie(ActieId::MenuItemStamboomOnderhoudBeroep)->property("Tag").toInt(), 13);
    // And their submenu opens, also after the menus followed the open tree.
    const QMenu* onderhoudmenu = venster.menuBar()->findChild<QMenu*>(u"MenuStamboomOnderhoud"_s);
    ASSERT_NE(onderhoudmenu, nullptr);
    EXPECT_TRUE(onderhoudmenu->isEnabled());

    // An unsaved change: Cancel leaves everything as it was.
    venster.Stamboomvenster().Database()->zetGewijzigd(1);
    diensten.antwoord(Antwoord::Annuleer);
    QAction* opschonen = venster.Actie(ActieId::ActStamboomBestandOpschonen);
    ASSERT_TRUE(opschonen->isEnabled());
    opschonen->trigger();
    EXPECT_EQ(onderhoud.Dialoog(), nullptr);
    // The command has stopped the check thread, and Cancel does not start it again.
    EXPECT_EQ(onderhoud.Controlethread(), nullptr);
    ASSERT_EQ(diensten.vragen().size(), 1);
    EXPECT_TRUE(diensten.vragen().front().tekst.endsWith(u"\r\n\r\nWijzigingen opslaan?"_s));

    // Yes: saved, then the job runs while the window stays usable and the tables refuse others.
    diensten.antwoord(Antwoord::Ja);
    opschonen->trigger();
    TDlgBestandherstel* dialoog = onderhoud.Dialoog();
    ASSERT_NE(dialoog, nullptr);
    EXPECT_EQ(dialoog->windowTitle(), u"Bestand opschonen"_s);
    // trigger() has returned while the job is still going, so this sees the state during the run.
    // The same flag must be false once the dialog is gone.
    EXPECT_TRUE(AlleenLezenModus);
    // Turns null by itself when the dialog is deleted. The plain pointer above may not be used
    // after the wait.
    const QPointer<TDlgBestandherstel> bewaakt(dialoog);
    ASSERT_TRUE(wachtTot([&] { return weg(bewaakt); }));
    EXPECT_FALSE(AlleenLezenModus);
    EXPECT_FALSE(TabellenBeperkt.load());
    // 0 means that no thread is exempt from the limit on the tables any more.
    EXPECT_EQ(Nskestrum::VrijgesteldeThreadId.load(), 0u);
    EXPECT_FALSE(venster.Stamboomvenster().Database()->isGewijzigd());
    // Messages as such are allowed here; only an error among them would mean that the run went
    // wrong.
    for (const auto& m : diensten.meldingen())
        EXPECT_NE(m.soort, Meldingsoort::Fout) << m.tekst.toStdString();
    // The end says what was done and that the tree was saved (the start from the command
    // line keeps its messages in the log).
    const QString verslag = Databasetest::logTekst();
    EXPECT_TRUE(verslag.contains(u"Bestand opschonen is gereed."_s)) << verslag.right(2000).toStdString();
    EXPECT_TRUE(verslag.contains(u"De stamboom is opgeslagen."_s)) << verslag.right(2000).toStdString();

    // The close stops the check of the tree.
    diensten.antwoord(Antwoord::Nee);
    EXPECT_NE(venster.SluitStamboom(true), 0);
    EXPECT_EQ(onderhoud.Controlethread(), nullptr);
}

// The check and repair from its menu item: a link to a person who is not there goes and
// the tree is saved; a repair that fails opens the tree again as it was saved before it.
TEST(StamboommenuHoofdvenster, TheCheckAndRepairRunsFromTheMenuAndAFailedRunLeavesTheTreeAsItWasSaved)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=1"_s});
    ASSERT_TRUE(programma.gestart);
    ASSERT_TRUE(programma.toon());
    TFrmPersoon& venster = programma.venster();
    ScriptGebruikersdiensten diensten;
    ClsBestandsonderhoud& onderhoud = venster.Bestandsonderhoud();
    QAction* reparatie = venster.Actie(ActieId::ActStamboomBestandscontroleEnReparatie);
    ASSERT_TRUE(reparatie->isEnabled());
    // Asks the window for its database on each call, because a failed run replaces it by a newly
    // opened one.
    const auto zonderPersoon = [&venster] {
        ClsDatabase* db = venster.Stamboomvenster().Database();
        uint32_t n = 0;
        // The comparison counts as 0 or 1, so a record with 999 on either side adds one. A link is
        // stored as a pair of records, which makes 2 for the one link added below.
        for (const ClsKoppelingRecord& k : db->koppelingen.records())
            n += k.Persoon2Id == 999 || k.Persoon1Id == 999;
        return n;
    };
    // Starts the job from the menu and waits until its dialog has been deleted, so the caller sees
    // the tree after the run. False means that the wait ran out.
    const auto draai = [&] {
        reparatie->trigger();
        const QPointer<TDlgBestandherstel> dialoog(onderhoud.Dialoog());
        EXPECT_FALSE(dialoog.isNull());
        if (!dialoog.isNull()) {
            EXPECT_EQ(dialoog->windowTitle(), u"Bestandscontrole en -reparatie"_s);
        }
        return wachtTot([&] { return weg(dialoog); });
    };

    // A link pair to a person who is not there, saved with the tree.
    venster.Stamboomvenster().Database()->voegKoppelingToe(Databasetest::koppeling(1, 999, NsKoppelingrollen::Partner, 77), false, false, true);
    // The pair has to be in the file: the failed run falls back on that file, and an unsaved
    // change would bring up the save question.
    ASSERT_TRUE(venster.Stamboomvenster().Database()->bewaarStamboom());
    ASSERT_FALSE(venster.Stamboomvenster().Database()->isGewijzigd());
    ASSERT_EQ(zonderPersoon(), 2u);

    // The tables refuse their writes: the run fails, the error is shown and the tree is
    // opened again from its file, the pair still in it.
    const qsizetype logBegin = Databasetest::logTekst().size();
    // A global switch that must stay on for the whole run, since the job continues after trigger()
    // returns. It goes off again only when the dialog is gone; left on, the second run would fail
    // as well.
    Nskestrum::NietBewaren = true;
    reparatie->trigger();
    {
        const QPointer<TDlgBestandherstel> dialoog(onderhoud.Dialoog());
        ASSERT_TRUE(wachtTot([&] { return weg(dialoog); }));
    }
    Nskestrum::NietBewaren = false;
    // Cuts off what was logged before this run, so older lines cannot satisfy the checks.
    const QString log = Databasetest::logTekst().mid(logBegin);
    EXPECT_TRUE(log.contains(u"Tijdens de bestandscontrole en -reparatie is de volgende fout opgetreden:"_s));
    EXPECT_TRUE(log.contains(u"Bestandscontrole en -reparatie mislukt: de stamboom wordt opnieuw geopend"_s));
    ASSERT_NE(venster.Stamboomvenster().Database(), nullptr);
    EXPECT_EQ(zonderPersoon(), 2u);
    EXPECT_FALSE(TabellenBeperkt.load());

    // Now it runs to its end: the pair is gone and the tree saved, and the end says both.
    const qsizetype voor = Databasetest::logTekst().size();
    ASSERT_TRUE(draai());
    EXPECT_EQ(zonderPersoon(), 0u);
    const QString verslag = Databasetest::logTekst().mid(voor);
    for (const QString& deel : {u"Bestandscontrole en -reparatie is gereed."_s, u"Gevonden en hersteld:"_s,
                                u"- 2 koppelingen naar personen die niet meer bestaan verwijderd"_s, u"De stamboom is opgeslagen."_s})
        EXPECT_TRUE(verslag.contains(deel)) << deel.toStdString() << "\n" << verslag.toStdString();
    EXPECT_FALSE(venster.Stamboomvenster().Database()->isGewijzigd());
    EXPECT_FALSE(AlleenLezenModus);
    EXPECT_EQ(Nskestrum::VrijgesteldeThreadId.load(), 0u);
    diensten.antwoord(Antwoord::Nee);
    EXPECT_NE(venster.SluitStamboom(true), 0);
}

// Works the dialog without a main window. Stop ends it silently, whereas a job that reaches its
// end calls the callback once.
TEST(StamboommenuHoofdvenster, TheMaintenanceDialogShowsItsProgressAndStopClosesItWithoutTellingItsCreator)
{
    Databasetest::Testboom boom;
    auto database = boom.maakEnOpen();
    ASSERT_TRUE(database);
    int gemeld = 0;
    // Made with new because WA_DeleteOnClose deletes it on closing. The second dialog below lives
    // on the stack and therefore does not get that attribute.
    auto* dialoog = new TDlgBestandherstel(nullptr, *database, false, true, [&] { ++gemeld; });
    const QPointer<TDlgBestandherstel> bewaakt(dialoog);
    dialoog->setAttribute(Qt::WA_DeleteOnClose);
    // The limit on the tables starts with the construction, before the dialog is shown or its job
    // started, and closing must lift it.
    EXPECT_TRUE(TabellenBeperkt.load());
    ASSERT_NE(dialoog->herstelthread(), nullptr);
    dialoog->show();
    // The progress is fed by hand, as Start() is not called on this dialog. That gives the
    // screenshot fixed values: 4 of 10 for the file and 12 of 40 in total.
    dialoog->toonStatus(u"Relatie"_s);
    dialoog->toonBestandVoortgang(10, 4);
    dialoog->toonTotaalVoortgang(40, 12);
    EXPECT_TRUE(BewaarSchermafdruk(*dialoog, u"bestandherstel"_s));
    dialoog->butStopClick();
    EXPECT_TRUE(wachtTot([&] { return weg(bewaakt); }));
    EXPECT_EQ(gemeld, 0);
    EXPECT_FALSE(TabellenBeperkt.load());
    EXPECT_FALSE(AlleenLezenModus);

    // The check and repair runs its own job to its end and tells its creator.
    TDlgBestandherstel reparatie(nullptr, *database, true, false, [&] { ++gemeld; });
    // Of the two threads only the one for the chosen job is made.
    EXPECT_EQ(reparatie.herstelthread(), nullptr);
    EXPECT_NE(reparatie.reparatiethread(), nullptr);
    reparatie.show();
    EXPECT_EQ(reparatie.windowTitle(), u"Bestandscontrole en -reparatie"_s);
    reparatie.Start();
    EXPECT_TRUE(wachtTot([&] { return gemeld == 1; }));
    EXPECT_FALSE(reparatie.isFoutOpgetreden()) << reparatie.foutTekst().toStdString();
    EXPECT_TRUE(reparatie.isVeiligheidskopieNa());
    // After the end the dialog stays open and its stop button reads "Gereed", so the user can
    // still see the outcome.
    EXPECT_EQ(reparatie.butStop->text(), u"Gereed"_s);
    EXPECT_TRUE(reparatie.lblBestand->text().isEmpty());
}

TEST(StamboommenuHoofdvenster, SearchAndTheMaintenanceListsRunFromTheMenuOnceTheirWindowsAreInstalled)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=1"_s});
    ASSERT_TRUE(programma.gestart);
    ASSERT_TRUE(programma.toon());
    TFrmPersoon& venster = programma.venster();
    ScriptGebruikersdiensten diensten;

    // Replaces the selection dialog by a fixed question that counts as confirmed, so the search
    // runs on without waiting for the user.
    venster.Stamboomzoeken().kiesConditie = [](ClsConditie& c) {
        c.ZetTekst(81, 3, Bevat, u"Williams"_s, false, false, 0);
        return true;
    };
    NepOnderhoudvenster lijstvenster;
    // Reports the window as already existing and returns the fake, so no real maintenance window
    // is made.
    venster.Tekstlijstonderhoud().zetVenstervinder([&](bool& nieuw) {
        nieuw = false;
        return &lijstvenster;
    });
    // Called after both replacements are in place, so that the menu is set up with them.
    venster.StamboommenuKoppelen();
    QAction* zoeken = venster.Actie(ActieId::ActStamboomZoeken);
    ASSERT_TRUE(zoeken->isEnabled());
    zoeken->trigger();
    QApplication::processEvents();
    TFrmZoekresultaat* resultaat = venster.findChild<TFrmZoekresultaat*>();
    ASSERT_NE(resultaat, nullptr);
    EXPECT_GE(resultaat->Personen().size(), 2u);
    EXPECT_TRUE(BewaarSchermafdruk(*resultaat, u"zoekresultaat"_s));

    // "Huidige veld..." on the surname of the summary: list 3 with the shown surname.
    venster.activateWindow();
    // Qt gives a widget the keyboard focus only in an active window. Without this wait setFocus()
    // might have no effect yet and the command would find no field.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&venster));
    venster._SURN->setFocus();
    QApplication::processEvents();
    QAction* huidig = venster.Actie(ActieId::ActStamboomOnderhoudHuidigeveld);
    ASSERT_TRUE(huidig->isEnabled());
    huidig->trigger();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // Running the command must leave the focus on the field, since the field with the focus
    // decides which list is opened.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), u"_SURN"_s);
    EXPECT_EQ(lijstvenster.lijst, 3);
    EXPECT_EQ(lijstvenster.zoek, venster._SURN->text());
    // An item for a fixed list takes no text from a field: it shows list 6 and clears the surname
    // that the previous command put in the search box.
    venster.Actie(ActieId::MenuItemStamboomOnderhoudPlaats)->trigger();
    EXPECT_EQ(lijstvenster.lijst, 6);
    EXPECT_TRUE(lijstvenster.zoek.isEmpty());
    EXPECT_TRUE(BewaarSchermafdruk(venster, u"hoofdvenster-stamboommenu"_s));
    QMenu* menu = venster.menuBar()->findChild<QMenu*>(u"MenuStamboom"_s);
    ASSERT_NE(menu, nullptr);
    // popup() returns at once, unlike exec(), so the test can take its picture while the menu is
    // open.
    menu->popup(venster.mapToGlobal(QPoint(150, 20)));
    QApplication::processEvents();
    EXPECT_TRUE(BewaarSchermafdruk(*menu, u"stamboommenu"_s));
    menu->hide();

    // Name prefixes: the remembered answer "No" of question 8 stops the command unasked.
    diensten.zetOnthouden(8, Antwoord::Nee);
    QAction* tussenvoegsels = venster.Actie(ActieId::ActStamboomTussenvoegselsConverteren);
    ASSERT_TRUE(tussenvoegsels->isEnabled());
    const qsizetype vragen = diensten.vragen().size();
    tussenvoegsels->trigger();
    EXPECT_EQ(diensten.vragen().size(), vragen);
    EXPECT_TRUE(venster.isEnabled());
    // -1 takes the remembered answer away, so the same command now asks its question and the count
    // goes up by one.
    diensten.zetOnthouden(8, -1);
    diensten.antwoord(Antwoord::Ja);
    tussenvoegsels->trigger();
    EXPECT_EQ(diensten.vragen().size(), vragen + 1);
    EXPECT_EQ(diensten.vragen().back().tekst, u"Tussenvoegsels converteren? Dit kan niet ongedaan gemaakt worden."_s);
    EXPECT_TRUE(venster.isEnabled());
    // Puts the static remembered list back for the tests that follow.
    ClsTekstlijstOnderhoud::OnthoudenTag = 0;
    delete resultaat;
    diensten.antwoord(Antwoord::Nee);
    venster.SluitStamboom(true);
}

} // namespace
