#pragma once
// The row of bookmark tabs as the program draws it: the active tab on white, the others
// on the button face, each caption in its bookmark's colour, and the lock mark before the
// caption of a protected bookmark. Give it to ClsBladwijzers like any QTabBar.

#include <QTabBar>

class ClsBladwijzerTabbalk : public QTabBar {
    Q_OBJECT
public:
    explicit ClsBladwijzerTabbalk(QWidget* ouder = nullptr);

protected:
    void paintEvent(QPaintEvent* gebeurtenis) override;
};
