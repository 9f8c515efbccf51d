#pragma once
// The page "Online informatie" of the main window: the raw state of the shown person's
// stored match (link, request id, when asked and due, the person's search flags), the
// match button, the online result indicator (the number of matches, a blinking "?" while
// the person is queued) and the tree of results by kind and status with their details.

#include "database/ClsMyHeritageMatchRecord.h"
#include "database/ClsMyHeritageValueAddRecord.h"
#include "store/ClsPersoonRecord.h"

#include <QWidget>
#include <vector>

class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;
class QTreeWidget;

class ClsOnlineTab final : public QWidget {
    Q_OBJECT
public:
    struct Gegevens {
        ClsPersoonRecord persoon;
        ClsMyHeritageMatchRecord match;
        std::vector<ClsMyHeritageValueAddRecord> recordMatches;   // category 1
        std::vector<ClsMyHeritageValueAddRecord> smartMatches;    // category 2
        int32_t serverStatus = 0;
        int32_t wachtrijPositie = 0;   // 0: not queued
        size_t wachtrijGrootte = 0;
        QString urlPrefix;             // the text of the match's URL prefix id
    };

    explicit ClsOnlineTab(QWidget* ouder);

    // Shows the person's online state; false when the indicator is hidden.
    bool OnlineMatchDetails(const Gegevens& g);

    QToolButton* ButVeltaMatch;
    QToolButton* ButOnlineResult;
    QLineEdit* EdtVeltaStatus;
    QLineEdit* EdtRequestId;
    QLineEdit* EdtCall;
    QLineEdit* EdtCallNext;
    QLabel* LblMatchesValue;
    QLabel* LblSearchedValue;
    QLabel* LblErrorValue;
    QLabel* LblWaitValue;
    QTreeWidget* ListResult;
    QTimer* TimerVelta;
};
