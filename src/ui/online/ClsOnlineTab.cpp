#include "ui/online/ClsOnlineTab.h"

#include "ui/base/ClsFormulierbouwer.h"
#include "util/Vertaal.h"

#include <QLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace NsFormulier;

namespace {

constexpr QRgb Lichtgroen = qRgb(192, 220, 192);
constexpr QRgb Groen = qRgb(0, 207, 0);
constexpr QRgb Grijs = qRgb(153, 153, 153);

QTreeWidgetItem* knoop(QTreeWidgetItem* ouder, const QString& tekst)
{
    auto* item = new QTreeWidgetItem(ouder, {tekst});
    return item;
}

void statussen(QTreeWidgetItem* ouder, const std::array<int32_t, 3>& test, const std::array<int32_t, 3>& getoond)
{
    static const char16_t* Namen[] = {u"Confirmed", u"Pending", u"Rejected"};
    for (size_t i = 0; i < 3; ++i)
        if (test[i] != 0)
            knoop(ouder, Vertaal(QString::fromUtf16(Namen[i])) + u": "_s + QString::number(getoond[i]));
}

void details(QTreeWidgetItem* ouder, const std::vector<ClsMyHeritageValueAddRecord>& lijst)
{
    if (lijst.empty())
        return;
    QTreeWidgetItem* d = knoop(ouder, Vertaal(u"Details"_s));
    for (const ClsMyHeritageValueAddRecord& v : lijst)
        knoop(d, ClsMyHeritageValueAddRecord::VeldSoortNaam(uint32_t(v.VeldSoort())) + u' '
                     + Vertaal(v.Modifier() == 0 ? u"nieuw"_s : u"aanvulling"_s));
}

} // namespace

ClsOnlineTab::ClsOnlineTab(QWidget* ouder) : QWidget(ouder)
{
    setObjectName(u"PnlOnlineInformatieClient"_s);
    ButVeltaMatch = knop(this, "ButVeltaMatch", u"Get matches"_s);
    ButVeltaMatch->setToolTip(u"Get matches"_s);
    ButOnlineResult = new ClsOnlineIndicator(this);
    ButOnlineResult->setObjectName(u"ButOnlineResult"_s);
    ButOnlineResult->setText(u"888"_s);
    ButOnlineResult->setMinimumWidth(35);
    ButOnlineResult->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    ButOnlineResult->hide();
    EdtVeltaStatus = invoerveld(this, "EdtVeltaStatus");
    EdtRequestId = invoerveld(this, "EdtRequestId");
    EdtCall = invoerveld(this, "EdtCall");
    EdtCallNext = invoerveld(this, "EdtCallNext");
    for (QLineEdit* e : {EdtVeltaStatus, EdtRequestId, EdtCall, EdtCallNext})
        e->setReadOnly(true);
    LblMatchesValue = label(this, u"0"_s, "LblMatchesValue");
    LblSearchedValue = label(this, u"false"_s, "LblSearchedValue");
    LblErrorValue = label(this, u"false"_s, "LblErrorValue");
    LblWaitValue = label(this, u"false"_s, "LblWaitValue");
    ListResult = maak<QTreeWidget>(this, "ListResult");
    ListResult->setHeaderHidden(true);
    ListResult->setIndentation(19);
    ListResult->setFrameShape(QFrame::NoFrame);
    ListResult->setMinimumHeight(120);
    TimerVelta = new QTimer(this);
    TimerVelta->setObjectName(u"TimerVelta"_s);
    TimerVelta->setInterval(750);
    connect(TimerVelta, &QTimer::timeout, this, [this] {
        if (ButOnlineResult)
            ButOnlineResult->setText(ButOnlineResult->text().isEmpty() ? u"?"_s : QString());
    });

    ClsFormulierbouwer b(this);
    b.rij({ButVeltaMatch}, 0);
    b.veld(u"Link"_s, EdtVeltaStatus, "LblResultLink");
    b.veld(u"Request ID"_s, EdtRequestId, "LblRequestID");
    b.veld(u"Called"_s, EdtCall, "LblCalled");
    b.veld(u"Next call"_s, EdtCallNext, "LblNextCall");
    b.veld(u"Matches"_s, LblMatchesValue, "LblMatches");
    b.veld(u"Searched"_s, LblSearchedValue, "LblSearched");
    b.veld(u"Error"_s, LblErrorValue, "LblError");
    b.veld(u"Wait"_s, LblWaitValue, "LblWait");
    b.ruim(ListResult);
}

void ClsOnlineTab::PlaatsIndicator(QLineEdit* naamveld)
{
    if (!ButOnlineResult || naamveld == nullptr)
        return;
    m_naamveld = naamveld;
    const bool zichtbaar = !ButOnlineResult->isHidden();
    ButOnlineResult->setParent(naamveld);
    ClsFormulierbouwer(naamveld, ClsFormulierbouwer::Marges{0, 1, 1, 1, 0, 0, 0}).ruimRechts(ButOnlineResult);
    // The field keeps the size its own window gives it.
    naamveld->layout()->setSizeConstraint(QLayout::SetNoConstraint);
    ButOnlineResult->setVisible(zichtbaar);
    margeBijwerken();
}

void ClsOnlineTab::margeBijwerken()
{
    if (!m_naamveld || !ButOnlineResult)
        return;
    // The width the layout is about to give it, which the current geometry may not show yet.
    const int breedte = std::clamp(ButOnlineResult->sizeHint().width(), ButOnlineResult->minimumWidth(),
                                   ButOnlineResult->maximumWidth());
    m_naamveld->setTextMargins(0, 0, ButOnlineResult->isHidden() ? 0 : breedte + 1, 0);
}

int ClsOnlineTab::TabAfbeelding(size_t wachtrijGrootte, int32_t serverStatus)
{
    if (wachtrijGrootte > 0)
        return 21;
    return serverStatus == 0 ? 22 : -1;
}

QIcon ClsOnlineTab::Afbeelding(int index)
{
    if (index != 21 && index != 22)
        return {};
    QPixmap beeld(16, 16);
    beeld.fill(Qt::transparent);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    if (index == 22) {
        // Online: a green light.
        p.setPen(QPen(QColor(0, 120, 0), 1));
        p.setBrush(QColor(Groen));
        p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    } else {
        // A request under way: a clock face.
        p.setPen(QPen(QColor(40, 80, 160), 1.4));
        p.setBrush(QColor(225, 235, 255));
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.drawLine(QPointF(8, 8), QPointF(8, 4));
        p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
    }
    return QIcon(beeld);
}

bool ClsOnlineTab::OnlineMatchDetails(const Gegevens& g)
{
    if (!ButOnlineResult)
        return false;
    const ClsMyHeritageMatchRecord& m = g.match;
    const QString id = QString::fromLatin1(m.RequestId());
    EdtVeltaStatus->setText(g.urlPrefix + id);
    EdtRequestId->setText(id);
    EdtCall->setText(m.Called().AlsTekst());
    EdtCallNext->setText(m.NextCall().AlsTekst());
    const auto waar = [](bool b) { return b ? u"true"_s : u"false"_s; };
    LblMatchesValue->setText(QString::number(g.persoon.MyHeritageMatches));
    LblSearchedValue->setText(waar(g.persoon.vlag(ClsPersoonRecord::MyHeritageMatchesGezocht)));
    LblErrorValue->setText(waar(g.persoon.vlag(ClsPersoonRecord::MyHeritageMatchesGezochtMaarFout)));
    LblWaitValue->setText(waar(g.persoon.vlag(ClsPersoonRecord::MyHeritageMatchesGezochtMaarWacht)));

    if (g.wachtrijGrootte == 0 || g.wachtrijPositie == 0)
        TimerVelta->stop();
    const bool wacht = g.wachtrijPositie != 0;
    const bool tonen = g.serverStatus != 3 && (wacht || !m.Called().datum().isLeeg());
    ButOnlineResult->setVisible(tonen);
    if (tonen) {
        const int32_t aantal = g.persoon.MyHeritageMatches;
        const QColor achtergrond(wacht || aantal == 0 ? Lichtgroen : Groen);
        QColor tekstkleur;
        QFont f = ButOnlineResult->font();
        if (wacht) {
            TimerVelta->start();
            ButOnlineResult->setText(u"?"_s);
            tekstkleur = QColor(Grijs);
            f.setBold(true);
            f.setUnderline(false);
            ButOnlineResult->setCursor(Qt::ArrowCursor);
        } else {
            ButOnlineResult->setText(QString::number(aantal));
            tekstkleur = aantal != 0 ? QColor(Qt::black) : QColor(Grijs);
            f.setBold(aantal != 0);
            f.setUnderline(aantal != 0);
            ButOnlineResult->setCursor(aantal != 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        }
        // A style sheet, for the program's style sheet would override a palette.
        ButOnlineResult->setStyleSheet(u"background-color: %1; color: %2;"_s.arg(achtergrond.name(), tekstkleur.name()));
        ButOnlineResult->setFont(f);
        ButOnlineResult->setProperty("Tag", aantal);
    }
    if (g.serverStatus == 3 || g.serverStatus == 2) {
        margeBijwerken();
        return tonen;
    }

    // As wide as its caption, so that a count of any length fits.
    ButOnlineResult->setFixedWidth(QFontMetrics(ButOnlineResult->font()).horizontalAdvance(ButOnlineResult->text()) + 10);
    margeBijwerken();

    ListResult->clear();
    if (g.persoon.MyHeritageMatches == 0)
        return tonen;
    auto* wortel = new QTreeWidgetItem(ListResult, {u"Matches (minimal confidence: "_s
                                                    + QString::number(m.MinimalConfidence()) + u")"_s});
    const QString score = Vertaal(u"score"_s);
    QTreeWidgetItem* alle = knoop(wortel, Vertaal(u"All"_s) + u" ("_s + score + u": "_s + QString::number(m.Score()) + u")"_s);
    statussen(alle, {m.AllConfirmed(), m.AllPending(), m.AllRejected()},
              {m.RecordConfirmed() + m.SmartConfirmed(), m.RecordPending() + m.SmartPending(),
               m.RecordRejected() + m.SmartRejected()});
    if (m.CountRecordMatches() > 0) {
        QTreeWidgetItem* r = knoop(wortel, Vertaal(u"Record matches"_s) + u" ("_s + score + u": "_s
                                               + QString::number(m.RecordScore()) + u")"_s);
        const std::array<int32_t, 3> t{m.RecordConfirmed(), m.RecordPending(), m.RecordRejected()};
        statussen(r, t, t);
        details(r, g.recordMatches);
    }
    if (m.CountSmartMatches() > 0) {
        QTreeWidgetItem* s = knoop(wortel, Vertaal(u"Smart matches"_s) + u" ("_s + score + u": "_s
                                               + QString::number(m.SmartScore()) + u")"_s);
        const std::array<int32_t, 3> t{m.SmartConfirmed(), m.SmartPending(), m.SmartRejected()};
        statussen(s, t, t);
        details(s, g.smartMatches);
    }
    return tonen;
}
