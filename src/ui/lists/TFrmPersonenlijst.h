#pragma once
// The person list in a tool window of its own (window kind 2, one instance), beside the
// list in the main window. Its place is kept in the section "PersonsList" of the layout
// file with the list's columns and sort keys. While it is the active window the main
// window, moving to a person chosen here, rebuilds neither this list nor the other tool
// windows (Actief).

#include "ui/base/ClsVensterbasis.h"

class ClsPersoonRecord;
class TCmpPersonenlijst;
class TFrmVensters;

class TFrmPersonenlijst : public ClsVensterFrame {
    Q_OBJECT
public:
    static constexpr uint32_t Vensterlijstsoort = 2;

    explicit TFrmPersonenlijst(QObject* eigenaar);
    ~TFrmPersonenlijst() override;

    // The one window, made on first use and kept in VensterRegister, rebuilt for the
    // person and shown.
    static TFrmPersonenlijst* Openen(QWidget* eigenaar, const ClsPersoonRecord& persoon,
                                     TFrmVensters* vensterlijst = nullptr);
    // Whether the window exists and is the active window.
    static bool Actief();

    TCmpPersonenlijst* Personenlijst;
    // The layout file (empty: the program's).
    QString Layoutbestand;

    void LijstOpbouwen(const ClsPersoonRecord& persoon, bool selecteren);
    void Afmelden();
    void Standaardindeling(QObject* afzender) override;
    void SchaalComponenten() override {}
    void NaConstructie() override {}

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void hideEvent(QHideEvent* gebeurtenis) override;
    void closeEvent(QCloseEvent* gebeurtenis) override;
    void changeEvent(QEvent* gebeurtenis) override;
    void keyPressEvent(QKeyEvent* gebeurtenis) override;

private:
    void neemPlaatsOver();
};
