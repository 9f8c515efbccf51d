#include "ui/base/ClsVensterGebruikersdiensten.h"

#include "DialoogTesthulp.h"
#include "platform/ClsDiensten.h"
#include "platform/ClsIniBestand.h"
#include "ui/base/TDlgVraag.h"
#include "ui/base/TFrmVoortgangsbalk.h"
#include "util/Nskestrum.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>

#include <atomic>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The real services over a dialog of the test, with a preferences file of its own.
class VensterdienstenTest : public Dialoogtest::Omgeving {
protected:
    void SetUp() override
    {
        Omgeving::SetUp();
        m_silent = Nskestrum::Silent;
        Nskestrum::Silent = false;
        m_dlg = std::make_unique<TDlgVraag>();
        m_dlg->zetLayoutpad(pad(u"kestrum.iniprogram"_s));
        m_vorigeDlg = DlgVraag;
        DlgVraag = m_dlg.get();
        m_diensten = std::make_unique<ClsVensterGebruikersdiensten>();
        m_diensten->zetVoorkeurenpad(voorkeuren());
        m_installatie.emplace(ClsDiensten{.gebruikersdiensten = m_diensten.get()});
    }
    void TearDown() override
    {
        m_installatie.reset();
        m_diensten.reset();
        DlgVraag = m_vorigeDlg;
        m_dlg.reset();
        Nskestrum::Silent = m_silent;
        Omgeving::TearDown();
    }

    QString voorkeuren() const { return pad(u"Kestrum.ini"_s); }
    int opgeslagen(int vraagnummer) const
    {
        return ClsIniBestand(voorkeuren()).leesGetal(u"DefaultAnswer", QString::number(vraagnummer), -1);
    }

    // The next showing of the dialog: the action runs on it, and the count goes up.
    void bijTonen(std::function<void(TDlgVraag&)> actie)
    {
        Dialoogtest::zodraGetoond(*m_dlg, [this, actie] {
            ++m_getoond;
            actie(*m_dlg);
        });
    }

    std::unique_ptr<TDlgVraag> m_dlg;
    TDlgVraag* m_vorigeDlg = nullptr;
    std::unique_ptr<ClsVensterGebruikersdiensten> m_diensten;
    std::optional<ClsDienstenInstallatie> m_installatie;
    bool m_silent = false;
    int m_getoond = 0;
};

TEST_F(VensterdienstenTest, ARememberedAnswerIsStoredAndUsedAfterwards)
{
    // Ticked and answered Nee: 0, and 7 is kept under the question's number.
    bijTonen([](TDlgVraag& d) {
        EXPECT_EQ(d.chkRememberAnswer->text(), u"Onthoud het antwoord"_s);
        d.chkRememberAnswer->setChecked(true);
        d.butNo->click();
    });
    EXPECT_EQ(AskRememberedQuestion(12, u"Bestand ontkoppelen?"_s), 0);
    EXPECT_EQ(m_getoond, 1);
    EXPECT_EQ(opgeslagen(12), Antwoord::Nee);
    // Asked again, it answers at once.
    EXPECT_EQ(AskRememberedQuestion(12, u"Bestand ontkoppelen?"_s), 0);
    EXPECT_EQ(m_getoond, 1);

    // Mode 6 keeps 6 and later answers 1, also for a caller without a check box.
    bijTonen([](TDlgVraag& d) {
        d.chkRememberAnswer->setChecked(true);
        EXPECT_FALSE(d.butNo->isEnabled());
        d.butYes->click();
    });
    EXPECT_EQ(AskQuestionWithRememberMode(5, 6, u"Feit verwijderen?"_s), Antwoord::Ja);
    EXPECT_EQ(opgeslagen(5), Antwoord::Ja);
    EXPECT_EQ(AskQuestionCore(5, -1, u"Feit verwijderen?"_s, u"Vraag"_s, 0, 0), 1);
    EXPECT_EQ(m_getoond, 2);
}

TEST_F(VensterdienstenTest, NietAangevinktOfVraagnummer0BewaartNiets)
{
    bijTonen([](TDlgVraag& d) { d.butYes->click(); });
    EXPECT_EQ(AskRememberedQuestion(8, u"Tussenvoegsels converteren?"_s), Antwoord::Ja);
    EXPECT_EQ(opgeslagen(8), -1);
    // Number 0 has no check box, and Annuleer is given back as 2.
    bijTonen([](TDlgVraag& d) {
        EXPECT_FALSE(d.chkRememberAnswer->isVisible());
        EXPECT_TRUE(d.butAnnuleer->isVisible());
        d.butAnnuleer->click();
    });
    EXPECT_EQ(AskQuestion(u"Opslaan?"_s, 1), Antwoord::Annuleer);
    EXPECT_EQ(ClsIniBestand(voorkeuren()).sleutels(u"DefaultAnswer"), QStringList());
    // A forced answer shows nothing.
    EXPECT_EQ(AskQuestion(u"Opslaan?"_s, 0, 2), 1);
    EXPECT_EQ(m_getoond, 2);
}

TEST_F(VensterdienstenTest, JaNeeVraagHeeftNeeAlsStandaard)
{
    QWidget* focus = nullptr;
    bijTonen([&focus](TDlgVraag& d) {
        focus = d.focusWidget();
        d.butAnnuleer->click();
    });
    EXPECT_EQ(AskYesNo(u"Zeker weten?"_s), 0);
    EXPECT_EQ(focus, m_dlg->butNo);
}

TEST_F(VensterdienstenTest, MeldingTerwijlDeDialoogOpenIsStaatInHetLog)
{
    QString titel;
    bijTonen([&titel](TDlgVraag& d) {
        titel = d.windowTitle();
        // A message while the question shows is not shown, but it is logged.
        ShowError(u"Tweede melding"_s);
        EXPECT_TRUE(d.isVisible());
        d.butYes->click();
    });
    EXPECT_EQ(AskQuestion(u"Doorgaan?"_s), Antwoord::Ja);
    EXPECT_EQ(titel, u"Vraag"_s);
    EXPECT_EQ(m_getoond, 1);

    bijTonen([&titel](TDlgVraag& d) {
        titel = d.windowTitle();
        EXPECT_EQ(d.tekst(), u"Bestand is beschadigd"_s);
        d.butNo->click();
    });
    ShowError(u"Bestand is beschadigd"_s);
    EXPECT_EQ(titel, u"Fout"_s);
    EXPECT_EQ(logregels(), QStringList({u"FOUT|Tweede melding"_s, u"FOUT|Bestand is beschadigd"_s}));

    // Suppressed messages are logged and not shown.
    Nskestrum::Silent = true;
    ShowInformation(u"Klaar"_s);
    EXPECT_EQ(m_getoond, 2);
    EXPECT_EQ(logregels().last(), u"INFORMATIE|Klaar"_s);
}

TEST_F(VensterdienstenTest, AQuestionFromAWorkerThreadIsAskedOnTheMainThread)
{
    std::atomic<int> antwoord{-1};
    std::atomic<bool> opHoofdthread{false};
    bool kennisgevingGetoond = false;
    bijTonen([&opHoofdthread, &kennisgevingGetoond](TDlgVraag& d) {
        opHoofdthread = QThread::currentThread() == QApplication::instance()->thread();
        d.chkRememberAnswer->setChecked(true);
        d.butYes->click();
        Dialoogtest::zodraGetoond(d, [&kennisgevingGetoond, &d] { kennisgevingGetoond = d.tekst() == u"Kopie gemaakt"_s; });
    });
    std::unique_ptr<QThread> werk(QThread::create([&antwoord] {
        antwoord = AskRememberedQuestion(2, u"Veiligheidskopie maken?"_s);
        ShowInformation(u"Kopie gemaakt"_s, 100);
    }));
    werk->start();
    ASSERT_TRUE(Dialoogtest::wachtTot([&] { return werk->isFinished(); }, 15000));
    // The notice does not hold the worker up: it shows once the main thread comes to it.
    ASSERT_TRUE(Dialoogtest::wachtTot([&] { return kennisgevingGetoond && !m_dlg->isVisible(); }, 15000));
    EXPECT_TRUE(opHoofdthread);
    EXPECT_EQ(antwoord, Antwoord::Ja);
    EXPECT_EQ(opgeslagen(2), Antwoord::Ja);
    // The notice closed by itself after its time.
    EXPECT_EQ(logregels().last(), u"INFORMATIE|Kopie gemaakt"_s);
    EXPECT_EQ(m_getoond, 1);
}

// A worker's message is shown on the main thread, and the worker goes on meanwhile: a
// window it waited for could lead to the deletion of its thread, whose wait never ends.
TEST_F(VensterdienstenTest, AMessageFromAWorkerIsShownOnTheMainThreadWhileTheWorkerGoesOn)
{
    std::atomic<bool> doorgegaan{false};
    bool opHoofdthread = false;
    bool werkerGingDoor = false;
    QString tekst;
    bijTonen([&](TDlgVraag& d) {
        opHoofdthread = QThread::currentThread() == QApplication::instance()->thread();
        tekst = d.tekst();
        werkerGingDoor = Dialoogtest::wachtTot([&] { return doorgegaan.load(); }, 5000);
        d.butNo->click();
    });
    std::unique_ptr<QThread> werk(QThread::create([&doorgegaan] {
        ShowError(u"Het bestand kon niet gelezen worden"_s);
        doorgegaan = true;
    }));
    werk->start();
    ASSERT_TRUE(Dialoogtest::wachtTot([&] { return m_getoond == 1 && werk->isFinished(); }, 15000));
    EXPECT_TRUE(opHoofdthread);
    EXPECT_TRUE(werkerGingDoor);
    EXPECT_EQ(tekst, u"Het bestand kon niet gelezen worden"_s);
    EXPECT_EQ(logregels().last(), u"FOUT|Het bestand kon niet gelezen worden"_s);
}

TEST_F(VensterdienstenTest, VraagTerwijlDeDialoogOpenIsKrijgtEenEigenVenster)
{
    int binnen = -1;
    bijTonen([&binnen](TDlgVraag& d) {
        // Something in the dialog's event loop asks a question of its own; the other
        // window answers it with Nee.
        auto* zoeker = new QTimer(&d);
        QObject::connect(zoeker, &QTimer::timeout, &d, [zoeker] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* ander = qobject_cast<TDlgVraag*>(w);
                if (ander && ander != DlgVraag && ander->isVisible()) {
                    zoeker->stop();
                    ander->butNo->click();
                }
            }
        });
        zoeker->start(5);
        binnen = AskQuestion(u"Ook dit?"_s);
        EXPECT_TRUE(d.isVisible());
        d.butYes->click();
    });
    EXPECT_EQ(AskQuestion(u"Eerst dit?"_s), Antwoord::Ja);
    EXPECT_EQ(binnen, 0);
}

TEST_F(VensterdienstenTest, ProgressShowsInTheVoortgangsvenster)
{
    // Without a window progress shows nothing.
    StartVoortgang(u"Bestand opslaan"_s, 10);

    TFrmVoortgangsbalk venster;
    m_diensten->zetVoortgangsvenster(&venster);
    StartVoortgang(u"Bestand opslaan"_s, 10);
    EXPECT_TRUE(venster.isVisible());
    EXPECT_EQ(venster.windowTitle(), u"Bestand opslaan"_s);
    EXPECT_EQ(venster.pbTotaal->maximum(), 10);
    EXPECT_EQ(venster.pbTotaal->value(), 0);
    // A step from a worker thread reaches the window through the main thread.
    std::unique_ptr<QThread> werk(QThread::create([] { StapVoortgang(4, u"Personen"_s); }));
    werk->start();
    ASSERT_TRUE(Dialoogtest::wachtTot([&] { return werk->isFinished(); }));
    EXPECT_EQ(venster.pbTotaal->value(), 4);
    EXPECT_EQ(venster.Label->text(), u"Personen"_s);
    EindeVoortgang();
    EXPECT_FALSE(venster.isVisible());
}

} // namespace
