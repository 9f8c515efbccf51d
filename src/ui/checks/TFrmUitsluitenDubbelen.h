#pragma once
// The pairs of persons declared no duplicates of each other (two person links of role
// GeenDubbel, one each way), one grid row each with the lower id first (window kind 26).
// The user goes to either person, takes pairs off the list and makes a report of it. The
// list is rebuilt from the stored links whenever the window comes to the front and
// whenever the main window or the merge entrance calls Ververs.
//
// A row keeps the two ids of the stored link: a pair whose other person no longer exists
// is still shown (id and no name) and removed by those ids.

#include "reports/UitgeslotenPaar.h"
#include "ui/base/ClsVensterbasis.h"

#include <vector>

class ClsHtmlGrid;
class QMenu;
class QToolButton;
class TFrmVensters;

struct ClsPersonenPaar {
    ClsPersoonRecord Persoon1;
    ClsPersoonRecord Persoon2;
    uint32_t Id1 = 0;   // the ids of the stored link, Id1 the lower
    uint32_t Id2 = 0;
};

// True when a sorts before b: surname, prefix, first name (else call name), birth (else
// baptism), birth time, death (else burial) and id, of the first persons, then of the
// second ones.
bool ClsPersonenPaarVergelijk(const ClsPersonenPaar& a, const ClsPersonenPaar& b);

class TFrmUitsluitenDubbelen : public ClsVensterFrame {
    Q_OBJECT
public:
    static constexpr uint32_t Vensterlijstsoort = 26;

    explicit TFrmUitsluitenDubbelen(QObject* eigenaar);
    ~TFrmUitsluitenDubbelen() override;

    // The one window, made (owned by eigenaar) and registered on first use, and shown.
    static TFrmUitsluitenDubbelen* Openen(QWidget* eigenaar, TFrmVensters* vensterlijst = nullptr);
    static TFrmUitsluitenDubbelen* Geregistreerd();

    QToolButton* ButLijst;
    QToolButton* ButVerwijderSelectie;
    ClsHtmlGrid* Grid;
    QMenu* PopupMenu;
    QString Layoutbestand;
    std::vector<ClsPersonenPaar> Paren;

    void Ververs();
    void LijstVullen();
    static QString PersoonCelTekst(const ClsPersoonRecord& persoon, uint32_t id);
    QString GridGetDisplText(int kolom, int rij) const;
    void GridDblClickCell(int rij, int kolom);
    // The items of the pop-up menu at a point of the grid's viewport.
    void PopupMenuPopup(const QPoint& punt);
    void MitVerwijderUitLijstClick();
    void ButLijstClick();
    void Standaardindeling(QObject* afzender) override;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void changeEvent(QEvent* gebeurtenis) override;
    void resizeEvent(QResizeEvent* gebeurtenis) override;
    void keyPressEvent(QKeyEvent* gebeurtenis) override;
};
