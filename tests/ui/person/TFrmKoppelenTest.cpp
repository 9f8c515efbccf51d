/*
 * Checks how a person is added or linked, first in the plain rules per mode and then in the dialog
 * itself. A request goes in through Voorbereiden, the test types and clicks while the dialog runs,
 * OK checks the input and stores a new person, and Uitvoeren afterwards hands the outcome to the
 * caller. A person chosen from the embedded list takes the other path, giving back the existing id
 * and storing nothing. The tests read the next free id beforehand to tell the two apart. The list
 * works on the globally open database and layout, which the fixture sets and puts back.
 */
#include "ui/person/TFrmKoppelen.h"
#include "Schermafdruk.h"

#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "settings/Nsinstellingen.h"
#include "store/ClsBestandbasis.h"
#include "ui/base/DialoogTesthulp.h"
#include "ui/person/ClsKoppelInvoer.h"
#include "platform/widgets/ClsHtmlStatusbalk.h"
#include "settings/Lijstindelingen.h"
#include "ui/lists/ClsLijstGrid.h"
#include "ui/lists/TCmpPersonenlijst.h"
#include "ui/person/ClsPersoonKiezerPersonenlijst.h"
#include "util/Nskestrum.h"
#include "util/ScriptGebruikersdiensten.h"
#include "ui/person/Widgettesthulp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Databasetest;
namespace K = ClsKoppelInvoer;
using namespace Widgettest;

namespace {

// Uses no fixture, because these rules are free functions that need neither a dialog nor a
// database.
TEST(ClsKoppelInvoerModi, EveryModeGetsItsCaptionKindsAndStillbornBox)
{
    // One row per mode: the caption when adding, the caption when linking, the number of kinds
    // offered and what happens to the stillborn box.
    struct Geval {
        int modus;
        QString toevoegen, koppelen;
        int soorten;
        K::Levenloosvak levenloos;
    };
    // Modes 0, 5 and 55 stand for those without rules of their own: empty captions, no kinds, and
    // a box left as it is. Mode -1 has the same caption both ways, since it only adds.
    const Geval gevallen[] = {
        {-1, u"Persoon toevoegen"_s, u"Persoon toevoegen"_s, 0, K::Levenloosvak::Tonen},
        {0, QString(), QString(), 0, K::Levenloosvak::Laten},
        {1, u"Partner toevoegen"_s, u"Partner koppelen"_s, 6, K::Levenloosvak::Verbergen},
        {2, u"Ouder toevoegen"_s, u"Ouder koppelen"_s, 5, K::Levenloosvak::Verbergen},
        {3, u"Kind toevoegen"_s, u"Kind koppelen"_s, 5, K::Levenloosvak::Tonen},
        {7, u"Getuige toevoegen"_s, u"Getuige koppelen"_s, 0, K::Levenloosvak::Verbergen},
        {22, u"Ambtenaar toevoegen"_s, u"Ambtenaar koppelen"_s, 0, K::Levenloosvak::Verbergen},
        {27, u"Peetouder toevoegen"_s, u"Peetouder koppelen"_s, 0, K::Levenloosvak::Verbergen},
        {40, u"Uitvaartleider toevoegen"_s, u"Uitvaartleider koppelen"_s, 0, K::Levenloosvak::Verbergen},
        {52, u"Voorganger toevoegen"_s, u"Voorganger koppelen"_s, 0, K::Levenloosvak::Verbergen},
        {54, u"Notaris toevoegen"_s, u"Notaris koppelen"_s, 0, K::Levenloosvak::Verbergen},
        {5, QString(), QString(), 0, K::Levenloosvak::Laten},
        {55, QString(), QString(), 0, K::Levenloosvak::Laten},
    };
    for (const Geval& g : gevallen) {
        // The mode is streamed into each check so that a failure names its row.
        EXPECT_EQ(K::Titel(g.modus, true), g.toevoegen) << g.modus;
        EXPECT_EQ(K::Titel(g.modus, false), g.koppelen) << g.modus;
        EXPECT_EQ(K::Soorten(g.modus).size(), g.soorten) << g.modus;
        EXPECT_EQ(K::Levenloos(g.modus), g.levenloos) << g.modus;
    }
    // Partner has six kinds, so index 5 is the last one. It is also the highest index that can be
    // handed back for mode 1.
    EXPECT_EQ(K::Soorten(1).at(5), u"Onbekende relatievorm"_s);
    // The kind handed back.
    EXPECT_EQ(K::GekozenSoort(1, 5, 9), 5);
    // An index past the list gives 0: partner has kinds 0 to 5, so 6 falls outside, and child has
    // 0 to 4, so 5 does. Mode 7 has no kinds and gives 0 for index 2. Modes 9 and 34 ignore the
    // index and return the third argument, 9 and 1 here.
    EXPECT_EQ(K::GekozenSoort(1, 6, 9), 0);
    EXPECT_EQ(K::GekozenSoort(2, 4, 9), 4);
    EXPECT_EQ(K::GekozenSoort(3, 5, 9), 0);
    EXPECT_EQ(K::GekozenSoort(7, 2, 9), 0);
    EXPECT_EQ(K::GekozenSoort(9, 2, 9), 9);
    EXPECT_EQ(K::GekozenSoort(34, 0, 1), 1);
    // Ctrl+G from no sex: man, woman, not stated, man.
    uint8_t g = ClsPersoonRecord::GeenGeslachtGekozen;
    std::vector<uint8_t> reeks;
    // Each result is the input of the next step, so the fourth step shows the cycle closing: it
    // gives 1 again and doesn't return to the state without a choice.
    for (int i = 0; i < 4; ++i)
        reeks.push_back(g = K::VolgendGeslacht(g));
    EXPECT_EQ(reeks, (std::vector<uint8_t>{1, 0, 2, 1}));
}

// Opens a tree with one person, Jan Vries, and makes it the application's open database, so that
// the dialog's list has someone to show. The helper verzoek builds the request a caller would
// pass.
class TFrmKoppelenTest : public Dialoogtest::Omgeving {
protected:
    void SetUp() override
    {
        Dialoogtest::Omgeving::SetUp();
        // The input colour of the preferences' defaults (a test reads no settings file).
        Nsinstellingen::PreferencesScreen.ColorPrimary = 16777215;
        db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        // The id 0 asks the database to give the next free one. A returned 0 means that nothing
        // was added.
        jan = db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false);
        ASSERT_NE(jan, 0u);
        ASSERT_TRUE(QDir().mkpath(Schermafdrukmap()));
        // The embedded person list shows the open tree, in the default columns and order.
        m_layout = Nsprogrammasettings::Layout;
        Nsprogrammasettings::PersonsListRead = true;
        Nsprogrammasettings::DefaultPersonsListColumns();
        // A plain pointer to the fixture's database, which does not own it, so TearDown has to
        // clear it.
        Nskestrum::OpenDatabase = db.get();
        // The list and its search rely on the sorted order, so the persons must be sorted after
        // being added.
        db->sorteerPersonen();
    }
    void TearDown() override
    {
        // Cleared while db still exists, because the fixture's members are destroyed only after
        // TearDown and the global pointer would otherwise outlive the database.
        Nskestrum::OpenDatabase = nullptr;
        // The default columns were written into the global layout, so the copy taken in SetUp goes
        // back for later tests.
        Nsprogrammasettings::Layout = m_layout;
        Nsinstellingen::PreferencesScreen.ColorPrimary = 0;
        Dialoogtest::Omgeving::TearDown();
    }
    // Builds a request for one mode. The flag tells adding from linking, and the sex is what the
    // dialog starts with; left out, no sex is chosen yet.
    ClsPersoonNieuw verzoek(int modus, bool toevoegen = false, uint8_t geslacht = ClsPersoonRecord::GeenGeslachtGekozen)
    {
        ClsPersoonNieuw v;
        v.actie = modus;
        v.vlag3 = toevoegen;
        v.persoon.Geslacht = geslacht;
        return v;
    }
    Testboom boom;
    std::unique_ptr<ClsDatabase> db;
    uint32_t jan = 0;
    ClsLayout m_layout;
};

// Inputs by mode: what the dialog gives back, or the message with the dialog still open.
TEST_F(TFrmKoppelenTest, OkAddsTheTypedPersonOrShowsTheMessageAndStaysOpen)
{
    struct Geval {
        const char* naam;
        int modus;
        // Fills in the fields for the row, so all rows share the same steps for OK and for the
        // checks.
        std::function<void(TFrmKoppelen&)> typ;
        bool aanvaard;
    };
    // Together the rows give the rule: a surname, first name or call name that isn't blank, plus a
    // chosen sex. A code or a prefix does not count as a name, even with a sex chosen.
    const Geval gevallen[] = {
        {"only a code", 1, [](TFrmKoppelen& d) { d.EdtCode->setText(u"X1"_s); d.RadGeslachtMan->setChecked(true); }, false},
        {"a surname of blanks", 2, [](TFrmKoppelen& d) { d.EdtNaam->setText(u"   "_s); d.RadGeslachtVrouw->setChecked(true); }, false},
        {"only a prefix", 3, [](TFrmKoppelen& d) { d.EdtTussenvoegsel->setText(u"van"_s); d.RadGeslachtMV->setChecked(true); }, false},
        {"a name without sex", -1, [](TFrmKoppelen& d) { d.EdtNaam->setText(u"Smit"_s); }, false},
        {"a call name and a sex", 7, [](TFrmKoppelen& d) { d.EdtRoepnaam->setText(u"Bep"_s); d.RadGeslachtVrouw->setChecked(true); }, true},
        {"first names and sex", 3, [](TFrmKoppelen& d) { d.EdtVoornaam->setText(u"Klaas"_s); d.RadGeslachtMan->setChecked(true); }, true},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        ScriptGebruikersdiensten diensten;
        TFrmKoppelen dlg(nullptr, db.get());
        const ClsPersoonNieuw v = verzoek(g.modus, g.modus == -1);
        dlg.Voorbereiden(v);
        // The id that the next stored person will get. Reading it before the run lets the test
        // look for that person after success and for its absence after a refusal.
        const uint32_t voor = db->volgendPersoonId();
        bool openNaFout = false;
        const int uitslag = Dialoogtest::bedien(dlg, [&] {
            g.typ(dlg);
            dlg.ButOK->click();
            // Still visible after OK means refused. The dialog is then ended here, as it would
            // otherwise go on running.
            if (dlg.isVisible()) {
                openNaFout = true;
                dlg.done(2);
            }
        });
        if (g.aanvaard) {
            EXPECT_EQ(uitslag, 1);
            ClsPersoonNieuw uit;
            // The person was stored when OK was clicked; this call hands the result to the caller,
            // with the id expected beforehand.
            ASSERT_TRUE(dlg.Uitvoeren(uit));
            EXPECT_EQ(uit.persoon.Id, voor);
            const auto opgeslagen = db->zoekPersoonRecord(voor);
            ASSERT_TRUE(opgeslagen);
            // The colour is held as a signed number, so 0xFF000008 is compared by its bits, which
            // as int32_t read -16777208.
            EXPECT_EQ(opgeslagen->Kleur, int32_t(0xFF000008u));
            EXPECT_EQ(opgeslagen->Lijkbezorgingvorm, 1);
            // No death or burial field was filled in, so the new person must not count as
            // deceased.
            EXPECT_FALSE(opgeslagen->vlag(ClsPersoonRecord::Overleden));
            // The second Uitvoeren of the caller adds nothing more.
            EXPECT_EQ(db->volgendPersoonId(), voor + 1);
        } else {
            EXPECT_TRUE(openNaFout);
            ASSERT_FALSE(diensten.meldingen().isEmpty());
            EXPECT_EQ(diensten.meldingen().front().tekst, K::Foutmelding);
            EXPECT_FALSE(db->zoekPersoonRecord(voor));
        }
    }
}

// The typed dates of a new person, in the add mode and two link modes: a date read whole is
// stored without a word, one read in part only after Ja (Enter is Nee), one that gives no
// date never; refused, the dialog stays open on that field with the typed text in it.
TEST_F(TFrmKoppelenTest, ATypedDateIsStoredAsThePersonWindowTakesItAndARefusedOneKeepsTheDialogOpen)
{
    // Reads a text as the dialog is expected to, so the table can compare dates and build question
    // texts without fixing a date format.
    const auto gelezen = [](const QString& tekst) {
        ClsDatum datum;
        datum.UitTekst(tekst, true);
        return datum;
    };
    // A new person had no date: the message says that nothing is stored yet.
    const QString onleesbaar =
        u"' kan niet gelezen worden; er is nog niets opgeslagen: verbeter de datum of maak het veld leeg."_s;
    // The question quotes the typed text as well as the reading, so the user sees both what was
    // typed and what would be stored.
    const auto vraag = [&](const QString& tekst) {
        return u"De datum '"_s + tekst + u"' is gelezen als "_s + gelezen(tekst).AlsTekst() + u"; klopt dat?"_s;
    };
    // The values serve as indexes into the arrays velden and datums below. All three must keep the
    // order birth, baptism, death, burial, or a row would type in one field and check another.
    enum Veld { Geboren, Doop, Overlijden, Begraven };
    struct Geval {
        Veld veld;
        QString getypt;
        int antwoord;        // to the question; 0: its default button
        bool opgeslagen;     // else the dialog stays open and stores nothing
        QString gezegd;      // the question or message; empty: none
    };
    // The text 31 feb 1900 is stored after Ja and refused after Nee, with the same question both
    // times. The range 1800-1810 without an answer follows the default and is refused. The text
    // tussen 1875 en 1877 gets no question, only the message that it can't be read.
    const Geval gevallen[] = {
        {Geboren, u"12 mei 1700"_s, 0, true, QString()},
        {Doop, u"abc"_s, 0, false, u"De datum 'abc"_s + onleesbaar},
        {Overlijden, u"31 feb 1900"_s, Antwoord::Ja, true, vraag(u"31 feb 1900"_s)},
        {Overlijden, u"31 feb 1900"_s, Antwoord::Nee, false, vraag(u"31 feb 1900"_s)},
        {Begraven, u"tussen 1875 en 1877"_s, 0, false, u"De datum 'tussen 1875 en 1877"_s + onleesbaar},
        {Geboren, u"1800-1810"_s, 0, false, vraag(u"1800-1810"_s)},
        {Doop, u"1800-1810"_s, Antwoord::Ja, true, vraag(u"1800-1810"_s)},
    };
    // The treatment of dates must not depend on the mode, so the seven rows run in each of the
    // three modes, 21 dialogs in all.
    for (const int modus : {K::ModusPersoonToevoegen, K::ModusPartner, K::ModusKind}) {
        for (const Geval& g : gevallen) {
            // The same text occurs in several rows, and the mode in front narrows down which run
            // failed.
            SCOPED_TRACE(std::to_string(modus) + " " + g.getypt.toStdString());
            ScriptGebruikersdiensten diensten;
            // Without a scripted answer the default button is used, which stands for a user who
            // just presses Enter.
            if (g.antwoord != 0)
                diensten.antwoord(g.antwoord);
            TFrmKoppelen dlg(nullptr, db.get());
            dlg.Voorbereiden(verzoek(modus, modus == K::ModusPersoonToevoegen));
            QLineEdit* const velden[] = {dlg.EdtGeborenDatum, dlg.EdtDoopDatum, dlg.EdtOverlijdenDatum,
                                         dlg.EdtBegravenDatum};
            QLineEdit* veld = velden[g.veld];
            const uint32_t voor = db->volgendPersoonId();
            bool open = false;
            QWidget* focus = nullptr;
            const int uitslag = Dialoogtest::bedien(dlg, [&] {
                // A surname and a sex satisfy the other checks of OK, so only the date can still
                // keep the dialog open.
                dlg.EdtNaam->setText(u"Smit"_s);
                dlg.RadGeslachtVrouw->setChecked(true);
                veld->setText(g.getypt);
                dlg.ButOK->click();
                // Visibility and focus are taken during the run, since closing the dialog would
                // lose both.
                open = dlg.isVisible();
                focus = dlg.focusWidget();
                if (open)
                    dlg.done(2);
            });
            // Collects what was asked and what was reported in one list. Comparing the whole list
            // also catches a second question or an extra message.
            QStringList gezegd;
            for (const ClsVraag& v : diensten.vragen()) {
                gezegd << v.tekst;
                EXPECT_TRUE(v.neeStandaard);
            }
            for (const auto& m : diensten.meldingen())
                gezegd << m.tekst;
            EXPECT_EQ(gezegd, g.gezegd.isEmpty() ? QStringList() : QStringList{g.gezegd});
            if (g.opgeslagen) {
                EXPECT_EQ(uitslag, 1);
                const auto p = db->zoekPersoonRecord(voor);
                ASSERT_TRUE(p);
                // The stored dates in the order of the enum, so the index that chose the field
                // also finds its result.
                const ClsDatum datums[] = {p->DatumGeboorte, p->DatumDoop, p->d_datumOverlijden, p->DatumLijkbezorging};
                EXPECT_EQ(datums[g.veld], gelezen(g.getypt));
                // An unreadable date would be empty on both sides and pass the comparison above,
                // so emptiness is excluded separately.
                EXPECT_FALSE(datums[g.veld].isLeeg());
                // The caller's own Uitvoeren after OK asks nothing again.
                ClsPersoonNieuw uit;
                ASSERT_TRUE(dlg.Uitvoeren(uit));
                // Counted after Uitvoeran has run again: still one question for a row with an
                // answer and none for the others, so the agreed reading was kept.
                EXPECT_EQ(diensten.vragen().size(), g.antwoord != 0 ? 1 : 0);
            } else {
                EXPECT_TRUE(open);
                EXPECT_FALSE(db->zoekPersoonRecord(voor));
                EXPECT_EQ(focus, veld);
                EXPECT_EQ(veld->text(), g.getypt);
            }
        }
    }
}

// A stillborn child's birth is copied to its death: the one reading is asked about once.
TEST_F(TFrmKoppelenTest, TheSameTypedDateInTwoFieldsIsAskedAboutOnce)
{
    ScriptGebruikersdiensten diensten;
    // One answer is scripted for two fields that hold the same text.
    diensten.antwoord(Antwoord::Ja);
    TFrmKoppelen dlg(nullptr, db.get());
    dlg.Voorbereiden(verzoek(K::ModusKind));
    const uint32_t voor = db->volgendPersoonId();
    const int uitslag = Dialoogtest::bedien(dlg, [&] {
        dlg.EdtVoornaam->setText(u"Kind"_s);
        dlg.RadGeslachtMV->setChecked(true);
        dlg.EdtGeborenDatum->setText(u"1800-1810"_s);
        // The birth date is typed before this click, so that there is something to copy. A real
        // click is used because setChecked() does not emit clicked(), on which the copying may
        // depend.
        dlg.ChkLevenloos->click();
        EXPECT_TRUE(dlg.grab().save(Schermafdrukmap() + u"/koppelen-levenloos-datum.png"_s));
        dlg.ButOK->click();
    });
    EXPECT_EQ(uitslag, 1);
    // Both fields hold 1800-1810, yet one question is enough, and the answer counts for both: the
    // death date checked below equals the birth date.
    EXPECT_EQ(diensten.vragen().size(), 1);
    const auto p = db->zoekPersoonRecord(voor);
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->DatumGeboorte.isLeeg());
    EXPECT_EQ(p->d_datumOverlijden, p->DatumGeboorte);
}

// Tests the conversion from typed texts to a record on its own, and then the copying that the
// dialog does when the stillborn box is ticked.
TEST_F(TFrmKoppelenTest, MaakPersoonMarksDeathFromABurialPlaceAndAStillbornBirth)
{
    KoppelTeksten t;
    t.achternaam = u"  Bakker "_s;
    t.geslacht = ClsPersoonRecord::Vrouw;
    // No date of death or burial is given, so the burial place alone has to set the deceased flag.
    t.begravenPlaats = u"Delft"_s;
    const auto p = K::MaakPersoon(*db, t, ClsPersoonRecord());
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->vlag(ClsPersoonRecord::Overleden));
    // The blanks around the typed surname are gone before it enters the text table, otherwise the
    // same name could get several ids.
    EXPECT_EQ(db->achternamen.geefTekst(uint32_t(p->AchternaamId)), u"Bakker"_s);
    EXPECT_EQ(db->plaatsen.geefTekst(uint32_t(p->PlaatsIdLijkbezorging)), u"Delft"_s);
    // MaakPersoon only prepares the record: it carries the next free id, and that id is still free
    // afterwards, so nothing has been stored yet.
    EXPECT_EQ(p->Id, db->volgendPersoonId());
    // No code was typed, so the id stays 0 instead of pointing to an empty text.
    EXPECT_EQ(p->CodeId, 0);

    KoppelTeksten l;
    l.voornaam = u"Kind"_s;
    l.geslacht = ClsPersoonRecord::GeslachtOnbekend;
    // The flag alone must give both marks, stillborn and deceased, without any death field being
    // filled in.
    l.levenloos = true;
    const auto k = K::MaakPersoon(*db, l, ClsPersoonRecord());
    ASSERT_TRUE(k);
    EXPECT_TRUE(k->vlag(ClsPersoonRecord::LevenloosGeboren));
    EXPECT_TRUE(k->vlag(ClsPersoonRecord::Overleden));

    // Ticking "Levenloos" in the dialog copies the birth into the death fields.
    TFrmKoppelen dlg(nullptr, db.get());
    // The dialog is prepared but not run; its fields and the box's click work without it being on
    // screen.
    dlg.Voorbereiden(verzoek(3));
    dlg.EdtGeborenDatum->setText(u"3 mrt 1953"_s);
    dlg.EdtGeborenPlaats->setText(u"Gouda"_s);
    dlg.ChkLevenloos->click();
    EXPECT_TRUE(dlg.ChkOvl->isChecked());
    EXPECT_EQ(dlg.EdtOverlijdenDatum->text(), u"3 mrt 1953"_s);
    EXPECT_EQ(dlg.EdtOverlijdenPlaats->text(), u"Gouda"_s);
}

TEST_F(TFrmKoppelenTest, AFailedAddUnderTheWriteGuardReportsItKeepsTheDialogOpenAndLinksNothing)
{
    ScriptGebruikersdiensten diensten;
    TFrmKoppelen dlg(nullptr, db.get());
    dlg.Voorbereiden(verzoek(1));
    const uint32_t voor = db->volgendPersoonId();
    bool open = false;
    // Set after the dialog is prepared, so it is the storing at OK that meets the guard and fails.
    TabellenBeperkt.store(true);
    const int uitslag = Dialoogtest::bedien(dlg, [&] {
        dlg.EdtNaam->setText(u"Nieuw"_s);
        dlg.RadGeslachtMan->setChecked(true);
        dlg.ButOK->click();
        open = dlg.isVisible();
        // The failure leaves the dialog open, so the user can still cancel, which gives result 2.
        dlg.CancelBtn->click();
    });
    // Lifted before the checks, because a failing ASSERT leaves the test and would otherwise keep
    // the guard set for the tests after it.
    TabellenBeperkt.store(false);
    EXPECT_TRUE(open);
    EXPECT_EQ(uitslag, 2);
    EXPECT_FALSE(db->zoekPersoonRecord(voor));
    ASSERT_FALSE(diensten.meldingen().isEmpty());
    // Only the beginning is compared, as the reason follows it. The last message is taken, because
    // it belongs to the failed storing.
    EXPECT_TRUE(diensten.meldingen().back().tekst.startsWith(u"Persoon kan niet worden toegevoegd: "_s));

    // An id given by the caller that is taken: the same message, nothing stored.
    ClsPersoonNieuw bezet = verzoek(-1, true);
    bezet.persoon.Id = jan;
    // The same dialog is prepared again for a new request, now with the guard lifted, so the
    // occupied id is the only reason left to fail.
    dlg.Voorbereiden(bezet);
    const int tweede = Dialoogtest::bedien(dlg, [&] {
        dlg.EdtNaam->setText(u"Ander"_s);
        dlg.RadGeslachtMan->setChecked(true);
        dlg.ButOK->click();
        open = dlg.isVisible();
        dlg.CancelBtn->click();
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(tweede, 2);
    // Jan's record must still carry his own name: an add with an occupied id must not overwrite
    // the person who has it.
    EXPECT_EQ(db->naamTekst(db->leesPersoon(jan), 3, false), u"Jan Vries"_s);
}

TEST_F(TFrmKoppelenTest, PickingAPersonFromTheListReturnsThatPersonAndWisInvoerGoesBackToANewOne)
{
    // With Aalders and Zomer around Vries, the list has a first, a middle and a last surname,
    // which the searches below need.
    const uint32_t ander = db->voegPersoonToe(maakPersoon(*db, 0, u"Aalders"_s, u"Piet"_s), false);
    const uint32_t laatste = db->voegPersoonToe(maakPersoon(*db, 0, u"Zomer"_s, u"Els"_s), false);
    // SetUp sorted the list before these two existed, so it is sorted again to give them their
    // places.
    db->sorteerPersonen();
    TFrmKoppelen dlg(nullptr, db.get());
    // The dialog holds its list as a general chooser; the test needs the concrete one to reach the
    // grid and its pick mode.
    auto* kiezer = dynamic_cast<ClsPersoonKiezerPersonenlijst*>(dlg.Personenlijst);
    ASSERT_NE(kiezer, nullptr);
    ClsLijstGrid* grid = kiezer->Lijst->Grid;
    // A double click on the current row chooses it, as "Kies uit lijst" does.
    const auto kiesHuidige = [&] { emit grid->celDubbelGeklikt(0, grid->huidigeRij()); };
    ClsPersoonNieuw v = verzoek(1, false, ClsPersoonRecord::Vrouw);
    // The request's choice is the index of the kind: 5 selects the last partner kind, and the same
    // 5 must come back with the chosen person.
    v.keuze = 5;
    dlg.Voorbereiden(v);
    EXPECT_EQ(dlg.windowTitle(), u"Partner koppelen"_s);
    EXPECT_EQ(dlg.CmbSoort->currentText(), u"Onbekende relatievorm"_s);
    const uint32_t voor = db->volgendPersoonId();
    ClsPersoonNieuw uit;
    const int uitslag = Dialoogtest::bedien(dlg, [&] {
        EXPECT_TRUE(dlg.ButKiesUItLijst->isVisible());
        EXPECT_EQ(dlg.ButVolgende->text(), u"Volgende koppelen"_s);
        // Typing moves the list to the closest person.
        dlg.EdtNaam->setText(u"Vries"_s);
        toets(dlg.EdtNaam, Qt::Key_S);
        // Set again after the key press, so that the search runs on exactly Vries, whatever the
        // key left in the field.
        dlg.EdtNaam->setText(u"Vries"_s);
        // Called directly, so the outcome does not depend on when the dialog starts a search by
        // itself.
        dlg.zoekInLijst();
        ASSERT_TRUE(kiezer->CurrentPerson());
        EXPECT_EQ(kiezer->CurrentPerson()->Id, jan);
        // The list is the person list in pick mode, its own search fields and status hidden.
        EXPECT_TRUE(kiezer->Lijst->PickMode);
        EXPECT_FALSE(kiezer->Lijst->PnlTop->isVisible());
        EXPECT_FALSE(kiezer->Lijst->StatusBar->isVisible());
        // A beginning that no surname has stands at the next surname; past the last, at the last.
        dlg.EdtNaam->setText(u"B"_s);
        // B sorts after Aalders and before Vries, so the search stops at Vries. Aal is the
        // beginning of Aalders and finds it. Zz sorts after Zomer, so the list stays on that last
        // person.
        dlg.zoekInLijst();
        EXPECT_EQ(kiezer->CurrentPerson()->Id, jan);
        dlg.EdtNaam->setText(u"Aal"_s);
        dlg.zoekInLijst();
        EXPECT_EQ(kiezer->CurrentPerson()->Id, ander);
        dlg.EdtNaam->setText(u"Zz"_s);
        dlg.zoekInLijst();
        EXPECT_EQ(kiezer->CurrentPerson()->Id, laatste);
        // Back to Jan, because choosing takes the current row and the previous search left it on
        // Zomer.
        dlg.EdtNaam->setText(u"Vries"_s);
        dlg.zoekInLijst();
        ASSERT_EQ(kiezer->CurrentPerson()->Id, jan);
        kiesHuidige();
        // From here the dialog stands for an existing person: the entry is filled from Jan's
        // record and locked, so that OK links him and does not add a changed copy.
        EXPECT_FALSE(dlg.IsNieuwePersoon);
        EXPECT_FALSE(dlg.EdtNaam->isEnabled());
        EXPECT_EQ(dlg.EdtVoornaam->text(), u"Jan"_s);
        EXPECT_TRUE(dlg.RadGeslachtMan->isChecked());
        EXPECT_TRUE(dlg.grab().save(Schermafdrukmap() + u"/koppelen-gekozen.png"_s));
        dlg.ButOK->click();
    });
    EXPECT_EQ(uitslag, 1);
    ASSERT_TRUE(dlg.Uitvoeren(uit));
    EXPECT_EQ(uit.persoon.Id, jan);
    EXPECT_EQ(uit.keuze, 5);
    // The next free id has not moved, so linking an existing person stored no new one.
    EXPECT_EQ(db->volgendPersoonId(), voor);

    // "Wis invoer" restores the sex given at show and enables the entry again.
    dlg.Voorbereiden(v);
    Dialoogtest::bedien(dlg, [&] {
        // Makes Jan the current row without a search, after which the button's handler chooses
        // him.
        kiezer->Lijst->SelectPerson(db->leesPersoon(jan));
        dlg.ButKiesUItLijstClick();
        dlg.ButWisInvoerClick();
        EXPECT_TRUE(dlg.IsNieuwePersoon);
        EXPECT_TRUE(dlg.EdtNaam->isEnabled());
        EXPECT_TRUE(dlg.EdtVoornaam->text().isEmpty());
        // Jan is a man, so a checked woman button shows that the sex came back from the request
        // and was not left over from the chosen person.
        EXPECT_TRUE(dlg.RadGeslachtVrouw->isChecked());
        dlg.done(2);
    });
}

TEST_F(TFrmKoppelenTest, CtrlGCyclesTheSexAndEachFontSizeGivesAPicture)
{
    for (const int grootte : {10, 12}) {
        Nsinstellingen::PreferencesMain.FontSize = grootte;
        TFrmKoppelen dlg(nullptr, db.get());
        dlg.Voorbereiden(verzoek(-1, true));
        Dialoogtest::bedien(dlg, [&] {
            EXPECT_EQ(dlg.windowTitle(), u"Persoon toevoegen"_s);
            // This mode has no kinds to choose from, so the box is disabled, and with adding there
            // is no one to pick from the list either.
            EXPECT_FALSE(dlg.CmbSoort->isEnabled());
            EXPECT_FALSE(dlg.ButKiesUItLijst->isVisible());
            EXPECT_TRUE(dlg.ChkLevenloos->isVisible());
            EXPECT_EQ(dlg.ButVolgende->text(), u"Volgende toevoegen"_s);
            EXPECT_EQ(dlg.gekozenGeslacht(), ClsPersoonRecord::GeenGeslachtGekozen);
            std::vector<uint8_t> reeks;
            for (int i = 0; i < 4; ++i) {
                // The key goes to the dialog itself and not to a field, so the shortcut is tested
                // for the window as a whole.
                toets(&dlg, Qt::Key_G, Qt::ControlModifier);
                reeks.push_back(dlg.gekozenGeslacht());
            }
            // The same cycle as the plain rule gives, now read back from the radio buttons.
            EXPECT_EQ(reeks, (std::vector<uint8_t>{1, 0, 2, 1}));
            EXPECT_TRUE(dlg.grab().save(Schermafdrukmap() + u"/koppelen-%1.png"_s.arg(grootte)));
            dlg.done(2);
        });
    }
}

} // namespace
