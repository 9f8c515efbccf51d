#pragma once
// The page "Online informatie" of the main window: the raw state of the shown person's
// stored match (link, request id, when asked and due, the person's search flags), the
// match button and the tree of results by kind and status with their details. It also
// keeps the online result indicator (the number of matches, a blinking "?" while the
// person is queued), which stands inside the name-prefix field of the person panel, its
// right edge on the field's right edge.

#include "database/ClsMyHeritageMatchRecord.h"
#include "database/ClsMyHeritageValueAddRecord.h"
#include "store/ClsPersoonRecord.h"
#include "ui/online/ClsOnlineIndicator.h"

#include <QIcon>
#include <QPointer>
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

    // Puts the indicator inside the field, against its right edge; the field's text keeps
    // clear of it while it is shown.
    void PlaatsIndicator(QLineEdit* naamveld);

    // The page's tab image: 21 while a request is queued, else 22 when the service is
    // online, else none (-1).
    static int TabAfbeelding(size_t wachtrijGrootte, int32_t serverStatus);
    static QIcon Afbeelding(int index);

    QToolButton* ButVeltaMatch;
    // Owned by the name-prefix field once placed there.
    QPointer<ClsOnlineIndicator> ButOnlineResult;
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

private:
    void margeBijwerken();

    QPointer<QLineEdit> m_naamveld;
};
