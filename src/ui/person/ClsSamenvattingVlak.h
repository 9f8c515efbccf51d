#pragma once
// The painted area of a person summary: the rows in widget coordinates, one row per line
// height, and the row under a point. The window and the frame each hold one.

#include "ui/person/SummaryLine.h"

#include <QWidget>
#include <functional>

class ClsSamenvattingVlak : public QWidget {
    Q_OBJECT
public:
    ClsSamenvattingVlak(QWidget* ouder, const SummaryLines& regels, bool metKleur, bool metRand);

    int regelHoogte = 16;
    // The row at a height in this widget; -1 outside the rows.
    int RijOp(int y) const;
    // Called with the row index on a double click on a row.
    std::function<void(int)> bijDubbelklik;

protected:
    void paintEvent(QPaintEvent* gebeurtenis) override;
    void mouseDoubleClickEvent(QMouseEvent* gebeurtenis) override;

private:
    const SummaryLines& regels;
    bool metKleur;
    bool metRand;
};
