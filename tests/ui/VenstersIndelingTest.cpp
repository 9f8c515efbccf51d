// Every window and dialog of the program, opened on a small tree at 100 % and 150 % font
// size: nothing cut, nothing overlapping (Indelingscontrole), and a picture of each under the
// build folder to look at. The program ships no language file, so the captions are the
// program's own Dutch ones.

#include "Schermafdruk.h"
#include "database/ClsTestdiensten.h"
#include "ui/Indelingscontrole.h"
#include "ui/lists/PersonenlijstTesthulp.h"

#include "ui/base/TDlgInformatie.h"
#include "ui/base/TDlgSelecteerPersoon.h"
#include "ui/base/TDlgVraag.h"
#include "ui/base/TDlgVraagInvoer.h"
#include "ui/base/TFrmHint.h"
#include "ui/base/TFrmPersoonSelecteren.h"
#include "ui/base/TFrmVensters.h"
#include "ui/base/TFrmVoortgangsbalk.h"
#include "ui/base/Vensterinformatie.h"
#include "ui/checks/TDlgWizardControle.h"
#include "ui/checks/TFrmControle.h"
#include "ui/checks/TFrmSamenvoegIngang.h"
#include "ui/checks/TFrmUitsluitenDubbelen.h"
#include "ui/database/TDlgConversieNaar11.h"
#include "ui/database/TDlgEigenschappen.h"
#include "ui/database/TDlgNieuwBestand.h"
#include "ui/database/TDlgOpslaan.h"
#include "settings/PrivacyModusPerThread.h"
#include "ui/gedcom/TDlgGedcomExport.h"
#include "ui/gedcom/TDlgGedcomImport.h"
#include "ui/groups/TDlgGroepSelectie.h"
#include "ui/groups/TDlgSelectie.h"
#include "ui/groups/TDlgWijzigGroepEigenschappen.h"
#include "ui/groups/TFrmGroep.h"
#include "ui/kinship/TFrmVerwantschap.h"
#include "ui/lists/TFrmKalender.h"
#include "ui/lists/TCmpPersonenlijst.h"
#include "ui/lists/TFrmPersonenlijst.h"
#include "ui/lists/TFrmZoekresultaat.h"
#include "ui/maintenance/TDlgBestandherstel.h"
#include "ui/media/TDlgAantekeningImport.h"
#include "ui/media/TDlgMateriaalNietInVoorkeurLokatie.h"
#include "ui/media/TFrmMateriaal.h"
#include "ui/person/TDlgBladwijzer.h"
#include "ui/person/TDlgDatumKiezer.h"
#include "ui/person/TDlgFeit.h"
#include "ui/person/TFrmKoppelen.h"
#include "ui/person/TFrmSamenvatting.h"
#include "settings/Lijstindelingen.h"
#include "ui/settings/TDlgInstellingen.h"
#include "ui/settings/TDlgPrivacyFilter.h"
#include "util/ClsLog.h"

#include <QApplication>
#include <QTabWidget>
#include <QDate>
#include <QTemporaryDir>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Gives each test an open tree from Boom, a temporary folder and known preferences. The
// preferences, the log and the window register are global, so they outlive a test; what a test
// changes there has to be handled in SetUp and TearDown.
class VenstersIndeling : public Personenlijsttest::Boom {
protected:
    void SetUp() override
    {
        // The tree comes first, as the windows are built on the db that Boom provides.
        Boom::SetUp();
        // When this fails, the rest of SetUp and the test body are skipped, but TearDown still
        // runs.
        ASSERT_TRUE(m_map.isValid());
        // Kept before a test changes it: both tests set the font size in a loop and leave it at
        // 15.
        m_lettergrootte = Nsinstellingen::PreferencesMain.FontSize;
        // The colours of a first start: white fields, as the preferences file gives them.
        Nsinstellingen::PreferencesScreen.ColorPrimary = 16777215;
        Nsinstellingen::PreferencesScreen.ColorSelection = 15263976;
        Nsinstellingen::PreferencesScreen.ColorFrame = 13883868;
        // The log goes into the temporary folder, so that a test run writes none of it elsewhere.
        ClsLog::Instantie().Open(m_map.filePath(u"test"_s));
    }
    void TearDown() override
    {
        // Closed here because m_map removes its folder when the fixture is destroyed, which is
        // after TearDown; an open file can block that removal on Windows.
        ClsLog::Instantie().Sluit();
        Nsinstellingen::PreferencesMain.FontSize = m_lettergrootte;
        // Windows of one test must not leave records behind for the next one.
        VensterRegister.wisRecords();
        // The base goes last, the reverse of SetUp.
        Boom::TearDown();
    }
    QString pad(const QString& naam) const { return m_map.filePath(naam); }

    // A member rather than a local of SetUp, so that it is there before SetUp starts and until
    // TearDown is done.
    const ClsTestdiensten m_diensten;
    QTemporaryDir m_map;
    // The initial value matters only when SetUp stops early: TearDown then writes this 10 to the
    // preferences.
    int m_lettergrootte = 10;
};

// One entry of the window list: how to build the window, and whether its layout is checked.
struct Venster {
    // Appears in the failure trace and in the file name of the picture, so it must be unique: a
    // second entry with the same name would get the same picture name.
    const char* naam;
    // Called once for each font size, so it has to build a new window every time. It gets the open
    // tree and a temporary folder that exists only for that one window.
    std::function<std::unique_ptr<QWidget>(ClsDatabase&, const QString& map)> maak;
    // False for a window whose layout cannot be checked yet: its picture is saved only.
    bool nagekeken = true;
};

// Builds a T and hands it over as a QWidget, which lets the list hold windows of different types.
// An entry that must still call something of the concrete type builds its window itself and
// converts it at the end.
template <class T, class... Args>
std::unique_ptr<QWidget> maak(Args&&... args)
{
    return std::make_unique<T>(std::forward<Args>(args)...);
}

// The list is built on the first call and kept for the whole program run, so nothing in it may
// refer to a particular test; the tree and the folder come in as arguments instead.
const std::vector<Venster>& Vensters()
{
    // Static because the date dialog is given a pointer to it and outlives the call that built it.
    // The same goes for regels below, which is handed over as an empty list of conditions.
    static QDate datum = QDate::currentDate();
    static std::vector<ClsConditieRecord> regels;
    static const std::vector<Venster> alle{
        {"DlgVraag",
         [](ClsDatabase&, const QString& map) {
             auto v = std::make_unique<TDlgVraag>();
             // Every path in these entries lies in the temporary folder, so that no window is
             // pointed at the layout file of an installed program. The folder path has no slash at
             // its end, hence the one in front of the name.
             v->zetLayoutpad(map + u"/kestrum.iniprogram"_s);
             v->setWindowTitle(u"Vraag"_s);
             v->zetTekst(u"Wilt u de wijzigingen in de stamboom opslaan?"_s);
             v->kind = MeldingSoort::Vraag;
             v->rememberMode = AntwoordOnthouden::Onthoud;
             return std::unique_ptr<QWidget>(std::move(v));
         }},
        {"DlgVraagInvoer",
         [](ClsDatabase&, const QString&) {
             return maak<TDlgVraagInvoer>(nullptr, u"Als profiel opslaan"_s, u"Profielnaam"_s, false);
         }},
        {"DlgInformatie", [](ClsDatabase&, const QString&) { return maak<TDlgInformatie>(); }},
        {"FrmVoortgangsbalk",
         [](ClsDatabase&, const QString&) {
             auto v = std::make_unique<TFrmVoortgangsbalk>();
             // A label without text needs hardly any room, so a real caption is set to give the
             // layout check something to measure.
             v->Label->setText(u"Personen worden gelezen"_s);
             return std::unique_ptr<QWidget>(std::move(v));
         }},
        {"FrmPersoonSelecteren",
         [](ClsDatabase&, const QString&) {
             return maak<TFrmPersoonSelecteren>(nullptr, QStringList{u"Ans Bakker (1901)"_s, u"Truus Bakker"_s});
         }},
        {"DlgSelecteerPersoon", [](ClsDatabase&, const QString&) { return maak<TDlgSelecteerPersoon>(); }},
        {"FrmHint", [](ClsDatabase&, const QString&) { return maak<TFrmHint>(); }},
        {"FrmVensters", [](ClsDatabase&, const QString&) { return maak<TFrmVensters>(); }},
        {"DlgDatumKiezer", [](ClsDatabase&, const QString&) { return maak<TDlgDatumKiezer>(nullptr, &datum); }},
        {"DlgFeit", [](ClsDatabase& db, const QString&) { return maak<TDlgFeit>(nullptr, db); }},
        {"FrmKoppelen", [](ClsDatabase& db, const QString&) { return maak<TFrmKoppelen>(nullptr, &db); }},
        {"DlgBladwijzer",
         [](ClsDatabase& db, const QString& map) {
             return maak<TDlgBladwijzer>(nullptr, &db, map + u"/layout.ini"_s);
         }},
        {"FrmSamenvatting",
         [](ClsDatabase& db, const QString&) { return maak<TFrmSamenvatting>(nullptr, true, &db); }},
        {"DlgEigenschappen", [](ClsDatabase& db, const QString&) { return maak<TDlgEigenschappen>(db); }},
        {"DlgNieuwBestand", [](ClsDatabase&, const QString&) { return maak<TDlgNieuwBestand>(); }},
        {"DlgOpslaan",
         [](ClsDatabase& db, const QString& map) {
             return maak<TDlgOpslaan>(&db, true, map, u"familie"_s, map + u"/familie.kstf"_s);
         }},
        {"DlgBestandherstel",
         [](ClsDatabase& db, const QString&) { return maak<TDlgBestandherstel>(nullptr, db, false, false, nullptr); }},
        {"DlgConversieNaar11", [](ClsDatabase&, const QString&) { return maak<TDlgConversieNaar11>(); }},
        {"DlgGedcomExport",
         [](ClsDatabase& db, const QString&) {
             return maak<TDlgGedcomExport>(nullptr, db, std::vector<int32_t>{1, 2},
                                           TDlgGedcomExport::Privacyantwoord{PrivacyModusPerThread::GeenControle, false});
         }},
        {"DlgGedcomImport", [](ClsDatabase&, const QString&) { return maak<TDlgGedcomImport>(); }},
        {"DlgInstellingen",
         [](ClsDatabase&, const QString& map) {
             // The file places are set before the controls are filled, the same order as in the
             // page test further down.
             auto v = std::make_unique<TDlgInstellingen>(nullptr);
             v->ZetBestandsplaatsen(map + u"/"_s, map + u"/kestrum.iniprogram"_s);
             v->SettingsToControls();
             return std::unique_ptr<QWidget>(std::move(v));
         }},
        {"DlgPrivacyFilter",
         [](ClsDatabase&, const QString& map) {
             auto v = std::make_unique<TDlgPrivacyFilter>(nullptr);
             v->ZetBestandsplaatsen(map + u"/"_s, map + u"/kestrum.iniprogram"_s);
             v->FillLabels();
             return std::unique_ptr<QWidget>(std::move(v));
         }},
        {"FrmPersonenlijst",
         [](ClsDatabase& db, const QString&) {
             // Filled and searched: the status panels and a search edit with its text show.
             auto v = std::make_unique<TFrmPersonenlijst>(nullptr);
             // The size is set before the list is built and shown, so that the check does not
             // depend on a width left by another test.
             Nsprogrammasettings::PersonsListWidth = 656;
             Nsprogrammasettings::PersonsListHeight = 300;
             Nskestrum::OpenDatabase = &db;   // the list shows the open tree
             v->LijstOpbouwen(db.personen[0], true);
             v->Personenlijst->SearchEditAt(0)->setText(u"Jans"_s);
             // Calls the timer's handler directly. The test handles events only once before it
             // checks, which would not wait for a search that is still to come.
             v->Personenlijst->TimerTimer();
             return std::unique_ptr<QWidget>(std::move(v));
         }},
        {"FrmKalender", [](ClsDatabase&, const QString&) { return maak<TFrmKalender>(nullptr); }},
        {"FrmZoekresultaat",
         [](ClsDatabase&, const QString&) { return maak<TFrmZoekresultaat>(nullptr, u"Zoekresultaat"_s); }},
        {"FrmGroep", [](ClsDatabase&, const QString&) { return maak<TFrmGroep>(nullptr); }},
        {"DlgGroepSelectie",
         [](ClsDatabase&, const QString&) {
             return maak<TDlgGroepSelectie>(nullptr, true, true, true, u"Jan Jansen"_s);
         }},
        {"DlgSelectie",
         [](ClsDatabase&, const QString&) {
             // The dialog opens on a condition that is already filled in, not on an empty one.
             ClsConditie start;
             start.ZetTekst(-980, -983, -1991, QString(), false, false, 0);
             return maak<TDlgSelectie>(nullptr, start);
         }},
        {"DlgWijzigGroepEigenschappen",
         [](ClsDatabase&, const QString&) { return maak<TDlgWijzigGroepEigenschappen>(nullptr, nullptr, &regels); }},
        {"FrmVerwantschap", [](ClsDatabase&, const QString&) { return maak<TFrmVerwantschap>(nullptr); }},
        {"FrmControle", [](ClsDatabase&, const QString&) { return maak<TFrmControle>(nullptr); }},
        {"FrmUitsluitenDubbelen", [](ClsDatabase&, const QString&) { return maak<TFrmUitsluitenDubbelen>(nullptr); }},
        {"FrmSamenvoegIngang", [](ClsDatabase&, const QString&) { return maak<TFrmSamenvoegIngang>(nullptr); }},
        {"DlgWizardControle", [](ClsDatabase&, const QString&) { return maak<TDlgWizardControle>(nullptr); }},
        {"FrmMateriaal",
         [](ClsDatabase&, const QString& map) {
             auto venster = std::make_unique<TFrmMateriaal>(nullptr);
             // Set after construction but before the window is shown.
             venster->Layoutbestand = map + u"/kestrum.iniprogram"_s;
             return std::unique_ptr<QWidget>(std::move(venster));
         }},
        {"DlgAantekeningImport", [](ClsDatabase&, const QString&) { return maak<TDlgAantekeningImport>(nullptr); }},
        {"DlgMateriaalNietInVoorkeurLokatie",
         [](ClsDatabase&, const QString&) { return maak<TDlgMateriaalNietInVoorkeurLokatie>(nullptr); }},
    };
    return alle;
}

// Opens each listed window at both sizes, checks it, saves its picture and destroys it before the
// next is built. The checks are EXPECTs, so one bad window does not keep the others from being
// looked at.
TEST_F(VenstersIndeling, EveryWindowShowsWholeAtBothFontSizes)
{
    for (const int grootte : {10, 15}) {
        for (const Venster& soort : Vensters()) {
            // Without the name and the size a failure in this loop would not tell which window it
            // is about.
            SCOPED_TRACE(soort.naam);
            SCOPED_TRACE(grootte);
            // Must come before the window is built, so that its constructor already finds the new
            // size.
            Nsinstellingen::PreferencesMain.FontSize = grootte;
            // Declared before the window, so the folder is removed after it, also when the round
            // is left early.
            const QTemporaryDir map;
            std::unique_ptr<QWidget> venster = soort.maak(*db, map.path());
            venster->show();
            // Showing a window only queues part of its work. The pending layout and resize events
            // have to be handled first, as Fouten compares the real sizes and positions of the
            // controls.
            QApplication::processEvents();
            if (soort.nagekeken) {
                const QStringList fouten = Indelingscontrole::Fouten(*venster);
                EXPECT_TRUE(fouten.isEmpty()) << fouten.join(u'\n').toStdString();
            }
            // Taken while the window is still shown, and also for one that is not checked. The
            // size is written as a percentage: DlgVraag at 15 becomes indeling-DlgVraag-150.
            EXPECT_TRUE(BewaarSchermafdruk(*venster, u"indeling-%1-%2"_s.arg(QString::fromLatin1(soort.naam)).arg(grootte * 10)));
            venster->hide();
            venster.reset();
            // Handles what the closed window left in the event queue, so that it does not run in
            // the middle of the next window's round.
            QApplication::processEvents();
        }
    }
}

} // namespace

namespace {

// The settings dialog page by page: a hidden page is not checked with the shown one.
TEST_F(VenstersIndeling, EveryPageOfTheSettingsDialogShowsWhole)
{
    for (const int grootte : {10, 15}) {
        SCOPED_TRACE(grootte);
        // Set before the dialog is built. One dialog then serves all pages of this size, so its
        // controls are filled only once.
        Nsinstellingen::PreferencesMain.FontSize = grootte;
        TDlgInstellingen dlg(nullptr);
        dlg.ZetBestandsplaatsen(pad(u"programma/"_s), pad(u"kestrum.iniprogram"_s));
        dlg.SettingsToControls();
        dlg.show();
        for (int pagina = 0; pagina < TDlgInstellingen::AantalPaginas; ++pagina) {
            SCOPED_TRACE(pagina);
            dlg.PageMain->setCurrentIndex(pagina);
            // The page just chosen gets its final layout here; before this its controls may still
            // have the sizes of a page that was never shown.
            QApplication::processEvents();
            const QStringList fouten = Indelingscontrole::Fouten(dlg);
            EXPECT_TRUE(fouten.isEmpty()) << fouten.join(u'\n').toStdString();
            // The page number has two digits, so that the pictures sort in page order: page 3 at
            // size 15 becomes indeling-DlgInstellingen-03-150.
            EXPECT_TRUE(BewaarSchermafdruk(dlg, u"indeling-DlgInstellingen-%1-%2"_s.arg(pagina, 2, 10, QChar(u'0')).arg(grootte * 10)));
        }
        dlg.hide();
    }
}

} // namespace
