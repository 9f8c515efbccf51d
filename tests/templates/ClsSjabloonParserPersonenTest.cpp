// Person, relation, fact and loop tokens run over a family tree.

#include "SjabloonTesthulp.h"

#include "database/DatabaseTesthulp.h"
#include "database/FamilieFixture.h"
#include "platform/Dienstvervanging.h"
#include "settings/Lijstindelingen.h"
#include "settings/Nseigenschappen.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "settings/PrivacyModusPerThread.h"
#include "store/ClsGroepJoinRecord.h"
#include "store/ClsGroepRecord.h"
#include "store/ClsMateriaalJoinRecord.h"
#include "store/ClsMateriaalRecord.h"
#include "templates/SjabloonKosten.h"
#include "templates/ClsSjabloonPersoonData.h"
#include "util/Nskestrum.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

// The family of FamilieFixture, with a relation witness of the religious kind (Sara) on
// Piet and Els's relation, as the open tree while a test runs.
class SjabloonFamilie : public ::testing::Test {
protected:
    // A failed ASSERT here skips the test body, but googletest still calls TearDown, so the
    // preferences are put back even when the tree could not be built.
    void SetUp() override
    {
        // Copied whole before the first change below, so a test may alter any field of these
        // preferences without undoing it itself.
        m_oudeVoorkeuren = Nsinstellingen::Voorkeuren;
        // The text that stands in for a withheld surname; the identity test expects it literally.
        Nsinstellingen::PreferencesPrivacy.TextToPublish = u"Niet publiceren"_s;
        db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        ASSERT_TRUE(f.bouw(*db));
        // The witness loops depend on this link: Sara is the second name in _MARWBEGI and the one
        // name in _RERWBEGI for Piet's relation.
        ASSERT_TRUE(db->voegKoppelingToe(koppeling(f.piet, f.sara, 8, f.r3, 1), false, true, true));
        // A borrowed pointer: db keeps ownership. It is set last, so the global never points at a
        // half-built family.
        Nskestrum::OpenDatabase = db.get();
    }
    void TearDown() override
    {
        // Cleared while db still exists. The fixture's members are destroyed after TearDown, so
        // the global is never left pointing at a deleted database.
        Nskestrum::OpenDatabase = nullptr;
        Nsinstellingen::Voorkeuren = m_oudeVoorkeuren;
    }

    // The output of the template run for the person, messages included.
    QString draai(const QString& sjabloon, uint32_t persoon)
    {
        // Reads the person from the tree on each call, so changes saved between two runs are seen.
        // Tests that need unsaved changes pass their own record to the other overload.
        return draai(sjabloon, db->leesPersoon(persoon));
    }
    // Each call builds its own template folder and parser, so sets, variables and settings of one
    // run do not reach the next. Messages land in the same string as the report text, at the point
    // where they occur, which lets tests compare both at once.
    QString draai(const QString& sjabloon, const ClsPersoonRecord& persoon,
                  const std::function<void(ClsSjabloonParser&)>& instellen = {})
    {
        Sjabloonmap map;
        // Called before preprocessing as well as before the run, so step limits, folders and
        // privacy words are in place from the start.
        if (instellen)
            instellen(map.parser);
        const QStringList voorbewerking = map.voorbewerk(sjabloon);
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        // After a failed preprocessing the run therefore still goes on.
        EXPECT_TRUE(map.geslaagd) << sjabloon.toStdString() << ": " << voorbewerking.join(u'|').toStdString();
        QString uitvoer;
        ClsSjabloonBestand uit(nullptr, &uitvoer);
        uit.Open(false);
        map.parser.Run(*map.sjabloon, uit, persoon);
        return uitvoer;
    }

    // One row of a table test. The person is a pointer to a member of FamilieFixture, because the
    // ids are known only once SetUp has built the family; controleer looks the id up in f when the
    // row runs.
    struct Geval {
        const char* sjabloon;
        uint32_t FamilieFixture::*persoon;
        const char* uitvoer;
    };
    // The rows share one tree but each gets a new parser. A mismatch is reported with its template
    // and the remaining rows still run.
    void controleer(std::initializer_list<Geval> gevallen)
    {
        for (const Geval& g : gevallen)
            EXPECT_EQ(draai(QString::fromUtf8(g.sjabloon), f.*g.persoon), QString::fromUtf8(g.uitvoer))
                << g.sjabloon;
    }

    // Declared before db, so it is destroyed after it: the database closes while its tree folder
    // is still there.
    Testboom boom;
    std::unique_ptr<ClsDatabase> db;
    FamilieFixture f;

private:
    ClsVoorkeuren m_oudeVoorkeuren;
};

using F = FamilieFixture;

}

// The records are altered in memory and never saved, so the steps below change what the parser is
// given, not the tree.
TEST_F(SjabloonFamilie, NameAndIdentityTokensReadTheCurrentPerson)
{
    ClsPersoonRecord jan = db->leesPersoon(f.jan);
    // In a word pair the first word is for false and the second for true, so _MALE("nee;ja") gives
    // "ja" for Jan. Without a pair, a false token prints nothing: the missing nickname, _FEMA and
    // _SEXUN leave bare slashes.
    EXPECT_EQ(draai(u"_NAME _SURN/_NAMENICK/_CODEINTE/_MALE(\"nee;ja\")/_FEMA/_SEXUN"_s, jan),
              u"Jan Jansen//"_s + QString::number(f.jan) + u"/ja//"_s);
    ClsPersoonRecord metRoepnaam = jan;
    // With a nickname set, _NAME switches to it, while _NAMEFIRS keeps giving the registered first
    // name.
    metRoepnaam.RoepnaamId = int32_t(db->voornamen.tekstId(u"Hans"_s, true));
    EXPECT_EQ(draai(u"_NAME/_NAMENICK/_NAMEFIRS"_s, metRoepnaam), u"Hans/Hans/Jan"_s);
    metRoepnaam.Geslacht = ClsPersoonRecord::GeslachtOnbekend;
    EXPECT_EQ(draai(u"[_FEMA][_MALE][_SEXUN]"_s, metRoepnaam), u"[][][1]"_s);

    // What the privacy filter reduced in its PublishText mode.
    ClsPersoonRecord verborgen;
    // A record with little more than an id. Surname id -1 makes _SURN print the text set in SetUp;
    // the other names, the sort name included, stay empty, and the id is still given.
    verborgen.Id = f.jan;
    verborgen.AchternaamId = -1;
    EXPECT_EQ(draai(u"_SURN/_NAMEFIRS/_NAME/_NAMESORT/_CODEINTE"_s, verborgen),
              u"Niet publiceren////"_s + QString::number(f.jan));
    // An id of 0 is printed as 0, unlike a yes/no token, which prints nothing when it is 0.
    EXPECT_EQ(draai(u"[_CODEINTE]"_s, ClsPersoonRecord()), u"[0]"_s);

    // Colours hold red in the lowest byte. 7798844 is 0x77003C, so red is 3C, green 00 and blue
    // 77, which the template writes as #3C0077.
    Nsinstellingen::PreferencesScreen.ColorAncestors = 7798844;
    ClsPersoonRecord kleur = jan;
    // The same byte order built by hand: 18, 52 and 86 are hexadecimal 12, 34 and 56, giving
    // #123456.
    kleur.Kleur = 18 | (52 << 8) | (86 << 16);
    kleur.verwantschapsklasse = ClsPersoonRecord::KlasseVoorouder;
    EXPECT_EQ(draai(u"_PERSCOLO _KINSCOLO"_s, kleur), u"#123456 #3C0077"_s);
    // A kinship class without a colour of its own gives a question mark and not an empty text or a
    // default colour.
    kleur.verwantschapsklasse = ClsPersoonRecord::KlasseOverig;
    EXPECT_EQ(draai(u"_KINSCOLO"_s, kleur), u"?"_s);
}

// Jansen refers to no other spelling here, so it sorts under itself. The redirected case is in
// ARunReadsTheNameTextsAsTheyAreNowAfterARedirectOrASpellingChange, where the sort name becomes
// Janssen.
TEST_F(SjabloonFamilie, NamesortFollowsTheSurnameLink)
{
    ClsPersoonRecord p = db->leesPersoon(f.jan);
    EXPECT_EQ(draai(u"_NAMESORT"_s, p), u"Jansen"_s);
}

TEST_F(SjabloonFamilie, SecretPassagesOfNotesAreDroppedOrKeptByThePreference)
{
    ClsPersoonRecord p = db->leesPersoon(f.jan);
    // Two passages, the second without its closing mark. Such a passage runs to the end of the
    // note, so a forgotten mark hides too much rather than too little.
    p.NotitieIdPersoon = int32_t(db->notities.tekstId(u"open [*geheim*] weer [*tot het eind"_s, true));
    // The spaces on both sides of the dropped passage remain, hence the double space after "open".
    EXPECT_EQ(draai(u"_NOTE"_s, p), u"open  weer "_s);
    // With the preference on, the marks themselves still disappear; just the text between them
    // stays.
    Nsinstellingen::PreferencesReportText.PublishSecretText = true;
    EXPECT_EQ(draai(u"_NOTE"_s, p), u"open geheim weer tot het eind"_s);
}

TEST_F(SjabloonFamilie, EventTokensTestDisposalOnlyForTheDeceased)
{
    ClsPersoonRecord p = db->leesPersoon(f.grietje);
    // A form of disposal on a person who is not marked as deceased must not show, or a living
    // person would be reported as buried.
    p.Lijkbezorgingvorm = 1;
    EXPECT_EQ(draai(u"[_BURI][_DEAT]"_s, p), u"[][]"_s);
    p.zetVlag(ClsPersoonRecord::Overleden, true);
    // Now that the person is deceased the form counts. Form 4 answers to _UNBU and to none of the
    // other disposal tokens. _BURIPLAC and _CREMPLAC both read the one disposal place, whatever
    // the form is.
    p.Lijkbezorgingvorm = 4;
    p.PlaatsIdLijkbezorging = int32_t(db->plaatsen.tekstId(u"Zee"_s, true));
    EXPECT_EQ(draai(u"[_CREM][_BURI][_SCIE][_LOST][_UNBU][_RESO][_DEAT] _BURIPLAC=_CREMPLAC"_s, p),
              u"[][][][][1][][1] Zee=Zee"_s);
    // A place alone is enough for _BAPT to be true, even though the date is empty.
    p.PlaatsIdDoop = int32_t(db->plaatsen.tekstId(u"Delft"_s, true));
    p.zetVlag(ClsPersoonRecord::LevenloosGeboren, true);
    EXPECT_EQ(draai(u"[_BAPT][_BAPTDATE][_BAPTPLAC][_STIL]"_s, p), u"[1][][Delft][1]"_s);
    p.BronIdOverlijden = int32_t(db->bronnen.tekstId(u"akte 12"_s, true));
    EXPECT_EQ(draai(u"_DEATSOUR"_s, p), u"akte 12"_s);
}

TEST_F(SjabloonFamilie, ResearchMarksAndTheCallDepth)
{
    ClsPersoonRecord p = db->leesPersoon(f.anna);
    p.zetVlag(ClsPersoonRecord::CheckAnders2, true);
    EXPECT_EQ(draai(u"[_INQUVAR2][_INQUVAR2CAT][_INQUBIRT][_TESTMODE]"_s, p), u"[1][][][]"_s);
    // Defining a function writes nothing. The last line first prints an empty level outside any
    // function, then calls a, which calls b, where _LEVL is 2 because two calls are open.
    EXPECT_EQ(draai(u"_FUNCBEGI(\"b\")\n_LEVL\n_FUNCEND\n_FUNCBEGI(\"a\")\nb\n_FUNCEND\n[_LEVL]a"_s, p), u"[]2\n"_s);
}

TEST_F(SjabloonFamilie, RelationLoopWalksThePartnersInRelationOrder)
{
    // _RELAAMOU counts, _RELA only says whether there is one, and a count of 0 prints nothing.
    // _INRELA is the nesting depth: 1 in a loop, 2 in a loop within a loop, empty outside. Jan's
    // second relation has no start date, so its brackets stay empty.
    controleer({
        {"_RELABEGI\n_NUMB:_NAME _INRELA[_MARR]\n_RELAEND\n[_INRELA]", &F::jan, "1:Marie 1[1]\n2:Grietje 1[1]\n[]"},
        {"_RELAAMOU _RELA _RELAAMOU(_MARR) [_RELAAMOU(_OTHE)]", &F::jan, "2 1 2 []"},
        {"_RELABEGI\n_RELABEGI\n_INRELA\n_RELAEND\n_RELAEND\n", &F::piet, "2\n"},
        {"[_RELAAMOU][_RELA]", &F::kees, "[][]"},
        {"_RELABEGI\n[_RELASTAR]\n_RELAEND\n", &F::jan, "[01-05-1925]\n[]\n"},
    });
    // With the loop tokens on the same line as the text, the spaces between them belong to the
    // body and return on each pass: a space, the id and a space, twice. In the rows above, loop
    // tokens on lines of their own leave no line behind.
    EXPECT_EQ(draai(u"_RELABEGI _RELAINTE _RELAEND"_s, f.jan),
              u' ' + QString::number(f.r1) + u"  "_s + QString::number(f.r2) + u' ');
}

// A relation's dates show as the file wrote them where the import kept the text in the
// relation's note (a range keeps only its start, "after 1825"), as the windows show them; a
// date edited since and a date given a pattern show the stored date.
TEST_F(SjabloonFamilie, ARelationDateShowsTheTextTheFileWroteAsTheWindowsDo)
{
    using K = DatumKwalificatie;
    // A date of which only the year is known, with its qualification; the day and the month are
    // marked as absent.
    const auto jaar = [](int j, K k) { return ClsDatum::Maak(ClsDatum::GeenDag, ClsDatum::GeenMaand, j, k); };
    // The reader of the import's texts: a range gives its start, as "after".
    const Dienstvervanging<Datumtekstlezer> lezer(&ClsDiensten::datumtekstlezer, +[](const QString& t) {
        // Takes the second word as the year: "FROM 1825 TO 1830" gives after 1825 and "BET 1824
        // AND 1825" gives after 1824. These equal the dates stored below, and that equality is
        // what lets the kept text appear.
        return ClsDatum::Maak(ClsDatum::GeenDag, ClsDatum::GeenMaand, t.section(u' ', 1, 1).toInt(),
                              t.startsWith(u"FROM") || t.startsWith(u"BET") ? DatumKwalificatie::Na
                                                                            : DatumKwalificatie::Exact)
            .waarde();
    });
    ClsRelatieRecord relatie = db->leesRelatie(f.r1, false);
    relatie.DatumAanvangRelatie = jaar(1825, K::Na);
    relatie.DatumOndertrouwOfAangifteRegistratie = jaar(1824, K::Na);
    // The note has no line for the dissolution, so this date has to come out as stored.
    relatie.DatumOntbintenis = jaar(1840, K::Na);
    // A line of the user's own comes first, so the kept texts must be found inside the note and
    // not just at its start.
    relatie.NotitieIdRelatie = db->notities.tekstId(u"Eigen tekst\r\nDatum in GEDCOM (huwelijk): FROM 1825 TO 1830\r\n"
                                                    "Datum in GEDCOM (ondertrouw): BET 1824 AND 1825"_s,
                                                    true);
    ASSERT_TRUE(db->bewaarRelatie(relatie, false));
    const auto metStamboom = [this](ClsSjabloonParser& p) { p.Stamboom = db.get(); };
    const QString uit = draai(u"_RELABEGI\n[_RELASTAR][_MARLDATE][_DIVDATE][_RELASTAR(\"YYYY\")]\n_RELAEND"_s,
                              db->leesPersoon(f.jan), metStamboom);
    const QString na1840 = ClsDatum(jaar(1840, K::Na)).AlsTekst();
    // Only the first line is compared, because Jan's second relation writes a line too.
    // _RELASTAR("YYYY") gives 1825: a pattern formats the stored date and passes over the kept
    // text.
    EXPECT_EQ(uit.section(u'\n', 0, 0), u"[FROM 1825 TO 1830][BET 1824 AND 1825]["_s + na1840 + u"][1825]"_s)
        << uit.toStdString();

    // The marriage date changed since: its kept text no longer shows.
    relatie = db->leesRelatie(f.r1, false);
    // The kept text still reads as after 1825, which no longer equals the stored after 1826, so
    // the stored date is printed.
    relatie.DatumAanvangRelatie = jaar(1826, K::Na);
    ASSERT_TRUE(db->bewaarRelatie(relatie, false));
    const QString gewijzigd = draai(u"_RELABEGI\n[_RELASTAR]\n_RELAEND"_s, db->leesPersoon(f.jan), metStamboom);
    EXPECT_EQ(gewijzigd.section(u'\n', 0, 0), u'[' + ClsDatum(jaar(1826, K::Na)).AlsTekst() + u']') << gewijzigd.toStdString();
}

// Outside a relation loop the children of all relations are walked; inside one, those of the
// current relation and the partner's stepchildren. That is why Marie's relation counts 2 children
// and Grietje's 4: Klaas and Sara plus Piet and Anna.
TEST_F(SjabloonFamilie, ChildLoopTakesTheChildrenOfTheCurrentRelation)
{
    // _STEP("+;*") marks Piet and Anna with * in Grietje's relation, as her stepchildren. Nested
    // child loops each keep their own _NUMB and _AMOU, so Kees and Lotte are both 1/1. A loop
    // without children writes nothing, not even an empty line. _BRK ends the loop it stands in: in
    // the last row the relation loop stops in its first pass, before the slash is reached.
    controleer({
        {"_CHILBEGI\n_NUMB. _NAMEFIRS\n_CHILEND\n", &F::jan, "1. Piet\n2. Anna\n3. Klaas\n4. Sara\n"},
        {"_CHILAMOU _CHILAMOU(_ADOP) _CHIL(_BIOL) _CHILBEGI(_ADOP) _NAME[_ADOP]_CHILEND", &F::jan, "4 1 1  Sara[1]"},
        {"_RELABEGI _NAME=_CHILAMOU _RELAEND", &F::jan, " Marie=2  Grietje=4 "},
        {"_RELABEGI _CHILBEGI _NAME _STEP(\"+;*\") _CHILEND _RELAEND", &F::grietje, "  Piet *  Anna *  Klaas +  Sara +  "},
        {"a\n_CHILBEGI\nx\n_CHILEND\nb", &F::kees, "a\nb"},
        {"_CHILBEGI\n_CHILBEGI\n[_NUMB/_AMOU _NAME]\n_CHILEND\n_CHILEND\n", &F::jan, "[1/1 Kees]\n[1/1 Lotte]\n"},
        {"_CHILBEGI _NUMB _FIRS(\";F\") _LAST(\";L\") _CHILEND", &F::jan, " 1 F   2    3    4  L "},
        {"_CHILBEGI _NAME [?_NUMB=2?]?_BEGI\n_BRK\n_END\n_CHILEND.", &F::jan, " Piet  Anna ."},
        {"_RELABEGI\n_CHILBEGI\n_NAME\n_CHILEND\n[?_NUMB=1?]?_BEGI\n_BRK\n_END\n/_RELAEND\n", &F::jan, "Piet\nAnna\n"},
    });
}

TEST_F(SjabloonFamilie, ParentLoopsWalkFathersAndMothersBiologicalFirst)
{
    // Piet has two mothers: Marie, and Grietje with _STEP set. The step link therefore counts in
    // the plain loop but not in _MOTHAMOU(_BIOL), and neither of them is adoptive. A father loop
    // within a father loop climbs a generation: from Kees through Piet to Jan.
    controleer({
        {"_FATHBEGI _NAME _FATHEND _MOTHAMOU", &F::kees, " Piet  1"},
        {"_MOTHBEGI _NAME[_STEP] _MOTHEND", &F::piet, " Marie[]  Grietje[1] "},
        {"_MOTHAMOU(_BIOL) _FATH [_MOTH(_ADOP)]", &F::piet, "1 1 []"},
        {"_FATHBEGI\n_FATHBEGI\n_NAME\n_FATHEND\n_FATHEND\n", &F::kees, "Jan\n"},
        {"[_FATH][_MOTH]a\n_FATHBEGI\nx\n_FATHEND\nb", &F::jan, "[][]a\nb"},
    });
}

TEST_F(SjabloonFamilie, WitnessLoopsFindWitnessesOfEventsAndRelations)
{
    // The loops run in both directions over the same links: _BURWBEGI on Jan finds Piet, and
    // _WITNBEGI on Piet finds Jan, with _WITNBURI telling the event. _MARWBEGI and _RERWBEGI need
    // a current relation; in the last row there is none, so their counts are empty and the loop
    // body is skipped without an error.
    controleer({
        {"_BAPWBEGI _NAME _BAPWEND _BAPWAMOU [_BIRW]", &F::kees, " Grietje  1 []"},
        {"_BURWBEGI _NAME[_MARR]_BURWEND", &F::jan, " Piet[1]"},
        {"_WITNBEGI _NAME:_WITNBURI _WITNEND [_WITNAMOU(_WITNCIVI)]", &F::piet, " Jan:1  []"},
        {"_WITNAMOU(_WITNCIVI) _WITNBEGI(_WITNCIVI) _NAME _WITNEND", &F::klaas, "1  Piet "},
        {"_RELABEGI _MARWBEGI _NAME _MARWEND/[_MARWAMOU(_RELI)]/_MARWAMOU(_CIVI) _RELAEND", &F::piet, "  Klaas  Sara /[]/2 "},
        {"_RELABEGI\n_RERWBEGI\n_NAME\n_RERWEND\n_RERWAMOU\n_RELAEND\n", &F::piet, "Sara\n1\n"},
        {"[_RERWAMOU][_MARWAMOU]a\n_RERWBEGI\nx\n_RERWEND\nb", &F::piet, "[][]a\nb"},
    });
}

TEST_F(SjabloonFamilie, RoleLoopsFindRoleHoldersAndTheirRoles)
{
    // _ROLEAMOU needs an event to count for and is empty without one. _ROLEATBEGI looks from the
    // role holder to the person: from Anna it reaches Kees. Her role there is 3 in _ROLEATTYPE but
    // 2 in _ROLETYPE(_BAPT), so the two tokens do not number roles alike. Marriage roles belong to
    // a relation and are empty outside its loop.
    controleer({
        {"_ROLEAMOU(_BAPT) _ROLEAMOU(_BAPT,_GODP) [_ROLEAMOU(_BIRR)] [_ROLEAMOU]", &F::kees, "2 1 [] []"},
        {"_ROLEBEGI(_BAPT) _NAME:_ROLETYPE(_BAPT) _ROLEEND", &F::kees, " Anna:2  Grietje:3 "},
        {"_ROLEATBEGI _NAME:_ROLEATTYPE/_EVNTATTYPE _ROLEATEND", &F::anna, " Kees:3/2 "},
        {"_RELABEGI _ROLEBEGI(_MARR) _NAME _ROLEEND _RELAEND/[_ROLEAMOU(_MARR)]", &F::piet, "  Klaas  /[]"},
    });
}

TEST_F(SjabloonFamilie, PositionTokensOutsideALoopGiveTheirError)
{
    // The error takes the place of the value, and the run goes on to its normal end.
    EXPECT_EQ(draai(u"_NUMB"_s, f.jan), u"Fout - t.ksj [1]: _NUMB kan alleen bij het doorlopen van een set gebruikt worden.\n"_s);
    // Kees has no children, so the body never runs and the _FIRS in it cannot raise an error.
    // Misplaced tokens are judged when they are run, not when they are read.
    EXPECT_EQ(draai(u"[_AMOU]_CHILBEGI [?_NUMB=1?]?_BEGI\n_FIRS\n_END\n_CHILEND"_s, f.kees), u"[]"_s);
    EXPECT_EQ(draai(u"_CIVI"_s, f.jan),
              u"Fout - t.ksj [1]: _CIVI kan alleen binnen een _MARWBEGI/END of _SETBEGI/END aangeroepen worden.\n"_s);
    // Unlike _NUMB and _CIVI, these tokens are silently empty outside their loops, so templates
    // can test them anywhere.
    EXPECT_EQ(draai(u"[_RELAINTE][_RELAPLAC][_MARR][_BIOL][_WITNBIRT][_INRELA]"_s, f.jan), u"[][][][][][]"_s);
}

TEST_F(SjabloonFamilie, RelationTextsComeFromTheCurrentRelation)
{
    // Saved to the tree, because a relation loop reads its relations from there and not from the
    // person record the run is given.
    ClsRelatieRecord r = db->leesRelatie(f.r3, false);
    r.PlaatsIdOntbintenis = db->plaatsen.tekstId(u"Gouda"_s, true);
    r.PlaatsIdAanvangRelatie = db->plaatsen.tekstId(u"Leiden"_s, true);
    r.zetSoort(ClsRelatieRecord::Vorm(4));
    ASSERT_TRUE(db->bewaarRelatie(r, false));
    // _DIVPLAC and _OTDIPLAC read the same dissolution place. Inside the child loop the relation
    // tokens become empty: the current person is then Kees, and Piet's relation is not his.
    controleer({
        {"_RELABEGI _RELAPLAC _DIVPLAC=_OTDIPLAC [_NORE][_OTHE] _CHILBEGI [_RELAINTE][_RELAPLAC]_CHILEND _RELAEND",
         &F::piet, " Leiden Gouda=Gouda [1][]  [][] "},
    });
}

TEST_F(SjabloonFamilie, FactTokensReadTheCurrentFactWhateverItsKind)
{
    // No template is run here. The tokens are executed one by one against a context whose current
    // fact the test sets by hand.
    Sjabloonmap map;
    QString uitvoer;
    ClsSjabloonBestand uit(nullptr, &uitvoer);
    uit.Open(false);
    ClsSjabloonPersoonData persoon(db->leesPersoon(f.jan));
    ClsSjabloonBlokContext context;
    // Gives the token's text, or its number when the text is empty. An empty answer and a zero
    // therefore both read as "0" in the checks below.
    const auto token = [&](const char16_t* naam) {
        ClsSjabloonParser::Aanroep a{uit, uit, persoon, context};
        a.id = ClsSjabloonTokens::TokenVanNaam(QStringView(naam));
        map.parser.VoerTokenUit(a);
        return a.tekst.isEmpty() ? QString::number(a.getal) : a.tekst;
    };
    // With no current fact set, fact tokens answer 0 and raise no error.
    EXPECT_EQ(token(u"_ADDR"), u"0"_s);
    EXPECT_EQ(token(u"_FACTCITY"), u"0"_s);
    ClsFeitRecord adres(7);
    adres.Soort = ClsFeitRecord::Adres;
    // For an address the value id points into the table of streets; which table it belongs to
    // depends on the kind of fact.
    adres.WaardeId = db->straten.tekstId(u"Dorpsstraat"_s, true);
    adres.PlaatsId = db->plaatsen.tekstId(u"Delft"_s, true);
    adres.LandId = db->landen.tekstId(u"Nederland"_s, true);
    adres.NotitieId = db->notities.tekstId(u"hoekhuis"_s, true);
    context.HuidigFeit = adres;
    EXPECT_EQ(token(u"_ADDR"), u"1"_s);
    EXPECT_EQ(token(u"_OCCU"), u"0"_s);
    EXPECT_EQ(token(u"_FACTSTRE") + token(u"_FACTCITY") + token(u"_FACTCOUN"), u"DorpsstraatDelftNederland"_s);
    // Three token names for one and the same note.
    EXPECT_EQ(token(u"_FACTREMA") + token(u"_FACTNOTE") + token(u"_FACTDES1"), u"hoekhuishoekhuishoekhuis"_s);
    // _FACTTITL looks the value id up among the titles whatever the kind of fact. The street's id
    // may or may not exist there, so the expected text is taken from that table and not written
    // out.
    EXPECT_EQ(token(u"_FACTTITL"), db->titels.geefTekst(adres.WaardeId).isEmpty() ? u"0"_s : db->titels.geefTekst(adres.WaardeId));
    // The kind changes on the fact in the context, and the same tokens answer anew. Religion has
    // an id field of its own, apart from the value id.
    context.HuidigFeit.Soort = ClsFeitRecord::Religie;
    context.HuidigFeit.ReligieId = db->religies.tekstId(u"rk"_s, true);
    EXPECT_EQ(token(u"_ADDR") + token(u"_MISC") + token(u"_FACTRELI"), u"00rk"_s);
}

// Positions count from 1, and in _SETEXP also back from the end: of x, y, z, 0 gives z, -1 gives
// y, and 4 is past the end and gives nothing. _SETORDE counts in the order of adding even after a
// sort, _SETORDESORT in the sorted order: "a", added third, is 3 and 1.
TEST_F(SjabloonFamilie, EventSetsAreFilledSortedAndWalked)
{
    // _SETFILL leaves the separator on each piece ("a;"), _SETSPLICE removes it and skips empty
    // pieces. In a numeric sort the text "x" comes before the numbers, and the order turns round
    // when descending. _SETFILLCNT cuts per number of characters, the last piece being shorter,
    // and 0 means no cutting. _SETIN replaces the element at its position. _SETTRUNPREV keeps the
    // named element itself.
    controleer({
        {"_SETDEF(\"s\")_SETFILL(\"s\",\"a;b;c\",\";\")_SETBEGI(\"s\")<_SETSTRI>_SETEND", &F::jan, "<a;><b;><c>"},
        {"_SETDEF(\"s\")_SETSPLICE(\"s\",\";;a;b;c\",\";\")_SETBEGI(\"s\")<_SETSTRI>_SETEND", &F::jan, "<a><b><c>"},
        {"_SETDEF(\"s\",\"x\",\"y\",\"z\")_SETBEGI(\"s\")_NUMB:_SETSTRI _SETEND", &F::jan, "1:x 2:y 3:z "},
        {"_SETDEF(\"n\",\"10\",\"9\",\"x\")_SETSORT(\"n\",_SORTNUM)_SETBEGI(\"n\")[_SETSTRI]_SETEND", &F::jan, "[x][9][10]"},
        {"_SETDEF(\"n\",\"10\",\"9\",\"x\")_SETSORT(\"n\",_SORTNUM,1)_SETBEGI(\"n\")[_SETSTRI]_SETEND", &F::jan,
         "[10][9][x]"},
        {"_SETDEF(\"c\")_SETFILLCNT(\"c\",\"abcdefg\",3)_SETBEGI(\"c\")[_SETSTRI]_SETEND", &F::jan, "[abc][def][g]"},
        {"_SETDEF(\"c\")_SETFILLCNT(\"c\",\"abcdefg\",0)_SETBEGI(\"c\")[_SETSTRI]_SETEND", &F::jan, "[abcdefg]"},
        // A start and a limit of 0 still take a character a step.
        {"_SETDEF(\"s\")_SETFILL(\"s\",\"abc\",0,0,\";\")_SETAMOU(\"s\")", &F::jan, "3"},
        {"_SETDEF(\"s\",\"x\",\"y\",\"z\")[_SETEXP(\"s\",0,_SETSTRI)][_SETEXP(\"s\",-1,_SETSTRI)][_SETEXP(\"s\",4,_SETSTRI)]",
         &F::jan, "[z][y][]"},
        {"_SETDEF(\"s\",\"x\",\"y\")_SETORDE(\"s\",\"y\") _SETIN(\"s\",1,\"q\")_SETBEGI(\"s\")_SETSTRI _SETEND", &F::jan,
         "2 q y "},
        {"_SETDEF(\"s\")[_SETAMOU(\"s\")][_SETEXIS(\"s\")][_SETEXIS(\"t\")]", &F::jan, "[][1][]"},
        {"_SETDEF(\"s\",\"a\",\"b\",\"c\",\"d\")_SETTRUNNEXT(\"s\",\"b\")_SETAMOU(\"s\")", &F::jan, "2"},
        {"_SETDEF(\"s\",\"a\",\"b\",\"c\",\"d\")_SETTRUNPREV(\"s\",\"c\")_SETBEGI(\"s\")_SETSTRI _SETEND", &F::jan, "c d "},
        {"_SETDEF(\"s\",\"b\",\"c\",\"a\")_SETSORT(\"s\",_SORTCASE)_SETORDE(\"s\",\"a\")/_SETORDESORT(\"s\",\"a\")", &F::jan,
         "3/1"},
        {"_SETDEF(\"s\")_SETADD(\"s\",\"geboren\",_BIRTDATE)_SETBEGI(\"s\")_SETSTRI=_SETDATE _SETEND", &F::jan,
         "geboren=01-03-1900 "},
    });
    // Taking out an element that is not there is a warning; the set stays as it was.
    EXPECT_EQ(draai(u"_SETDEF(\"s\",\"x\")_SETSUB(\"s\",\"q\")"_s, f.jan),
              u"Waarschuwing - t.ksj [1]: Het element bestaat niet in set s\n"_s);
    // A size can be given only to an empty set. The refusal changes nothing, as the 1 after the
    // message shows.
    EXPECT_EQ(draai(u"_SETDEF(\"s\",\"x\")_SETSIZE(\"s\",3)_SETAMOU(\"s\")"_s, f.jan),
              u"Fout - t.ksj [1]: Set 's' is niet leeg.\n1"_s);
    // The warning tells where the first definition stands.
    EXPECT_EQ(draai(u"_SETDEF(\"s\")_SETDEF(\"s\")"_s, f.jan),
              u"Waarschuwing - t.ksj [1]: Personenset s is al gedefinieerd in bestand t.ksj op regel 1\n"_s);
}

TEST_F(SjabloonFamilie, PersonSetsHoldEachPersonOnceUnlessDuplicatesAreAsked)
{
    // In the last row the five leading spaces are output too: one for each of the four children in
    // the filling loop and one after _CHILEND.
    controleer({
        {"_SETDEF(\"p\")_SETADD(\"p\")_SETADD(\"p\")_SETAMOU(\"p\")", &F::jan, "1"},
        {"_SETDEF(\"p\",_SETDUPL)_SETADD(\"p\")_SETADD(\"p\")_SETAMOU(\"p\")", &F::jan, "2"},
        {"_SETDEF(\"p\")_CHILBEGI _SETADD(\"p\")_CHILEND _SETBEGI(\"p\")_NAME _SETEND", &F::jan, "     Piet Anna Klaas Sara "},
    });
    // Sorted by first name the children run from Anna to Sara, so position 1 gives Anna and
    // position 0, the last, gives Sara. In the last row _BRK stops the set loop at its second
    // element, after "y" is written.
    controleer({
        // A person set in a key order; _SETEXP runs a token for an element; _CIVI in a set loop without
        // witness kinds is 0 and silent.
        {"_SETDEF(\"p\")_CHILBEGI _SETADD(\"p\")_CHILEND _SETSORT(\"p\",_NAMEFIRS)_SETEXP(\"p\",1,_NAME)/_SETEXP(\"p\",0,_NAME)",
         &F::jan, "     Anna/Sara"},
        {"_SETDEF(\"p\")_CHILBEGI _SETADD(\"p\")_CHILEND _SETBEGI(\"p\")[_CIVI]_SETEND", &F::jan, "     [][][][]"},
        {"_SETDEF(\"s\",\"x\",\"y\",\"z\")_SETBEGI(\"s\")_SETSTRI[?_NUMB=2?]?_BEGI\n_BRK\n_END\n_SETEND.", &F::jan,
         "xy."},
    });
    // Changing a set while it is being walked is refused, which keeps the positions of the running
    // loop valid.
    EXPECT_EQ(draai(u"_SETDEF(\"s\",\"x\")_SETBEGI(\"s\")_SETIN(\"s\",1,\"q\")_SETEND"_s, f.jan),
              u"Fout - t.ksj [1]: _SETIN 's' kan niet binnen een loop van de eigen set gebruikt worden.\n"_s);
    // The first _SETADD makes p a set of persons. Adding a text afterwards finds no event set of
    // that name, hence the "niet gedefinieerd".
    EXPECT_EQ(draai(u"_SETDEF(\"p\")_SETADD(\"p\")_SETADD(\"p\",\"x\")"_s, f.jan),
              u"Fout - t.ksj [1]: _SETADD p niet gedefinieerd\n"_s);
}

TEST_F(SjabloonFamilie, FillingWithRelativesWalksDescendantsAndAncestors)
{
    // The starting person counts: Kees has no descendants and gives 1, and Jan's 7 are himself,
    // four children and two grandchildren. Kees's 5 ancestors leave room for just one of Piet's
    // two mothers. _PERS adds the current person without looking at the filter: Anna is taken
    // although _MALE is asked.
    controleer({
        {"_SETDEF(\"d\")_SETFILL(\"d\",_DESC)_SETAMOU(\"d\")", &F::jan, "7"},
        {"_SETDEF(\"d\")_SETFILL(\"d\",_DESC,_MALE)_SETAMOU(\"d\")", &F::jan, "4"},
        {"_SETDEF(\"d\")_SETFILL(\"d\",_DESC)_SETAMOU(\"d\")", &F::kees, "1"},
        {"_SETDEF(\"a\")_SETFILL(\"a\",_ASCE)_SETAMOU(\"a\")", &F::kees, "5"},
        {"_SETDEF(\"a\")_SETFILL(\"a\",_ASCE,_MALE)_SETAMOU(\"a\")", &F::kees, "3"},
        {"_SETDEF(\"t\")_SETFILL(\"t\",_FAMITREE)_SETAMOU(\"t\")", &F::piet, "4"},
        {"_SETDEF(\"f\")_SETFILL(\"f\",_FAMIFILE,_FEMA)_SETAMOU(\"f\")", &F::jan, "6"},
        {"_SETDEF(\"e\")_SETFILL(\"e\",_PERS,_MALE)_SETAMOU(\"e\")", &F::anna, "1"},
    });
    // A copy into a name that held an event set; a text fill on a name that holds persons.
    EXPECT_EQ(draai(u"_SETDEF(\"a\")_SETFILL(\"a\",_DESC)_SETDEF(\"b\",\"x\")_SETFILL(\"b\",\"a\")_SETAMOU(\"b\")"_s, f.jan),
              u"7"_s);
    // Refused, because the name already holds persons; the 7 descendants from the first fill are
    // still there afterwards.
    EXPECT_EQ(draai(u"_SETDEF(\"a\")_SETFILL(\"a\",_DESC)_SETFILL(\"a\",\"x;y\",\";\")_SETAMOU(\"a\")"_s, f.jan),
              u"Fout - t.ksj [1]: _SETFILL a niet gedefinieerd\n7"_s);
    // A quoted number that is no set name is taken as the id of a person.
    EXPECT_EQ(draai(u"_SETDEF(\"n\")_SETFILL(\"n\",\""_s + QString::number(f.kees) + u"\")_SETBEGI(\"n\")_NAME _SETEND"_s,
                    f.jan),
              u"Kees "_s);
}

TEST_F(SjabloonFamilie, ADescendantFillTakesEachPersonOnceWhateverHisIdAndHowOftenHeIsReached)
{
    // Ids far apart: the root low, his children after 200 others, the grandchildren after 400
    // more, each grandchild reached through two of the children.
    const auto persoon = [&](const QString& naam) {
        // Gives the new person's id, or 0 when adding failed, which the filler loop checks.
        return db->voegPersoonToe(maakPersoon(*db, 0, u"Verre"_s, naam, ClsPersoonRecord::Man), false);
    };
    // Adds people without any relation, just to push the ids of the next generation further away.
    // They must not turn up in the count.
    const auto vullers = [&](int n) {
        for (int i = 0; i < n; ++i)
            ASSERT_NE(persoon(u"Vuller"_s), 0u);
    };
    const uint32_t stam = persoon(u"Stam"_s);
    vullers(200);
    std::vector<uint32_t> kinderen;
    std::vector<uint32_t> relaties;
    // Each child gets a partner and a relation, because the grandchildren below are linked through
    // a relation of their parent.
    for (int i = 0; i < 40; ++i) {
        kinderen.push_back(persoon(u"Kind"_s));
        relaties.push_back(trouw(*db, kinderen.back(), persoon(u"Partner"_s)));
    }
    const uint32_t stamrelatie = trouw(*db, stam, f.els);
    for (const uint32_t k : kinderen)
        kind(*db, k, stam, stamrelatie);
    vullers(400);
    // Grandchild i hangs under child i and child i + 1, so i stops at 29 and uses children 0 to
    // 30. The walk meets each grandchild twice.
    for (int i = 0; i < 30; ++i) {
        const uint32_t klein = persoon(u"Kleinkind"_s);
        kind(*db, klein, kinderen[size_t(i)], relaties[size_t(i)]);
        kind(*db, klein, kinderen[size_t(i) + 1], relaties[size_t(i) + 1], 1);
    }
    // 1 root, 40 children and 30 grandchildren make 71. Counting the second links as well would
    // give 101, and partners do not belong to the descendants.
    EXPECT_EQ(draai(u"_SETDEF(\"d\")_SETFILL(\"d\",_DESC)_SETAMOU(\"d\")"_s, stam), u"71"_s);
}

TEST_F(SjabloonFamilie, ARunReadsTheNameTextsAsTheyAreNowAfterARedirectOrASpellingChange)
{
    // One parser for every run, as a website's pages are made: what it remembered of the
    // texts goes when a text changes.
    Sjabloonmap map;
    // The template is prepared once and run three times. A text the parser wrongly kept from an
    // earlier run would show up in the later ones.
    map.voorbewerk(u"_SURN/_NAMESORT/_NAME"_s);
    ASSERT_TRUE(map.geslaagd);
    // The person is read again for each run, but the name ids in the record stay the same; what
    // changes between the runs are the texts behind those ids.
    const auto run = [&] {
        QString uitvoer;
        ClsSjabloonBestand uit(nullptr, &uitvoer);
        uit.Open(false);
        map.parser.Run(*map.sjabloon, uit, db->leesPersoon(f.jan));
        return uitvoer;
    };
    const uint32_t doel = db->achternamen.tekstId(u"Janssen"_s, true);
    EXPECT_EQ(run(), u"Jansen/Jansen/Jan"_s);
    const ClsPersoonRecord jan = db->kopieerPersoon(f.jan);
    // The redirect moves just the sort name to Janssen. _SURN goes on showing the spelling the
    // person was registered with.
    ASSERT_TRUE(db->achternamen.ZetDoorverwijzing(uint32_t(jan.AchternaamId), doel, false));
    EXPECT_EQ(run(), u"Jansen/Janssen/Jan"_s);
    // This alters the text itself, under the same id, so the person's record needs no change to
    // show JAN.
    ASSERT_TRUE(db->voornamen.wijzigSpelling(u"JAN"_s, false));
    EXPECT_EQ(run(), u"Jansen/Janssen/JAN"_s);
}

TEST_F(SjabloonFamilie, TheWholeFileAndGroupFillsTakeThePersonsAsTheTreesReadGivesThemUnderEachFilterAndPrivacySetting)
{
    // Sorting by first name makes the expected lists independent of the ids and of the order in
    // which the fill finds the persons.
    const auto lijst = [](const char* vul, const char* meta = "") {
        return QString::fromUtf8(meta) + u"_SETDEF(\"a\")_SETFILL(\"a\",_FAMIFILE"_s + QString::fromUtf8(vul)
            + u")_SETSORT(\"a\",_NAMEFIRS)_SETBEGI(\"a\")_NAME[_SURN] _SETEND"_s;
    };
    // Kees is barred from publication and Sara's sex made unknown, both saved in the tree, so that
    // the filters and privacy words below have someone to separate.
    ClsPersoonRecord oud = db->kopieerPersoon(f.kees);
    ClsPersoonRecord nieuw = oud;
    nieuw.zetVlag(ClsPersoonRecord::UitsluitenVanPublicatie, true);
    ASSERT_TRUE(db->schrijfPersoon(oud, nieuw, false));
    oud = db->kopieerPersoon(f.sara);
    nieuw = oud;
    nieuw.Geslacht = ClsPersoonRecord::GeslachtOnbekend;
    ASSERT_TRUE(db->schrijfPersoon(oud, nieuw, false));

    struct Geval {
        const char* vul;
        const char* meta;
        const char* uit;
    };
    // Kees stays in the lists as long as no privacy word is given: his mark alone does nothing.
    // Sara, of unknown sex, falls outside both _MALE and _FEMA but is kept by _FAMI. With "levend"
    // set to 2 just Jan and Marie are left.
    const Geval zonderPrivacy[] = {
        {"", "", "Anna[Jansen] Els[Jansen] Grietje[Jansen] Jan[Jansen] Kees[Jansen] Klaas[Jansen] Lotte[Jansen] Marie[Jansen] "
                 "Piet[Jansen] Sara[Jansen] "},
        {",_MALE", "", "Jan[Jansen] Kees[Jansen] Klaas[Jansen] Piet[Jansen] "},
        {",_FEMA", "", "Anna[Jansen] Els[Jansen] Grietje[Jansen] Lotte[Jansen] Marie[Jansen] "},
        {",_SEXUN", "", "Sara[Jansen] "},
        // Men, and women without a relation.
        {",_FAMI", "", "Anna[Jansen] Jan[Jansen] Kees[Jansen] Klaas[Jansen] Lotte[Jansen] Piet[Jansen] Sara[Jansen] "},
        // The privacy words that keep persons out of sets.
        {",_MALE", "_METAPRIVATE(\"priv\",\"2\")", "Jan[Jansen] Klaas[Jansen] Piet[Jansen] "},
        {"", "_METAPRIVATE(\"levend\",\"2\")", "Jan[Jansen] Marie[Jansen] "},
    };
    for (const Geval& g : zonderPrivacy)
        EXPECT_EQ(draai(lijst(g.vul, g.meta), f.jan), QString::fromUtf8(g.uit)) << g.vul << g.meta;

    // A group's members, the same way: Kees, Anna and Jan in a group "Reizigers".
    ClsGroepRecord groep;
    groep.NaamId = db->groepteksten.tekstId(u"Reizigers"_s, true);
    groep.zetSoort(ClsGroepRecord::Samengesteld);
    ASSERT_TRUE(db->voegGroepToe(groep));
    std::vector<ClsGroepJoinRecord> leden;
    // Linked in a different order than the output shows; the _SETSORT in the template decides the
    // order.
    for (const uint32_t id : {f.kees, f.anna, f.jan})
        leden.emplace_back(id, Joinsoort::Persoon, groep.Id, Joinsoort::Groep);
    ASSERT_TRUE(db->voegGroepLedenToe(leden));
    const QString groepslijst = u"_SETDEF(\"g\")_SETFILL(\"g\",_GROUP,\"Reizigers\")_SETSORT(\"g\",_NAMEFIRS)"
                                u"_SETBEGI(\"g\")_NAME[_SURN] _SETEND"_s;
    EXPECT_EQ(draai(groepslijst, f.jan), u"Anna[Jansen] Jan[Jansen] Kees[Jansen] "_s);
    // The privacy word works on a group fill exactly as on a whole-file fill: Kees drops out.
    EXPECT_EQ(draai(u"_METAPRIVATE(\"priv\",\"2\")"_s + groepslijst, f.jan), u"Anna[Jansen] Jan[Jansen] "_s);

    // With the privacy filter on, the persons come as its read gives them: Kees, excluded from
    // publication where nothing of such a person is published, is not in the set.
    Nsinstellingen::Voorkeuren.PreferencesPrivacy.Active = true;
    // These settings differ from the words above: the template has no _METAPRIVATE now, and Kees
    // is already withheld when the persons are read. TearDown restores both flags.
    Nsinstellingen::Voorkeuren.PreferencesPrivacy.PublishNothing = true;
    const ClsTijdelijkePrivacymodus controle(PrivacyModusPerThread::Controle);
    EXPECT_EQ(draai(lijst(",_MALE"), f.jan), u"Jan[Jansen] Klaas[Jansen] Piet[Jansen] "_s);
    EXPECT_EQ(draai(groepslijst, f.jan), u"Anna[Jansen] Jan[Jansen] "_s);
}

// The person list in the order of the first names, not of the ids: a whole-file fill walks
// in the list's order, into a unique set and one that is not, also through a copy and after
// a person was taken out (which searches the set by id in between).
TEST_F(SjabloonFamilie, AWholeFileFillWalksInThePersonListsOrderAlsoThroughACopyAndAfterARemoval)
{
    // This setting is no part of the preferences that SetUp saves, so it is put back by hand. That
    // can happen straight after the sort, since the list keeps the order it was given.
    const auto oudeSortering = Nsprogrammasettings::PersonsListColumnSort;
    Nsprogrammasettings::PersonsListColumnSort.fill(0);
    Nsprogrammasettings::PersonsListColumnSort[0] = 3;   // the first names
    db->sorteerPersonen();
    Nsprogrammasettings::PersonsListColumnSort = oudeSortering;
    std::vector<uint32_t> lijst;
    db->personen.voorElk([&](const ClsPersoonRecord& p) { lijst.push_back(p.Id); });
    // If the list happened to be in id order, a fill that walks by id would pass too and the test
    // would prove nothing.
    ASSERT_FALSE(std::is_sorted(lijst.begin(), lijst.end()));
    // The expected output: the ids in list order, leaving out one person. No person has id 0, so 0
    // leaves nobody out.
    const auto codes = [&](uint32_t zonder) {
        QString uit;
        for (const uint32_t id : lijst)
            if (id != zonder)
                uit += QString::number(id) + u' ';
        return uit;
    };
    // A unique set must detect duplicates and one with _SETDUPL need not, so both kinds are
    // checked for the same order.
    for (const QString& definitie : {u"_SETDEF(\"a\")"_s, u"_SETDEF(\"a\",_SETDUPL)"_s}) {
        SCOPED_TRACE(definitie.toStdString());
        const QString vul = definitie + u"_SETFILL(\"a\",_FAMIFILE)"_s;
        EXPECT_EQ(draai(vul + u"_SETBEGI(\"a\")_CODEINTE _SETEND"_s, f.jan), codes(0));
        EXPECT_EQ(draai(vul + u"_SETDEF(\"b\")_SETFILL(\"b\",\"a\")_SETBEGI(\"b\")_CODEINTE _SETEND"_s, f.jan), codes(0));
        // _SETSUB without an element takes out the current person, here Jan, and the rest must
        // keep its order.
        EXPECT_EQ(draai(vul + u"_SETSUB(\"a\")_SETBEGI(\"a\")_CODEINTE _SETEND"_s, f.jan), codes(f.jan));
    }
}

TEST_F(SjabloonFamilie, LinkTestAsksWhetherThePersonHasAPageInTheLastRelativesSet)
{
    // Prints the first name and then "ja" or "nee", depending on whether _LINK gives a page for
    // the current person.
    const char* vraag = "_NAME _LINK?_BEGI\nja\n_ELSE\nnee\n_END\n";
    // Puts the question three times: for the person, for his father, and for the children in his
    // relations. Started at Piet this asks about Piet, Jan and Kees, in that order.
    const QString loops = u"%1_FATHBEGI\n%1_FATHEND\n_RELABEGI\n_CHILBEGI\n%1_CHILEND\n_RELAEND\n"_s.arg(QString::fromUtf8(vraag));
    // Piet's descendants are Piet and Kees; his father Jan is not among them.
    EXPECT_EQ(draai(u"_SETDEF(\"d\")_SETFILL(\"d\",_DESC)"_s + loops, f.piet), u"Piet ja\nJan nee\nKees ja\n"_s);
    // Without a set of relatives every person has a page.
    EXPECT_EQ(draai(loops, f.piet), u"Piet ja\nJan ja\nKees ja\n"_s);
    // Only the deceased have pages: Jan is the one who died, and he is not in the set.
    EXPECT_EQ(draai(u"_SETDEF(\"d\")_SETFILL(\"d\",_DESC)_METAPRIVATE(\"levend\",\"1\")"_s + loops, f.piet),
              u"Piet nee\nJan nee\nKees nee\n"_s);
    // The counterpart of the check above: started from Jan the set does contain him, and being
    // deceased he passes both conditions.
    EXPECT_EQ(draai(u"_SETDEF(\"d\")_SETFILL(\"d\",_DESC)_METAPRIVATE(\"levend\",\"1\")"_s + QString::fromUtf8(vraag),
                    f.jan),
              u"Jan ja\n"_s);
    // A person excluded from publication has no page under the "priv" word.
    ClsPersoonRecord oud = db->kopieerPersoon(f.kees);
    ClsPersoonRecord nieuw = oud;
    nieuw.zetVlag(ClsPersoonRecord::UitsluitenVanPublicatie, true);
    ASSERT_TRUE(db->schrijfPersoon(oud, nieuw, false));
    // Kees is among the descendants, so the exclusion alone turns his answer to "nee"; Jan's comes
    // from not being in the set.
    EXPECT_EQ(draai(u"_SETDEF(\"d\")_SETFILL(\"d\",_DESC)_METAPRIVATE(\"priv\",\"1\")"_s + loops, f.piet),
              u"Piet ja\nJan nee\nKees nee\n"_s);
}

TEST_F(SjabloonFamilie, AnAncestorLoopInTheDataEndsTheWalk)
{
    // Jan becomes a child of his own great-grandchild Kees.
    ASSERT_TRUE(db->voegKoppelingToe(koppeling(f.jan, f.kees, 2), false, true, true));
    // The starting person is met again on the way round and must not be counted twice. Upwards the
    // number stays 5; downwards Kees now reaches Jan and through him the rest, which makes 7.
    controleer({
        {"_SETDEF(\"a\")_SETFILL(\"a\",_ASCE)_SETAMOU(\"a\")", &F::kees, "5"},
        {"_SETDEF(\"d\")_SETFILL(\"d\",_DESC)_SETAMOU(\"d\")", &F::kees, "7"},
    });
    // With the living kept out nobody in the loop enters the set, and the walks still end.
    const auto zonderLevenden = [](ClsSjabloonParser& p) { p.Privacywoord = 16; };
    // Persons who are kept out of the set cannot be recognised by looking in it. The walk has to
    // remember whom it visited separately, or it would go round forever here.
    EXPECT_EQ(draai(u"_SETDEF(\"a\")_SETFILL(\"a\",_ASCE)_SETAMOU(\"a\")/_SETDEF(\"d\")_SETFILL(\"d\",_DESC)_SETAMOU(\"d\")"_s,
                    db->leesPersoon(f.kees), zonderLevenden),
              u"2/1"_s);
}

namespace {

// Kees has a picture in the material folder and two links that lead out of it: a stored
// name with "..", and a link in the folder that points at a decoy outside.
class SjabloonMedia : public SjabloonFamilie {
protected:
    // The base class goes first, because the paths need the tree folder and koppel needs the open
    // database and Kees's id.
    void SetUp() override
    {
        SjabloonFamilie::SetUp();
        materiaalmap = boom.map() + u"/Foto/"_s;
        // The folder is named but not created, so that a test can see whether a run made it.
        uitvoer = boom.map() + u"/Rapport/"_s;
        ASSERT_TRUE(QDir().mkpath(materiaalmap));
        ASSERT_TRUE(QDir().mkpath(boom.map() + u"/lokaas"_s));
        // Twice as wide as high, so that a scaled size shows whether the proportions were kept.
        QImage beeld(40, 20, QImage::Format_RGB32);
        beeld.fill(Qt::red);
        ASSERT_TRUE(beeld.save(materiaalmap + u"Kees Doop.png"_s));
        // The decoy is a real picture that can be read. When it is refused, that is because of
        // where it lies and not because nothing was found.
        ASSERT_TRUE(beeld.save(boom.map() + u"/lokaas/geheim.png"_s));
        ASSERT_TRUE(QFile::link(boom.map() + u"/lokaas/geheim.png"_s, materiaalmap + u"link.png"_s));
        Nseigenschappen::MaterialFolder = materiaalmap;
        // The good picture has the lowest order number, so it comes first and is also the one
        // _PHOT gives outside a loop.
        koppel(u"Kees Doop.png"_s, 1);
        koppel(u"..\\lokaas\\geheim.png"_s, 2);
        koppel(u"link.png"_s, 3);
    }
    void TearDown() override
    {
        // The material folder is a global outside the saved preferences, so the base class would
        // not reset it.
        Nseigenschappen::MaterialFolder.clear();
        SjabloonFamilie::TearDown();
    }
    // Stores a public picture under the given path and links it to Kees as a person. The text id
    // of the path doubles as the id of the picture, so two calls with the same path would mean the
    // same picture.
    void koppel(const QString& pad, int32_t volgorde)
    {
        ClsMateriaalRecord m;
        m.Id = m.PadId = db->materiaalteksten.tekstId(pad, true);
        m.Type = ClsMateriaalRecord::Afbeelding;
        m.Publiek = 1;
        ClsMateriaalJoinRecord k;
        k.Volgorde = volgorde;
        k.Publiek = 1;
        // $MATERIAAL is a placeholder: _PHOTTITL prints the material folder in its place.
        k.OmschrijvingId = db->materiaalteksten.tekstId(u"Doop van $MATERIAAL"_s, true);
        k.MateriaalGebeurtenis = ClsMateriaalHoofdvenster::GebeurtenisPersoon;
        k.GebeurtenisId = f.kees;
        ASSERT_TRUE(db->controleerMateriaalId(f.kees, 1, m, k, false));
    }
    // Runs for Kees with the folder to which pictures are copied; that folder is the one setting
    // these tests add to the parser.
    QString draaiMedia(const QString& sjabloon)
    {
        return draai(sjabloon, db->leesPersoon(f.kees), [this](ClsSjabloonParser& p) { p.Uitvoermap = uitvoer; });
    }

    QString materiaalmap;
    QString uitvoer;
};

// The message quotes the path as it was stored, not the location it leads to.
const QString Geweigerd1 = u"Fout - t.ksj [1]: Het mediabestand '..\\lokaas\\geheim.png' ligt buiten de materiaalmap en wordt niet gebruikt\n"_s;
const QString Geweigerd2 = u"Fout - t.ksj [1]: Het mediabestand 'link.png' ligt buiten de materiaalmap en wordt niet gebruikt\n"_s;

}

TEST_F(SjabloonMedia, MediaOutsideTheMaterialFolderAreRefusedAndTheRestIsCopiedOnce)
{
    // Three pictures are linked and one is counted. The refusals are reported already when
    // counting, before any picture is shown.
    EXPECT_EQ(draaiMedia(u"_PHOTAMOU"_s), Geweigerd1 + Geweigerd2 + u"1"_s);
    // Each refusal is reported once in the run, although several tokens ask for pictures. The copy
    // gets a name in lower case with an underscore for the space, and _PHOT after the loop gives
    // that same name again.
    EXPECT_EQ(draaiMedia(u"_PHOTBEGI\n_NUMB:_PHOT _PHOTWIDT x _PHOTHEIG\n_PHOTEND\n_PHOT"_s),
              Geweigerd1 + Geweigerd2 + u"1:kees_doop.png 40 x 20\n"_s + u"kees_doop.png"_s);
    // SetUp did not make the output folder, so the copying created it along the way.
    EXPECT_TRUE(QFileInfo::exists(uitvoer + u"kees_doop.png"_s));
    EXPECT_FALSE(QFileInfo::exists(uitvoer + u"geheim.png"_s));
    EXPECT_FALSE(QFileInfo::exists(uitvoer + u"link.png"_s));
    // Nothing may be written beside the decoy either, as could happen if a copy followed the ".."
    // in the stored name.
    EXPECT_EQ(QDir(boom.map() + u"/lokaas"_s).entryList(QDir::Files), QStringList{u"geheim.png"_s});
}

TEST_F(SjabloonMedia, DescribingTokensNeedNoJobFolder)
{
    // _MATASISNOCY gives the name as stored and _PHOTNOCY the name the copy would have. Neither
    // copies, and no refusals are reported, since these tokens describe the first picture.
    EXPECT_EQ(draaiMedia(u"_MATASISNOCY/_PHOTNOCY/_PHOTTITL/_PHOTFOLDER"_s),
              u"Kees Doop.png/kees_doop.png/Doop van "_s + materiaalmap + u"/"_s + materiaalmap);
    // Describing a picture must leave the disk untouched: not even the output folder appears.
    EXPECT_FALSE(QFileInfo::exists(uitvoer));
    EXPECT_EQ(draai(u"[_PHOTAMOU]a\n_PHOTBEGI\nx\n_PHOTEND\nb"_s, f.jan), u"[]a\nb"_s);
}

TEST_F(SjabloonMedia, PreferenceTokensGiveTheSettingsAsTheRunBegan)
{
    // A reference, so the lines below change the global preferences; TearDown of the base class
    // puts them back.
    auto& tekst = Nsinstellingen::PreferencesReportText;
    tekst.PublishImage = true;
    tekst.PublishSingleImage = false;
    tekst.ImageWidth = 10;
    tekst.ImageHeight = 10;
    tekst.CheckDeath = false;
    tekst.CheckDeathAge = 90;
    Nsinstellingen::PreferencesReport.GenerationLimit = false;
    Nsinstellingen::PreferencesReport.GenerationAmount = 7;
    Nsinstellingen::PreferencesReport.Font = u"Verdana"_s;
    // The colour is stored with red in the lowest byte and printed with red first: 0xCCFFFF
    // becomes #FFFFCC and 0x123456 becomes #563412.
    Nsinstellingen::PreferencesReportGraphic.ColorMale = 0xCCFFFF;
    Nsinstellingen::PreferencesReportGraphic.ColorFemale = 0x123456;
    Nseigenschappen::MaxMainScreen = 62;
    // A limit that is switched off prints nothing, whatever number is stored with it: the 7 and
    // the 90 stay hidden. _PREFPHOT is 2 when several pictures may be published.
    EXPECT_EQ(draaiMedia(u"_PREFPHOT/[_PREFNUMBGENA]/[_PREFDEATAGE]/_PREFFONT/_PREFCOLOMALE/_PREFCOLOFEMA/_PREFKINSDEGR"_s),
              u"2/[]/[]/Verdana/#FFFFCC/#563412/62"_s);
    // Outside the loop the tokens give the bare limits. Inside they give the size of the current
    // picture fitted within them: 40 by 20 in a box of 10 by 10 becomes 10 by 5. The refusals
    // appear where the loop starts to gather its pictures.
    EXPECT_EQ(draaiMedia(u"_PREFPHOTWIDT x _PREFPHOTHEIG _PHOTBEGI(_PERS) _PREFPHOTWIDT x _PREFPHOTHEIG _PHOTEND"_s),
              u"10 x 10 "_s + Geweigerd1 + Geweigerd2 + u" 10 x 5 "_s);
    tekst.PublishSingleImage = true;
    tekst.CheckDeath = true;
    Nsinstellingen::PreferencesReport.GenerationLimit = true;
    // With the switches on the stored numbers come through, and _PREFPHOT drops to 1 for a single
    // picture.
    EXPECT_EQ(draaiMedia(u"_PREFPHOT/_PREFNUMBGENA/_PREFDEATAGE"_s), u"1/7/90"_s);
    tekst.PublishImage = false;
    EXPECT_EQ(draaiMedia(u"[_PREFPHOT]"_s), u"[]"_s);
}

TEST_F(SjabloonFamilie, EnvironmentTokensDescribeTheTreeTheTemplateAndTheProgram)
{
    Nsinstellingen::PreferencesUser.Name = u"Ida"_s;
    Nseigenschappen::MaterialFolder = u"D:\\Foto"_s;
    // Kept outside the preferences that the fixture restores, so the old value is saved and put
    // back here.
    const QString oudProfiel = Nsprogrammasettings::PreferencesFileName;
    Nsprogrammasettings::PreferencesFileName = u"Familie.ini"_s;
    Nsprogrammasettings::PreferencesFileName = u"Familie.ini"_s;
    // The profile loses its extension, the tree counts the ten persons of the fixture, and the
    // material folder is printed exactly as it was set.
    EXPECT_EQ(draai(u"_SJABNAME/_DBASNAME/_DBASAMOU/_USERNAME/_ININAME/_WINDVERS/_MATPATH/_PRIVREAS"_s, f.jan),
              u"t/Familie Jansen/10/Ida/Familie/Linux/D:\\Foto/Publiceren: privacyfilter staat uit"_s);
    Nseigenschappen::MaterialFolder.clear();
    // A record that was never stored has no creation or change stamp, and both tokens stay empty.
    EXPECT_EQ(draai(u"[_CREATIME][_MODIDATE]"_s, ClsPersoonRecord()), u"[][]"_s);
    Nsprogrammasettings::PreferencesFileName = oudProfiel;
    EXPECT_EQ(draai(u"_DBASPATH"_s, f.jan), boom.map() + u'/');
    EXPECT_TRUE(draai(u"_SJABPATH"_s, f.jan).endsWith(u'/'));
    // In this mode the current date and time are left empty, so output does not change from one
    // run to the next. The flag is global and must go back to false for the check below and for
    // other tests.
    Nskestrum::TemplateTestMode = true;
    EXPECT_EQ(draai(u"[_CURRDATE][_CURRTIME]"_s, f.jan), u"[][]"_s);
    Nskestrum::TemplateTestMode = false;
    EXPECT_NE(draai(u"[_CURRDATE]"_s, f.jan), u"[]"_s);
}

TEST_F(SjabloonFamilie, OnlineMatchTokensReadTheStoredMatch)
{
    // Without a stored match each token is empty, and the text token writes no sentence either.
    EXPECT_EQ(draai(u"[_MHALL][_MHVLADTEXT][_MHRSLT][_MHSRCH]"_s, f.anna), u"[][][][]"_s);
    ClsMyHeritageMatchRecord m;
    m.SetPersonId(f.anna);
    m.SetProvider(1);
    m.SetCount(5);
    m.SetRecordPending(2);
    m.SetSmartPending(1);
    m.SetSmartConfirmed(2);
    m.SetScore(70);
    m.SetMatchTypeSetting(1);
    m.SetStatusSetting(ClsMyHeritageMatchRecord::StatusPending | ClsMyHeritageMatchRecord::StatusConfirmed);
    m.SetConfidenceSetting(40);
    ASSERT_TRUE(db->voegOnlineMatchToe(m, false));
    // Adds one value add for Anna: its category, the kind of field it concerns and a modifier.
    const auto voegToe = [&](int32_t categorie, int32_t veld, int32_t aanvulling) {
        ClsMyHeritageValueAddRecord v;
        v.SetPersonId(f.anna);
        v.SetProvider(1);
        v.SetCategory(categorie);
        v.SetVeldSoort(veld);
        v.SetModifier(aanvulling);
        ASSERT_TRUE(db->voegOnlineValueAddToe(v, false));
    };
    voegToe(1, 1, 0);
    voegToe(1, 3, 0);
    voegToe(2, 3, 1);
    // _MHALLP adds up what is pending: 2 records and 1 smart match make 3. _MHSMRT adds pending
    // and confirmed smart matches, 1 and 2, also 3. _MHRSLT turns the stored settings into the
    // parameters of a query, both status bits becoming one comma-separated list.
    EXPECT_EQ(draai(u"_MHALL/_MHALLP/_MHRCRDP/_MHSMRTP/_MHSMRT/_MHVLAD/_MHRSLT"_s, f.anna),
              u"5/3/2/1/3/70/&lang=NL&match_type=record_matches&match_status=pending,confirmed&minimal_match_confidence=40"_s);
    const QString namen = draai(u"_MHVLADTEXT"_s, f.anna);
    // The value adds of a kind come newest first, as the tree keeps them.
    EXPECT_EQ(namen, u"Nieuw: "_s + ClsMyHeritageValueAddRecord::VeldSoortNaam(3) + u", "_s
                         + ClsMyHeritageValueAddRecord::VeldSoortNaam(1) + u". Aanvulling: "_s
                         + ClsMyHeritageValueAddRecord::VeldSoortNaam(3) + u". "_s);
    ClsPersoonRecord fout = db->leesPersoon(f.anna);
    // The error mark goes before the stored match: Anna still has her value adds, yet the text
    // reports the error.
    fout.zetVlag(ClsPersoonRecord::MyHeritageMatchesGezochtMaarFout, true);
    EXPECT_EQ(draai(u"_MHVLADTEXT/_MHSRCHERR"_s, fout), u"Door een fout kon er geen overeenkomst gevonden worden./1"_s);
}

TEST_F(SjabloonFamilie, AnnotationLoopsWalkTheFoldersOfTheFreeNotes)
{
    const QString pad = db->aantekeningNodes.bestandsnaam();
    // With the file gone, there are simply no folders: the tokens are empty and the loop is
    // skipped, without an error.
    QFile::remove(pad);
    EXPECT_EQ(draai(u"[_ANNO][_ANNOAMOU]a\n_ANNOBEGI\nx\n_ANNOEND\nb"_s, f.jan), u"[][]a\nb"_s);

    QByteArray inhoud;
    // Appends a number as four bytes, the lowest first, whatever the byte order of the machine.
    const auto woord = [&](uint32_t w) {
        for (int i = 0; i < 4; ++i)
            inhoud.append(char((w >> (8 * i)) & 0xFF));
    };
    // Writes one folder: the length of the name in bytes (two for each UTF-16 unit), the name with
    // the low byte first, the id of its note, the number of folders directly under it, and a
    // closing zero byte.
    const auto knoop = [&](const QString& naam, uint32_t notitie, uint32_t kinderen) {
        woord(uint32_t(naam.size() * 2));
        for (const QChar c : naam) {
            inhoud.append(char(c.unicode() & 0xFF));
            inhoud.append(char(c.unicode() >> 8));
        }
        woord(notitie);
        woord(kinderen);
        inhoud.append('\0');
    };
    const uint32_t notitie = db->notities.tekstId(u"over de Jansens"_s, true);
    // The file opens with the number of all folders at every depth, so 4 and not the 2 at the top.
    woord(4);
    // Its child count of 2 claims the two folders written right after it. Bronnen follows when
    // those are used up and is therefore at the top level again.
    knoop(u"Familie"_s, notitie, 2);
    knoop(u"Jansen"_s, 0, 0);
    knoop(u"Vries"_s, 0, 0);
    knoop(u"Bronnen"_s, 0, 0);
    SchrijfBestand(pad, inhoud);
    // The outer loop walks Familie and Bronnen, the inner one the folders under the current one.
    // Bronnen has note id 0 and no children, which leaves its brackets and the part after the
    // colon empty.
    EXPECT_EQ(draai(u"[_ANNONAME]_ANNOAMOU _ANNOBEGI\n_NUMB._ANNONAME(_ANNONOTE):_ANNOBEGI _ANNONAME _ANNOEND\n_ANNOEND\n"_s,
                    f.jan),
              u"[]2 1.Familie(over de Jansens): Jansen  Vries 2.Bronnen():"_s);
}

TEST_F(SjabloonFamilie, AChildLinkedTwiceIsWalkedOnceAndLosesNobodyAfterIt)
{
    // Piet is Jan's child under a second relation as well.
    ASSERT_TRUE(db->voegKoppelingToe(koppeling(f.piet, f.jan, 2, f.r2), false, true, true));
    // Makes sure the tree really holds both links to Piet: five links for four children. Otherwise
    // the test would pass without a duplicate.
    ASSERT_EQ(db->koppelingenVanPersoon(f.jan, 3, false).size(), 5u);
    // Klaas and Sara come after the double link, so they would be missing if the walk stopped at a
    // child it already had or ran by the count instead of the links.
    controleer({
        {"_CHILAMOU:_CHILBEGI _NAME _CHILEND", &F::jan, "4: Piet  Anna  Klaas  Sara "},
        {"_FATHAMOU", &F::piet, "1"},
    });
}

// A capped loop around a tree walk: the run's one budget counts the persons each walk
// takes, so the run ends long before the loop's own cap.
TEST_F(SjabloonFamilie, ALoopAroundATreeWalkEndsWhenTheRunsStepBudgetIsSpent)
{
    ClsSjabloonParser* parser = nullptr;
    // Nothing in the template ends the loop. Every pass fills the set from the whole tree again,
    // even though the persons are already in it.
    const QString uit = draai(u"_VARDEF(\"i\")_SETDEF(\"f\")_LOOPBEGI\n_SETFILL(\"f\",_FAMIFILE)_VARADD(\"i\",1)\n_LOOPEND\n"
                              u"[_VAROUT(\"i\")]"_s,
                              db->leesPersoon(f.jan), [&](ClsSjabloonParser& p) {
                                  // Set low, so that the run ends soon and the message contains a
                                  // known number.
                                  p.MaximaleStappen = 2000;
                                  parser = &p;
                              });
    EXPECT_TRUE(uit.contains(u"Het sjabloon heeft 2000 stappen gedaan; het rapport wordt afgebroken"_s))
        << uit.right(200).toStdString();
    // Eight persons a walk and a few tokens a pass: far fewer than 2000 passes.
    EXPECT_LT(uit.count(u'\n'), 400);
}

TEST_F(SjabloonFamilie, APersonsPageNameFromAPlainPatternIsTheNameTheInterpreterMakesOfIt)
{
    // Names with markup, entities, a note mark, letters beyond ASCII, a "$" and none at all.
    for (const auto& [achternaam, voornaam] : {std::pair{u"de <b>Vries & Zn"_s, u"Ëva  Maria"_s},
                                               std::pair{u"<NT>Ø</NT>'t Hart"_s, u"Jan$1"_s},
                                               std::pair{QString(), QString()}}) {
        // These three join the ten of the fixture, so each list of page names below has 13
        // entries.
        ASSERT_NE(db->voegPersoonToe(maakPersoon(*db, 0, achternaam, voornaam, ClsPersoonRecord::Vrouw), false), 0u);
    }
    // A block comment in front costs no step and writes nothing, but takes the pattern off the
    // prepared form: the interpreter then reads it as text.
    const auto namen = [&](const QString& patroon, const QString& modus, int64_t stappen) {
        // Writes the page name of everybody in the tree under the given file mode, each between
        // brackets, so a difference can be traced to a person.
        return draai(u"_FILEMODE(\""_s + modus + u"\")_METALINK(\""_s + patroon
                         + u"\")_SETDEF(\"a\")_SETFILL(\"a\",_FAMIFILE)_SETBEGI(\"a\")[_LINK]_SETEND\n_FILEMODE"_s,
                     db->leesPersoon(f.jan), [&](ClsSjabloonParser& p) {
                         // A value of 0 leaves the parser's own limit in place.
                         if (stappen > 0)
                             p.MaximaleStappen = stappen;
                     });
    };
    const QString patronen[] = {
        u"_SURN[&_&]_NAME[&_&]_CODEINTE[&.&]_FILEMODE"_s, u"_NAME"_s, u"_CODEINTE[&.&]_FILEMODE"_s,
        u"[&p-&]_SURN[&&]_NAME"_s, u"_SURN[&x_y.&]"_s,
        // Outside the prepared form: a filter, a space, a bracket followed by text.
        u"_SURN._UPPE"_s, u"_SURN _NAME"_s, u"[&a&]b_NAME"_s,
    };
    for (const bool geheim : {false, true}) {
        Nsinstellingen::PreferencesReportText.PublishSecretText = geheim;
        for (const QString& patroon : patronen) {
            // The modes come in mixed case, one with a dotless i, because both routes must also
            // agree on which spellings count as the same mode.
            for (const QString& modus : {u"html"_s, u"txt"_s, u"XmL"_s, u"rtf"_s, u"htm"_s, u"hTmı"_s}) {
                // The same pattern with the block comment in front serves as the reference, so no
                // page name has to be written out here.
                const QString verwacht = namen(u"[##]"_s + patroon, modus, 0);
                EXPECT_EQ(namen(patroon, modus, 0), verwacht) << patroon.toStdString() << " " << modus.toStdString();
                // More than 12 brackets means at least one for each of the 13 persons; two equally
                // empty outputs would otherwise count as a match.
                EXPECT_GT(verwacht.count(u'['), 12) << verwacht.toStdString();
            }
        }
    }
    // The run's step budget ends it at the same step of a name, with the same message.
    const QString standaard = patronen[0];
    const QString geheel = namen(standaard, u"html"_s, 0);
    // Counts the budgets at which the output was really cut short.
    int verschillend = 0;
    // The budget grows one step at a time, so the run is broken off at successive points within a
    // name and in the list.
    for (int64_t stappen = 8; stappen < 60; ++stappen) {
        const QString verwacht = namen(u"[##]"_s + standaard, u"html"_s, stappen);
        EXPECT_EQ(namen(standaard, u"html"_s, stappen), verwacht) << stappen;
        verschillend += verwacht != geheel;
    }
    // Of the 52 budgets tried, more than 40 must have changed the output; if the runs finished
    // undisturbed, the comparisons above would say nothing about the budget.
    EXPECT_GT(verschillend, 40);
}

// A fill with relatives counts against the budget what finding each of them costs, and the
// budget has room for each person of the run's tree: a runaway loop that fills a set of
// descendants on every pass ends after the passes that cost allows.
TEST_F(SjabloonFamilie, ALoopThatFillsDescendantsOnEveryPassEndsOnTheBudgetByWhatTheFillsCost)
{
    // Taken from a run and not written as a number, so the bounds below follow the fixture. Any
    // message in the output would turn the conversion into 0 and stop the test at the next line.
    const int64_t nakomelingen = draai(u"_SETDEF(\"d\")_SETFILL(\"d\",_DESC)_SETAMOU(\"d\")"_s, f.jan).toLongLong();
    ASSERT_GE(nakomelingen, 3);
    for (const bool metBoom : {false, true}) {
        SCOPED_TRACE(metBoom);
        int64_t budget = 0;
        // Each completed pass writes one x, which makes the passes countable in the output.
        const QString uit = draai(u"_SETDEF(\"d\")_LOOPBEGI\n_SETFILL(\"d\",_DESC)x\n_LOOPEND\n"_s, db->leesPersoon(f.jan),
                                  [&](ClsSjabloonParser& p) {
                                      p.MaximaleStappen = 200'000;
                                      if (metBoom)
                                          p.Stamboom = db.get();
                                      // With a tree set on the parser the budget is larger by a
                                      // fixed number of steps per person. It is worked out here
                                      // because the parser exists only during the call.
                                      budget = p.MaximaleStappen
                                          + (metBoom ? p.StappenPerPersoon * int64_t(db->aantalPersonen()) : 0);
                                  });
        EXPECT_TRUE(uit.contains(u"Het sjabloon heeft "_s + QString::number(budget) + u" stappen gedaan"_s))
            << uit.right(200).toStdString();
        // Each pass: the fill's persons at their cost, and a few tokens.
        const int64_t pas = nakomelingen * SjabloonKosten::StappenPerVerwant;
        // The least a pass can cost: the descendants found times the price of finding one.
        const int64_t passen = uit.count(u'x');
        // The upper bound fails if finding persons is counted too cheaply, the extra one allowing
        // for rounding. The lower bound allows a pass five more steps for its tokens and fails if
        // a fill is counted too dearly.
        EXPECT_LE(passen, budget / pas + 1);
        EXPECT_GE(passen, budget / (pas + 5) - 1);
    }
}
