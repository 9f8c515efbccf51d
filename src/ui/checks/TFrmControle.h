#pragma once
// The findings of a data check, one grid row each: the names of the persons concerned in
// bold, then the message lines (window kind 8). From it the user goes to a person (the
// keys, a double click), sees a person's summary while Ctrl is held over a name, leaves a
// person out of later person checks, makes a report of the list and, for a pair of
// possible duplicates, opens the merge entrance. The merge windows remove the rows their
// outcome settles.
//
// The main window owns every results window; the check run's one is registered under kind
// 8 while it is open, and a window leaves the registry when it is closed or destroyed. The
// idle work is subscribed per window, so nothing calls a destroyed window.

#include "checks/ControleRegel.h"
#include "ui/base/ClsVensterbasis.h"
#include "ui/lists/ClsZweefsamenvatting.h"

#include <QPointer>
#include <vector>

class ClsHtmlGrid;
class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QToolButton;
class TFrmSamenvoegIngang;
class TFrmVensters;

class TFrmControle : public ClsVensterFrame {
    Q_OBJECT
public:
    static constexpr uint32_t Vensterlijstsoort = 8;

    explicit TFrmControle(QObject* eigenaar);
    ~TFrmControle() override;

    // The registered window of the check run (kind 8), or null.
    static TFrmControle* Geregistreerd();
    // The registered window, made (owned by eigenaar) and registered when there is none.
    static TFrmControle* VoorControlerun(QWidget* eigenaar);
    // A new window of the person check with the rows, shown; not registered.
    static TFrmControle* ToonPersoonscontrole(QWidget* eigenaar, const std::vector<ControleRegel>& regels);

    QToolButton* ButInstelling;
    ClsHtmlGrid* List;
    QStatusBar* StatusBar1;
    QLabel* Paneel1;
    QLabel* Paneel2;
    QMenu* popActie;
    QAction* mitUitsluiten;
    // The layout file (empty: the program's).
    QString Layoutbestand;

    std::vector<ControleRegel> Regels;
    uint32_t AnderePersoon = 0;
    uint32_t PopupPersoon = 0;

    // Empties the list, before a run.
    void Leegmaken();
    void Toevoegen(const ControleRegel& regel);
    // The grid's row count (at least 1), the row heights and the status panel after a change.
    void RijenBijwerken();

    // Whether a row is a pair of possible duplicates.
    static bool IsDubbelPaar(const ControleRegel& regel);
    QString ListGetDisplText(int rij) const;
    // The person under a point of the grid's viewport; sets AnderePersoon.
    uint32_t PersoonOnderPunt(const QPoint& punt);
    uint32_t PersoonOnderMuis();
    void ListClickCell();
    // The double click at a point of the grid's viewport.
    void ListKlikOp(const QPoint& punt);
    void popActiePopup();
    void mitUitsluitenClick();
    void ButInstellingClick();
    void VerwijderOpgelost();
    void VerwijderPaar(uint32_t a, uint32_t b);
    void IdleHandler();
    void Standaardindeling(QObject* afzender) override;

    // The entrance of the last double click (made on first use, owned by this window).
    TFrmSamenvoegIngang* Ingang() const;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void closeEvent(QCloseEvent* gebeurtenis) override;
    void changeEvent(QEvent* gebeurtenis) override;
    void keyPressEvent(QKeyEvent* gebeurtenis) override;
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;

private:
    QStringList regelsVan(int rij) const;
    // The person of a text line of a row (0 first), as the double click and the hover take it.
    uint32_t persoonOpRegel(int rij, int regel, bool metPaar);

    ClsZweefsamenvatting m_zweef;
    QPointer<TFrmSamenvoegIngang> m_ingang;
    bool m_geregistreerd = false;
};
