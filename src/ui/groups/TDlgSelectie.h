#pragma once
// "Selectieregel": composes or changes one field criterion in the criterion editor. The
// dialog works on its own copy; the caller reads Criterion after OK. A value that cannot be
// read keeps the dialog open with its message.

#include "store/ClsConditie.h"
#include "ui/base/ClsVensterbasis.h"

class QLabel;
class QPushButton;
class QWidget;
class TCmpSelectie;

class TDlgSelectie : public ClsVensterDialoog {
    Q_OBJECT
public:
    static constexpr int32_t Helpcontext = 11512000;

    // Raises ClsOnbekendToken when the criterion cannot be shown.
    TDlgSelectie(QObject* eigenaar, const ClsConditie& criterium);

    QLabel* Label1;
    QWidget* pnlSelectie;
    QPushButton* ButOK;
    QPushButton* ButAnnuleer;
    TCmpSelectie* Editor;
    ClsConditie Criterion;

    void ButOKClick();

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void keyPressEvent(QKeyEvent* gebeurtenis) override;
    void done(int resultaat) override;
};
