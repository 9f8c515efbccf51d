#pragma once
// "Groepeigenschappen": the name of a group and its rules. Field rules are edited in the
// selection dialog, person rules in the group-composition dialog; new rules can be added
// to a new group or a group of field rules. Nothing is written before OK; OK stores the
// group and, when they changed, its rules (the new ones before the old ones go), and
// closes with OK only when that went through and the rules changed.

#include "store/ClsConditie.h"
#include "store/ClsConditieRecord.h"
#include "store/ClsGroepRecord.h"
#include "ui/base/ClsVensterbasis.h"

#include <vector>

class ClsHtmlGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class TFrmHint;

class TDlgWijzigGroepEigenschappen : public ClsVensterDialoog {
    Q_OBJECT
public:
    static constexpr int32_t Helpcontext = 40011000;

    // origineel: the group (null for a new one); regels: its rules, edited in place.
    TDlgWijzigGroepEigenschappen(QObject* eigenaar, const ClsGroepRecord* origineel,
                                 std::vector<ClsConditieRecord>* regels);
    ~TDlgWijzigGroepEigenschappen() override;

    QLineEdit* EdtNaam;
    ClsHtmlGrid* GrdConditie;
    QPushButton* ButToevoegen;
    QPushButton* ButWijzigen;
    QPushButton* ButVerwijderen;
    QPushButton* ButOK;
    QPushButton* ButAnnuleer;

    // The working copy; after OK for a new group it has the group's id.
    ClsGroepRecord groep;
    ClsConditie standaardConditie;
    bool regelsGewijzigd = false;

    void VerversRegels();
    void ButToevoegenClick();
    void ButWijzigenClick();
    void WijzigRegel(ClsConditieRecord& regel);
    void ButVerwijderenClick();
    void ButOKClick();
    void ToonRegelHint();
    // The rule's description as cell markup: its texts escaped once.
    QString Beschrijving(int rij) const;

    // Hooks for tests: the dialogs that edit one rule (modal runs by default).
    std::function<bool(ClsConditie& conditie)> kiesVeldconditie;
    std::function<bool(ClsConditiePersoon& conditie, const QString& titel)> kiesPersoonconditie;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void changeEvent(QEvent* gebeurtenis) override;
    void done(int resultaat) override;
    void resizeEvent(QResizeEvent* gebeurtenis) override;

private:
    void zetKolombreedtes();
    // Each rule's row as high as the lines its text wraps to.
    void pasRijhoogtesAan();
    std::vector<ClsConditieRecord>* regels;
    const ClsGroepRecord* origineel;
    TFrmHint* m_hint = nullptr;
};
