/*
 * Drives the dialog through its own buttons and checks what Ask returns, which privacy mode the
 * thread is left with and what the user saw. Ask returns only after the dialog has closed, so a
 * test first hands a callback to zodraGetoond; that callback runs while the question is open,
 * reads the widgets and gives the answer. The settings in PreferencesPrivacy and the mode of the
 * thread live outside the dialog, so tests set the values they depend on before they ask.
 */
#include "ui/settings/TDlgPrivacyFilter.h"
#include "database/ClsTestdiensten.h"

#include "InstellingenTesthulp.h"
#include "platform/ClsIniBestand.h"
#include "platform/NsThreadId.h"
#include "settings/PrivacyModusPerThread.h"
#include "util/ClsGebruikersdiensten.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using Instellingentest::zodraModaal;

namespace {

const QString Rapportvraag =
    u"Het privacyfilter is actief. Daardoor worden mogelijk niet alle gegevens in het rapport opgenomen. "
    u"Moet bij het maken van het rapport rekening gehouden worden met het privacyfilter?"_s;

class PrivacyFilterTest : public Instellingentest::Omgeving {
protected:
    void SetUp() override
    {
        Omgeving::SetUp();
        // Must be read before the next line overwrites the mode; TearDown puts this value back for
        // whatever runs next on the same thread.
        m_vorigeModus = Nskestrum::ThreadRoles.rol(NsThreadId::huidig());
        PrivacyModusPerThread::ZetHuidigeModus(PrivacyModusPerThread::GeenControle);
        m_dlg = std::make_unique<TDlgPrivacyFilter>(nullptr);
        m_dlg->ZetBestandsplaatsen(programmamap(), layoutpad());
    }
    void TearDown() override
    {
        // The dialog goes first, while the environment it was built in still exists.
        m_dlg.reset();
        Nskestrum::ThreadRoles.herstel(NsThreadId::huidig(), m_vorigeModus);
        Omgeving::TearDown();
    }

    // Creates an empty file, as only its presence matters here. The name is glued to
    // programmamap() without a separator, so that path must end in one. A failing ASSERT_TRUE
    // leaves this helper only; the calling test runs on.
    void maakProfiel(const QString& naam) const
    {
        QFile bestand(programmamap() + naam);
        ASSERT_TRUE(bestand.open(QIODevice::WriteOnly));
    }

    std::unique_ptr<TDlgPrivacyFilter> m_dlg;
    std::optional<int32_t> m_vorigeModus;
};

TEST_F(PrivacyFilterTest, ZonderFilterWordtNietsGevraagd)
{
    Nsinstellingen::PreferencesPrivacy.Active = false;
    bool getoond = false;
    // Cancels the dialog if it does appear, so that a failure ends in a failed check and not in a
    // test that hangs.
    Dialoogtest::zodraGetoond(*m_dlg, [&] {
        getoond = true;
        m_dlg->BtnAnnuleer->click();
    });
    // GeenControleLijst comes first because SetUp already left the thread on GeenControle: each
    // round then has to change the mode to pass.
    for (const int32_t modus : {PrivacyModusPerThread::GeenControleLijst, PrivacyModusPerThread::GeenControle}) {
        EXPECT_FALSE(m_dlg->Ask(Rapportvraag, modus));
        EXPECT_EQ(PrivacyModusPerThread::HuidigeModus(), modus);
    }
    EXPECT_TRUE(TDlgPrivacyFilter::Instantie() == m_dlg.get());
    // Gives a dialog that was shown late the chance to reach the callback before getoond is
    // checked.
    QApplication::processEvents();
    EXPECT_FALSE(getoond);
}

TEST_F(PrivacyFilterTest, HetAntwoordWordtDeModusVanDeThread)
{
    // modus is what the caller passes to Ask, geannuleerd is what Ask must return, and verwacht is
    // the mode of the thread afterwards.
    struct Geval {
        const char* naam;
        std::function<void(TDlgPrivacyFilter&)> antwoord;
        int32_t modus;
        bool geannuleerd;
        int32_t verwacht;
    };
    // "Ja" gives Controle whatever was passed, and "Nee" takes over the passed mode. The three
    // ways to cancel ignore the passed GeenControleLijst and end on GeenControle, the mode from
    // before the question.
    const std::vector<Geval> gevallen{
        // "Ja" checks, also for an export whose caller passed 2.
        {"ja", [](TDlgPrivacyFilter& d) { d.BtnJa->click(); }, PrivacyModusPerThread::GeenControle, false,
         PrivacyModusPerThread::Controle},
        {"nee", [](TDlgPrivacyFilter& d) { d.BtnNee->click(); }, PrivacyModusPerThread::GeenControleLijst, false,
         PrivacyModusPerThread::GeenControleLijst},
        {"annuleer", [](TDlgPrivacyFilter& d) { d.BtnAnnuleer->click(); }, PrivacyModusPerThread::GeenControleLijst,
         true, PrivacyModusPerThread::GeenControle},
        {"escape", [](TDlgPrivacyFilter& d) { d.reject(); }, PrivacyModusPerThread::GeenControleLijst, true,
         PrivacyModusPerThread::GeenControle},
        {"sluiten", [](TDlgPrivacyFilter& d) { d.close(); }, PrivacyModusPerThread::GeenControleLijst, true,
         PrivacyModusPerThread::GeenControle},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // The previous row left its own outcome on the thread.
        PrivacyModusPerThread::ZetHuidigeModus(PrivacyModusPerThread::GeenControle);
        QString vraag;
        Dialoogtest::zodraGetoond(*m_dlg, [&] {
            vraag = m_dlg->Memo->toPlainText();
            g.antwoord(*m_dlg);
        });
        EXPECT_EQ(m_dlg->Ask(Rapportvraag, g.modus), g.geannuleerd);
        EXPECT_EQ(PrivacyModusPerThread::HuidigeModus(), g.verwacht);
        EXPECT_EQ(vraag, Rapportvraag);
    }
}

TEST_F(PrivacyFilterTest, DeVoorwaardenEnHetProfielbeeld)
{
    auto& privacy = Nsinstellingen::PreferencesPrivacy;
    privacy.YearsAfterBirth = 100;
    privacy.YearsAfterRelation = 75;
    privacy.YearsAfterDeath = 0;
    maakProfiel(u"Kestrum.ini"_s);
    m_dlg->FillLabels();
    EXPECT_EQ(m_dlg->LblGeboorte->text(), u"100 jaar na geboorte of"_s);
    EXPECT_EQ(m_dlg->LblRelatie->text(), u"75 jaar na relatie of"_s);
    EXPECT_EQ(m_dlg->LblOverlijden->text(), u"0 jaar na overlijden"_s);
    // The dialog has not been shown yet, so isVisible would be false for any child; isVisibleTo
    // tells whether the image would appear along with the dialog.
    EXPECT_FALSE(m_dlg->imgIniFiles->isVisibleTo(m_dlg.get()));

    // With a second profile the image offers the profile menu, at 20 pixels left of the
    // cursor.
    maakProfiel(u"Werk.INI"_s);
    // The second profile has its extension in capitals and must count all the same.
    QMenu profielen;
    profielen.addAction(u"Kestrum"_s);
    m_dlg->ZetProfielmenu(&profielen);
    bool zichtbaar = false;
    bool menuOpen = false;
    Dialoogtest::zodraGetoond(*m_dlg, [&] {
        zichtbaar = m_dlg->imgIniFiles->isVisible();
        QMouseEvent klik(QEvent::MouseButtonPress, QPointF(2, 2), m_dlg->imgIniFiles->mapToGlobal(QPointF(2, 2)),
                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_dlg->imgIniFiles, &klik);
        // The menu has to be open when sendEvent returns, so the click may not wait for a choice.
        // It is hidden again before the question is answered, so that no popup is left over the
        // closing dialog.
        menuOpen = profielen.isVisible();
        profielen.hide();
        m_dlg->BtnNee->click();
    });
    m_dlg->Ask(Rapportvraag, PrivacyModusPerThread::GeenControleLijst);
    EXPECT_TRUE(zichtbaar);
    EXPECT_TRUE(menuOpen);
    EXPECT_FALSE(m_dlg->imgIniFiles->isVisibleTo(m_dlg.get())) << "hidden again when it closes";
}

TEST_F(PrivacyFilterTest, DePlaatsStaatInHetLayoutbestand)
{
    {
        ClsIniBestand ini(layoutpad());
        ini.schrijfGetal(u"PrivacyFilterDialog", u"ScreenTop", 40);
        ini.schrijfGetal(u"PrivacyFilterDialog", u"ScreenLeft", 50);
        ini.bewaar();
    }
    QPoint plaats;
    Dialoogtest::zodraGetoond(*m_dlg, [&] {
        plaats = m_dlg->pos();
        // Differs from the stored place in both coordinates, so the values read back below can
        // only come from this move: x 70 becomes ScreenLeft and y 80 becomes ScreenTop.
        m_dlg->move(70, 80);
        m_dlg->BtnJa->click();
    });
    m_dlg->Ask(Rapportvraag, PrivacyModusPerThread::GeenControleLijst);
    EXPECT_EQ(plaats, QPoint(50, 40));
    // A new object reads the file again; the default of 0 matches neither expected value, so a
    // missing key fails too.
    const ClsIniBestand ini(layoutpad());
    EXPECT_EQ(ini.leesGetal(u"PrivacyFilterDialog", u"ScreenTop", 0), 80);
    EXPECT_EQ(ini.leesGetal(u"PrivacyFilterDialog", u"ScreenLeft", 0), 70);
}

// "Instellingen" opens the settings on the privacy page; what it changes counts at once
// but is not saved. Switching the filter off there answers the question with "Nee".
TEST_F(PrivacyFilterTest, InstellingenOpDePrivacypagina)
{
    struct Geval {
        const char* naam;
        std::function<void(TDlgInstellingen&)> instellen;
        bool bevestigen;
        bool vraagBlijftOpen;
        int32_t verwacht;
    };
    // With the filter off and OK, the question closes itself and the thread gets the passed
    // GeenControleLijst. After Cancel, or with only another term, the question stays open and the
    // callback answers "Ja", hence Controle.
    const std::vector<Geval> gevallen{
        {"filter uit", [](TDlgInstellingen& d) { d.chkPrivacy->setChecked(false); }, true, false,
         PrivacyModusPerThread::GeenControleLijst},
        {"filter uit en annuleren", [](TDlgInstellingen& d) { d.chkPrivacy->setChecked(false); }, false, true,
         PrivacyModusPerThread::Controle},
        {"andere termijn", [](TDlgInstellingen& d) { d.edtPrivacyGeboorte->setText(u"90"_s); }, true, true,
         PrivacyModusPerThread::Controle},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Nsinstellingen::PreferencesPrivacy.Active = true;
        Nsinstellingen::PreferencesPrivacy.YearsAfterBirth = 100;
        // Collects the last argument of each call that applies the settings: OK must give exactly
        // one call, with false, and Cancel none.
        std::vector<bool> opbouwen;
        const ClsTestdiensten diensten(
            {.instellingentoepasser = [&](int32_t, bool, bool, bool herbouw) { opbouwen.push_back(herbouw); }});
        // Stays -1 if the settings never open, which the page check then reports.
        int pagina = -1;
        bool nogOpen = false;
        QString geboorte;
        Dialoogtest::zodraGetoond(*m_dlg, [&] {
            // Has to be registered before the click on ButInstellingen, because that click returns
            // only once the settings dialog has closed again.
            zodraModaal<TDlgInstellingen>([&](TDlgInstellingen& instellingen) {
                pagina = instellingen.PageMain->currentIndex();
                g.instellen(instellingen);
                (g.bevestigen ? instellingen.ButOK : instellingen.ButCancel)->click();
            });
            m_dlg->ButInstellingen->click();
            nogOpen = m_dlg->isVisible();
            geboorte = m_dlg->LblGeboorte->text();
            if (nogOpen)
                m_dlg->BtnJa->click();
        });
        // False in every row: a detour through the settings does not count as cancelling, even
        // when the settings themselves are cancelled.
        EXPECT_FALSE(m_dlg->Ask(Rapportvraag, PrivacyModusPerThread::GeenControleLijst));
        EXPECT_EQ(pagina, TDlgInstellingen::PaginaPrivacy);
        EXPECT_EQ(nogOpen, g.vraagBlijftOpen);
        EXPECT_EQ(PrivacyModusPerThread::HuidigeModus(), g.verwacht);
        EXPECT_EQ(opbouwen, g.bevestigen ? std::vector<bool>{false} : std::vector<bool>{});
        // Only the third row gets here: the label went from 100 to 90 while the question was still
        // open.
        if (g.vraagBlijftOpen && g.bevestigen) {
            EXPECT_EQ(geboorte, u"90 jaar na geboorte of"_s);
        }
        EXPECT_FALSE(QFile::exists(voorkeurenpad()));
    }
}

} // namespace
