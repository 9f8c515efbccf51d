#pragma once
// A question that the user answers by typing a text (the settings dialog asks the name
// of a new profile with it). Not shared: a caller makes one, shows it with exec(), reads
// the answer and destroys it. exec() gives 1 for a non-empty answer accepted with OK and
// 2 for "Annuleer"; an empty answer is refused with an error and the window stays open.

#include "ui/base/ClsVensterbasis.h"

#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class TDlgVraagInvoer : public ClsVensterDialoog {
    Q_OBJECT
public:
    // The title and the question are shown as given: the caller translates them.
    TDlgVraagInvoer(QObject* eigenaar, const QString& titel, const QString& vraag, bool alleenCijfers);
    ~TDlgVraagInvoer() override;

    QLabel* Vraag;
    QLineEdit* Antwoord;
    QFrame* Bevel1;
    QPushButton* butOK;
    QPushButton* butCancel;

    // The answer as it was accepted.
    QString antwoord() const { return m_antwoord; }

    void reject() override;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void hideEvent(QHideEvent* gebeurtenis) override;
    void closeEvent(QCloseEvent* gebeurtenis) override;

private:
    void bouwOntwerp();
    void butOKClick();

    QString m_antwoord;
};
