#pragma once
// The main window's idle work, run whenever the event queue has run empty while the
// window is active: the update dialog once an update was found, the help window's place,
// the online matching, and the mouse over the person grids: without a modifier key the
// partner, child and parent grids explain their right-click menu, with Ctrl held the
// person under the mouse is summarised beside it (with Shift as well, in a window of its
// own), and over the groups grid the group's definition is shown.
//
// Also the cursors and fixed hints of the window's controls (HintsBijwerken) and the
// status-bar picture of a long hint (StatusbeeldVoorHint).

#include "store/ClsGroepRecord.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class ClsDatabase;
class ClsHoofdvensterToegang;
class QAbstractItemView;
class TFrmHint;
class TFrmSamenvatting;

class ClsIdleOpbouwen : public QObject {
    Q_OBJECT
public:
    // The grid hints of the three person panels: partners and children say nothing while
    // the person is marked as without partners or childless.
    enum class Hintsoort { Geen, Partner, Kind, Ouder };
    // The person of a row; nothing for a row outside the grid's list.
    using Rijpersoon = std::function<std::optional<uint32_t>(int rij)>;
    using Rijgroep = std::function<std::optional<ClsGroepRecord>(int rij)>;

    // The pop-ups are not owned; a null one is not used.
    ClsIdleOpbouwen(ClsHoofdvensterToegang& venster, TFrmSamenvatting* samenvatting, TFrmHint* hint,
                    QObject* eigenaar = nullptr);

    // The pop-up of the person summaries, when the window makes it after this object.
    void ZetSamenvatting(TFrmSamenvatting* samenvatting);

    // The grids the hover follows, in the order they are tried.
    void RegistreerGrid(QAbstractItemView* grid, Rijpersoon persoon, Hintsoort hint = Hintsoort::Geen);
    void RegistreerGroepgrid(QAbstractItemView* grid, Rijgroep groep);

    // Subscribes the handler to the idle service (the window became active) and ends it.
    void Aanmelden();
    void Afmelden();

    // One idle pass.
    void IdleOpbouwen();

    // What the window installs; every one may stay empty.
    bool UpdateGevonden = false;
    std::function<bool()> vraagZichtbaar;            // the question dialog is shown
    std::function<void()> updateDialoogTonen;
    QPointer<QWidget> helpvenster;
    std::function<void()> onlineZoekenStarten;      // with "CallMyHeritageFromKestrum" on
    std::function<void()> onlineBerichtOpbouwen;    // with it off
    std::function<void()> onlineMonitorBijwerken;   // with the monitor switch on
    std::function<bool()> samenvattingVastgehouden; // a summary the user opened is up
    std::function<TFrmSamenvatting*()> samenvattingsvenster;   // a window of its own
    // Replaced by tests: the keys held now and the mouse on the screen.
    std::function<Qt::KeyboardModifiers()> toetsen;
    std::function<QPoint()> muispositie;

    // The group's name and a line per condition, each ending in a line break.
    static QString GroepDefinitie(ClsDatabase& database, const ClsGroepRecord& groep);
    // Cursors and hints of the window's controls, by their object names.
    static void HintsBijwerken(QObject& venster);
    // The status-bar picture of a long hint: 0 to 9 while hints are on, else -1.
    static int StatusbeeldVoorHint(const QString& langeHint);

    // The hover state, for tests.
    bool zweefVensterApart() const { return m_zweefVensterApart; }
    QPoint vorigeMuispositie() const { return m_vorigeMuispositie; }

private:
    struct Grid {
        QPointer<QAbstractItemView> grid;
        Rijpersoon persoon;
        Rijgroep groep;
        Hintsoort hint = Hintsoort::Geen;
    };
    const Grid* gridOnder(const QPoint& scherm, int& rij) const;
    void verbergPopups();
    void gridHints(const QPoint& scherm);
    void zweven(const QPoint& scherm, bool shift);

    ClsHoofdvensterToegang& m_venster;
    QPointer<TFrmSamenvatting> m_samenvatting;
    QPointer<TFrmHint> m_hint;
    QList<Grid> m_grids;
    bool m_zweefVensterApart = false;
    bool m_vorigeCtrlStand = false;
    QPoint m_vorigeMuispositie;
};
