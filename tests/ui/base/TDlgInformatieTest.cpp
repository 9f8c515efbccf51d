/*
 * Runs the TDlgInformatie window through its own widgets: a lambda given to bedien reads labels
 * into locals while the window is open and then closes it by a click or a mouse release. The
 * locals are checked afterwards, since the window deletes itself after closing. The fixture swaps
 * the service that opens links for one that notes the address, so clicked links end up in
 * m_geopend.
 */
#include "ui/base/TDlgInformatie.h"

#include "DialoogTesthulp.h"
#include "platform/NsShell.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using Dialoogtest::bedien;

namespace {

class InformatieTest : public Dialoogtest::Omgeving {
protected:
    void SetUp() override
    {
        Omgeving::SetUp();
        // The swap hands back the previous opener, which TearDown needs to put things right again.
        m_vorigeOpener = vervangDienst(&ClsDiensten::opener, [this](const QUrl& adres) {
            m_geopend.append(adres.toString());
            return true;
        });
    }
    void TearDown() override
    {
        // The recording lambda holds this fixture's pointer, so it has to be out of the service
        // before the fixture goes.
        vervangDienst(&ClsDiensten::opener, m_vorigeOpener);
        Omgeving::TearDown();
    }

    // Sends a release without a press before it, straight to the widget, so it reaches handlers
    // that act on the release.
    static void laatLos(QWidget* widget)
    {
        QMouseEvent los(QEvent::MouseButtonRelease, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &los);
    }

    NsShell::Opener m_vorigeOpener;
    QStringList m_geopend;
};

TEST_F(InformatieTest, VersieregelsTeamEnSluitenMetOk)
{
    // A QPointer turns null when the dialog is deleted; a plain pointer would dangle and could not
    // show it.
    QPointer<TDlgInformatie> dlg = new TDlgInformatie;
    ClsProgrammaVersie onbekend;
    onbekend.status = 2;
    dlg->zetProgrammaversie(onbekend);
    dlg->zetRapportpakket(pad(u"rapporten.kplg"_s));
    QString versie, rapport, copyright;
    QStringList team;
    bool focusOpOk = false;
    // The team order depends on the second, which may tick over while the window is open, so the
    // orders of both moments are accepted.
    const qint64 voor = QDateTime::currentSecsSinceEpoch();
    const int r = bedien(*dlg, [&] {
        versie = dlg->lblVersieNummer->text();
        rapport = dlg->lblRapportModule->text();
        copyright = dlg->lblCopyright->text();
        team = dlg->Memo->toPlainText().split(u'\n');
        focusOpOk = dlg->focusWidget() == dlg->ButOK;
        dlg->ButOK->click();
    });
    const qint64 na = QDateTime::currentSecsSinceEpoch();
    EXPECT_EQ(r, 1);
    EXPECT_EQ(versie, u"Kestrum-versie -"_s);
    // The package is missing: the word and a blank.
    EXPECT_EQ(rapport, u"Rapportversie "_s);
    EXPECT_TRUE(copyright.endsWith(QString::number(QDate::currentDate().year()) + u" Stichting Kestrum"_s));
    EXPECT_TRUE(team == TDlgInformatie::TeamVolgorde(voor) || team == TDlgInformatie::TeamVolgorde(na));
    EXPECT_TRUE(focusOpOk);
    // The window is gone once it closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dlg.isNull());
}

TEST_F(InformatieTest, ProgrammaversieStaatErIn)
{
    QPointer<TDlgInformatie> dlg = new TDlgInformatie;
    dlg->zetRapportpakket(pad(u"rapporten.kplg"_s));
    QString versie;
    bedien(*dlg, [&] {
        versie = dlg->lblVersieNummer->text();
        dlg->ButOK->click();
    });
    EXPECT_EQ(versie, u"Kestrum-versie "_s + ClsProgrammaVersie::ditProgramma().alsTekst(u"-"_s));
    // Rules out that both sides of the comparison above hold just the dash of an unknown version.
    EXPECT_FALSE(versie.endsWith(u'-'));
}

TEST_F(InformatieTest, TeamVolgordeHangtAfVanDeSeconde)
{
    const QStringList eerste = TDlgInformatie::TeamVolgorde(1700000000);
    EXPECT_EQ(eerste, TDlgInformatie::TeamVolgorde(1700000000));
    // Equal after sorting means that the order is a permutation: nobody is missing or listed
    // twice.
    QStringList gesorteerd = eerste;
    gesorteerd.sort();
    QStringList leden = TDlgInformatie::Teamleden();
    leden.sort();
    EXPECT_EQ(gesorteerd, leden);
    // Over a stretch of seconds the order changes.
    bool anders = false;
    // One other second may happen to give the same order, so up to nineteen are tried.
    for (qint64 s = 1700000001; s < 1700000020 && !anders; ++s)
        anders = TDlgInformatie::TeamVolgorde(s) != eerste;
    EXPECT_TRUE(anders);
}

TEST_F(InformatieTest, MuisOpEenVersieregelSluitMetTweeEnLinksOpenen)
{
    QPointer<TDlgInformatie> dlg = new TDlgInformatie;
    dlg->zetRapportpakket(pad(u"rapporten.kplg"_s));
    bool naMemoOpOk = false;
    int linkrechts = 0;
    int tekstrechts = 0;
    const int r = bedien(*dlg, [&] {
        for (QLabel* link : {dlg->lblStichtingKestrum, dlg->LblUTF8URL, dlg->LblMadExceptURL})
            laatLos(link);
        // Focus events reach only the active window; on a busy machine it may not be yet.
        dlg->activateWindow();
        for (int i = 0; i < 100 && !dlg->isActiveWindow(); ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        dlg->Memo1->setFocus();
        naMemoOpOk = dlg->focusWidget() == dlg->ButOK;
        // right() is the last pixel inside the label: with 99 there, the gap is 100 to 104 and the
        // link starts at 105.
        tekstrechts = dlg->LblInfoMH->geometry().right();
        linkrechts = dlg->LblInfoMHURL->x();
        laatLos(dlg->lblVersieNummer);
    });
    EXPECT_EQ(r, 2);
    EXPECT_TRUE(naMemoOpOk);
    // A link stands five pixels after its text.
    EXPECT_EQ(linkrechts, tekstrechts + 1 + 5);
    ASSERT_EQ(m_geopend.size(), 3);
    EXPECT_TRUE(m_geopend[0].startsWith(u"https://"_s));
    EXPECT_TRUE(m_geopend[1].contains(u"utf-8"_s));
    // No event loop runs here, so the pending deletion is carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dlg.isNull());
}

} // namespace
