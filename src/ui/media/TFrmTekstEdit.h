#pragma once
// A small modal window in which the user edits one text: the caller gives the caption (also
// the label above the field) and the text, and reads the text back when the user accepted
// (result 1); "Annuleer" and Esc give 2. Ctrl+Enter accepts from inside the field, Enter
// alone starts a new line. The window checks nothing: trimming and refusing an empty text
// are the caller's.

#include "ui/base/ClsVensterbasis.h"

#include <QString>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TFrmTekstEdit : public ClsVensterDialoog {
    Q_OBJECT
public:
    explicit TFrmTekstEdit(QObject* eigenaar);

    QLabel* lblTekst;
    QPlainTextEdit* edtTekst;
    QPushButton* Button1;   // "OK"
    QPushButton* Button2;   // "Annuleer"

    // The caption and label, and the text in the field.
    void zetVraag(const QString& titel, const QString& tekst);
    QString tekst() const;

    // The whole protocol: the edited text, or nothing when the user cancelled.
    static std::optional<QString> Vraag(QWidget* eigenaar, const QString& titel, const QString& tekst);

    void reject() override;

protected:
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;
};
