/*
 * Turns a set of dialog items into rows of like controls inside one group box, and writes what the
 * user entered back into such a set. The constructor copies the items, lets Vakmaten work out the
 * least height and makes one control per item, kept in m_controls in item order. After that
 * eventFilter screens typing in number fields and opens the colour choice for colour fields.
 * LeesAntwoorden pairs m_controls with the items by index, so the set it gets must hold the same
 * items in the same order.
 */
#include "ui/reports/ClsSjabloonDialoogvak.h"

#include "settings/Nsinstellingen.h"
#include "templates/ClsSjabloonSetDialoogitems.h"
#include "ui/base/ClsFormulierbouwer.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/HtmlTekstconversies.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

// Dynamic property in which a colour field keeps its value as 0xBBGGRR. The field's text stays
// empty, so kiesKleur and LeesAntwoorden read the colour from here.
constexpr const char* KleurEigenschap = "kestrumKleur";

// At least 1, since a setting of zero or less would give rows without height.
int lettergrootte()
{
    return std::max(1, Nsinstellingen::PreferencesMain.FontSize);
}

int rij(int S)
{
    return static_cast<int>(S * 0.1 * 20);
}

void zetKleur(QWidget* veld, uint32_t kleur)
{
    veld->setProperty(KleurEigenschap, kleur);
    // Red is the lowest byte: 0x0080FF is red 255, green 128, blue 0 and is painted as "#ff8000".
    const QColor c(int(kleur & 0xFF), int((kleur >> 8) & 0xFF), int((kleur >> 16) & 0xFF));
    veld->setStyleSheet(u"QLineEdit { background: %1; }"_s.arg(c.name()));
}

// Copies the items, so building the controls from them leaves the set itself untouched.
std::vector<ClsSjabloonDialoogitem> itemsVan(const ClsSjabloonSetDialoogitems& set)
{
    std::vector<ClsSjabloonDialoogitem> items;
    for (int64_t i = 0; i < set.Aantal(); ++i)
        items.push_back(*set.ItemAt(i));
    return items;
}

} // namespace

int ClsSjabloonDialoogvak::StandaardHoogte(int S)
{
    return 3 * rij(S);
}

// Walks the items with a running y: each top is the y before the item's own height is added, and
// the box's height is the y after the last one. At S = 10 two check boxes get the tops 17 and 37
// and the height 57. A known kind without items still yields its starting y; an unknown kind
// yields height 0 and no tops.
ClsSjabloonDialoogvak::Maten ClsSjabloonDialoogvak::Vakmaten(int32_t soort,
                                                             const std::vector<ClsSjabloonDialoogitem>& items, int S)
{
    const double schaal = S * 0.1;
    const int r = rij(S);
    Maten m;
    int y = 0;
    switch (soort) {
    case Radio:
    case Vink:
    case Getal:
    case Memo:
    case Plaatje:
    case Kleur:
    case Meerregelig: y = static_cast<int>(schaal * 17); break;
    // Twice as low as the other kinds, because the tops mark the fields and the first field has
    // its caption above it.
    case Invoer: y = static_cast<int>(schaal * 34); break;
    default: m.hoogte = 0; return m;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const ClsSjabloonDialoogitem& item = items[i];
        // A field without a caption needs no caption row, so it closes up. At S = 10 the first one
        // starts at 17 instead of 34; a second one after a captioned field lands at 34 + 40 - 15 =
        // 59.
        if (soort == Invoer && item.bijschrift.isEmpty())
            y = i == 0 ? static_cast<int>(schaal * 17) : y - (r - 5);
        m.toppen.push_back(y);
        const int eigen = item.getal == ClsSjabloonDialoogitem::GeenGetal ? StandaardHoogte(S) : item.getal;
        switch (soort) {
        case Radio:
        case Vink: y += r; break;
        case Invoer: y += 2 * r; break;
        case Getal: y += r + 5; break;
        case Kleur: y += r + 10; break;
        // Texts and pictures take the item's own height, or three rows without one; a negative
        // height counts as 0 and leaves just the gap of 5.
        default: y += std::max(0, eigen) + 5; break;
        }
    }
    m.hoogte = y;
    return m;
}

// A sign in front of the digits is not read and text without digits gives "0": "ca. -12 of 15"
// becomes "12".
QString ClsSjabloonDialoogvak::BeginGetal(const ClsSjabloonDialoogitem& item)
{
    if (item.getal != ClsSjabloonDialoogitem::GeenGetal)
        return QString::number(item.getal);
    int64_t waarde = 0;
    bool cijfers = false;
    for (const QChar c : item.tekst) {
        if (c >= u'0' && c <= u'9') {
            cijfers = true;
            // Capping at each step keeps the next multiplication within 64 bits however long the
            // run of digits is, and the result within the range TekstAlsGetal can read back.
            waarde = std::min<int64_t>(waarde * 10 + (c.unicode() - u'0'), INT32_MAX);
        } else if (cijfers) {
            break;
        }
    }
    return QString::number(waarde);
}

// The key filter sees just key presses, so text that arrives another way, such as by dropping, is
// first judged here. "$1F" and "0x1F" give 31 and " -5 " gives -5; empty or malformed text, or a
// number outside the signed 32-bit range, gives 0.
int32_t ClsSjabloonDialoogvak::TekstAlsGetal(const QString& tekst)
{
    QString t = tekst.trimmed();
    bool ok = false;
    int32_t n = 0;
    if (t.startsWith(u'$'))
        n = t.mid(1).toInt(&ok, 16);
    else if (t.startsWith(u"0x"_s, Qt::CaseInsensitive))
        n = t.mid(2).toInt(&ok, 16);
    else
        n = t.toInt(&ok, 10);
    return ok ? n : 0;
}

bool ClsSjabloonDialoogvak::ToetsToegestaan(const QString& tekst, int cursor, bool selectie, QChar toets,
                                            bool backspace)
{
    // True when the key would insert in front of the first character. If a sign stands there
    // already, digits and backspace are refused too, so nothing can come before it: in "-5" a 3 is
    // refused with the cursor at 0 and taken at 1.
    const bool begin = cursor == 0 && !selectie;
    if (begin && !tekst.isEmpty() && (tekst.front() == u'-' || tekst.front() == u'+'))
        return false;
    if (begin && !backspace && (toets == u'+' || toets == u'-'))
        return true;
    return backspace || (toets >= u'0' && toets <= u'9');
}

bool ClsSjabloonDialoogvak::KleurUitTekst(const QString& tekst, uint32_t& kleur)
{
    if (tekst.size() != 7)
        return false;
    // Reverses the byte pairs so that red ends up lowest, as zetKleur expects: "#FF8000" becomes
    // "#0080FF", then "0x0080FF".
    QString u = tekst.left(1) + tekst.mid(5, 2) + tekst.mid(3, 2) + tekst.mid(1, 2);
    u.replace(u"#"_s, u"0x"_s);
    bool ok = false;
    uint32_t waarde = 0;
    if (u.startsWith(u"0x"_s, Qt::CaseInsensitive))
        waarde = u.mid(2).toUInt(&ok, 16);
    else if (u.startsWith(u'$'))
        waarde = u.mid(1).toUInt(&ok, 16);
    else
        waarde = u.toUInt(&ok, 10);
    // On failure kleur keeps the value the caller gave it.
    if (!ok)
        return false;
    kleur = waarde;
    return true;
}

ClsSjabloonDialoogvak::ClsSjabloonDialoogvak(const ClsSjabloonSetDialoogitems& set, bool samengesteld,
                                             const QString& sjabloonmap, QWidget* ouder)
    : QGroupBox(set.groepTekst, ouder), m_soort(set.soort), m_samengesteld(samengesteld)
{
    const int S = lettergrootte();
    const double schaal = S * 0.1;
    setFlat(samengesteld);
    // Bold is meant for the box's title, but child widgets inherit the font. That is why gewoon,
    // the same font without bold, is set on the captions, fields and buttons one by one.
    QFont vet = font();
    vet.setBold(true);
    setFont(vet);
    QFont gewoon = vet;
    gewoon.setBold(false);
    const std::vector<ClsSjabloonDialoogitem> items = itemsVan(set);
    const Maten maten = Vakmaten(m_soort, items, S);
    // The builder closes its column (a stretch, which needs no room) when it goes, after
    // the least height below is taken.
    ClsFormulierbouwer lijst(this, ClsFormulierbouwer::Marges{12, static_cast<int>(schaal * 8), 8, 5, 0, std::max(2, rij(S) / 5)});
    // The range test for the simple dialog relies on Radio to Getal being consecutive numbers. An
    // unknown kind leaves a box without controls, which HeeftControls reports.
    const bool bekendeSoort = samengesteld ? maten.hoogte > 0 || m_soort == Radio || m_soort == Vink
                                                 || m_soort == Invoer || m_soort == Getal || m_soort == Memo
                                                 || m_soort == Plaatje || m_soort == Kleur || m_soort == Meerregelig
                                           : m_soort >= Radio && m_soort <= Getal;
    if (!bekendeSoort)
        return;
    for (const ClsSjabloonDialoogitem& item : items) {
        const int inspringing = samengesteld ? std::max(0, item.inspringing) : 0;
        const int eigenHoogte = item.getal == ClsSjabloonDialoogitem::GeenGetal ? StandaardHoogte(S) : item.getal;
        // control is the widget that holds the answer; regel, when set, is the row that wraps it
        // with its caption and is placed in its stead.
        QWidget* control = nullptr;
        QWidget* regel = nullptr;
        switch (m_soort) {
        case Radio:
        case Vink: {
            QAbstractButton* knop = m_soort == Radio ? static_cast<QAbstractButton*>(new QRadioButton(item.bijschrift))
                                                     : static_cast<QAbstractButton*>(new QCheckBox(item.bijschrift));
            // GeenGetal is ruled out apart from 0, so an item without a number starts unchecked
            // whatever value that marker has.
            knop->setChecked(item.getal != ClsSjabloonDialoogitem::GeenGetal && item.getal != 0);
            knop->setMinimumHeight(rij(S));
            control = knop;
            break;
        }
        case Invoer:
        case Getal:
        case Kleur: {
            auto* invoer = new QLineEdit;
            auto* label = new QLabel(item.bijschrift);
            label->setFont(gewoon);
            label->setBuddy(invoer);
            regel = new QWidget;
            const bool boven = m_soort == Invoer && (!samengesteld || !item.bijschrift.isEmpty());
            // A caption above its field, or beside it; edge to edge with Qt's room between.
            ClsFormulierbouwer r(regel, ClsFormulierbouwer::Marges{0, 0, 0, 0, 0, 6});
            if (m_soort == Invoer) {
                invoer->setText(item.tekst);
                if (boven) {
                    r.breedRij({label}, 0);
                    r.breedRij({invoer}, 0);
                } else {
                    // Reached just for an empty caption in the tabbed dialog; a hidden label takes
                    // no room or spacing beside the field.
                    if (item.bijschrift.isEmpty())
                        label->hide();
                    r.breedRij({label, invoer}, 0);
                }
            } else if (m_soort == Getal) {
                invoer->setText(BeginGetal(item));
                invoer->setAlignment(Qt::AlignRight);
                invoer->setMinimumWidth(static_cast<int>(schaal * 50));
                invoer->setMaximumWidth(static_cast<int>(schaal * 50) * 2);
                invoer->installEventFilter(this);
                if (!samengesteld) {
                    // Lifts the limit set above, so the simple dialog's field can fill the row
                    // under its caption.
                    invoer->setMaximumWidth(QWIDGETSIZE_MAX);
                    r.breedRij({label}, 0);
                    r.breedRij({invoer}, 0);
                } else {
                    r.breedRij({invoer, label}, 0);
                }
            } else {
                invoer->setReadOnly(true);
                invoer->setCursor(Qt::PointingHandCursor);
                // At S = 10 both terms give 20 and the field measures 34 by 20. With a row of 16
                // the second term wins with 17, so small fonts get a field slightly taller than
                // the row.
                const int h = std::max(rij(S), static_cast<int>(rij(S) * 0.7) + 6);
                invoer->setFixedSize(static_cast<int>(h * 1.3) + 8, h);
                uint32_t kleur = 0xFFFFFF;
                // An unreadable colour is reported but does not stop the building: the field turns
                // white, and white is the answer unless the user picks another.
                if (!KleurUitTekst(item.tekst, kleur)) {
                    kleur = 0xFFFFFF;
                    ShowError(set.groepTekst + u", "_s + item.bijschrift + u": "_s + item.tekst
                              + u" is geen geldige kleur"_s);
                }
                zetKleur(invoer, kleur);
                invoer->installEventFilter(this);
                r.breedRij({invoer, label}, 0);
            }
            invoer->setFont(gewoon);
            control = invoer;
            break;
        }
        case Memo:
        case Meerregelig: {
            // The caption serves as the starting text; for Meerregelig the edited text goes back
            // into item.tekst, so the caption itself stays as it was.
            auto* memo = new QPlainTextEdit(item.bijschrift);
            memo->setReadOnly(m_soort == Memo);
            memo->setFrameShape(QFrame::NoFrame);
            memo->setFixedHeight(std::max(rij(S), eigenHoogte));
            memo->setVerticalScrollBarPolicy(m_soort == Meerregelig ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
            if (m_soort == Memo)
                memo->setStyleSheet(u"QPlainTextEdit { background: palette(button); }"_s);
            memo->setFont(gewoon);
            control = memo;
            break;
        }
        case Plaatje: {
            auto* plaatje = new QLabel;
            plaatje->setFixedHeight(std::max(1, eigenHoogte));
            const QString bestand = sjabloonmap + u'/' + item.bijschrift;
            // A missing file leaves an empty label of the same height. A file that exists but does
            // not load as a picture ends the constructor with an exception, which the caller must
            // expect.
            if (!item.bijschrift.isEmpty() && IsBestand(bestand)) {
                QPixmap beeld(bestand);
                if (beeld.isNull())
                    throw std::runtime_error((u"Fout in bestand "_s + bestand).toStdString());
                plaatje->setPixmap(beeld);
            }
            control = plaatje;
            break;
        }
        default: break;
        }
        if (!control)
            continue;
        // The simple dialog disregards ingeschakeld, just as it disregards the indent.
        control->setEnabled(!samengesteld || item.ingeschakeld);
        QWidget* geplaatst = regel ? regel : control;
        if (m_soort == Radio || m_soort == Vink)
            control->setFont(gewoon);
        lijst.breedRij({geplaatst}, inspringing);
        // Each item of a known kind adds exactly one control, the field and not its wrapper row;
        // LeesAntwoorden depends on this for its indexes and casts.
        m_controls.append(control);
    }
    setMinimumHeight(std::max(minimumSizeHint().height(), maten.hoogte));
}

bool ClsSjabloonDialoogvak::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    auto* invoer = qobject_cast<QLineEdit*>(object);
    // The release is swallowed after the choice, so the line edit itself does not handle it.
    if (invoer && m_soort == Kleur && gebeurtenis->type() == QEvent::MouseButtonRelease) {
        kiesKleur(invoer);
        return true;
    }
    if (invoer && m_soort == Getal && gebeurtenis->type() == QEvent::KeyPress) {
        const auto* toets = static_cast<QKeyEvent*>(gebeurtenis);
        const bool backspace = toets->key() == Qt::Key_Backspace;
        // Arrows, Tab and other keys without printable text go through unjudged. Backspace has no
        // printable text either, so it is recognised by its key code.
        const bool teken = !toets->text().isEmpty() && toets->text().front().isPrint();
        if ((teken || backspace)
            && !ToetsToegestaan(invoer->text(), invoer->cursorPosition(), invoer->hasSelectedText(),
                                teken ? toets->text().front() : QChar(), backspace))
            return true;
    }
    return QGroupBox::eventFilter(object, gebeurtenis);
}

void ClsSjabloonDialoogvak::kiesKleur(QWidget* veld)
{
    const uint32_t kleur = veld->property(KleurEigenschap).toUInt();
    const QColor begin(int(kleur & 0xFF), int((kleur >> 8) & 0xFF), int((kleur >> 16) & 0xFF));
    QColor gekozen;
    if (m_kleurdialoog) {
        m_kleurdialoog->setCurrentColor(begin);
        if (m_kleurdialoog->exec() == QDialog::Accepted)
            gekozen = m_kleurdialoog->currentColor();
    } else {
        // Returns an invalid colour when cancelled, just as gekozen stays invalid when the shared
        // dialog is not accepted; the field then keeps its colour.
        gekozen = QColorDialog::getColor(begin, window());
    }
    if (gekozen.isValid())
        zetKleur(veld, uint32_t(gekozen.red()) | uint32_t(gekozen.green()) << 8 | uint32_t(gekozen.blue()) << 16);
}

void ClsSjabloonDialoogvak::LeesAntwoorden(ClsSjabloonSetDialoogitems& set) const
{
    // Stops at the shorter of the two lists, so a box that was left without controls changes
    // nothing.
    for (int64_t i = 0; i < set.Aantal() && i < m_controls.size(); ++i) {
        ClsSjabloonDialoogitem& item = *set.ItemAt(i);
        QWidget* control = m_controls[int(i)];
        switch (m_soort) {
        case Radio:
        case Vink: item.getal = static_cast<QAbstractButton*>(control)->isChecked() ? 1 : 0; break;
        case Invoer: item.tekst = static_cast<QLineEdit*>(control)->text(); break;
        case Getal:
            item.getal = TekstAlsGetal(static_cast<QLineEdit*>(control)->text());
            // The simple dialog also keeps the text as typed: "0x1F" is stored as the number 31
            // and as "0x1F". The tabbed dialog stores just the number.
            if (!m_samengesteld)
                item.tekst = static_cast<QLineEdit*>(control)->text();
            break;
        case Kleur: item.tekst = HexColorText(control->property(KleurEigenschap).toUInt()); break;
        case Meerregelig: item.tekst = static_cast<QPlainTextEdit*>(control)->toPlainText(); break;
        // Memo and Plaatje take no input, so their items stay as they are.
        default: break;
        }
    }
}
