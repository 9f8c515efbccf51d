/*
 * Compares the HTML fragments built for persons in lists with exact expected strings. The
 * functions under test take part of their input from process-wide settings, so the fixture sets
 * known values before each test and puts the earlier ones back afterwards. Most tests walk a table
 * of cases and change a setting or a flag per row. The last one opens a real tree and makes it the
 * current database, because the waiting list for online searches is kept there.
 */
#include "database/Nslijsthelper.h"

#include "platform/Dienstvervanging.h"
#include "DatabaseTesthulp.h"
#include "util/Nskestrum.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

// The preferences and process-wide values the texts read, at their defaults, and put
// back afterwards.
class NslijsthelperTest : public ::testing::Test {
protected:
    // Runs before each test, and is also called by hand inside a test whose rows change these
    // settings.
    void SetUp() override
    {
        auto& scherm = Nsinstellingen::PreferencesScreen;
        scherm.ShowPersonTodo = scherm.ShowPersonNote = scherm.ShowPersonFact = scherm.ShowPersonFile = true;
        scherm.ColorStandard = 0;
        // Colours hold red in the lowest byte: 255 comes out as #FF0000, and 7798844, which is
        // 0x77003C, as #3C0077.
        scherm.ColorTreeRoot = 255;
        scherm.ColorAncestors = 7798844;
        scherm.ColorDescendants = 0;
        Nsinstellingen::PreferencesScreenMain.ShowReliability = true;
        Nsinstellingen::PreferencesScreenMain.ShowGender = true;
        Nsinstellingen::PreferencesTest.ShowRelationId = false;
        Nsinstellingen::PreferencesMain.FontSize = 12;
        Nskestrum::OnlineMode = 0;
        Nskestrum::DebugLogging = false;
        Nskestrum::OpenDatabase = nullptr;
    }
    // A database that a test held in a local variable may already be gone at this point, so the
    // pointer is only overwritten, not followed.
    void TearDown() override
    {
        Nsinstellingen::Voorkeuren = m_voorkeuren;
        Nskestrum::OnlineMode = m_onlineMode;
        Nskestrum::DebugLogging = m_debug;
        Nskestrum::OpenDatabase = m_database;
    }

    static ClsPersoonRecord persoon(uint32_t id, int32_t klasse = ClsPersoonRecord::KlasseOverig)
    {
        ClsPersoonRecord p;
        p.Id = id;
        p.verwantschapsklasse = klasse;
        return p;
    }

private:
    // These initialisers run when the fixture object is constructed, which is before SetUp. Moving
    // them into SetUp after the assignments would save the defaults instead of the earlier values.
    ClsVoorkeuren m_voorkeuren = Nsinstellingen::Voorkeuren;
    uint32_t m_onlineMode = Nskestrum::OnlineMode;
    bool m_debug = Nskestrum::DebugLogging;
    ClsDatabase* m_database = Nskestrum::OpenDatabase;
    // Tests put in the program's colouring; each starts without it.
    const Dienstvervanging<Persoonkleurfunctie> m_kleur{&ClsDiensten::persoonkleur, nullptr};
};

} // namespace

TEST_F(NslijsthelperTest, FontColorKiestDeVerwantschapVoorDeEigenKleur)
{
    struct Geval {
        int32_t klasse;
        bool eigenKleur;
        const char16_t* verwacht;
    };
    // The kinship colour wins over the person's own: the first and third rows set the own-colour
    // flag and still get the kinship colour. Only KlasseOverig looks at the flag, and falls back
    // to ColorStandard without it.
    const Geval gevallen[] = {
        {ClsPersoonRecord::KlasseReferentiepersoon, true, u"<FONT color=\"#FF0000\">"},
        {ClsPersoonRecord::KlasseVoorouder, false, u"<FONT color=\"#3C0077\">"},
        {ClsPersoonRecord::KlasseNakomeling, true, u"<FONT color=\"#000000\">"},
        {ClsPersoonRecord::KlasseOverig, true, u"<FONT color=\"#123456\">"},
        {ClsPersoonRecord::KlasseOverig, false, u"<FONT color=\"#000000\">"},
    };
    for (const Geval& g : gevallen) {
        ClsPersoonRecord p = persoon(5, g.klasse);
        // Lowest byte first again, so 0x563412 is written as #123456.
        p.Kleur = 0x563412;
        p.zetVlag(ClsPersoonRecord::GebruikKleur, g.eigenKleur);
        EXPECT_EQ(Nslijsthelper::FontColor(p), QString::fromUtf16(g.verwacht)) << g.klasse << g.eigenKleur;
        EXPECT_EQ(Nslijsthelper::MarkColor(p), g.klasse);
    }
}

TEST_F(NslijsthelperTest, FontColorInTheRegistryColoursTheKinshipWords)
{
    const ClsPersoonRecord p = persoon(5, ClsPersoonRecord::KlasseReferentiepersoon);
    EXPECT_EQ(PersoonFontColor(p), u"<FONT color=\"#000000\">"_s);
    // The same person turns from black to red: without a registered colouring the kinship class is
    // ignored, and registering FontColor brings it in.
    vervangDienst(&ClsDiensten::persoonkleur, &Nslijsthelper::FontColor);
    EXPECT_EQ(PersoonFontColor(p), u"<FONT color=\"#FF0000\">"_s);
}

TEST_F(NslijsthelperTest, PersonLineIconenEnOnlineBox)
{
    struct Geval {
        const char* naam;
        // Besides the person, a row may change global settings here, which is why the loop resets
        // them.
        std::function<void(ClsPersoonRecord&)> zet;
        bool box;
        const char16_t* verwacht;
    };
    using V = ClsPersoonRecord::Vlag;
    const Geval gevallen[] = {
        {"niets", [](ClsPersoonRecord&) {}, true, u""},
        {"publicatie en checks eenmaal",
         [](ClsPersoonRecord& p) {
             // Four flags give three icons, since the two check flags share a single one.
             p.zetVlag(V::UitsluitenVanPublicatie, true);
             p.zetVlag(V::ToestemmingVoorPublicatie, true);
             p.zetVlag(V::CheckGeboorte, true);
             p.zetVlag(V::CheckAnders3, true);
         },
         false, u"<IMG src=\"idx:15\"><IMG src=\"idx:17\"><IMG src=\"idx:10\">"},
        {"todo uit",
         [](ClsPersoonRecord& p) {
             // Switching off ShowPersonTodo hides the publication icon as well as the check icon.
             p.zetVlag(V::UitsluitenVanPublicatie, true);
             p.zetVlag(V::CheckRelatie, true);
             Nsinstellingen::PreferencesScreen.ShowPersonTodo = false;
         },
         false, u""},
        {"matches",
         [](ClsPersoonRecord& p) {
             // With matches found, the count becomes a link whose target is the person's id, 42.
             // The text size follows the preference: 12 gives 10, 10 gives 9 and 8 gives 7.
             p.zetVlag(V::MyHeritageMatchesGezocht, true);
             p.MyHeritageMatches = 3;
         },
         true,
         u"&nbsp;<FONT size=\"10\" bgcolor=\"#00CF00\" color=\"#000000\">&nbsp;<a href=\"42\">3</a>&nbsp;</FONT>"},
        {"matches zonder box",
         [](ClsPersoonRecord& p) {
             p.zetVlag(V::MyHeritageMatchesGezocht, true);
             p.MyHeritageMatches = 3;
         },
         false, u""},
        {"online uit",
         [](ClsPersoonRecord& p) {
             p.zetVlag(V::MyHeritageMatchesGezocht, true);
             p.MyHeritageMatches = 3;
             Nskestrum::OnlineMode = 3;
         },
         true, u""},
        {"gezocht zonder resultaat, lettergrootte 8",
         [](ClsPersoonRecord& p) {
             // Searched without a match still shows a box, but with a plain 0 in grey and no link.
             p.zetVlag(V::MyHeritageMatchesGezocht, true);
             Nsinstellingen::PreferencesMain.FontSize = 8;
         },
         true, u"&nbsp;<FONT size=\"7\" bgcolor=\"#C0DCC0\" color=\"#999999\">&nbsp;0&nbsp;</FONT>"},
        {"lettergrootte 10",
         [](ClsPersoonRecord& p) {
             p.zetVlag(V::MyHeritageMatchesGezocht, true);
             Nsinstellingen::PreferencesMain.FontSize = 10;
         },
         true, u"&nbsp;<FONT size=\"9\" bgcolor=\"#C0DCC0\" color=\"#999999\">&nbsp;0&nbsp;</FONT>"},
    };
    for (const Geval& g : gevallen) {
        // Undoes what the previous row set. Otherwise OnlineMode 3 from "online uit" would
        // suppress the boxes that the rows after it expect.
        SetUp();
        ClsPersoonRecord p = persoon(42);
        g.zet(p);
        EXPECT_EQ(Nslijsthelper::PersonLine(p, g.box), QString::fromUtf16(g.verwacht)) << g.naam;
        // Id 0 stands for no person: the result is empty even with the flags and matches still
        // set.
        p.Id = 0;
        EXPECT_EQ(Nslijsthelper::PersonLine(p, g.box), QString()) << g.naam;
    }
}

TEST_F(NslijsthelperTest, RelationCellZekerheidEnGeslacht)
{
    struct Geval {
        int rol;
        uint8_t geslacht;
        bool zekerheid;
        bool geslachtTonen;
        const char16_t* verwacht;
    };
    // The reliability icon and the gender icon are switched separately, and the trailing space
    // comes with the gender icon only. Gender value 3 and roles 13 and 44 yield no gender icon,
    // which leaves just idx:2 from Zekerheid 2.
    const Geval gevallen[] = {
        {1, ClsPersoonRecord::Vrouw, true, true, u"<IMG src=\"idx:2\"><IMG src=\"idx:4\"> "},
        {2, ClsPersoonRecord::Man, true, true, u"<IMG src=\"idx:2\"><IMG src=\"idx:5\"> "},
        {3, ClsPersoonRecord::GeslachtOnbekend, false, true, u"<IMG src=\"idx:6\"> "},
        {3, 3, true, true, u"<IMG src=\"idx:2\">"},
        {13, ClsPersoonRecord::Man, true, true, u"<IMG src=\"idx:2\">"},
        {44, ClsPersoonRecord::Vrouw, true, true, u"<IMG src=\"idx:2\">"},
        {1, ClsPersoonRecord::Man, false, false, u""},
    };
    for (const Geval& g : gevallen) {
        Nsinstellingen::PreferencesScreenMain.ShowReliability = g.zekerheid;
        Nsinstellingen::PreferencesScreenMain.ShowGender = g.geslachtTonen;
        ClsPersoonRecord p = persoon(7);
        p.Geslacht = g.geslacht;
        ClsPersoonKoppeling k;
        k.Koppeling = koppeling(1, 7, g.rol);
        k.Koppeling.Zekerheid = 2;
        EXPECT_EQ(Nslijsthelper::RelationCell(p, k), QString::fromUtf16(g.verwacht)) << g.rol << int(g.geslacht);
    }
}

TEST_F(NslijsthelperTest, PersonCellInEenBoom)
{
    Testboom boom;
    auto db = boom.maakEnOpen();
    // ASSERT leaves the test at once; an EXPECT would carry on and dereference an empty pointer
    // below.
    ASSERT_TRUE(db);
    Nskestrum::OpenDatabase = db.get();
    // With these icons off, the expected strings need to hold only the parts that the table
    // varies.
    Nsinstellingen::PreferencesScreen.ShowPersonNote = false;
    Nsinstellingen::PreferencesScreen.ShowPersonFact = false;
    Nsinstellingen::PreferencesScreen.ShowPersonFile = false;
    vervangDienst(&ClsDiensten::persoonkleur, &Nslijsthelper::FontColor);
    const ClsPersoonRecord jan = maakPersoon(*db, 1, u"Vries"_s, u"Jan"_s);
    const ClsPersoonRecord kees = maakPersoon(*db, 2, u"Smit & Zn"_s, u"Kees <K>"_s);
    // The name is data: its markup characters are escaped.
    const QString html = u"Kees &lt;K&gt; Smit &amp; Zn"_s;

    ClsPersoonKoppeling k;
    // The 9 is the relation number that the third row expects in bold.
    k.Koppeling = koppeling(1, 2, 3, 9, 2);
    struct Geval {
        int soort;
        int32_t koppelingsoort;
        bool relatienummer;
        // -1 means no image; 0 is a real index and does produce an IMG tag.
        int afbeelding;
        QString verwacht;
    };
    const QString zwart = u"<FONT color=\"#000000\">"_s;
    // The link kind is put into words for kind 3 only: 2 becomes [pleeg] and 1 becomes [adoptie],
    // while the second row shows none. The extra text "(x)" comes after that word and directly
    // before the name.
    const Geval gevallen[] = {
        {3, 2, false, -1, zwart + u"[pleeg] (x)"_s + html + u"</font>"_s},
        {2, 5, false, 0, u"<IMG src=\"idx:0\">"_s + zwart + u"(x)"_s + html + u"</font>"_s},
        {3, 1, true, -1, u"<b>9</b> "_s + zwart + u"[adoptie] (x)"_s + html + u"</font>"_s},
    };
    for (const Geval& g : gevallen) {
        k.Koppeling.Koppelingsoort = g.koppelingsoort;
        // ShowRelationId is on in every row, yet the number appears only in the row that also
        // turns on DebugLogging: both are needed.
        Nskestrum::DebugLogging = g.relatienummer;
        Nsinstellingen::PreferencesTest.ShowRelationId = true;
        EXPECT_EQ(Nslijsthelper::PersonCell(jan, kees, k, g.soort, u"(x)"_s, g.afbeelding), g.verwacht) << g.soort;
    }
    // Left on, it would put the relation number in front of the font tag, and the startsWith check
    // below would fail.
    Nskestrum::DebugLogging = false;

    // A person waiting for an online search blinks, even when it was searched before.
    ClsPersoonRecord wacht = persoon(42);
    wacht.zetVlag(ClsPersoonRecord::MyHeritageMatchesGezocht, true);
    wacht.MyHeritageMatches = 3;
    // The person sits in the second entry, so a look at the first alone would miss them. Being on
    // the list outranks the earlier result: the box shows a question mark instead of the linked 3.
    db->onlineLijst.resize(2);
    db->onlineLijst[0].PersoonId = 17;
    db->onlineLijst[1].PersoonId = 42;
    EXPECT_EQ(Nslijsthelper::PersonLine(wacht, true),
              u"&nbsp;<FONT size=\"10\" bgcolor=\"#C0DCC0\" color=\"#000000\"><BLINK>&nbsp;?&nbsp;</BLINK></FONT>"_s);
    db->onlineLijst.clear();

    // Another kind goes through the kinship words; the shown person itself closes their italics.
    const QString zelf = Nslijsthelper::PersonCell(kees, kees, k, 1, QString(), -1);
    // Only the start and the end are compared, which leaves the wording of the kinship text free.
    EXPECT_TRUE(zelf.startsWith(zwart + u"<i>"_s)) << zelf.toStdString();
    EXPECT_TRUE(zelf.endsWith(html + u"</i></font>"_s)) << zelf.toStdString();
    // With jan as the shown person and kees in the cell, no italics are left open at the name, so
    // the font tag closes straight after it.
    EXPECT_TRUE(Nslijsthelper::PersonCell(jan, kees, k, 2, QString(), -1).endsWith(html + u"</font>"_s));
}
