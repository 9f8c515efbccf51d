#pragma once
// The online monitor: the state of the matching service and of the online search service's
// token, whether the request queue is open, the rate limits, the token's expiry and the
// number of queued requests, above a running log of every online event. One instance lives
// for the whole run; closing it only hides it.

#include "online/ClsOnlineZoeken.h"
#include "ui/base/ClsVensterbasis.h"

class QLabel;
class QPlainTextEdit;

class TFrmMyHeritageMonitor final : public ClsVensterFrame {
    Q_OBJECT
public:
    explicit TFrmMyHeritageMonitor(QObject* eigenaar);

    // One line at the end of the log; an empty text adds none.
    void Log(const QString& tekst, bool metTijd);
    void ToonStatus(const ClsMyHeritageMonitorData& gegevens);

    QLabel* LblStatus;
    QLabel* LblStatusVelta;
    QLabel* LblStatusRequestQueue;
    QLabel* LblWindowsSeconds;
    QLabel* LblMaxPerWindow;
    QLabel* LblLeftWindow;
    QLabel* LblAccessToken;
    QLabel* LblQueued;
    QPlainTextEdit* MemoLog;
};
