#pragma once
// The row of bookmark tabs as the program draws it: the active tab on white, the others
// on the button face, each caption in its bookmark's colour, and the lock mark before the
// caption of a protected bookmark. Give it to ClsBladwijzers like any QTabBar. While the
// person shown has no bookmark no tab is drawn as the active one.

#include <QTabBar>

class ClsBladwijzerTabbalk : public QTabBar {
    Q_OBJECT
public:
    explicit ClsBladwijzerTabbalk(QWidget* ouder = nullptr);

    // false: no tab stands for the person shown, so none is drawn active.
    void zetActiefGetoond(bool getoond);
    bool actiefGetoond() const { return m_actiefGetoond; }

protected:
    void paintEvent(QPaintEvent* gebeurtenis) override;

private:
    bool m_actiefGetoond = true;
};
