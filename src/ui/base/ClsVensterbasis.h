#pragma once
// The base of the program's windows: at construction it gives a window the fonts of the
// user's font size, scales its layout from the design size 10 to that size, applies the
// read-only mode, colours its grids and centres dialogs on the main window. F1 shows the
// help of the control with the focus, or else of the window's help topic (zetHelponderwerp):
// one handler for every window. Six virtual steps let a window change its part.
//
// A C++ base constructor cannot reach the derived window's overrides, so the work is a
// second step: a window builds its controls (its design) and then calls Construeer() at
// the start of its own constructor body, before anything else. The steps then see the
// design but none of the state the rest of that constructor sets up.
//
//     class TFrmVoorbeeld : public ClsVensterDialoog {
//         Q_OBJECT
//     public:
//         explicit TFrmVoorbeeld(QObject* eigenaar) : ClsVensterDialoog(eigenaar)
//         {
//             bouwOntwerp();   // controls, captions, sizes
//             Construeer();
//             ...
//         }
//     };
//
// What a window's showing and hiding need beyond that differs by the window's kind only: a
// window passes its kind (zetVensterkind) and the base translates it when it is shown,
// places it from its section of the layout file (written back when it goes) and lists it
// in the window list while it is shown. A window's own showEvent keeps only what is its
// own.
//
// Errors: an operation of the database that answers false has logged its cause already
// (database/ClsDatabase.h). A window tells the user what could not be done (ShowError with
// a text of its own); it never logs the table's message again. A window that catches a
// ClsTabelFout itself shows its text with ToonGelogdeFout, not ShowError.

#include <QDialog>
#include <QKeyEvent>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QStringView>
#include <QWidget>
#include <cstdint>
#include <type_traits>

// The user's read-only mode: the tables refuse writes and the windows show their fields
// read-only. Main thread only.
extern bool AlleenLezenModus;

class ClsIniVelden;
class TFrmVensters;

class ClsVensterbasis {
public:
    enum class Randstijl { Dialoog, Aanpasbaar, Geen };

    virtual ~ClsVensterbasis();
    ClsVensterbasis(const ClsVensterbasis&) = delete;
    ClsVensterbasis& operator=(const ClsVensterbasis&) = delete;

    // Moves the window fully onto the screen when it lies entirely off it (one monitor
    // only).
    virtual void HoudOpScherm();
    // Scales the controls from schaalBasis to the font-size setting.
    virtual void SchaalComponenten();
    // Scales the client area the same way; nothing for a sizeable window.
    virtual void SchaalClientgrootte();
    // Applies AlleenLezenModus to what the component owns.
    virtual void AlleenLezenToepassen(QObject* component);
    // Restores the default layout; nothing here.
    virtual void Standaardindeling(QObject* afzender);
    // The last step of construction: the person list and the groups window re-set their
    // status panels.
    virtual void NaConstructie();

    // The field being edited in this window: whether it holds a change the tree has not
    // taken in yet, and taking it in as leaving the field would. Every command that saves or
    // reads the whole tree first takes in the field of every window (NeemVeldenIn), and the
    // save is offered while one holds a change (EenVeldHoudtWijziging).
    // Taken in, a field shows what the tree then holds. A window whose field or part of the
    // tree changes tells the main window (MeldWijziging), which offers the save at once, so
    // that its key works from that window.
    virtual bool VeldHoudtWijziging() const { return false; }
    virtual void VeldInnemen() {}
    static void NeemVeldenIn();
    static bool EenVeldHoudtWijziging();
    static void MeldWijziging();

    // Empties grids and collects the grids found below the component.
    void VerzamelGrids(QObject* component);
    // Gives every grid in grids the colours of the preferences.
    void KleurGrids();
    // Re-sets the status panels of a window (the person list's four, the groups
    // window's two): each gets the empty text and then its own text again.
    static void VernieuwStatusPersonenlijst(QWidget* venster);

    QWidget* venster() const { return m_venster; }
    QObject* eigenaar() const { return m_eigenaar; }
    int schaalBasis() const { return m_schaalBasis; }
    Randstijl randstijl() const { return m_randstijl; }
    void zetRandstijl(Randstijl stijl) { m_randstijl = stijl; }
    // The HTML grids and the list grids found (each a ClsKleurbaarGrid).
    const QList<QPointer<QWidget>>& gevondenGrids() const { return grids; }
    bool isGeconstrueerd() const { return m_geconstrueerd; }

    // The window's help topic: its help-context number (0: the help's start page), kept as
    // the window's help-context property, which a control inside may override with its own.
    void zetHelponderwerp(int32_t context);
    int32_t helponderwerp() const;

    // The window dialogs are centred on (the main window); none until it is set.
    static void ZetHoofdvenster(QWidget* hoofdvenster);
    static QWidget* Hoofdvenster();

    // A tool window's place in its section of the layout file: the keys ScreenTop,
    // ScreenLeft, ScreenHeight and ScreenWidth.
    struct Schermplaats {
        int32_t Top = 0, Left = 0, Height = 0, Width = 0;
    };
    // The place read from the section; the defaults where a key is missing.
    static Schermplaats LeesSchermplaats(const QString& layoutbestand, QStringView sectie, Schermplaats standaard);
    // Writes the window's place as it is now.
    void SchrijfSchermplaats(const QString& layoutbestand, QStringView sectie, Schermplaats standaard) const;
    // The four keys inside the visit of a section that holds more of the window's settings.
    static void BezoekSchermplaats(ClsIniVelden& velden, Schermplaats& plaats, const Schermplaats& standaard);

    // What the base does when the window is shown, hidden and closed.
    struct Vensterkind {
        // The window's kind in the window list; 0: not listed.
        uint32_t soort = 0;
        // Translated when shown (a restore from minimised is no new showing).
        bool vertalen = false;
        // Placed from this section of the layout file *layoutbestand (empty: the
        // program's) when shown and written back when hidden or closed; no section: not
        // placed.
        const QString* layoutbestand = nullptr;
        QStringView sectie = {};
        Schermplaats standaard = {};
        // Only the stored width is taken; the height stays the layout's.
        bool alleenBreedte = false;
    };
    void zetVensterkind(const Vensterkind& kind) { m_kind = kind; }
    const Vensterkind& vensterkind() const { return m_kind; }

    // The window list the window enters while it is shown (when its kind has a list
    // kind); not owned.
    TFrmVensters* Vensterlijst = nullptr;

    // The screen-wide font size that the last constructed window set (hint, menu and
    // message fonts): FontSize × 9 / 10.
    static int Schermlettergrootte();

    // The off-screen rule of HoudOpScherm: entirely below, above, right or left of a
    // screen of that size; touching an edge counts as on the screen.
    static bool BuitenScherm(const QRect& venster, const QSize& scherm);

protected:
    ClsVensterbasis(QWidget& venster, QObject* eigenaar, Randstijl stijl);

    // The second step of construction; runs once.
    void Construeer();
    // Centres the window on the main window; the Qt side calls it when the window is
    // shown.
    void centreerBijTonen();
    // F1: the help of the focused control of this window, up through its parents to the
    // window's own topic.
    void toonHelp();
    // The kind's work: before the window's own showEvent (translation, place), after it
    // (the window list, which logs the caption the window set) and after a hide (a close
    // hides too; a minimise is no hide of the program's).
    void voorTonen();
    void naTonen();
    void naVerbergen();

    // The main window's answer to MeldWijziging.
    virtual void WijzigingGemeld() {}

    QList<QPointer<QWidget>> grids;   // not owned
    bool shiftIngedrukt = false;
    bool ctrlIngedrukt = false;
    int32_t laatsteMuisX = 0;
    int32_t laatsteMuisY = 0;

private:
    void zetSchermlettertypen();
    void verzamel(QObject* component);

    QWidget* m_venster;
    QPointer<QObject> m_eigenaar;
    Randstijl m_randstijl;
    int32_t m_schaalBasis = 10;
    bool m_geconstrueerd = false;
    bool m_centreren = false;
    Vensterkind m_kind;
};

// The base over a Qt window class. The owner may be null, the application object or a
// window; a window owner becomes the Qt parent, which destroys the window with it.
template <class QtVenster>
class ClsVensterbasisVan : public QtVenster, public ClsVensterbasis {
public:
    explicit ClsVensterbasisVan(QObject* eigenaar, Randstijl stijl = standaardstijl())
        : QtVenster(qobject_cast<QWidget*>(eigenaar)), ClsVensterbasis(*this, eigenaar, stijl)
    {
        if constexpr (!std::is_base_of_v<QDialog, QtVenster>) {
            if (this->parentWidget() != nullptr)
                this->setWindowFlag(Qt::Window, true);
        }
    }

protected:
    bool event(QEvent* gebeurtenis) override
    {
        const QEvent::Type soort = gebeurtenis->type();
        const bool eigen = !gebeurtenis->spontaneous();
        if (soort == QEvent::Show && eigen)
            voorTonen();
        const bool verwerkt = QtVenster::event(gebeurtenis);
        if (soort == QEvent::Show && eigen)
            naTonen();
        else if (soort == QEvent::Hide && eigen)
            naVerbergen();
        return verwerkt;
    }
    void showEvent(QShowEvent* gebeurtenis) override
    {
        centreerBijTonen();
        QtVenster::showEvent(gebeurtenis);
    }
    // A window that handles keys of its own passes the others on to this one.
    void keyPressEvent(QKeyEvent* gebeurtenis) override
    {
        if (gebeurtenis->key() == Qt::Key_F1) {
            toonHelp();
            return;
        }
        QtVenster::keyPressEvent(gebeurtenis);
    }

private:
    static constexpr Randstijl standaardstijl()
    {
        return std::is_base_of_v<QDialog, QtVenster> ? Randstijl::Dialoog : Randstijl::Aanpasbaar;
    }
};

using ClsVensterDialoog = ClsVensterbasisVan<QDialog>;
using ClsVensterFrame = ClsVensterbasisVan<QWidget>;
using ClsVensterHoofd = ClsVensterbasisVan<QMainWindow>;
