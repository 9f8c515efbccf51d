/*
 * Builds a dialog around one plain-text field and turns buttons and keys alike into a result code
 * through done(). Vraag runs the whole exchange on a local window: zetVraag fills it, exec waits
 * for the user, and the field is read only on result 1.
 */
#include "ui/media/TFrmTekstEdit.h"

#include "ui/base/ClsFormulierbouwer.h"
#include "ui/base/ClsVertaaltabel.h"
#include "util/Vertaal.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QKeyEvent>

using namespace Qt::StringLiterals;

TFrmTekstEdit::TFrmTekstEdit(QObject* eigenaar) : ClsVensterDialoog(eigenaar)
{
    setObjectName(u"FrmTekstEdit"_s);
    ClsFormulierbouwer b(this);
    lblTekst = b.vetLabel(QString());
    lblTekst->setObjectName(u"lblTekst"_s);
    b.voeg(lblTekst, 0);
    edtTekst = NsFormulier::maak<QPlainTextEdit>(this, "edtTekst");
    edtTekst->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edtTekst->setMinimumSize(300, 120);
    b.ruim(edtTekst);
    Button1 = NsFormulier::metTekst<QPushButton>(this, "Button1", Vertaal(u"OK"_s));
    Button2 = NsFormulier::metTekst<QPushButton>(this, "Button2", Vertaal(u"Annuleer"_s));
    // Auto-default is off for both buttons, so focus on Button2 does not take the default role
    // away from Button1.
    Button1->setDefault(true);
    Button1->setAutoDefault(false);
    Button2->setAutoDefault(false);
    b.knoppen({Button1, Button2});
    resize(459, 364);
    Construeer();
    connect(Button1, &QPushButton::clicked, this, [this] { done(1); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(2); });
    // The field takes Enter itself; Ctrl+Enter and Esc close the window from inside it.
    edtTekst->installEventFilter(this);
    edtTekst->setFocus();
}

void TFrmTekstEdit::zetVraag(const QString& titel, const QString& tekst)
{
    setWindowTitle(Vertaal(titel));
    lblTekst->setText(Vertaal(titel));
    edtTekst->setPlainText(tekst);
}

QString TFrmTekstEdit::tekst() const
{
    return edtTekst->toPlainText();
}

bool TFrmTekstEdit::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    if (object == edtTekst && gebeurtenis->type() == QEvent::KeyPress) {
        const auto* toets = static_cast<QKeyEvent*>(gebeurtenis);
        const bool enter = toets->key() == Qt::Key_Return || toets->key() == Qt::Key_Enter;
        // testFlag looks at Ctrl alone, so Ctrl+Shift+Enter accepts as well. Returning true keeps
        // the key from the field, which would otherwise handle it as typing.
        if (enter && toets->modifiers().testFlag(Qt::ControlModifier)) {
            done(1);
            return true;
        }
        if (toets->key() == Qt::Key_Escape) {
            done(2);
            return true;
        }
    }
    return ClsVensterDialoog::eventFilter(object, gebeurtenis);
}

// QDialog's own reject would end with 0; this keeps a cancel at 2 by that route too.
void TFrmTekstEdit::reject()
{
    done(2);
}

std::optional<QString> TFrmTekstEdit::Vraag(QWidget* eigenaar, const QString& titel, const QString& tekst)
{
    TFrmTekstEdit venster(eigenaar);
    venster.zetVraag(titel, tekst);
    if (venster.exec() != 1)
        return std::nullopt;
    // exec has only hidden the window; the field still exists until venster leaves scope.
    return venster.tekst();
}
