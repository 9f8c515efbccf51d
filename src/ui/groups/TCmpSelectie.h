#pragma once
// The editor of one field criterion: a subject, one of its fields, a condition (an operator
// or directly a value of a list), the typed value where the condition needs one, and the
// options (case, whole words, joint with the other criteria on the subject). Every choice
// comes from the rule vocabulary; the editor knows nothing of groups or of the tree.
//
// ReadCriterion raises ClsCriteriumFout when the typed value cannot be read; the criterion
// then keeps its value. LoadCriterion raises ClsOnbekendToken ("Unknow token") for a
// criterion the vocabulary does not hold.

#include "selection/RuleVocabularyList.h"
#include "store/ClsConditie.h"

#include <QWidget>
#include <optional>
#include <stdexcept>

class QCheckBox;
class QComboBox;
class QLineEdit;

class ClsCriteriumFout : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TCmpSelectie : public QWidget {
    Q_OBJECT
public:
    TCmpSelectie(QWidget* eigenaar, QWidget* okControl);

    QComboBox* CmbParent;
    QComboBox* CmbToken;
    QComboBox* CmbConditie;
    QLineEdit* TxtWaarde;
    QCheckBox* ChkCase;
    QCheckBox* ChkWord;
    QCheckBox* ChkCombineer;

    void LoadCriterion(const ClsConditie& conditie);
    ClsConditie ReadCriterion();
    const ClsConditie& Criterion() const { return m_criterion; }

    void CmbParentChange();
    void CmbTokenChange();
    void CmbConditieChange();
    void UpdateControls();

private:
    void vul(QComboBox* combo, int32_t lijst, const QString& keuze);
    bool combineerZichtbaar() const;

    QWidget* m_ok;
    ClsConditie m_criterion;
    std::optional<RuleVocabularyEntry> SubjectEntry, FieldEntry, ConditionEntry, ValueEntry;
    bool m_vullen = false;
};
