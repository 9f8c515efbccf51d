/*
 * Works the settings dialog through its own controls and checks what the controls, the global
 * settings, the preferences file and the replaced services hold afterwards. Tests put values in
 * the global settings, call SettingsToControls to fill the dialog, act on it and read the result.
 * Where the dialog has to run modally this happens inside bedien, and the code given to it must
 * end by closing the dialog. A question that the dialog itself opens is answered by a zodraModaal
 * handler, set up before the click that opens it. Shift and the opening of addresses go through
 * replaced services, so a test sets m_shift and reads m_geopend.
 */
#include "ui/settings/TDlgInstellingen.h"

#include "platform/Dienstvervanging.h"
#include "InstellingenTesthulp.h"
#include "platform/ClsIniBestand.h"
#include "platform/NsShell.h"
#include "platform/widgets/NsKleuren.h"
#include "settings/Nsmatchingdienst.h"
#include "ui/base/TDlgVraagInvoer.h"
#include "util/BestandenOpenen.h"
#include "util/Bestandsbewerkingen.h"
#include "util/Nskestrumfolder.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrlQuery>

using namespace Qt::StringLiterals;
using Dialoogtest::bedien;
using Instellingentest::zodraModaal;

namespace {

// Holds one dialog per test. The replaced services are lambdas that capture this fixture, so they
// may not stay in ClsDiensten after it is gone; TearDown puts the earlier ones back.
class InstellingenDialoog : public Instellingentest::Omgeving {
protected:
    void SetUp() override
    {
        // The base environment comes first and the dialog last, so the dialog is made with the
        // settings and both replacements in place.
        Omgeving::SetUp();
        // vervangDienst hands back the service it replaces, which is kept for TearDown. The lambda
        // reads m_shift at each call, so a test can change it between two clicks.
        m_vorigeShift = vervangDienst(&ClsDiensten::shiftbron, [this] { return m_shift; });
        m_vorigeOpener = vervangDienst(&ClsDiensten::opener, [this](const QUrl& adres) {
            m_geopend.append(adres);
            return true;
        });
        m_dlg = maakDialoog();
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the dialog goes while its services and the environment are still
        // there.
        m_dlg.reset();
        vervangDienst(&ClsDiensten::shiftbron, m_vorigeShift);
        vervangDienst(&ClsDiensten::opener, m_vorigeOpener);
        Omgeving::TearDown();
    }

    // The iterator visits a parent before its children, so the list also fixes the order of the
    // nodes and not just their presence.
    QStringList knopen() const
    {
        QStringList teksten;
        for (QTreeWidgetItemIterator it(m_dlg->TreeViewMenu); *it != nullptr; ++it)
            teksten.append((*it)->text(0));
        return teksten;
    }
    // A current item that is not selected counts as no choice. The result is then a null string,
    // which is what the page without a node expects.
    QString gekozenKnoop() const
    {
        QTreeWidgetItem* knoop = m_dlg->TreeViewMenu->currentItem();
        return knoop != nullptr && knoop->isSelected() ? knoop->text(0) : QString();
    }
    // Sends a press without a release, directly to the widget, so the handler has run by the time
    // this returns. The modifiers travel in the event itself and have nothing to do with m_shift.
    static void klik(QWidget* w, Qt::KeyboardModifiers toetsen = Qt::NoModifier)
    {
        QMouseEvent neer(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                         Qt::LeftButton, toetsen);
        QApplication::sendEvent(w, &neer);
    }

    // Answers the profile-name question with the name, or cancels it.
    void beantwoordProfielnaam(const QString& naam)
    {
        // Call this before the click that opens the question, as the code after that click already
        // relies on the answer. Only a null name cancels; an empty one that is not null would be
        // filled in and confirmed.
        zodraModaal<TDlgVraagInvoer>([naam](TDlgVraagInvoer& vraag) {
            if (naam.isNull()) {
                vraag.butCancel->click();
                return;
            }
            vraag.Antwoord->setText(naam);
            vraag.butOK->click();
        });
    }

    std::unique_ptr<TDlgInstellingen> m_dlg;
    bool m_shift = false;
    // The addresses passed to the opener, in order; a test clears the list before it counts again.
    QList<QUrl> m_geopend;
    NsShell::Shiftbron m_vorigeShift;
    NsShell::Opener m_vorigeOpener;
};

TEST_F(InstellingenDialoog, DeBoomKiestDePaginaEnOnthoudtHem)
{
    struct Geval {
        int32_t tab;
        int pagina;
        QString knoop;
    };
    // Page 14 has no node; an index without a page leaves the page as it is.
    const std::vector<Geval> gevallen{{8, 8, u"Privacy"_s},       {1, 1, u"Rapporten"_s}, {4, 4, u"Tekst"_s},
                                      {13, 13, u"MyHeritage"_s},  {14, 14, QString()},    {15, 14, QString()}};
    // The cases share one dialog, so their order counts: tab 15 has to end on page 14 because the
    // case before it left that page showing.
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.tab);
        Nsinstellingen::PreferencesMain.Tab = g.tab;
        m_dlg->SettingsToControls();
        int pagina = -1;
        QString knoop;
        // Page and node are read while the dialog is open, and Cancel then ends the modal run.
        bedien(*m_dlg, [&] {
            pagina = m_dlg->PageMain->currentIndex();
            knoop = gekozenKnoop();
            m_dlg->ButCancel->click();
        });
        EXPECT_EQ(pagina, g.pagina);
        EXPECT_EQ(knoop, g.knoop);
        // Showing the dialog must not write the page back: with tab 15 the dialog shows page 14,
        // yet Tab stays 15.
        EXPECT_EQ(Nsinstellingen::PreferencesMain.Tab, g.tab);
    }

    // Choosing a node shows its page, keeps it in Tab (also after Cancel), and gives the
    // tree the page's help.
    m_dlg->SettingsToControls();
    bedien(*m_dlg, [&] {
        // The search is recursive because a node may hang below another one, and the check on the
        // size protects the use of the first result.
        const auto gevonden = m_dlg->TreeViewMenu->findItems(u"Tekst"_s, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(gevonden.size(), 1);
        m_dlg->TreeViewMenu->setCurrentItem(gevonden[0]);
        EXPECT_EQ(m_dlg->PageMain->currentWidget(), m_dlg->TabOverzichtTekst);
        EXPECT_EQ(m_dlg->TreeViewMenu->property("helpContext").toInt(), 11610500);
        // A page changed by other means selects its node.
        m_dlg->PageMain->setCurrentIndex(TDlgInstellingen::PaginaGedcom);
        EXPECT_EQ(gekozenKnoop(), u"GEDCOM-Export"_s);
        m_dlg->ButCancel->click();
    });
    EXPECT_EQ(Nsinstellingen::PreferencesMain.Tab, TDlgInstellingen::PaginaGedcom);
    EXPECT_EQ(m_dlg->windowTitle(), u"Instellingen [Kestrum]"_s);
}

TEST_F(InstellingenDialoog, DePaginaTestBestaatAlleenInEenTestversie)
{
    const QStringList boven{u"Algemeen"_s, u"Rapporten"_s, u"Bestanden"_s, u"Grafisch"_s, u"Tekst"_s,
                            u"Vensters"_s, u"Hoofdvenster"_s, u"Kalender"_s, u"Privacy"_s, u"GEDCOM-Export"_s,
                            u"Veiligheidskopie"_s, u"Online diensten"_s, u"MyHeritage"_s, u"Gebruiker"_s};
    Nskestrum::BetaBuild = true;
    // A second dialog for the test version, so that m_dlg is still unfilled when the flag goes
    // down again.
    auto test = maakDialoog();
    test->SettingsToControls();
    QStringList metTest;
    for (QTreeWidgetItemIterator it(test->TreeViewMenu); *it != nullptr; ++it)
        metTest.append((*it)->text(0));
    EXPECT_EQ(metTest, boven + QStringList{u"Test"_s});
    // Sixteen pages against fifteen nodes, because page 14 has no node in the tree.
    EXPECT_EQ(test->PageMain->count(), 16);

    Nskestrum::BetaBuild = false;
    m_dlg->SettingsToControls();
    EXPECT_EQ(knopen(), boven);
    // indexOf gives -1 for a widget that is not one of the tabs, so this looks at the pages
    // themselves and not only at the tree.
    EXPECT_EQ(m_dlg->PageMain->indexOf(m_dlg->TabTest), -1);
}

TEST_F(InstellingenDialoog, ShiftKlikZetEenHeleGroep)
{
    // Both must be on: with UseOnlineServices off, filling disables ChkVelta and the controls near
    // it, and the checks below on their enabled state would fail.
    Nsinstellingen::PreferencesOnlineServices.UseOnlineServices = true;
    Nsinstellingen::PreferencesOnlineServices.UseMyHeritage = true;
    m_dlg->SettingsToControls();
    m_dlg->show();
    // True only when every box in the list has the wanted state; one box that differs fails the
    // whole group.
    const auto alles = [](std::initializer_list<QCheckBox*> vakken, bool stand) {
        return std::all_of(vakken.begin(), vakken.end(), [stand](QCheckBox* v) { return v->isChecked() == stand; });
    };

    // Without Shift a box is only itself.
    ASSERT_TRUE(m_dlg->ChkHint->isChecked());
    m_dlg->ChkHint->click();
    EXPECT_FALSE(m_dlg->ChkHint->isChecked());
    EXPECT_TRUE(m_dlg->ChkDtbVast->isChecked());

    // The hint group: fifteen boxes, the online ones among them, not the source list; the
    // online page's dependent controls stay as they were.
    m_shift = true;
    // setChecked does not emit clicked, so this puts one box in its starting state without acting
    // as a Shift-click on its group.
    m_dlg->ChkVisBronnenlijst->setChecked(true);
    m_dlg->ChkVisMateriaal->click();   // clears it and, with Shift, the group
    EXPECT_TRUE(alles({m_dlg->ChkHint, m_dlg->ChkDtbVast, m_dlg->ChkVisPersonenlijst, m_dlg->ChkZekerheid,
                       m_dlg->ChkGeslacht, m_dlg->ChkVisLeeftijd, m_dlg->ChkVisMateriaal, m_dlg->ChkVisThumbnail,
                       m_dlg->ChkVisNotitie, m_dlg->ChkAutoTab, m_dlg->ChkVerwantGraad, m_dlg->ChkTabOnlineInformatie,
                       m_dlg->ChkTweedeDienst, m_dlg->ChkVelta, m_dlg->ChkTabKopteksten},
                      false));
    EXPECT_TRUE(m_dlg->ChkVisBronnenlijst->isChecked());
    // ChkVelta and the box it hangs on were both cleared, yet it stays enabled: the group changes
    // the ticks here and leaves the dependent controls alone.
    EXPECT_TRUE(m_dlg->ChkVelta->isEnabled());
    EXPECT_TRUE(m_dlg->ChkMatchPending->isEnabled());
    EXPECT_FALSE(VullenBezig);

    // One "Tab" symbol box sets the four of its column only.
    m_dlg->ChkAanduidingBestandTab->click();
    EXPECT_TRUE(alles({m_dlg->ChkAanduidingNotitieTab, m_dlg->ChkAanduidingBestandTab, m_dlg->ChkAanduidingFeitenTab,
                       m_dlg->ChkAanduidingTodoTab},
                      false));
    EXPECT_TRUE(alles({m_dlg->ChkAanduidingNotitieLijst, m_dlg->ChkAanduidingBestandPersoon}, true));

    // Clearing "Materiaal" with Shift clears the text-report group and disables what
    // depends on it.
    m_dlg->ChkKFoto->setChecked(false);
    m_dlg->ChkKFoto->click();
    EXPECT_TRUE(alles({m_dlg->chkSecret, m_dlg->ChkKOverig, m_dlg->ChkFotoSingle, m_dlg->chkOvl}, true));
    m_dlg->ChkKFoto->click();
    EXPECT_TRUE(alles({m_dlg->chkSecret, m_dlg->ChkKOverig, m_dlg->ChkFotoSingle, m_dlg->ChkPREFPHOTPART,
                       m_dlg->chkOvl, m_dlg->ChkLeeftijdsoverzicht},
                      false));
    // Unlike in the hint group, the dependent controls follow here. ChkDateDayName is cleared
    // along with the group but depends on nothing that went off, so it stays enabled.
    EXPECT_FALSE(m_dlg->ChkFotoSingle->isEnabled());
    EXPECT_FALSE(m_dlg->edtOvlTekst->isEnabled());
    EXPECT_FALSE(m_dlg->lblOvl2->isEnabled());
    EXPECT_TRUE(m_dlg->ChkDateDayName->isEnabled());
    EXPECT_FALSE(m_dlg->ChkDateDayName->isChecked());

    // The GEDCOM group takes the box without marks too.
    m_dlg->ChkGedcomCode->click();
    EXPECT_TRUE(alles({m_dlg->ChkGedcomBeveiligdeTekstZonderMarkering, m_dlg->PREFGEDCPHOTCOPY,
                       m_dlg->ChkGedcomFeitOverig, m_dlg->ChkGedcomUitbreidingen},
                      false));
    EXPECT_FALSE(m_dlg->PREFGEDCPHOTCOPY->isEnabled());

    // Without Shift the dependent controls still follow.
    m_shift = false;
    // The group left this box off, so the click turns it on and enables PREFGEDCPHOTCOPY. Enabling
    // does not tick: the dependent box keeps the cleared state the group gave it.
    m_dlg->ChkGedcomMateriaal->click();
    EXPECT_TRUE(m_dlg->PREFGEDCPHOTCOPY->isEnabled());
    EXPECT_FALSE(m_dlg->PREFGEDCPHOTCOPY->isChecked());
    // Two steps of dependence: this box, cleared by the hint group, goes on and frees ChkVelta,
    // but ChkVelta is itself still off, so CmbMatchtype waits for the next click.
    m_dlg->ChkTabOnlineInformatie->click();
    EXPECT_TRUE(m_dlg->ChkVelta->isEnabled());
    EXPECT_FALSE(m_dlg->CmbMatchtype->isEnabled());
    m_dlg->ChkVelta->click();
    EXPECT_TRUE(m_dlg->CmbMatchtype->isEnabled());
    EXPECT_TRUE(m_dlg->ButVeltaDefault->isEnabled());
    // Compared with the state of the box itself, so the check holds whichever state the click ends
    // in.
    m_dlg->ChkKAantal->click();
    EXPECT_EQ(m_dlg->KGeslachten->isEnabled(), m_dlg->ChkKAantal->isChecked());
    m_dlg->ChkCopyAfsluiten->click();
    EXPECT_EQ(m_dlg->EdtCopyMax->isEnabled(), m_dlg->ChkCopyAfsluiten->isChecked());
    m_dlg->chkPrivacyAanduiding->click();
    EXPECT_TRUE(m_dlg->edtAanduiding->isEnabled());
    m_dlg->chkPrivacyNaam->click();
    EXPECT_TRUE(m_dlg->edtAanduiding->isEnabled()) << "only its own option changes the field";
    m_dlg->ChkSimuleerProductieversie->click();
    // This dependence is the other way round: the box is enabled while the simulation is off.
    EXPECT_EQ(m_dlg->ChkBestandOCR->isEnabled(), !m_dlg->ChkSimuleerProductieversie->isChecked());
    m_dlg->hide();
}

TEST_F(InstellingenDialoog, VullenZetAfhankelijkeControlsEnCursors)
{
    auto& v = Nsinstellingen::Voorkeuren;
    v.PreferencesReport.GenerationLimit = false;
    v.PreferencesReportText.PublishImage = false;
    v.PreferencesReportText.CheckDeath = true;
    v.PreferencesPrivacy.PublishText = true;
    v.PreferencesBackup.BackupOnExit = false;
    v.PreferencesOnlineServices.UseOnlineServices = false;
    // Left on while UseOnlineServices is off, to show that the latter alone is enough to disable
    // the matching controls.
    v.PreferencesOnlineServices.UseMyHeritage = true;
    v.PreferencesScreenMain.ShowHint = true;
    m_dlg->SettingsToControls();
    EXPECT_FALSE(m_dlg->KGeslachten->isEnabled());
    EXPECT_FALSE(m_dlg->ChkFotoSingle->isEnabled());
    EXPECT_TRUE(m_dlg->edtOvlLeeftijd->isEnabled());
    EXPECT_TRUE(m_dlg->edtAanduiding->isEnabled());
    EXPECT_FALSE(m_dlg->EdtCopyMax->isEnabled());
    EXPECT_FALSE(m_dlg->ChkVelta->isEnabled());
    EXPECT_FALSE(m_dlg->TBMinimalmatchconfidence->isEnabled());
    // The dialog is not shown in this test, so isVisible would be false for any control;
    // isVisibleTo leaves the state of the dialog itself out of it.
    EXPECT_FALSE(m_dlg->ChkTweedeDienst->isVisibleTo(m_dlg.get()));
    EXPECT_EQ(m_dlg->ChkKIndex->cursor().shape(), Qt::WhatsThisCursor);
    // The hint cursor goes to certain controls and not to the whole dialog: ChkGendex keeps the
    // arrow while hints are on.
    EXPECT_EQ(m_dlg->ChkGendex->cursor().shape(), Qt::ArrowCursor);

    v.PreferencesScreenMain.ShowHint = false;
    v.PreferencesOnlineServices.UseOnlineServices = true;
    // Filling the same dialog a second time must also undo what the first filling did: the cursor
    // goes back to the arrow and the slider is enabled again.
    m_dlg->SettingsToControls();
    EXPECT_EQ(m_dlg->ChkKIndex->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(m_dlg->TBMinimalmatchconfidence->isEnabled());
    EXPECT_FALSE(VullenBezig);
}

TEST_F(InstellingenDialoog, GetalveldenNemenAlleenCijfers)
{
    // Takes the messages in place of the user and records them, so the order and number of the
    // messages can be checked.
    ScriptGebruikersdiensten script;
    m_dlg->SettingsToControls();
    m_dlg->show();
    // A widget only has the focus in an active window, and activation can arrive later through the
    // event loop, hence the wait.
    QApplication::setActiveWindow(m_dlg.get());
    ASSERT_TRUE(Dialoogtest::wachtTot([&] { return m_dlg->isActiveWindow(); }));
    // The page has to be in front, since a field on a hidden page does not get the focus.
    m_dlg->PageMain->setCurrentWidget(m_dlg->TabVeiligheidskopie);

    // A letter brings back the text the field had when it got the focus.
    m_dlg->EdtCopyMax->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Dialoogtest::wachtTot([&] { return m_dlg->EdtCopyMax->hasFocus(); }));
    ASSERT_EQ(m_dlg->EdtCopyMax->text(), u"7"_s);
    m_dlg->EdtCopyMax->end(false);
    m_dlg->EdtCopyMax->insert(u"1"_s);
    EXPECT_EQ(m_dlg->EdtCopyMax->text(), u"71"_s);
    // The field would now hold 71x. It goes back to 7 and not to 71, because the digit typed in
    // between does not change the remembered text.
    m_dlg->EdtCopyMax->insert(u"x"_s);
    EXPECT_EQ(m_dlg->EdtCopyMax->text(), u"7"_s);
    ASSERT_EQ(script.meldingen().size(), 1);
    EXPECT_EQ(script.meldingen()[0].tekst, u"Dit veld mag alleen cijfers bevatten."_s);

    // Leaving it empty brings the text back and the focus too.
    m_dlg->EdtCopyMax->clear();
    // Moves the focus away, which is the moment an empty field is refused.
    m_dlg->ChkCopyAfsluiten->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(m_dlg->EdtCopyMax->text(), u"7"_s);
    ASSERT_EQ(script.meldingen().size(), 2);
    EXPECT_EQ(script.meldingen()[1].tekst, u"Dit veld mag niet leeg zijn."_s);
    // The text is back at once, but the focus may return through a later event, so it is waited
    // for.
    EXPECT_TRUE(Dialoogtest::wachtTot([&] { return m_dlg->EdtCopyMax->hasFocus(); }));

    // Other fields take any text.
    m_dlg->edtNaam->setText(u"Jan 2e"_s);
    EXPECT_EQ(script.meldingen().size(), 2);
    m_dlg->hide();
}

TEST_F(InstellingenDialoog, GedcomVersieBepaaltDeKaraktersets)
{
    // Version and character set are indexes into their lists: version 0, 1 and 2 are 5.5, 5.5.1
    // and 7.0, and set 1 is ANSEL.
    Nsinstellingen::PreferencesGedcom.ExportVersion = 0;
    Nsinstellingen::PreferencesGedcom.CharacterSet = 1;
    m_dlg->SettingsToControls();
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
    // signal is sent by hand after it.
    const auto kies = [this](int versie) {
        m_dlg->CmbGedcomVersie->setCurrentIndex(versie);
        emit m_dlg->CmbGedcomVersie->activated(versie);
    };
    EXPECT_EQ(m_dlg->CmbKarakterset->currentText(), u"ANSEL"_s);
    kies(2);
    // Version 7.0 leaves one character set, so the ANSEL chosen before is gone from the list. The
    // box for witnesses gets another text as well.
    EXPECT_EQ(m_dlg->CmbKarakterset->count(), 1);
    EXPECT_EQ(m_dlg->CmbKarakterset->currentText(), u"UTF-8"_s);
    EXPECT_EQ(m_dlg->ChkGedcomGetuigen->text(), u"Betrokkenen"_s);
    // Back from 7.0: UTF-8, whatever was chosen before.
    kies(1);
    EXPECT_EQ(m_dlg->CmbKarakterset->count(), 7);
    EXPECT_EQ(m_dlg->CmbKarakterset->currentText(), u"UTF-8"_s);
    EXPECT_EQ(m_dlg->ChkGedcomGetuigen->text(), u"Getuigen"_s);
    // Between 5.5 and 5.5.1 the choice stays.
    m_dlg->CmbKarakterset->setCurrentIndex(2);
    kies(0);
    EXPECT_EQ(m_dlg->CmbKarakterset->currentText(), u"ANSI"_s);
}

TEST_F(InstellingenDialoog, OpslaanAlsProfiel)
{
    // An empty file will do: the overwrite question depends on the file being there and not on
    // what it holds.
    QFile bestaand(programmamap() + u"Bestaand.ini"_s);
    ASSERT_TRUE(bestaand.open(QIODevice::WriteOnly));
    bestaand.close();
    QFile vreemd(programmamap() + u"a:b.ini"_s);
    ASSERT_TRUE(vreemd.open(QIODevice::WriteOnly));
    vreemd.close();

    struct Geval {
        QString naam;             // null: the question is cancelled
        QList<int> antwoorden;    // to "Profiel bestaat al. Overschrijven?"
        bool gesloten;
        QString melding;
        int vragen;
    };
    const QString ongeldig = u"De opgegeven tekst bevat een ongeldig teken"_s;
    const std::vector<Geval> gevallen{
        {QString(), {}, false, QString(), 0},
        {u"a/b"_s, {}, false, ongeldig, 0},
        {u"a\\b"_s, {}, false, ongeldig, 0},
        {u".."_s, {}, false, ongeldig, 0},
        {u"Ωmega"_s, {}, false, ongeldig, 0},
        {u"tab\tnaam"_s, {}, false, ongeldig, 0},
        // The name is judged before the file is: no question for a file that exists.
        {u"a:b"_s, {}, false, ongeldig, 0},
        {u"Bestaand"_s, {Antwoord::Nee}, false, QString(), 1},
        {u"Bestaand"_s, {Antwoord::Ja}, true, QString(), 1},
        {u"Nieuw profiel"_s, {}, true, QString(), 0},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam.toStdString());
        // A new script for each case, so that the messages and questions counted below belong to
        // this case alone.
        ScriptGebruikersdiensten script;
        for (const int antwoord : g.antwoorden)
            script.antwoord(antwoord);
        // A case that succeeds changes this name, so it is put back before the next one.
        Nsprogrammasettings::PreferencesFileName = u"Kestrum.ini"_s;
        m_dlg->SettingsToControls();
        bool open = true;
        const int uitslag = bedien(*m_dlg, [&] {
            beantwoordProfielnaam(g.naam);
            m_dlg->butBewaarProfiel->click();
            // A saved profile closes the dialog by itself. Otherwise it is still open and Cancel
            // has to end the run: "Bestaand" answered with Nee gives Rejected and keeps
            // Kestrum.ini, while Ja gives Accepted and Bestaand.ini.
            open = m_dlg->isVisible();
            if (open)
                m_dlg->ButCancel->click();
        });
        EXPECT_EQ(!open, g.gesloten);
        EXPECT_EQ(uitslag, g.gesloten ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(Nsprogrammasettings::PreferencesFileName,
                  g.gesloten ? g.naam + u".ini"_s : u"Kestrum.ini"_s);
        EXPECT_EQ(script.vragen().size(), g.vragen);
        if (g.vragen > 0) {
            EXPECT_EQ(script.vragen()[0].tekst, u"Profiel bestaat al. Overschrijven?"_s);
        }
        if (g.melding.isEmpty()) {
            EXPECT_TRUE(script.meldingen().isEmpty());
        } else {
            ASSERT_EQ(script.meldingen().size(), 1);
            EXPECT_EQ(script.meldingen()[0].tekst, g.melding);
        }
    }

    // A page that is not valid keeps the name as it was.
    ScriptGebruikersdiensten script;
    Nsprogrammasettings::PreferencesFileName = u"Kestrum.ini"_s;
    m_dlg->SettingsToControls();
    // "Ander" is a valid name and no file is made for it here, so the empty number field is what
    // stops the saving. The dialog must stay open and the name must not change.
    m_dlg->EdtGrafischBreed->clear();
    bool open = false;
    bedien(*m_dlg, [&] {
        beantwoordProfielnaam(u"Ander"_s);
        m_dlg->butBewaarProfiel->click();
        open = m_dlg->isVisible();
        m_dlg->ButCancel->click();
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(Nsprogrammasettings::PreferencesFileName, u"Kestrum.ini"_s);
    ASSERT_EQ(script.meldingen().size(), 1);
    EXPECT_EQ(script.meldingen()[0].tekst, u"Dit veld mag niet leeg zijn."_s);
}

TEST_F(InstellingenDialoog, ToonAlleDialogenWistDeOnthoudenAntwoorden)
{
    {
        // The block ends the life of this object after bewaar, before the dialog works on the same
        // file. The key in PreferencesMain is there to show that only the section DefaultAnswer
        // goes.
        ClsIniBestand ini(voorkeurenpad());
        ini.schrijfGetal(u"DefaultAnswer", u"12", 6);
        ini.schrijfGetal(u"DefaultAnswer", u"40", 7);
        ini.schrijfGetal(u"PreferencesMain", u"Tab", 3);
        ini.bewaar();
    }
    Nsprogrammasettings::MainRead = true;
    // Any value other than zero would do; it makes the reset to 0 visible.
    Nsprogrammasettings::Main.ShowAutoUpdate = 12345;
    m_dlg->SettingsToControls();
    bool ingeschakeld = false;
    bedien(*m_dlg, [&] {
        m_dlg->butToonDialogen->click();
        // Read while the dialog is still open: the button disables itself once it has done its
        // work.
        ingeschakeld = m_dlg->butToonDialogen->isEnabled();
        m_dlg->ButCancel->click();
    });
    EXPECT_FALSE(ingeschakeld);
    // A new object reads the file again, so this checks what was stored and not what the dialog
    // remembers.
    const ClsIniBestand ini(voorkeurenpad());
    EXPECT_FALSE(ini.bestaatSectie(u"DefaultAnswer"));
    EXPECT_EQ(ini.leesGetal(u"PreferencesMain", u"Tab", 0), 3);
    EXPECT_EQ(Nsprogrammasettings::Main.ShowAutoUpdate, 0);
    // Showing enables it again.
    bedien(*m_dlg, [&] {
        ingeschakeld = m_dlg->butToonDialogen->isEnabled();
        m_dlg->ButCancel->click();
    });
    EXPECT_TRUE(ingeschakeld);
}

TEST_F(InstellingenDialoog, StandaardknoppenZettenHunPagina)
{
    Nsinstellingen::PreferencesOnlineServices.UseOnlineServices = true;
    Nsinstellingen::PreferencesOnlineServices.UseMyHeritage = true;
    m_dlg->SettingsToControls();
    // A marker colour in every place shows which colours the button leaves alone: places 4, 5 and
    // 6 still hold 0x123456 afterwards.
    m_dlg->Werkkleuren.fill(0x123456);
    m_dlg->chkLijst->setChecked(true);
    m_dlg->ButStandaard->click();
    // The lowest byte is red, so 0x0000FF is the pure red that ButReferentie shows. The last value
    // does not fit an int32_t as written, and the braces would refuse it without the cast.
    const std::array<int32_t, TDlgInstellingen::AantalWerkkleuren> verwacht{
        0x000000, 0x77003C, 0x0000FF, 0x008000, 0x123456, 0x123456, 0x123456, 0xE8E8E8, 0xD3D9DC, 0xF0FBFF,
        static_cast<int32_t>(0xFF000005u)};
    EXPECT_EQ(m_dlg->Werkkleuren, verwacht);
    EXPECT_FALSE(m_dlg->chkLijst->isChecked());
    EXPECT_EQ(m_dlg->ButReferentie->palette().color(QPalette::ButtonText), QColor(255, 0, 0));

    // The fields and options get values that differ from the standard ones, as a button that did
    // nothing would otherwise pass.
    m_dlg->edtPrivacyGeboorte->setText(u"5"_s);
    m_dlg->edtPrivacyRelatie->setText(u"6"_s);
    m_dlg->edtPrivacyOverlijden->setText(u"7"_s);
    m_dlg->chkPrivacy->setChecked(false);
    m_dlg->chkPrivacyAll->setChecked(true);
    m_dlg->chkPrivacyNaam->setChecked(true);
    m_dlg->edtAanduiding->setText(u"x"_s);
    m_dlg->ButPFStandaard->click();
    EXPECT_EQ(m_dlg->edtPrivacyOverlijden->text(), u"0"_s);
    EXPECT_EQ(m_dlg->edtPrivacyRelatie->text(), u"75"_s);
    EXPECT_EQ(m_dlg->edtPrivacyGeboorte->text(), u"100"_s);
    EXPECT_TRUE(m_dlg->chkPrivacy->isChecked());
    EXPECT_FALSE(m_dlg->chkPrivacyAll->isChecked());
    EXPECT_TRUE(m_dlg->chkPrivacyNiets->isChecked());
    EXPECT_FALSE(m_dlg->chkPrivacyNaam->isChecked());
    EXPECT_EQ(m_dlg->edtAanduiding->text(), u"Niet publiceren"_s);

    m_dlg->CmbMatchtype->setCurrentIndex(2);
    m_dlg->ChkMatchConfirmed->setChecked(true);
    m_dlg->ChkMatchPending->setChecked(false);
    m_dlg->ChkMatchRejected->setChecked(true);
    // The label follows the slider at once, so the button only has to move the slider for the
    // label to end at 10%.
    m_dlg->TBMinimalmatchconfidence->setValue(80);
    EXPECT_EQ(m_dlg->LblMinimaleBetrouwbaarheid->text(), u"80%"_s);
    m_dlg->ButVeltaDefault->click();
    EXPECT_EQ(m_dlg->CmbMatchtype->currentIndex(), 0);
    EXPECT_FALSE(m_dlg->ChkMatchConfirmed->isChecked());
    EXPECT_TRUE(m_dlg->ChkMatchPending->isChecked());
    EXPECT_FALSE(m_dlg->ChkMatchRejected->isChecked());
    EXPECT_EQ(m_dlg->TBMinimalmatchconfidence->value(), 10);
    EXPECT_EQ(m_dlg->LblMinimaleBetrouwbaarheid->text(), u"10%"_s);
}

TEST_F(InstellingenDialoog, KleurknoppenKiezenEenWerkkleur)
{
    m_dlg->SettingsToControls();
    const int32_t voor = m_dlg->Werkkleuren[TDlgInstellingen::KleurVoorouders];
    // Rejecting the colour dialog must leave the working colour as it was.
    zodraModaal<QColorDialog>([](QColorDialog& kleuren) { kleuren.reject(); });
    m_dlg->ButVoorouders->click();
    EXPECT_EQ(m_dlg->Werkkleuren[TDlgInstellingen::KleurVoorouders], voor);

    // The label answers like its button.
    zodraModaal<QColorDialog>([](QColorDialog& kleuren) {
        kleuren.setCurrentColor(QColor(1, 2, 3));
        kleuren.accept();
    });
    klik(m_dlg->LblColVoorouders);
    EXPECT_EQ(m_dlg->Werkkleuren[TDlgInstellingen::KleurVoorouders], NsKleuren::Rgb(1, 2, 3));
    EXPECT_EQ(m_dlg->ButVoorouders->palette().color(QPalette::ButtonText), QColor(1, 2, 3));
    // Nothing is stored before OK.
    EXPECT_EQ(Nsinstellingen::PreferencesScreen.ColorAncestors, voor);
    // Werkkleuren is a working copy. A chosen colour reaches PreferencesScreen only through
    // ControlsToSettings, so closing with Cancel can drop it.
    ASSERT_TRUE(m_dlg->ControlsToSettings());
    EXPECT_EQ(Nsinstellingen::PreferencesScreen.ColorAncestors, NsKleuren::Rgb(1, 2, 3));
}

TEST_F(InstellingenDialoog, MapknopKiestEenMap)
{
    QString begin;
    bool kiezen = false;
    // The last argument goes both ways: it comes in as the folder to start from and goes out as
    // the choice, while false means cancelled. The object puts the earlier service back when the
    // test ends.
    const Dienstvervanging kiezer(&ClsDiensten::mapkiezer, [&](QObject*, const QString&, const QString&, QString& map) {
        begin = map;
        if (kiezen)
            map = u"/gekozen/map"_s;
        return kiezen;
    });
    m_dlg->SettingsToControls();
    const QString oud = m_dlg->EdtMapVeiligheidskopie->text();
    // The first round is cancelled: the picker starts in the folder of the field and the field
    // keeps its text.
    m_dlg->ButMapVeiligheidskopie->click();
    EXPECT_EQ(begin, oud);
    EXPECT_EQ(m_dlg->EdtMapVeiligheidskopie->text(), oud);
    kiezen = true;
    m_dlg->EdtMapOverzichten->clear();
    m_dlg->ButMapOverzichten->click();
    EXPECT_EQ(begin, Nskestrumfolder::ReportOutputFolder()) << "an empty field starts in the default folder";
    EXPECT_EQ(m_dlg->EdtMapOverzichten->text(), u"/gekozen/map"_s);
}

TEST_F(InstellingenDialoog, KoppelingenOpenenAdressenZonderOpdrachtregel)
{
    const QString vorige = Nsmatchingdienst::PartnerIdentificatie();
    // The characters &, = and # have a meaning of their own in an address. Unescaped, this value
    // would fall apart into partner=ab and c=d, with everything after # outside the query.
    Nsmatchingdienst::ZetPartnerIdentificatie(u"ab&c=d#e"_s);
    m_dlg->SettingsToControls();
    klik(m_dlg->LblLearnAboutMH);
    // Put back before the first ASSERT, which would leave the test and let the changed value reach
    // later tests.
    Nsmatchingdienst::ZetPartnerIdentificatie(vorige);
    ASSERT_EQ(m_geopend.size(), 1);
    const QUrl adres = m_geopend[0];
    EXPECT_EQ(adres.scheme(), u"https"_s);
    EXPECT_EQ(adres.host(), u"www.myheritage.com"_s);
    EXPECT_EQ(adres.path(), u"/FP/Company/matches-for-partners-privacy-policy.php"_s);
    const QUrlQuery vraag(adres);
    EXPECT_EQ(vraag.queryItemValue(u"partner"_s, QUrl::FullyDecoded), u"ab&c=d#e"_s);
    EXPECT_EQ(vraag.queryItemValue(u"lang"_s), u"NL"_s);
    // Exactly partner and lang: a third item would mean that the & in the value had split it.
    EXPECT_EQ(vraag.queryItems().size(), 2);

    // The map search: Ctrl-click on an address field, parts joined by blanks.
    m_geopend.clear();
    m_dlg->edtStraat->setText(u"Dorpsstraat 1&2"_s);
    m_dlg->edtPlaats->setText(u"Den Haag"_s);
    klik(m_dlg->edtPlaats);
    EXPECT_TRUE(m_geopend.isEmpty()) << "a click without Ctrl only places the caret";
    // The clicked field is itself empty: the search takes the whole address, whichever of its
    // fields is clicked.
    klik(m_dlg->edtPostcode, Qt::ControlModifier);
    ASSERT_EQ(m_geopend.size(), 1);
    // Empty fields still add their blank, which gives the double blank after the street and the
    // two at the end.
    EXPECT_EQ(m_geopend[0], QUrl(AdresKaartzoektocht(u"Dorpsstraat 1&2  Den Haag  "_s)));
    m_geopend.clear();
    m_dlg->edtStraat->clear();
    m_dlg->edtPlaats->clear();
    // With the street and place cleared there is nothing to search for, so even a Ctrl-click opens
    // no address.
    klik(m_dlg->edtLand, Qt::ControlModifier);
    EXPECT_TRUE(m_geopend.isEmpty());
}

} // namespace
