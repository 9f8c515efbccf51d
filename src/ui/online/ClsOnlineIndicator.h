#pragma once
// The online result indicator: a small coloured panel with the number of matches, or "?"
// while the person is queued, which the user clicks for the results.

#include <QLabel>

#include <functional>

class ClsOnlineIndicator final : public QLabel {
public:
    explicit ClsOnlineIndicator(QWidget* ouder);

    // A left click released on the panel.
    std::function<void()> bijKlik;

protected:
    void mouseReleaseEvent(QMouseEvent* gebeurtenis) override;
    // The field's own tooltip would cover the results hint that the panel shows.
    bool event(QEvent* gebeurtenis) override;
};
