#pragma once
// The modal dialog in which the user picks one person of the open tree from the full
// person list (in pick mode), with OK and Annuleer. The caller sets the caption, calls
// ZetPersoon, shows it with exec() (1 for OK or a double click on a cell, 2 for Annuleer
// or the close box) and reads the choice with GekozenPersoon. The place and client size
// are kept in section "SelectPerson" of the window-layout file.
//
// While it is shown the dialog has idle work (the online step, and the list's own idle
// work while the mouse is over the list); it ends when the dialog is hidden.

#include "ui/base/ClsVensterbasis.h"

#include <QString>
#include <cstdint>

class QPushButton;
class TCmpPersonenlijst;

class TDlgSelecteerPersoon : public ClsVensterDialoog {
    Q_OBJECT
public:
    explicit TDlgSelecteerPersoon(QObject* eigenaar = nullptr);
    ~TDlgSelecteerPersoon() override;

    QWidget* PnlTop;
    QWidget* PnlBottom;
    QPushButton* ButOK;
    QPushButton* CancelBtn;
    TCmpPersonenlijst* Personenlijst;

    // The window-layout file; empty for the program's own.
    QString layoutPad;

    void ZetPersoon(uint32_t id);
    // The id of the person on the current row; id keeps its value when the row holds none.
    void GekozenPersoon(uint32_t& id) const;

    void SchaalComponenten() override;
    void IdleHandler();
    void FormShow();
    void FormDeactivate();
    void FormClose();

    void done(int resultaat) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void hideEvent(QHideEvent* gebeurtenis) override;
    void changeEvent(QEvent* gebeurtenis) override;

private:
    void bouwOntwerp();
    void onthoudPlaats();
};
