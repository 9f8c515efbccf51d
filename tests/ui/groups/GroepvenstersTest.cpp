/*
 * Drives the group window and its dialogs against a small family in a freshly made database, and
 * checks both what they show and what they store. The fixture publishes that database through the
 * global open-database pointer before a test makes a window, and clears the pointer afterwards.
 * Tests mostly set a widget's state, call the matching handler directly and then read back the
 * widget, the returned choice or the stored record. Layout files go to a temporary directory, and
 * the global preferences are put back after each test.
 */
#include "ui/groups/TCmpSelectie.h"
#include "platform/Dienstvervanging.h"
#include "ui/groups/TDlgGroepSelectie.h"
#include "ui/groups/TDlgSelectie.h"
#include "ui/groups/TDlgSelectiePersoonBewaar.h"
#include "ui/groups/TDlgWijzigGroepEigenschappen.h"
#include "ui/groups/TFrmGroep.h"

#include "Schermafdruk.h"
#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "platform/widgets/ClsHtmlStatusbalk.h"
#include "selection/ClsSelectie.h"
#include "selection/Selectieregels.h"
#include "selection/NsGroepbewerkingen.h"
#include "settings/Nsinstellingen.h"
#include "ui/lists/ClsLijstGrid.h"
#include "util/Nskestrum.h"
#include "util/Nsstringtool.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QScopeGuard>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

using K = ClsConditiePersoon;

// A father and his children, with four groups: his descendants (composed, up to date), the
// women (field rule, marked for a recompute), an empty one and the men.
class GroepvenstersTest : public ::testing::Test {
protected:
    // The preferences are copied before two of them are changed, so TearDown can restore them.
    // Persons are stored before the groups, because a group's joins and its person rule refer to
    // persons by Id.
    void SetUp() override
    {
        ASSERT_TRUE(map.isValid());
        m_voorkeuren = Nsinstellingen::Voorkeuren;
        // The colours of a first start, as the preferences file gives them.
        Nsinstellingen::PreferencesScreen.ColorSelection = 15263976;
        Nsinstellingen::PreferencesScreen.ColorFrame = 13883868;
        db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        Nskestrum::OpenDatabase = db.get();
        vader = db->voegPersoonToe(maakPersoon(*db, 0, u"Smit"_s, u"Jan"_s, ClsPersoonRecord::Man), false);
        zoon = db->voegPersoonToe(maakPersoon(*db, 0, u"Smit"_s, u"Kees"_s, ClsPersoonRecord::Man), false);
        dochter = db->voegPersoonToe(maakPersoon(*db, 0, u"Smit"_s, u"Anna"_s, ClsPersoonRecord::Vrouw), false);
        vreemd = db->voegPersoonToe(maakPersoon(*db, 0, u"Bakker"_s, u"Mies"_s, ClsPersoonRecord::Vrouw), false);
        // Kees and Anna become children of Jan, while Mies stays unrelated. The later set sizes
        // rest on this: the descendants are Jan, Kees and Anna, the women are Anna and Mies, and
        // Anna is the one person in both.
        kind(*db, zoon, vader, 0);
        kind(*db, dochter, vader, 0);
        nageslacht = groep(u"Nageslacht Jan"_s, ClsGroepRecord::Samengesteld, false, {vader, zoon, dochter});
        K n;
        // Samenstelling is a bit set and K::Nageslacht a bit number, hence the shift.
        n.Samenstelling = 1u << K::Nageslacht;
        ASSERT_TRUE(db->voegConditieToe(nageslacht.Id, vader, n));
        vrouwen = groep(u"Vrouwen <&>"_s, ClsGroepRecord::Selectiegroep, true, {dochter, vreemd});
        ClsConditie c;
        // The fourth argument is the sex code: 0 is a woman and 1 a man, as the criterion editor
        // test further down shows.
        c.ZetGetal(81, 46, ClsConditie::GeenOperator, 0, 0);
        ClsConditieRecord regel = ClsConditieRecord::ClsConditieRecordVeld(int32_t(vrouwen.Id), c);
        ASSERT_TRUE(db->voegConditieRecordToe(regel));
        leeg = groep(u"Leeg"_s, ClsGroepRecord::Selectiegroep, false, {});
    }
    // The database is a member and is destroyed after this call, so the global pointer to it has
    // to be cleared here.
    void TearDown() override
    {
        VensterRegister.wisRecords();
        Nskestrum::OpenDatabase = nullptr;
        Nsinstellingen::Voorkeuren = m_voorkeuren;
    }
    // Stores a group with its members and returns the record, whose Id the tests use from then on.
    // The checks are EXPECT because ASSERT cannot be used in a method that returns a value. An
    // empty member list skips the join insert altogether.
    ClsGroepRecord groep(const QString& naam, int32_t soort, bool herberekenen, std::vector<uint32_t> leden)
    {
        ClsGroepRecord g;
        g.zetSoort(soort);
        g.zetHerberekenen(herberekenen);
        g.NaamId = db->groepteksten.tekstId(naam, true);
        EXPECT_TRUE(db->voegGroepToe(g));
        std::vector<ClsGroepJoinRecord> joins;
        for (const uint32_t id : leden)
            joins.emplace_back(id, Joinsoort::Persoon, g.Id, Joinsoort::Groep);
        if (!joins.empty()) {
            EXPECT_TRUE(db->voegGroepLedenToe(joins));
        }
        return g;
    }
    // Grid row of a group in the window's current order. Row 0 is the header, so the group at
    // index 0 is on row 1, and a result of 0 means the group is not listed. Rows shift when the
    // list is refilled, so look the row up again after each change.
    int rijVan(const TFrmGroep& v, uint32_t groepId)
    {
        for (size_t i = 0; i < v.Groepen().size(); ++i)
            if (v.Groepen()[i].Id == groepId)
                return int(i) + 1;
        return 0;
    }
    // Makes a window whose layout file lies in this test's own temporary directory, so a layout
    // saved by one test does not reach another.
    std::unique_ptr<TFrmGroep> venster()
    {
        auto v = std::make_unique<TFrmGroep>(nullptr);
        v->Layoutbestand = map.filePath(u"layout.ini"_s);
        return v;
    }

    // The order of these members matters: they are destroyed from the bottom up, so the database
    // goes before the tree it was opened from, and the replaced service goes after both.
    const Dienstvervanging<ClsSelectiediensten*> m_regels{&ClsDiensten::selectiediensten, &Selectieregels()};
    QTemporaryDir map;
    Testboom boom;
    std::unique_ptr<ClsDatabase> db;
    uint32_t vader = 0, zoon = 0, dochter = 0, vreemd = 0;
    ClsGroepRecord nageslacht, vrouwen, leeg;

private:
    // Holds the whole set of preferences as it was before the test. They are global to the
    // process, so a change left in place would reach the tests that run later.
    decltype(Nsinstellingen::Voorkeuren) m_voorkeuren;
};

} // namespace

TEST_F(GroepvenstersTest, TheGroupsWindowCombinesTheCheckedGroupsAndSetsItsButtons)
{
    auto v = venster();
    v->resize(700, 420);
    v->show();
    ASSERT_EQ(v->Groepen().size(), 3u);
    // With no box checked the members of the selected group are shown.
    v->SelecteerGroep(nageslacht.Id);
    EXPECT_EQ(v->Personen().size(), 3u);
    EXPECT_EQ(v->StatusBar->paneeltekst(0), u"Groepen: 3"_s);
    EXPECT_FALSE(v->ButVereniging->isEnabled());
    EXPECT_FALSE(v->ButDoorsnede->isEnabled());
    // A group name is escaped, its member count and recompute mark shown.
    const int rijVrouwen = rijVan(*v, vrouwen.Id);
    EXPECT_EQ(v->GrdGroepGetDisplText(1, rijVrouwen), u"<FONT><IMG src=\"idx:0\">Vrouwen &lt;&amp;&gt; (2)</FONT>"_s);
    EXPECT_EQ(v->GrdGroepGetDisplText(1, 0), u"Groep"_s);

    // One box: union and none; the mark of the chosen group enables Vernieuwen.
    v->GrdGroepCheckBoxClick(rijVrouwen, false);
    // The first tick picks the union by itself. An intersection needs a second group, so its
    // button stays off.
    EXPECT_EQ(v->AantalAangevinkt(), 1);
    EXPECT_TRUE(v->ButVereniging->isEnabled());
    EXPECT_TRUE(v->ButVereniging->isChecked());
    EXPECT_FALSE(v->ButDoorsnede->isEnabled());
    EXPECT_TRUE(v->ButRefresh->isEnabled());
    // The count drops from three to two because the ticked group now decides what is shown: Anna
    // and Mies.
    EXPECT_EQ(v->Personen().size(), 2u);
    // Two boxes: every operation.
    v->GrdGroepCheckBoxClick(rijVan(*v, nageslacht.Id), false);
    EXPECT_TRUE(v->ButDoorsnede->isEnabled());
    EXPECT_TRUE(v->ButSymmetrischVerschil->isEnabled());
    // With the descendants and the women ticked, the intersection is Anna and the symmetric
    // difference is the other three. The complement is empty because the two groups together cover
    // all four persons, which is also why the union below counts four.
    v->ButDoorsnede->trigger();
    EXPECT_EQ(v->Bewerking(), 1);
    EXPECT_EQ(v->Personen(), std::vector<uint32_t>{dochter});
    EXPECT_EQ(v->GrdPersonenGetDisplText(0, 0), u"Personen in ELK van de geselecteerde groepen"_s);
    v->ButSymmetrischVerschil->trigger();
    EXPECT_EQ(v->Personen().size(), 3u);   // Jan, Kees and Mies
    v->ButComplement->trigger();
    EXPECT_EQ(v->Personen(), std::vector<uint32_t>{});
    // An empty result leaves nothing to split off; the button comes back with the four persons of
    // the union.
    EXPECT_FALSE(v->ButSplitst->isEnabled());
    v->ButVereniging->trigger();
    EXPECT_EQ(v->Personen().size(), 4u);
    EXPECT_TRUE(v->ButSplitst->isEnabled());
    EXPECT_TRUE(BewaarSchermafdruk(*v, u"groepen-twee-aangevinkt"_s));

    // Shift on a box gives every box its new state.
    v->GrdGroepCheckBoxClick(rijVan(*v, leeg.Id), true);
    // Leeg was unticked, so the first Shift click ticks all three groups and the second clears
    // them. With no group ticked, no operation stays chosen either.
    EXPECT_EQ(v->AantalAangevinkt(), 3);
    v->GrdGroepCheckBoxClick(rijVan(*v, leeg.Id), true);
    EXPECT_EQ(v->AantalAangevinkt(), 0);
    EXPECT_FALSE(v->ButVereniging->isChecked());

    // The hint of a group: its name and its rules.
    EXPECT_EQ(v->Groephint(rijVan(*v, nageslacht.Id)).section(u"\r\n"_s, 0, 0), u"Nageslacht Jan"_s);
    EXPECT_TRUE(v->Groephint(rijVan(*v, nageslacht.Id)).contains(u"nageslacht"_s));

    // Vernieuwen recomputes the marked group: Mies and Anna stay, the mark goes.
    v->SelecteerGroep(vrouwen.Id);
    // No box is ticked here, so the refresh works on the selected group. Its rule finds the same
    // two women that were already members, so the count alone would not show that the recompute
    // ran; the cleared mark does.
    v->ButRefreshClick();
    EXPECT_FALSE(db->groepOpId(vrouwen.Id).herberekenen());
    EXPECT_EQ(NsGroepbewerkingen::Leden(*db, vrouwen.Id).size(), 2u);
    EXPECT_FALSE(v->ButRefresh->isEnabled());
}

TEST_F(GroepvenstersTest, TheGroupsWindowOfATreeWithoutGroupsOffersOnlyNew)
{
    for (const ClsGroepRecord& g : db->gesorteerdeGroepen())
        ASSERT_TRUE(db->verwijderGroep(g.Id));
    auto v = venster();
    v->show();
    // The header plus one blank row: an empty list still has a row 1, and asking for its text must
    // give an empty string instead of reading a group that is not there.
    EXPECT_EQ(v->GrdGroep->rijAantal(), 2);
    EXPECT_EQ(v->GrdGroepGetDisplText(1, 0), QString());
    EXPECT_EQ(v->StatusBar->paneeltekst(0), u"Groepen: 0"_s);
    EXPECT_EQ(v->StatusBar->paneeltekst(1), u"Personen: 0"_s);
    EXPECT_TRUE(v->ButNieuw->isEnabled());
    for (QAction* a : {v->ButLijstGroep, v->ButWijzig, v->ButVerwijder, v->ButKopieer, v->ButRefresh, v->ButSplitst})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(BewaarSchermafdruk(*v, u"groepen-leeg"_s));
}

TEST_F(GroepvenstersTest, TheCompositionDialogReadsAndChecksItsChoice)
{
    TDlgGroepSelectie d(nullptr, true, true, true, u"Jan Smit"_s);
    d.Layoutbestand = map.filePath(u"layout.ini"_s);
    d.show();
    // No remembered choice: the person alone, degree 3.
    const std::optional<K> standaard = d.LeesKeuze();
    ASSERT_TRUE(standaard);
    // Bit 0 alone, which is the person without any relatives.
    EXPECT_EQ(standaard->Samenstelling, 0x1u);
    EXPECT_EQ(standaard->Graad, 3);
    EXPECT_EQ(d.EdtGroepnaam->text(), u"Jan Smit"_s);
    EXPECT_FALSE(d.EdtGraad->isEnabled());
    d.RadVerwanten->setChecked(true);
    EXPECT_TRUE(d.EdtGraad->isEnabled());
    // A zero is read as degree 1, a negative degree is kept as it is, and a text that is no number
    // gives no choice at all. Mapping the result to an optional lets one expectation cover both
    // outcomes.
    for (const auto& [tekst, graad] : std::vector<std::pair<QString, std::optional<int32_t>>>{
             {u"0"_s, 1}, {u"-2"_s, -2}, {u"7"_s, 7}, {u"abc"_s, std::nullopt}}) {
        d.EdtGraad->setText(tekst);
        const std::optional<K> k = d.LeesKeuze();
        EXPECT_EQ(k ? std::optional<int32_t>(k->Graad) : std::nullopt, graad) << tekst.toStdString();
    }
    // A dependent box follows the one it needs, and keeps its state when disabled.
    d.ChkPartners->setChecked(true);
    // In Qt setChecked does not emit clicked, so the handler is called by hand with the box and
    // the state of Shift.
    d.ChkOudersClick(d.ChkPartners, false);
    EXPECT_TRUE(d.ChkOudersPartners->isEnabled());
    d.ChkOudersPartners->setChecked(true);
    d.ChkPartners->setChecked(false);
    d.ChkOudersClick(d.ChkPartners, false);
    EXPECT_FALSE(d.ChkOudersPartners->isEnabled());
    // The loop above left "abc" in the box, with which LeesKeuze returns nothing; a valid degree
    // is needed before its result may be dereferenced.
    d.EdtGraad->setText(u"3"_s);
    // A disabled box that is still ticked counts: its bit is in the result, while the bit of the
    // unticked partners box is gone.
    EXPECT_EQ(d.LeesKeuze()->Samenstelling, (1u << K::Verwanten) | (1u << K::OudersPartners));
    // Shift takes all eleven along.
    d.ChkKinderen->setChecked(true);
    d.ChkOudersClick(d.ChkKinderen, true);
    // 0xFFE0 is bits 5 up to and including 15, eleven bits for the eleven boxes.
    EXPECT_EQ(d.LeesKeuze()->Samenstelling, (1u << K::Verwanten) | 0xFFE0u);
    EXPECT_TRUE(d.ChkOudersPartnersKinderen->isEnabled());
    EXPECT_TRUE(BewaarSchermafdruk(d, u"groep-samenstelling"_s));
    // A degree that is no number keeps the dialog open; a good one makes a composed group.
    d.EdtGraad->setText(u"x"_s);
    d.ButOKClick();
    EXPECT_TRUE(d.isVisible());
    // An Id of 0 means that no group was stored by the refused OK.
    EXPECT_EQ(d.groep.Id, 0u);
    d.EdtGraad->setText(u"2"_s);
    d.ButOKClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    const ClsGroepRecord nieuw = db->groepOpId(d.groep.Id);
    EXPECT_EQ(nieuw.Soort(), ClsGroepRecord::Samengesteld);
    EXPECT_EQ(db->groepteksten.geefTekst(nieuw.NaamId), u"Jan Smit"_s);
    // The choice is remembered for the next composition.
    TDlgGroepSelectie volgende(nullptr, true, false, true, QString());
    // The second dialog is pointed at the same layout file before it is shown, and that carries
    // the choice over: Verwanten with degree 2, the accepted one, and not the 3 it started with.
    volgende.Layoutbestand = d.Layoutbestand;
    volgende.show();
    EXPECT_TRUE(volgende.RadVerwanten->isChecked());
    EXPECT_EQ(volgende.LeesKeuze()->Graad, 2);
    EXPECT_FALSE(volgende.PnlTop->isVisible());
}

TEST_F(GroepvenstersTest, TheCriterionEditorMakesTheCriterionOfItsChoices)
{
    ClsConditie start;
    start.ZetTekst(-980, -983, -1991, QString(), false, false, 0);
    TDlgSelectie d(nullptr, start);
    d.show();
    TCmpSelectie& e = *d.Editor;
    EXPECT_EQ(e.CmbParent->currentText(), u"Alle gegevens"_s);
    EXPECT_EQ(e.CmbConditie->currentText(), u"bevat"_s);
    // OK follows the value box: off while it is empty, on as soon as it holds a text.
    EXPECT_FALSE(d.ButOK->isEnabled());
    e.TxtWaarde->setText(u"Smit"_s);
    EXPECT_TRUE(d.ButOK->isEnabled());
    // isVisibleTo asks whether the box would show if the dialog did, so the answer depends on the
    // editor's own choice and not on what is on the screen.
    EXPECT_TRUE(e.ChkWord->isVisibleTo(&d));
    EXPECT_TRUE(BewaarSchermafdruk(d, u"selectieregel"_s));

    // Sex "Vrouw": operator -2000 and code 0; no value box.
    ClsConditie geslacht;
    geslacht.ZetGetal(81, 46, ClsConditie::GeenOperator, 1, 0);
    e.LoadCriterion(geslacht);
    EXPECT_EQ(e.CmbConditie->currentText(), u"Man"_s);
    EXPECT_FALSE(e.TxtWaarde->isVisibleTo(&d));
    // The entry is looked up by its text, so the test does not depend on the order of the list.
    // The change handler is then called by hand, to let the editor take over the new choice before
    // it is read.
    e.CmbConditie->setCurrentIndex(e.CmbConditie->findText(u"Vrouw"_s));
    e.CmbConditieChange();
    const ClsConditie vrouw = e.ReadCriterion();
    EXPECT_EQ(vrouw.Operator(), -2000);
    EXPECT_EQ(vrouw.TweedeWaarde, 0u);
    // A relation-form code outside the list shows the unknown form; a sex code fails.
    ClsConditie vorm;
    vorm.ZetGetal(86, 95, ClsConditie::GeenOperator, 9, 0);
    e.LoadCriterion(vorm);
    EXPECT_EQ(e.CmbConditie->currentText(), u"Onbekende relatievorm"_s);
    geslacht.TweedeWaarde = 9;
    EXPECT_THROW(e.LoadCriterion(geslacht), std::runtime_error);

    // A number that cannot be read keeps the dialog open and the criterion as it was.
    ClsConditie aantal;
    aantal.ZetGetal(86, 88, -1997, 2, 0);
    e.LoadCriterion(aantal);
    // The dialog keeps a criterion of its own beside the editor. Giving it the value 2 makes
    // visible that a refused OK leaves it alone.
    d.Criterion = aantal;
    e.TxtWaarde->setText(u"12a"_s);
    EXPECT_THROW(e.ReadCriterion(), ClsCriteriumFout);
    // EXPECT_THROW checks the type only, so the message needs a second call. If that call did not
    // throw, this block would pass silently, which the expectation above guards against.
    try {
        e.ReadCriterion();
    } catch (const ClsCriteriumFout& fout) {
        EXPECT_STREQ(fout.what(), "'12a' is geen geldig geheel getal");
    }
    d.ButOKClick();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.Criterion.TweedeWaarde, 2u);
    // A leading $ makes the number hexadecimal: 1A is 1 * 16 + 10 = 26.
    e.TxtWaarde->setText(u"$1A"_s);
    d.ButOKClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.Criterion.TweedeWaarde, 26u);
}

TEST_F(GroepvenstersTest, ThePropertiesDialogOfANewGroupStoresItWithItsRules)
{
    std::vector<ClsConditieRecord> regels;
    // Without a group the dialog makes a new one and proposes a name that follows on the three
    // groups of the fixture. It keeps its rules in the caller's vector, which therefore has to
    // outlive the dialog.
    TDlgWijzigGroepEigenschappen d(nullptr, nullptr, &regels);
    int gevraagd = 0;
    // Answers in place of the window that asks for a field rule: it fills in the criterion and
    // returns true, as an accepted choice.
    d.kiesVeldconditie = [&](ClsConditie& c) {
        ++gevraagd;
        // The second rule starts from the first.
        if (gevraagd == 2) {
            EXPECT_EQ(c.Veld, 46);
        }
        // The first rule selects women and the second men, so the two differ and get different
        // descriptions to sort.
        c.ZetGetal(81, 46, ClsConditie::GeenOperator, gevraagd == 1 ? 0u : 1u, 0);
        return true;
    };
    d.show();
    EXPECT_EQ(d.EdtNaam->text(), u"Groep 4"_s);
    EXPECT_FALSE(d.ButOK->isEnabled());
    EXPECT_FALSE(d.ButVerwijderen->isEnabled());
    EXPECT_TRUE(d.ButToevoegen->isEnabled());
    d.ButToevoegenClick();
    EXPECT_TRUE(d.ButOK->isEnabled());
    // With a single rule Verwijderen stays off, so the button cannot take away the last one; it
    // comes on with the second rule.
    EXPECT_FALSE(d.ButVerwijderen->isEnabled());
    d.ButToevoegenClick();
    EXPECT_TRUE(d.ButVerwijderen->isEnabled());
    ASSERT_EQ(regels.size(), 2u);
    // Sorted by their descriptions.
    EXPECT_LE(Nsstringtool::CompareLocale(d.Beschrijving(0), d.Beschrijving(1), Nsstringtool::IgnoreCase), 0);
    EXPECT_TRUE(BewaarSchermafdruk(d, u"groepeigenschappen"_s));
    d.EdtNaam->setText(u"Iedereen"_s);
    d.ButOKClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    ASSERT_NE(d.groep.Id, 0u);
    EXPECT_EQ(db->groepOpId(d.groep.Id).Soort(), ClsGroepRecord::Selectiegroep);
    // Read back from the database by the new group's Id: the rules were made before that Id
    // existed and must have received it when stored.
    EXPECT_EQ(db->conditiesVanGroep(d.groep.Id).size(), 2u);
}

TEST_F(GroepvenstersTest, ThePropertiesDialogShowsTheQuotesAndComparisonsOfItsRulesAsTheyAre)
{
    // Two field rules whose descriptions hold a comparison, quotes, an ampersand and angle
    // brackets, and the person rule of a person whose name holds them too.
    ClsConditie groter;
    // The two operators differ by one: -1994 is shown as >= and -1993 as <, so both comparison
    // signs end up in a description.
    groter.ZetTekst(81, 3, -1994, u"de \"Vries\" & <Zn>"_s, false, false, 0);
    ClsConditie kleiner;
    kleiner.ZetTekst(81, 3, -1993, u"Smit"_s, false, false, 0);
    const uint32_t vreemdeNaam = db->voegPersoonToe(maakPersoon(*db, 0, u"<b>\"Ko\"</b>"_s, u"Jo & Jet"_s), false);
    K persoonregel;
    persoonregel.Samenstelling = 1u << K::Nageslacht;
    ClsConditieRecord metPersoon = ClsConditieRecord::ClsConditieRecordPersoon(0, int32_t(vreemdeNaam), persoonregel);
    std::vector<ClsConditieRecord> regels{ClsConditieRecord::ClsConditieRecordVeld(0, groter),
                                          ClsConditieRecord::ClsConditieRecordVeld(0, kleiner), metPersoon};
    TDlgWijzigGroepEigenschappen d(nullptr, nullptr, &regels);
    d.show();
    d.VerversRegels();
    ASSERT_EQ(d.GrdConditie->rowCount(), 3);
    QStringList getoond;
    for (int rij = 0; rij < 3; ++rij) {
        const QString cel = d.GrdConditie->weergavetekst(0, rij);
        // These are the marks of escaping twice: a quote becomes &quot; the first time and
        // &amp;quot; the second. A plain &amp; followed by a space, as correct output has it, does
        // not match.
        for (const char* dubbel : {"&amp;quot;", "&amp;lt;", "&amp;gt;", "&amp;amp;"})
            EXPECT_FALSE(cel.contains(QLatin1String(dubbel))) << cel.toStdString();
        // Rendering the cell and taking its plain text undoes one level of escaping and gives what
        // a user reads.
        QTextDocument opmaak;
        opmaak.setHtml(cel);
        getoond << opmaak.toPlainText();
    }
    // What the grid shows is the description itself, each character once.
    const QString alle = getoond.join(u'\n');
    EXPECT_TRUE(alle.contains(u">= \"de \"Vries\" & <Zn>\""_s)) << alle.toStdString();
    EXPECT_TRUE(alle.contains(u"< \"Smit\""_s)) << alle.toStdString();
    EXPECT_TRUE(alle.contains(u"Jo & Jet"_s) && alle.contains(u"<b>\"Ko\"</b>"_s)) << alle.toStdString();
    QApplication::processEvents();
    // A rule wider than the list goes on at the next line, its row as high as its lines.
    ClsConditie lang;
    lang.ZetTekst(81, 3, -1994, u"van der Vries tot Oud-Beijerland en Zuid-Beveland"_s, false, false, 0);
    regels.push_back(ClsConditieRecord::ClsConditieRecordVeld(0, lang));
    d.VerversRegels();
    // Pending layout events are handled first, because widths and row heights are measured below.
    QApplication::processEvents();
    bool langeRegel = false;
    for (int rij = 0; rij < d.GrdConditie->rowCount(); ++rij) {
        const QString cel = d.GrdConditie->weergavetekst(0, rij);
        const int breedte = d.GrdConditie->kolombreedte(0);
        // Made without a width, the document stays on one line, so its own width tells whether the
        // cell fits the column.
        const std::unique_ptr<QTextDocument> enkel(d.GrdConditie->maakDocument(cel, d.GrdConditie->font()));
        if (enkel->size().width() <= breedte)
            continue;
        langeRegel = true;
        // The same text broken at the column width gives the height that the row must at least
        // have.
        const std::unique_ptr<QTextDocument> gebroken(d.GrdConditie->maakDocument(cel, d.GrdConditie->font(), breedte));
        EXPECT_GE(d.GrdConditie->rijhoogte(rij), gebroken->size().height()) << cel.toStdString();
    }
    // Guards the loop: if every rule fitted its column, none of the row heights would have been
    // checked.
    EXPECT_TRUE(langeRegel);
    EXPECT_TRUE(BewaarSchermafdruk(d, u"groepeigenschappen-regels"_s));
}

TEST_F(GroepvenstersTest, ThePropertiesDialogOfAComposedGroupChangesItsPersonRule)
{
    ClsGroepRecord g = db->groepOpId(nageslacht.Id);
    std::vector<ClsConditieRecord> regels = db->groepLijstQuery(g.Id);
    TDlgWijzigGroepEigenschappen d(nullptr, &g, &regels);
    QString titel;
    // Answers in place of the composition dialog. It keeps the title it was given, to check that
    // the person of the rule is named in it, and swaps the descendants for a genealogy.
    d.kiesPersoonconditie = [&](K& c, const QString& t) {
        titel = t;
        c.Samenstelling = 1u << K::Genealogie;
        return true;
    };
    d.show();
    EXPECT_EQ(d.EdtNaam->text(), u"Nageslacht Jan"_s);
    // A composed group has its one person rule, which can be changed but gets no others beside it.
    EXPECT_FALSE(d.ButToevoegen->isEnabled());
    d.WijzigRegel(regels.front());
    EXPECT_TRUE(titel.contains(u"Jan"_s));
    d.ButOKClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    const std::vector<ClsConditieRecord> opgeslagen = db->conditiesVanGroep(g.Id);
    // Still one rule: the change replaced the stored one instead of adding a second.
    ASSERT_EQ(opgeslagen.size(), 1u);
    EXPECT_TRUE(opgeslagen.front().ConditiePersoon.heeft(K::Genealogie));
}

TEST_F(GroepvenstersTest, TheRunDialogStoresThePersonsOfTheRulesAndCanBeStopped)
{
    const Dienstvervanging<ClsPersoonsbereikUitvoering*> uitvoering(&ClsDiensten::persoonsbereikuitvoering,
                                                                    &TDlgSelectiePersoonBewaar::Uitvoering());
    // The members are removed first, so the three counted after the run must have been put there
    // by it.
    ASSERT_TRUE(db->maakGroepLeeg(nageslacht.Id));
    ClsSelectie selectie(*db);
    selectie.LoadGroupRules(nageslacht.Id);
    {
        TDlgSelectiePersoonBewaar d(nullptr, selectie, 0);
        // A timer of zero fires once events are handled, which happens inside Uitvoeren, so the
        // picture shows the dialog while it runs. With the dialog as context, the call is dropped
        // if the dialog is gone by then.
        QTimer::singleShot(0, &d, [&] { EXPECT_TRUE(BewaarSchermafdruk(d, u"selectie-samenstellen"_s)); });
        EXPECT_TRUE(d.Uitvoeren());
        EXPECT_TRUE(d.isModal());
        EXPECT_EQ(d.total->value(), d.total->maximum());
    }
    EXPECT_EQ(NsGroepbewerkingen::Leden(*db, nageslacht.Id).size(), 3u);
    // Stop: the button says so and the run's stop test answers.
    TDlgSelectiePersoonBewaar d(nullptr, selectie, 0);
    d.butStopClick();
    // Stopping takes effect when the run next asks, so the button shows a waiting text and is
    // disabled against a second click.
    EXPECT_EQ(d.butStop->text(), u"Moment"_s);
    EXPECT_FALSE(d.butStop->isEnabled());
    EXPECT_FALSE(d.bezig());
    // The selection's run goes through the installed dialog and clears the mark.
    ASSERT_TRUE(db->maakGroepLeeg(nageslacht.Id));
    EXPECT_TRUE(selectie.RunPersonScopeRule(nullptr, 0));
    EXPECT_FALSE(db->groepOpId(nageslacht.Id).herberekenen());
    EXPECT_EQ(NsGroepbewerkingen::Leden(*db, nageslacht.Id).size(), 3u);
}

TEST_F(GroepvenstersTest, AfterAChangeElsewhereTheWindowKeepsItsGroupAndSelectsTheSamePersonOrTheNext)
{
    auto v = venster();
    v->show();
    v->SelecteerGroep(nageslacht.Id);
    ASSERT_EQ(v->Personen().size(), 3u);
    // Anna, Jan, Kees in member order; Jan is selected.
    const auto rijVanPersoon = [&](uint32_t id) {
        const auto plek = std::find(v->Personen().begin(), v->Personen().end(), id);
        return int(plek - v->Personen().begin()) + 1;
    };
    const int jan = rijVanPersoon(vader);
    v->GrdPersonen->selecteerRijen(jan, jan);
    v->GrdPersonen->zetHuidigeRij(jan);
    // Jan leaves the group: the window stays on it and selects the person after him.
    ASSERT_TRUE(db->groepkoppelingen.verwijderJoinpaar(
        ClsGroepJoinRecord(vader, Joinsoort::Persoon, nageslacht.Id, Joinsoort::Groep), true));
    // The join was removed directly in the database, so the window learns of it through this call.
    v->ToonGroepRij();
    EXPECT_EQ(v->Groepen()[size_t(v->GrdGroep->huidigeRij() - 1)].Id, nageslacht.Id);
    ASSERT_EQ(v->Personen().size(), 2u);
    // Jan was on row 2 of Anna, Jan, Kees. With him gone, row 2 holds Kees.
    EXPECT_EQ(v->Personen()[size_t(v->GrdPersonen->huidigeRij() - 1)], zoon);
}

TEST_F(GroepvenstersTest, ATickFollowsItsGroupThroughARenameAndANewGroupAndTheDeleteQuestionNamesTheTickedGroups)
{
    ScriptGebruikersdiensten diensten;
    auto v = venster();
    v->resize(700, 420);
    v->show();
    // "Leeg" sorts first; ticked, then renamed so that it sorts last.
    ASSERT_EQ(rijVan(*v, leeg.Id), 1);
    v->GrdGroepCheckBoxClick(rijVan(*v, leeg.Id), false);
    // The rename goes straight to the database on a freshly read record. The fixture's own record
    // keeps the old name, but its Id stays valid for the lookups below.
    ClsGroepRecord hernoemd = db->groepOpId(leeg.Id);
    hernoemd.NaamId = db->groepteksten.tekstId(u"Zomerfeest"_s, true);
    ASSERT_TRUE(db->schrijfGroep(hernoemd));
    v->Vul(leeg.Id);
    ASSERT_EQ(rijVan(*v, leeg.Id), 3);
    // A new group that sorts before every other shifts every row once more.
    const ClsGroepRecord eerste = groep(u"Aanwinsten"_s, ClsGroepRecord::Selectiegroep, false, {vreemd});
    v->Vul(leeg.Id);
    ASSERT_EQ(rijVan(*v, eerste.Id), 1);
    const struct {
        const ClsGroepRecord* groep;
        bool aangevinkt;
    } gevallen[] = {{&eerste, false}, {&nageslacht, false}, {&vrouwen, false}, {&leeg, true}};
    // The rows are now Aanwinsten, Nageslacht Jan, Vrouwen and Zomerfeest. The tick was set on row
    // 1 and has to be found on row 4; a tick remembered by row number would sit on Aanwinsten.
    for (const auto& g : gevallen)
        EXPECT_EQ(v->IsAangevinkt(rijVan(*v, g.groep->Id)), g.aangevinkt) << g.groep->Id;
    EXPECT_EQ(v->AantalAangevinkt(), 1);
    EXPECT_TRUE(v->Personen().empty()) << "the persons pane shows the ticked group's members, not a neighbour's";
    // The persons pane's title, wider than the narrow pane, goes on at a second line.
    {
        QApplication::processEvents();
        QHeaderView& kop = *v->GrdPersonen->horizontalHeader();
        const QFontMetrics maten(kop.font());
        // The title must really be wider than the pane, or the two checks below would say nothing
        // about wrapping.
        ASSERT_GT(maten.horizontalAdvance(v->GrdPersonenGetDisplText(0, 0)), v->GrdPersonen->viewport()->width());
        EXPECT_LE(kop.sectionSize(0), v->GrdPersonen->viewport()->width());
        EXPECT_GE(kop.height(), 2 * maten.lineSpacing());
    }
    EXPECT_TRUE(BewaarSchermafdruk(*v, u"groepen-vinkje-na-hernoemen"_s));

    // The delete names the group it deletes, and deletes only that one.
    v->GrdGroepCheckBoxClick(rijVan(*v, vrouwen.Id), false);
    // The selected group is deliberately a different one from the two ticked groups: as long as
    // boxes are ticked, the selection must not be deleted.
    v->SelecteerGroep(nageslacht.Id);
    // The answer is set before the click, because the question is asked and answered within that
    // call.
    diensten.antwoord(Antwoord::Ja);
    v->ButVerwijderClick();
    ASSERT_EQ(diensten.vragen().size(), 1);
    const QString vraag = diensten.vragen().front().tekst;
    EXPECT_TRUE(vraag.startsWith(u"Geselecteerde groepen verwijderen?"_s)) << vraag.toStdString();
    EXPECT_TRUE(vraag.contains(u"- Zomerfeest"_s)) << vraag.toStdString();
    EXPECT_TRUE(vraag.contains(u"- Vrouwen <&>"_s)) << vraag.toStdString();
    EXPECT_FALSE(vraag.contains(u"Nageslacht"_s)) << vraag.toStdString();
    EXPECT_FALSE(db->groepBestaat(leeg.Id));
    EXPECT_FALSE(db->groepBestaat(vrouwen.Id));
    EXPECT_TRUE(db->groepBestaat(nageslacht.Id));
    EXPECT_TRUE(db->groepBestaat(eerste.Id));
    // The ticks go with the deleted groups, so no later operation counts a group that no longer
    // exists.
    EXPECT_EQ(v->AantalAangevinkt(), 0);
}
