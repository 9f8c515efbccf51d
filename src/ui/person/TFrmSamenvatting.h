#pragma once
// A person's summary in one of two forms: the pop-up (one shared borderless window shown
// beside the mouse and reused for every person) or a summary window (a tool window of
// its own per request, in the window list, freed when closed). A double click on a row of
// a summary window goes to that person; Ctrl+C copies the rows as plain text; "Overzicht..."
// shows them as an HTML document in the preview.

#include "ui/base/ClsVensterbasis.h"
#include "ui/person/SummaryLine.h"

#include <QPointer>

#include <functional>

class ClsDatabase;
class ClsSamenvattingVlak;
class QAction;
class QTimer;
class QToolButton;
class TFrmVensters;

class TFrmSamenvatting : public ClsVensterFrame {
    Q_OBJECT
public:
    static constexpr int Helpcontext = 11422000;
    static constexpr int Vensterlijstsoort = 3;

    // alsVenster: a summary window, else the pop-up. The database and the window list
    // are not owned; a null database takes the open tree.
    TFrmSamenvatting(QObject* eigenaar, bool alsVenster, ClsDatabase* database = nullptr,
                     TFrmVensters* vensterlijst = nullptr);
    ~TFrmSamenvatting() override;

    QWidget* Controlbar;
    QToolButton* ButLijst;
    ClsSamenvattingVlak* PaintBox;
    QAction* Action1;

    int32_t maxBreedte = 0;
    int32_t regelHoogte = 16;
    int32_t gekozenPersoonId = 0;
    int32_t positieX = 0;
    int32_t positieY = 0;
    SummaryLines regels;
    bool isVenster = false;
    bool vasthouden = false;

    // Goes to a person in the main window (set by the main window).
    std::function<void(uint32_t)> GaNaarPersoon;
    // Whether the add-or-link dialog is open: a double click then changes no person.
    std::function<bool()> KoppelvensterOpen;

    // Builds the summary of the person and shows it with its top-left corner at the
    // screen position; no such person hides the window.
    void ToonSamenvatting(int x, int y, uint32_t persoonId, bool keep);
    void ToonSamenvattingStandaard(int x, int y, uint32_t persoonId) { ToonSamenvatting(x, y, persoonId, true); }

    void voegTekstToe(int32_t stijl, const QString& tekst);
    void voegRegelToe(int32_t stijl, int32_t geslacht, const QString& tekst, int32_t persoonId, int32_t zekerheid);

    void SchaalComponenten() override;
    void SchaalClientgrootte() override;

    void Action1Execute();
    // The rows as an HTML report in the preview, every text escaped.
    void ButLijstClick();
    // A double click on row rij of the painted rows.
    void FormClick(int rij);
    // The placing of the window, pulled back inside the main window.
    void FormShow();

protected:
    void keyPressEvent(QKeyEvent* gebeurtenis) override;
    void closeEvent(QCloseEvent* gebeurtenis) override;
    void changeEvent(QEvent* gebeurtenis) override;

private:
    // The pop-up's watch: it hides once Ctrl is let go, the mouse has left the list it was
    // shown over, or that list has closed, also when no idle pass of the list runs.
    void bewaakPopup();

    void bouwOntwerp(bool alsVenster);
    int meet(const QString& tekst) const;

    ClsDatabase* database;
    TFrmVensters* vensterlijst;
    QTimer* m_bewaking = nullptr;
    QPointer<QWidget> m_bron;   // the widget under the mouse when the pop-up showed
};
