/*
 * Looks up an object's exact Qt class name in one fixed table, which holds both the name used by
 * the layout files and whether the object's children are its own business. Klassenaam and
 * IsGeslotenBesturing each read one of those columns through zoek, and Onderdelen asks
 * IsGeslotenBesturing before it hands out children. A class without a row keeps its Qt name and
 * counts as open.
 */
#include "platform/widgets/NsKlassennamen.h"

#include <QApplication>
#include <QWidget>
#include <cstring>

namespace {

// Both names point to string literals, so a row found by zoek stays valid for the whole run.
struct Klasse {
    const char* qt;
    const char* origineel;
    bool gesloten;   // its children are its own parts, not components of the form
};

// Panels, group boxes, tab pages and frames hold the controls placed on them; every
// other control is closed.
constexpr Klasse Klassen[] = {
    {"QLineEdit", "TEdit", true},
    {"QPlainTextEdit", "TMemo", true},
    {"QTextEdit", "TRichEdit", true},
    {"QLabel", "TLabel", true},
    {"QCheckBox", "TCheckBox", true},
    {"QRadioButton", "TRadioButton", true},
    {"QComboBox", "TComboBox", true},
    {"QPushButton", "TButton", true},
    {"QToolButton", "TSpeedButton", true},
    {"QSpinBox", "TAdvSpinEdit", true},
    {"QDateTimeEdit", "TDateTimePicker", true},
    {"QDateEdit", "TDateTimePicker", true},
    {"QCalendarWidget", "TMonthCalendar", true},
    {"QSlider", "TTrackBar", true},
    {"QProgressBar", "TAdvProgressBar", true},
    {"QTreeWidget", "TTreeView", true},
    {"QListWidget", "TListBox", true},
    {"QTableWidget", "TStringGrid", true},
    {"ClsHtmlGrid", "TAdvStringGrid", true},
    {"ClsLijstGrid", "TAdvStringGrid", true},
    {"QStatusBar", "TStatusBar", false},
    {"ClsHtmlStatusbalk", "THTMLStatusBar", true},
    {"QGroupBox", "TGroupBox", false},
    {"QTabWidget", "TPageControl", false},
    {"QFrame", "TPanel", false},
    {"QScrollArea", "TScrollBox", false},
    {"QSplitter", "TSplitter", false},
    {"QToolBar", "TToolbar", false},
    {"QDialog", "TForm", false},
    {"QMainWindow", "TForm", false},
};

// Gives null for a null object as well as for a class without a row. The texts are compared with
// strcmp because equal names may lie at different addresses.
const Klasse* zoek(const QObject* object)
{
    if (object == nullptr)
        return nullptr;
    const char* naam = object->metaObject()->className();
    for (const Klasse& klasse : Klassen) {
        if (std::strcmp(klasse.qt, naam) == 0)
            return &klasse;
    }
    return nullptr;
}

} // namespace

namespace NsKlassennamen {

QString Klassenaam(const QObject* object)
{
    if (object == nullptr)
        return {};
    if (const Klasse* klasse = zoek(object))
        return QString::fromLatin1(klasse->origineel);
    return QString::fromLatin1(object->metaObject()->className());
}

bool IsGeslotenBesturing(const QObject* object)
{
    const Klasse* klasse = zoek(object);
    return klasse != nullptr && klasse->gesloten;
}

QList<QObject*> Onderdelen(QObject* eigenaar)
{
    QList<QObject*> lijst;
    if (eigenaar == nullptr)
        return lijst;
    if (eigenaar == QCoreApplication::instance()) {
        for (QWidget* venster : QApplication::topLevelWidgets()) {
            // A dialog can be a top-level window and still have a parent. It is then found among
            // that parent's children, and listing it here too would make a walk visit it twice.
            if (venster->parent() == nullptr)
                lijst.append(venster);
        }
        return lijst;
    }
    if (IsGeslotenBesturing(eigenaar))
        return lijst;
    // These are all child objects, so layouts, timers and actions can be among them, not just
    // widgets.
    return eigenaar->children();
}

} // namespace NsKlassennamen
