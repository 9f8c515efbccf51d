/*
 * Proposes the rest of a typed text from a table and selects the added part, so that the next key
 * replaces it. AutomatischAanvullen picks the handling by widget class, voorstel decides whether
 * there is a usable proposal, and a null text from it leaves the field untouched.
 * AanvullenVoorVeld is the same route with the table chosen by the field's tag.
 */
#include "app/NsAutoAanvullen.h"

#include "database/ClsDatabase.h"
#include "store/ClsBestandMetTekstrecords.h"
#include "ui/base/ClsVertaaltabel.h"
#include "util/Nskestrum.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextCursor>
#include <QTextEdit>
#include <cstring>

namespace NsAutoAanvullen {

namespace {

// Upper case by the ASCII rule only: a to z become A to Z, every other character stays.
bool gelijkAscii(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    const auto hoog = [](QChar c) { return c >= u'a' && c <= u'z' ? QChar(c.unicode() - 32) : c; };
    for (qsizetype i = 0; i < a.size(); ++i)
        if (hoog(a[i]) != hoog(b[i]))
            return false;
    return true;
}

// The new text for what was typed, or a null text when there is no usable proposal.
QString voorstel(const ClsBestandMetTekstrecords& tabel, const QString& tekst, qsizetype start, qsizetype lengte)
{
    // Completion happens only when the caret or selection reaches the end of the text; typing in
    // the middle changes nothing.
    if (start + lengte < tekst.size())
        return {};
    const QString gevonden = tabel.aanvulTekst(tekst);
    // The length test also guards first() below, which may not ask for more characters than there
    // are.
    if (gevonden.isEmpty() || gevonden.size() < tekst.size())
        return {};
    // The proposal must begin with what was typed, ignoring case for a to z only: "jan" fits
    // "Jansen", but "é" does not fit "É".
    if (!gelijkAscii(tekst, QStringView(gevonden).first(tekst.size())))
        return {};
    // Here the typed capitals are kept: "jan" with start 3 and "Jansen" found gives "jansen". In
    // the other case the table's own spelling, "Jansen", replaces the whole text.
    if (tabel.hoofdlettergevoelig() == 1)
        return tekst.first(start) + gevonden.mid(start);
    return gevonden;
}

// Compares the exact class name, where qobject_cast would also admit derived classes.
bool isKlasse(const QWidget* veld, const char* naam)
{
    return std::strcmp(veld->metaObject()->className(), naam) == 0;
}

bool vulRegel(const ClsBestandMetTekstrecords& tabel, QLineEdit& regel)
{
    const QString tekst = regel.text();
    const qsizetype start = regel.hasSelectedText() ? regel.selectionStart() : regel.cursorPosition();
    const qsizetype lengte = regel.hasSelectedText() ? regel.selectedText().size() : 0;
    const QString nieuw = voorstel(tabel, tekst, start, lengte);
    if (nieuw.isNull())
        return false;
    regel.setText(nieuw);
    // The negative length puts the caret at the front of the selection. For "jan" completed to
    // "Jansen" this is setSelection(6, -3): "sen" is selected and the caret stands after "Jan".
    regel.setSelection(int(nieuw.size()), int(start - nieuw.size()));
    return true;
}

} // namespace

ClsBestandMetTekstrecords* TabelVoorTag(ClsDatabase& db, int32_t tag)
{
    switch (tag) {
    case 1: return &db.achternamen;
    case 2: return &db.tussenvoegsels;
    case 3: return &db.voornamen;
    case 4: return &db.plaatsen;
    case 5: return &db.redenenScheiding;
    case 6: return &db.oorzakenOverlijden;
    case 7: return &db.uitzoeken;
    case 8: return &db.bronnen;
    case 10: return &db.codes;
    default: return nullptr;
    }
}

void AanvullenVoorVeld(QWidget* veld)
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (veld == nullptr || db == nullptr)
        return;
    // A field without a tag reads as 0, which has no table, so it is skipped.
    if (ClsBestandMetTekstrecords* tabel = TabelVoorTag(*db, veld->property(ClsVertaaltabel::TagEigenschap).toInt()))
        AutomatischAanvullen(*tabel, veld);
}

bool AutomatischAanvullen(ClsBestandMetTekstrecords& tabel, QWidget* veld)
{
    if (veld == nullptr)
        return false;
    if (isKlasse(veld, "QLineEdit"))
        return vulRegel(tabel, *static_cast<QLineEdit*>(veld));
    if (isKlasse(veld, "QComboBox")) {
        // A combo box that is not editable has no line edit.
        QLineEdit* regel = static_cast<QComboBox*>(veld)->lineEdit();
        return regel != nullptr && vulRegel(tabel, *regel);
    }
    if (isKlasse(veld, "QTextEdit")) {
        auto* memo = static_cast<QTextEdit*>(veld);
        const QTextCursor cursor = memo->textCursor();
        const QString tekst = memo->toPlainText();
        const qsizetype start = cursor.selectionStart();
        const qsizetype lengte = cursor.selectionEnd() - cursor.selectionStart();
        const QString nieuw = voorstel(tabel, tekst, start, lengte);
        if (nieuw.isNull())
            return false;
        memo->setPlainText(nieuw);
        // setPlainText has reset the caret, so the selection is rebuilt from the start taken
        // before: anchor at the end, caret back at start.
        QTextCursor selectie = memo->textCursor();
        selectie.setPosition(int(nieuw.size()));
        selectie.setPosition(int(start), QTextCursor::KeepAnchor);
        memo->setTextCursor(selectie);
        return true;
    }
    return false;
}

bool ToetsVraagtAanvulling(const QKeyEvent& toets)
{
    const int k = toets.key();
    // Completing after a deletion would put the removed text straight back.
    if (k == Qt::Key_Backspace || k == Qt::Key_Delete || k == Qt::Key_End || k == Qt::Key_Clear)
        return false;
    const Qt::KeyboardModifiers m = toets.modifiers();
    if ((m & Qt::ControlModifier) && (k == Qt::Key_Left || k == Qt::Key_Right))
        return false;
    if ((m & Qt::ShiftModifier) && (k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Home || k == Qt::Key_End))
        return false;
    return true;
}

} // namespace NsAutoAanvullen
