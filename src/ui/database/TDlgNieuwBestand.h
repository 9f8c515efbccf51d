#pragma once
// The modal dialog in which the user chooses where a tree file that is about to be written
// goes and, where that applies, the folder for its material. It writes nothing but the
// folders the two paths need: it checks the paths, asks before an existing tree file is
// replaced and hands the validated paths and choices back to its caller.
//
// Layouts: stamboomKeuze shows the tree check box (the tree part can be switched off);
// alleenStamboom hides the material part.

#include "ui/base/ClsVensterbasis.h"

#include <QString>

class QCheckBox;
class QFileDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TDlgNieuwBestand : public ClsVensterDialoog {
    Q_OBJECT
public:
    static constexpr int32_t Helpcontext = 11114200;

    explicit TDlgNieuwBestand(QObject* eigenaar = nullptr);
    ~TDlgNieuwBestand() override;

    QLabel* LblHeader;
    QCheckBox* chkStamboom;
    QLabel* LblStamboom;
    QLineEdit* edtStamboom;
    QToolButton* butStamboom;
    QCheckBox* chkMateriaal;
    QLabel* LblMateriaal;
    QLineEdit* edtMateriaal;
    QToolButton* butMateriaal;
    QPushButton* Button1;
    QPushButton* Button2;
    QFileDialog* DlgNew;
    QFrame* Bevel1;

    void zetStamboomKeuze(bool keuze);
    void zetAlleenStamboom(bool alleen);
    bool isStamboomKeuze() const { return stamboomKeuze; }
    bool isAlleenStamboom() const { return alleenStamboom; }

    // Set by the caller before showing; after OK the validated results.
    QString materiaalmap;
    QString stamboombestand;
    bool stamboomGekozen = false;
    bool materiaalGekozen = false;
    // Set by the caller: the tree's log beside it is replaced too (a restore), so the
    // question before a file is replaced names it.
    bool logMeeVervangen = false;

    // The OK handler; public so that the checks can be driven directly.
    void Button1Click();

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;

private:
    void bouwOntwerp();
    void Layout();
    void FormShow();
    void chkStamboomClick();
    void chkMateriaalClick();
    void edtStamboomChange();
    void butStamboomClick();
    void butMateriaalClick();

    bool stamboomKeuze = false;
    bool alleenStamboom = false;
};
