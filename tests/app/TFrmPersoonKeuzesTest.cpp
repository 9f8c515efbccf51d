/*
 * Works the popup menus, keys and input fields of the main window by direct calls and checks that
 * each choice reaches the person record, the labels and the menu marks. Menu actions are found
 * through item by object name and triggered as a click would do. ScriptGebruikersdiensten gives
 * the answers and keeps the questions asked, so a count that stays the same proves that a step
 * asked nothing. Answers are queued before the step that needs them, and a change made directly in
 * the database or the preferences shows only after VensterVerversen.
 */
#include "app/Hoofdvenstertesthulp.h"

#include "database/ClsDatabase.h"
#include "settings/Nsinstellingen.h"
#include "ui/lists/TCmpPersonenlijst.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QImage>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace Hoofdvenstertest;
using namespace Qt::StringLiterals;

namespace {

// findChild also looks inside submenus and gives null for an unknown name, so the names used below
// must match the object names set when the menus are built.
QAction* item(QMenu* menu, const QString& naam) { return menu->findChild<QAction*>(naam); }

// Follows one relation through its forms. The number of questions goes 1, 1, 2, 2, 3: clearing
// data asks, setting a form on an empty relation does not, dropping a witness asks, changing
// between marriage and registration does not, and living together asks again.
TEST(TFrmPersoonKeuzes, TheRelationFormAsksBeforeItDropsTheLinkedPersonsAndConvertsTheirRoles)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=1"_s});
    TFrmPersoon& venster = programma.venster();
    ASSERT_EQ(programma.persoon(), 1);
    ASSERT_FALSE(venster.HuidigePersoon()->partners.empty());
    EXPECT_TRUE(item(venster.PupPartner, u"_MARR"_s)->isChecked());
    ScriptGebruikersdiensten script;

    // A relation with data: "Geen relatie" asks, and Ja clears it.
    script.antwoord(Antwoord::Ja);
    item(venster.PupPartner, u"_NORE"_s)->trigger();
    ASSERT_EQ(script.vragen().size(), 1);
    EXPECT_TRUE(script.vragen()[0].tekst.contains(u"Geen relatie"_s));
    EXPECT_TRUE(item(venster.PupPartner, u"_NORE"_s)->isChecked());
    EXPECT_FALSE(venster.HuidigeRelatieHeeftGegevens());
    item(venster.PupPartner, u"_MARR"_s)->trigger();
    EXPECT_TRUE(item(venster.PupPartner, u"_MARR"_s)->isChecked());
    // The relation is empty by now, so there is nothing to lose and the change back to marriage
    // must not ask.
    EXPECT_EQ(script.vragen().size(), 1);

    // A relation without data but with a witness: the witness counts, so it asks; Nee keeps
    // the witness and the form.
    const RelatieRij& rij = venster.HuidigePersoon()->relaties.at(0);
    // The link ties person 3 as witness to the first person of the relation, and RelatieId makes
    // it belong to this relation.
    ClsKoppelingRecord getuige;
    getuige.Persoon1Id = rij.relatie.Persoon1Id;
    getuige.Persoon2Id = 3;
    getuige.KoppelingRol = 7;
    getuige.RelatieId = rij.relatie.RelatieId;
    ASSERT_TRUE(Nskestrum::OpenDatabase->voegKoppelingToe(getuige, true, false, true));
    // The witness went straight into the database, so the window knows of it only after this
    // refresh.
    venster.VensterVerversen(false, 1, true);
    ASSERT_EQ(venster.HuidigePersoon()->relaties.at(0).getuigen.size(), 1u);
    script.antwoord(Antwoord::Nee);
    item(venster.PupPartner, u"_NORE"_s)->trigger();
    EXPECT_EQ(script.vragen().size(), 2);
    EXPECT_TRUE(item(venster.PupPartner, u"_MARR"_s)->isChecked());
    ASSERT_EQ(venster.HuidigePersoon()->relaties.at(0).getuigen.size(), 1u);

    // Marriage to registered partnership: no question, the civil witness becomes a
    // registration witness; and back.
    item(venster.pupHuwelijk, u"_REGI2"_s)->trigger();
    EXPECT_EQ(script.vragen().size(), 2);
    EXPECT_TRUE(item(venster.PupPartner, u"_REGI"_s)->isChecked());
    ASSERT_EQ(venster.HuidigePersoon()->relaties.at(0).getuigen.size(), 1u);
    EXPECT_EQ(venster.HuidigePersoon()->relaties.at(0).getuigen[0].Koppeling.KoppelingRol, 8);
    // The way back turns role 8 into 7 again, also without a question: the count is 2 before this
    // step and 3 only after the one question of living together.
    item(venster.PupPartner, u"_MARR"_s)->trigger();
    EXPECT_EQ(venster.HuidigePersoon()->relaties.at(0).getuigen.at(0).Koppeling.KoppelingRol, 7);

    // Living together drops the persons after the question.
    script.antwoord(Antwoord::Ja);
    item(venster.PupPartner, u"_TOGE"_s)->trigger();
    EXPECT_EQ(script.vragen().size(), 3);
    EXPECT_TRUE(venster.HuidigePersoon()->relaties.at(0).getuigen.empty());
}

TEST(TFrmPersoonKeuzes, TheMarksTheSexAndTheDisposalAreStoredAtOnce)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=1"_s});
    TFrmPersoon& venster = programma.venster();
    // The mark is read first and compared with itself later, so the test holds whether or not the
    // person starts out childless. Two triggers must end at the starting value.
    const bool kinderloos = venster.HuidigePersoon()->persoon.vlag(ClsPersoonRecord::Kinderloos);
    item(venster.PupKindKop, u"_CHILLESS"_s)->trigger();
    EXPECT_NE(venster.HuidigePersoon()->persoon.vlag(ClsPersoonRecord::Kinderloos), kinderloos);
    EXPECT_NE(item(venster.PupKindKop, u"_CHILLESS"_s)->isChecked(), kinderloos);
    item(venster.PupKindKop, u"_CHILLESS"_s)->trigger();
    EXPECT_EQ(venster.HuidigePersoon()->persoon.vlag(ClsPersoonRecord::Kinderloos), kinderloos);

    // Cremation is stored as the value 0, and choosing it must also take the mark off burial.
    item(venster.pupBegrafenis, u"_CREM"_s)->trigger();
    EXPECT_EQ(venster.HuidigePersoon()->persoon.Lijkbezorgingvorm, 0);
    EXPECT_TRUE(item(venster.pupBegrafenis, u"_CREM"_s)->isChecked());
    EXPECT_FALSE(item(venster.pupBegrafenis, u"_BURI"_s)->isChecked());

    ASSERT_EQ(venster._SEX->text(), u"Man");
    item(venster.pupGeslacht, u"_FEMA"_s)->trigger();
    EXPECT_EQ(venster.HuidigePersoon()->persoon.Geslacht, ClsPersoonRecord::Vrouw);
    EXPECT_EQ(venster._SEX->text(), u"Vrouw");
    // A click on the label steps on: Vrouw, M/V, Man.
    venster.SexClick();
    EXPECT_EQ(venster._SEX->text(), u"M/V");
    venster.SexClick();
    EXPECT_EQ(venster.HuidigePersoon()->persoon.Geslacht, ClsPersoonRecord::Man);
}

TEST(TFrmPersoonKeuzes, ACertaintyChoiceWithoutAChosenRowChangesNothing)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=3"_s});
    TFrmPersoon& venster = programma.venster();
    EXPECT_EQ(venster.RijKindGrid(), -1);
    // Opening the tree may have left the modified mark set. It is cleared here so that a mark
    // found afterwards can only come from the two choices.
    Nskestrum::OpenDatabase->wisGewijzigd();
    item(venster.PupKind, u"KindStief"_s)->trigger();
    item(venster.pupOuder, u"OuderTwijfelachtig"_s)->trigger();
    EXPECT_FALSE(Nskestrum::OpenDatabase->isGewijzigd());
}

TEST(TFrmPersoonKeuzes, TheSecondInputOfABaptismDateShowsTheDateAsItWillBeRead)
{
    Programma programma{QStringList()};
    TFrmPersoon& venster = programma.venster();
    // Builds a small birth page of its own with just the second date and place fields. They get
    // their object names before the part is handed to the window.
    auto deel = std::make_unique<QWidget>();
    auto* tweede = new QLineEdit(deel.get());
    tweede->setObjectName(u"_BAPTDATE2"_s);
    auto* plaats = new QLineEdit(deel.get());
    plaats->setObjectName(u"_BAPTPLAC2"_s);
    // Opbouwen and Leegmaken do nothing, so no refresh of the window can change the two fields
    // during the test.
    struct Deel final : ClsVensterdeel {
        explicit Deel(std::unique_ptr<QWidget> w) : widget(std::move(w)) {}
        QWidget* Widget() override { return widget.get(); }
        void Opbouwen(bool) override {}
        void Leegmaken() override {}
        std::unique_ptr<QWidget> widget;
    };
    // The widget moves into the part and the part into the window. The plain pointers tweede and
    // plaats stay usable because the window keeps the part, while deel itself is empty from here
    // on.
    venster.ZetDeel(Deelplaats::TabGeboorte, std::make_unique<Deel>(std::move(deel)));
    // The date goes from the second field to the first, and the place below goes the other way,
    // from the first to the second.
    tweede->setText(u"3-4-1900"_s);
    EXPECT_FALSE(venster._BAPTDATE->text().isEmpty());
    EXPECT_TRUE(venster._BAPTDATE->text().contains(u"1900"_s));
    venster._BAPTPLAC->setText(u"Leiden"_s);
    EXPECT_EQ(plaats->text(), u"Leiden");
}

} // namespace

namespace {

TEST(TFrmPersoonMiniatuur, APictureIsScaledIntoTheThumbnailAndADamagedOneDoesNotFail)
{
    QTemporaryDir map;
    QImage beeld(400, 200, QImage::Format_RGB32);
    beeld.fill(Qt::red);
    const QString png = map.filePath(u"foto.png"_s);
    ASSERT_TRUE(beeld.save(png));
    const QPixmap miniatuur = TFrmPersoon::LaadMiniatuur(png, QSize(64, 64));
    // The proportions are kept: 400 by 200 is scaled by 0.16 to fit a width of 64, which gives a
    // height of 32.
    EXPECT_EQ(miniatuur.size(), QSize(64, 32));
    const QString kapot = map.filePath(u"kapot.jpg"_s);
    QFile bestand(kapot);
    ASSERT_TRUE(bestand.open(QIODevice::WriteOnly));
    bestand.write("geen jpeg");
    // Closing writes the buffered bytes to disk, so the loader finds the damaged content and not
    // an empty file.
    bestand.close();
    const QPixmap icoon = TFrmPersoon::LaadMiniatuur(kapot, QSize(32, 32));
    // An empty pixmap of width 0 passes as well: what counts is that the call returns and stays
    // within the size asked for. The path of the pdf after it has no file behind it at all.
    EXPECT_LE(icoon.width(), 32);
    (void)TFrmPersoon::LaadMiniatuur(map.filePath(u"brief.pdf"_s), QSize(32, 32));
}

} // namespace

namespace {

TEST(TFrmPersoonToetsen, CtrlTabStepsThePagesAndSkipsTheRelationPageWithoutARelation)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=3"_s});
    TFrmPersoon& venster = programma.venster();
    ASSERT_TRUE(venster.HuidigePersoon()->partners.empty());
    // Person 3 has no partner, so page 2 is hidden. Ctrl+Tab goes from 1 to 3, and going back
    // leads from 3 to 1 and then to 0.
    venster.ZetHuidigePagina(1);
    venster.FormKeyDown(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(venster.PageMain->currentIndex(), 3);
    EXPECT_EQ(venster.HuidigePagina(), 3);
    // Qt reports Tab with Shift held as Key_Backtab, so that is the key the handler must know for
    // stepping back.
    venster.FormKeyDown(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(venster.PageMain->currentIndex(), 1);
    venster.FormKeyDown(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(venster.PageMain->currentIndex(), 0);
    // F9 and Tonen > Vensters bring the list of open windows up, the main window in it.
    QWidget* lijst = nullptr;
    // The list window has no parent to search from, so it is looked up among the top level
    // widgets, which include hidden ones. It is hidden before each attempt so that only the key or
    // the menu can have brought it up.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"FrmVensters")
            lijst = w;
    ASSERT_NE(lijst, nullptr);
    lijst->hide();
    venster.FormKeyDown(Qt::Key_F9, Qt::NoModifier);
    EXPECT_TRUE(lijst->isVisible());
    lijst->hide();
    ASSERT_TRUE(venster.Actie(ActieId::ActTonenVensters)->isEnabled());
    venster.Actie(ActieId::ActTonenVensters)->trigger();
    EXPECT_TRUE(lijst->isVisible());
    lijst->hide();
    // Ctrl+G steps the sex like a click on it; Ctrl+Shift+G (the groups window) leaves it.
    const QString sekse = venster._SEX->text();
    // The combination with Shift comes first, while the label still has its starting text. A
    // handler that ignored Shift would change it here.
    venster.FormKeyDown(Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(venster._SEX->text(), sekse);
    venster.FormKeyDown(Qt::Key_G, Qt::ControlModifier);
    EXPECT_NE(venster._SEX->text(), sekse);
}

TEST(TFrmPersoonToetsen, TheEmbeddedPersonListShowsWhenThePreferenceAsks)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=3"_s});
    ASSERT_TRUE(programma.toon());
    TFrmPersoon& venster = programma.venster();
    EXPECT_FALSE(venster.PnlLinks->isVisible());
    Nsinstellingen::PreferencesScreenMain.ShowPersons = true;
    venster.VensterVerversen(false, 1, true);
    EXPECT_TRUE(venster.PnlLinks->isVisible());
    // The list's own choice of a person shows it in the window, which brings the list to it.
    venster.PersonenlijstLinks->ShowPerson(Nskestrum::OpenDatabase->leesPersoon(1));
    // The program started with person 3, so person 1 in the window can only come from the choice
    // in the list.
    EXPECT_EQ(programma.persoon(), 1);
    const std::optional<ClsPersoonRecord> gekozen = venster.PersonenlijstLinks->CurrentPerson();
    ASSERT_TRUE(gekozen.has_value());
    EXPECT_EQ(gekozen->Id, 1u);
    // Opening the person that is already shown must leave the window where it is.
    venster.PersonenlijstLinks->OpenCurrentPerson();
    EXPECT_EQ(programma.persoon(), 1);
    // The preference is global and would otherwise show the list in tests that run after this one.
    Nsinstellingen::PreferencesScreenMain.ShowPersons = false;
}

} // namespace

namespace {

TEST(TFrmPersoonVelden, TheCrashPhraseRaisesBeforeAnythingIsStoredAndTheProgramShowsIt)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=3"_s});
    Nskestrum::Silent = false;
    TFrmPersoon& venster = programma.venster();
    const QString achternaam = venster._SURN->text();
    // Entering the field comes before the change of text, in the order a user works, and saving
    // comes last.
    venster.VeldEnter(venster._SURN);
    venster._SURN->setText(u"  CRASH Please "_s);
    ScriptGebruikersdiensten script;
    // VangUitzondering gives false when the call inside raises and otherwise passes on its result,
    // so the true in the lambda is not reached here. Capitals and blanks around the phrase make no
    // difference.
    EXPECT_FALSE(ClsKestrumApplicatie::VangUitzondering([&] {
        venster.VeldOpslaan(venster._SURN, nullptr, nullptr);
        return true;
    }));
    ASSERT_EQ(script.meldingen().size(), 1);
    EXPECT_EQ(script.meldingen()[0].tekst, u"De gebruiker heeft Kestrum gevraagd om te crashen. Bij deze!");
    EXPECT_FALSE(venster.VeldOpgeslagen);
    // Called with false, ZetTekstveld gives back the stored surname, which must still be the one
    // read before the phrase was typed.
    EXPECT_EQ(venster.HuidigePersoon()->ZetTekstveld(false, u"_SURN"_s, QString()), achternaam);
    // The same text in the sex label is only a text.
    venster.VeldEnter(venster._SEX);
    venster._SEX->setText(u"crash please"_s);
    EXPECT_TRUE(ClsKestrumApplicatie::VangUitzondering([&] {
        venster.VeldOpslaan(venster._SEX, nullptr, nullptr);
        return true;
    }));
}

} // namespace
