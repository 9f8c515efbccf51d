// The online result indicator in the running main window: inside the name-prefix field
// against its right edge, its hint, the page's tab image, and the family grids refilled
// after an online event for a relative. Driven offscreen on the imported test tree
// (Robert 1, his wife Mary 2, their son Joe 3); no request leaves: the queue stays empty
// or the service paused.

#include "app/Hoofdvenstertesthulp.h"

#include "Schermafdruk.h"
#include "app/ClsOnlineKoppeling.h"
#include "app/tabs/ClsPersoonpaneel.h"
#include "database/ClsDatabase.h"
#include "platform/widgets/ClsHtmlGrid.h"
#include "ui/base/TFrmHint.h"
#include "ui/online/ClsOnlineTab.h"
#include "ui/person/ClsPersoonHoofdvenster.h"

#include <QAction>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

using namespace Hoofdvenstertest;
using namespace Qt::StringLiterals;

namespace {

// Stores a finished request with matches for the person, as the answer handlers do.
void zetMatches(ClsDatabase& db, uint32_t id, int32_t aantal)
{
    ClsMyHeritageMatchRecord m = db.leesOnlineMatch(id, 1);
    const bool ontbreekt = m.isLeeg();
    if (ontbreekt)
        m.Clear();
    m.PersoonId = id;
    m.MatchSoort = 1;
    m.SetCalled(ClsDatumEnTijd::Nu());
    m.SetNextCall(ClsDatumEnTijd::Nu());
    m.SetCount(aantal);
    m.SetAllPending(aantal);
    m.SetRecordPending(aantal);
    ASSERT_TRUE(ontbreekt ? db.voegOnlineMatchToe(m, true) : db.schrijfOnlineMatch(m, true));
    const ClsPersoonRecord oud = db.leesPersoon(id);
    ClsPersoonRecord nieuw = oud;
    nieuw.MyHeritageMatches = aantal;
    nieuw.zetVlag(ClsPersoonRecord::MyHeritageMatchesGezocht, true);
    ASSERT_TRUE(db.schrijfPersoon(oud, nieuw, false));
}

} // namespace

TEST(OnlineKoppeling, TheIndicatorStandsInTheNamePrefixFieldWithItsHintAndRelativesRowsFollowAnOnlineEvent)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=3"_s});
    ASSERT_TRUE(programma.gestart);
    ASSERT_TRUE(programma.toon());
    TFrmPersoon& venster = programma.venster();
    auto* koppeling = venster.findChild<ClsOnlineKoppeling*>();
    ASSERT_NE(koppeling, nullptr);
    ASSERT_NE(koppeling->tab(), nullptr);
    ClsDatabase& db = *Nskestrum::OpenDatabase;
    // The first idle steps take the online state from the settings (switched off); the
    // test sets it itself afterwards.
    QTest::qWait(100);

    zetMatches(db, 3, 4);
    zetMatches(db, 1, 7);
    db.onlineLijst.clear();
    Nskestrum::OnlineMode = 0;
    koppeling->OnlineWeergaveBijwerken(3);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    // Inside the field, its right edge on the field's, as wide as its caption; the field's
    // text keeps clear of it, and the menu item is there with it.
    QLabel* knop = koppeling->tab()->ButOnlineResult;
    ASSERT_NE(knop, nullptr);
    EXPECT_EQ(knop->parentWidget(), venster._NAMEPREF);
    EXPECT_TRUE(knop->isVisible());
    EXPECT_EQ(knop->text(), u"4"_s);
    EXPECT_EQ(knop->width(), QFontMetrics(knop->font()).horizontalAdvance(u"4"_s) + 10);
    EXPECT_LE(venster._NAMEPREF->width() - 1 - knop->geometry().right(), 1);
    EXPECT_GE(venster._NAMEPREF->textMargins().right(), knop->width());
    EXPECT_TRUE(venster.Actie(ActieId::ActPersoonOnlineZoekresultaat)->isVisible());
    EXPECT_FALSE(venster.Paginaafbeelding(int(Deelplaats::TabOnlineInformatie)).isNull()) << "online: image 22";
    EXPECT_TRUE(BewaarSchermafdruk(venster, u"Hoofdvenster-onlineindicator"_s));

    // The hint shows the stored results while the mouse is on it, and goes when it leaves.
    QEnterEvent binnen(QPointF(2, 2), QPointF(2, 2), knop->mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(knop, &binnen);
    ASSERT_NE(koppeling->Hint(), nullptr);
    EXPECT_TRUE(koppeling->Hint()->isVisible());
    EXPECT_EQ(koppeling->Hint()->Memo->toPlainText(), TFrmHint::Regels(db.onlineZoekresultaatTekst(3, false)).join(u'\n'));
    QEvent buiten(QEvent::Leave);
    QCoreApplication::sendEvent(knop, &buiten);
    EXPECT_FALSE(koppeling->Hint()->isVisible());

    // A finished request for the father: his row in the parents grid shows his count.
    ClsPersoonHoofdvenster* view = Nskestrum::PersonView;
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->ouders.empty());
    auto* ouders = dynamic_cast<ClsPersoonpaneel*>(venster.Deel(Deelplaats::PanelPersonenOuders));
    ASSERT_NE(ouders, nullptr);
    const auto rijVan = [&](uint32_t id) {
        for (int rij = 0; rij < ouders->Grid().rowCount(); ++rij)
            if (ouders->PersoonOpRij(rij) == id)
                return rij;
        return -1;
    };
    const int robert = rijVan(1);
    ASSERT_GE(robert, 0);
    EXPECT_FALSE(ouders->Grid().cel(1, robert).contains(u">7</a>"_s)) << "not shown before the event";
    koppeling->OnlineWeergaveBijwerken(1);
    EXPECT_TRUE(ouders->Grid().cel(1, robert).contains(u">7</a>"_s)) << ouders->Grid().cel(1, robert).toStdString();
    EXPECT_EQ(knop->text(), u"4"_s) << "the person shown keeps his own count";

    // A queued request: the "?" and the page's image of a request under way, also while the
    // service is paused (nothing is sent then).
    Nskestrum::OnlineMode = 2;
    const QIcon online = venster.Paginaafbeelding(int(Deelplaats::TabOnlineInformatie));
    OnlineZoekOpdracht opdracht;
    opdracht.PersoonId = 3;
    db.onlineLijst.push_back(opdracht);
    koppeling->OnlineWeergaveBijwerken(3);
    EXPECT_EQ(knop->text(), u"?"_s);
    EXPECT_NE(venster.Paginaafbeelding(int(Deelplaats::TabOnlineInformatie)).cacheKey(), online.cacheKey());
    db.onlineLijst.clear();

    // Switched off: no indicator, no menu item, no image.
    Nskestrum::OnlineMode = 3;
    koppeling->OnlineWeergaveBijwerken(3);
    EXPECT_FALSE(knop->isVisible());
    EXPECT_FALSE(venster.Actie(ActieId::ActPersoonOnlineZoekresultaat)->isVisible());
    EXPECT_TRUE(venster.Paginaafbeelding(int(Deelplaats::TabOnlineInformatie)).isNull());
    EXPECT_EQ(venster._NAMEPREF->textMargins().right(), 0);
}
