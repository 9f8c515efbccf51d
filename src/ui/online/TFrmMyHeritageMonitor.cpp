#include "ui/online/TFrmMyHeritageMonitor.h"

#include "dates/ClsTijd.h"
#include "ui/base/ClsFormulierbouwer.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;
using namespace NsFormulier;

namespace {

// The inside of a group box, as Qt lays out a child widget.
const ClsFormulierbouwer::Marges Vakrand{9, 9, 9, 9, 6, 6};

} // namespace

TFrmMyHeritageMonitor::TFrmMyHeritageMonitor(QObject* eigenaar) : ClsVensterFrame(eigenaar)
{
    setObjectName(u"FrmMyHeritageMonitor"_s);
    setWindowTitle(u"MyHeritage Monitor"_s);
    setMinimumSize(726, 461);
    zetHelponderwerp(11000000);

    auto* boven = new QWidget(this);
    boven->setObjectName(u"Panel1"_s);
    const auto vak = [&](const char* naam, const QString& kop) {
        auto* kader = maak<QGroupBox>(boven, naam);
        kader->setTitle(kop);
        QFont vet = kader->font();
        vet.setBold(true);
        kader->setFont(vet);
        return kader;
    };
    const auto waarde = [&](QWidget* ouder, const char* naam, const QString& tekst) {
        QLabel* l = label(ouder, tekst, naam);
        QFont gewoon = l->font();
        gewoon.setBold(false);
        l->setFont(gewoon);
        return l;
    };
    QGroupBox* status = vak("LblLblStatusMyHeritage", u"Status MyHeritage"_s);
    QGroupBox* velta = vak("LblLbl", u"Status Velta"_s);
    QGroupBox* wachtrij = vak("LblLblStatusRequestQueue", u"Status request queue"_s);
    QGroupBox* rate = vak("LblRateLimiting", u"Rate limiting"_s);
    QGroupBox* token = vak("LblLblAccessToken", u"Lifetime access token"_s);
    QGroupBox* aantal = vak("LblLblQueuedRequests", u"Queued requests"_s);
    const auto enkel = [&](QGroupBox* kader, QLabel*& doel, const char* naam, const QString& tekst) {
        doel = waarde(kader, naam, tekst);
        ClsFormulierbouwer(kader, Vakrand).voeg(doel, 0);
    };
    enkel(status, LblStatus, "LblStatus", u"Status"_s);
    enkel(velta, LblStatusVelta, "LblStatusVelta", u"Status"_s);
    enkel(wachtrij, LblStatusRequestQueue, "LblStatusRequestQueue", u"Status"_s);
    enkel(token, LblAccessToken, "LblAccessToken", u"00:00:00"_s);
    enkel(aantal, LblQueued, "LblQueued", u"0"_s);
    const std::tuple<const char*, QString, QLabel**, const char*> regels[] = {
        {"LblLblWIndowsSeconds", u"Time window (sec):"_s, &LblWindowsSeconds, "LblWindowsSeconds"},
        {"LblLblMaxPerWindow", u"Max requests per window:"_s, &LblMaxPerWindow, "LblMaxPerWindow"},
        {"LblLblLeftWindow", u"Max requests left in window:"_s, &LblLeftWindow, "LblLeftWindow"},
    };
    QList<QWidget*> paren;
    for (const auto& [naam, tekst, doel, waardenaam] : regels) {
        paren << waarde(rate, naam, tekst);
        *doel = waarde(rate, waardenaam, u"0"_s);
        paren << *doel;
    }
    ClsFormulierbouwer(rate, Vakrand).tabel(2, paren, false);
    ClsFormulierbouwer(boven, ClsFormulierbouwer::Marges{8, 8, 8, 0, 0, 6}).tabel(3, {status, velta, wachtrij, rate, token, aantal});

    auto* onder = new QWidget(this);
    onder->setObjectName(u"Panel2"_s);
    {
        ClsFormulierbouwer b(onder);
        b.kop(u"Log"_s);
        MemoLog = maak<QPlainTextEdit>(onder, "MemoLog");
        MemoLog->setLineWrapMode(QPlainTextEdit::NoWrap);
        QFont vast(u"Monospace"_s);
        vast.setStyleHint(QFont::TypeWriter);
        MemoLog->setFont(vast);
        b.ruim(MemoLog);
    }
    ClsFormulierbouwer kolom(this, ClsFormulierbouwer::Marges{0, 0, 0, 0, 0, 6});
    kolom.breedRij({boven}, 0);
    kolom.ruim(onder);
}

void TFrmMyHeritageMonitor::Log(const QString& tekst, bool metTijd)
{
    if (tekst.isEmpty())
        return;
    const QString regel = metTijd ? ClsTijd(ClsTijd::NuWaarde()).Tekst(2) + u" -> "_s + tekst : tekst;
    MemoLog->appendPlainText(regel);
}

void TFrmMyHeritageMonitor::ToonStatus(const ClsMyHeritageMonitorData& d)
{
    switch (d.ServerStatus) {
    case 0: LblStatus->setText(u"Online"_s); break;
    case 1: LblStatus->setText(u"Wait "_s + QString::number(d.RetryAfter) + u" sec"_s); break;
    case 2:
    case 4: LblStatus->setText(u"Offline"_s); break;
    case 3: LblStatus->setText(u"Switched off"_s); break;
    default: break;
    }
    LblStatusVelta->setText(d.ServerStatus == 4 ? u"Bad token"_s : u"Online"_s);
    LblStatusRequestQueue->setText(d.QueueOpen ? u"Opened"_s : u"Closed"_s);
    LblQueued->setText(QString::number(d.QueuedRequests));
    const bool actief = d.ServerStatus == 0 || d.ServerStatus == 1;
    LblWindowsSeconds->setText(QString::number(actief ? d.Window : 0));
    LblMaxPerWindow->setText(QString::number(actief ? d.Limit : 0));
    LblLeftWindow->setText(QString::number(actief ? d.Remaining : 0));
    LblAccessToken->setText(d.TokenExpiry.AlsTekst());
}
