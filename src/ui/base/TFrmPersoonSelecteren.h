#pragma once
// A small modal window with one radio button per candidate text (in the caller's order,
// none selected): the database's link operations ask with it which partner is the second
// parent. exec() gives 1 for "OK" and 2 when the window is closed otherwise; the caller
// then reads which button is selected.

#include "ui/base/ClsVensterbasis.h"

#include <QStringList>
#include <vector>

class QGroupBox;
class QPushButton;
class QRadioButton;
class QScrollArea;

class TFrmPersoonSelecteren : public ClsVensterDialoog {
    Q_OBJECT
public:
    TFrmPersoonSelecteren(QObject* eigenaar, const QStringList& teksten);
    explicit TFrmPersoonSelecteren(QObject* eigenaar = nullptr);
    ~TFrmPersoonSelecteren() override;

    QScrollArea* ScrollBox1;
    QGroupBox* GroupBox1;
    QWidget* PanelBottom;
    QPushButton* OkKnop;

    QStringList Teksten;
    std::vector<QRadioButton*> Keuzeknoppen;   // children of GroupBox1

    // The index of the selected button; -1 when none is selected.
    int GekozenIndex() const;

    void reject() override;

private:
    void bouwOntwerp();
};
