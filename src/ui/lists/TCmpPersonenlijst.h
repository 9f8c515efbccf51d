#pragma once
// The person list: every person of the open tree, one row per person in the order of the
// database's sorted person list, under 21 column kinds that every person list shares. The
// grid holds nothing: each painted cell is made from the person at its position. Commands
// on the selected rows, the column chooser, the sort lock, the search with its statistics
// and the pop-ups of the rows.

#include "ui/lists/TCmpGeneriekeTekstenLijst.h"

#include "ui/lists/ClsOnlineMatchbox.h"
#include "ui/lists/ClsPersonenLijsten.h"
#include "ui/lists/NsPersonenlijst.h"

#include <QMenu>
#include <QToolButton>
#include <optional>
#include <vector>

class ClsDatabase;
class ClsKolompassing;
class ClsHtmlStatusbalk;

class TCmpPersonenlijst : public TCmpGeneriekeTekstenLijst {
    Q_OBJECT
public:
    TCmpPersonenlijst(QWidget* eigenaar, bool pickMode);
    ~TCmpPersonenlijst() override;

    QWidget* ControlBar1;
    QToolButton* ButLijst;
    QToolButton* ButLock;
    QToolButton* ButFilter;
    ClsHtmlStatusbalk* StatusBar;
    QMenu* PopupMenu;
    // The group drop-down of ButFilter: select all, the selection to a new group, and the
    // submenu of the existing groups, filled at every opening (PopFilterPopup).
    QMenu* PopFilter;
    QAction* MitGroepNieuw;
    QMenu* MitSelectieUitbreiden;

    bool PickMode;
    bool ActionMenuEnabled = false;
    // In pick mode: the owner takes the chosen person (a double click, or Enter in a
    // search edit). Without it the choice goes to the process-wide linking hook.
    std::function<void(uint32_t persoonId)> BijKiezen;
    int OwnLayoutSize = 10;

    void Rebuild(const ClsPersoonRecord& persoon, bool selecteren);
    void SelectPerson(const ClsPersoonRecord& persoon);
    void ClearRowSelection();
    void ShowPersonCount();
    void ClearStatusPanels();
    void OpenCurrentPerson();
    QString HeaderText(int kolom) const;
    QString GridGetDisplText(int kolom, int rij);

    std::optional<ClsPersoonRecord> CurrentPerson() const;
    void ShowPerson(const ClsPersoonRecord& persoon);
    void Refresh();
    void ResetColumns();
    void DeleteSelected();
    // Around a change of the tree's person list, from this list or elsewhere
    // (ClsPersonenLijsten): an add or a write of one person moves his row alone to its place;
    // a change of the whole list (person 0: a sort, a deletion, the tables read anew) or a
    // change within a change sets the row count anew and keeps the list's own person.
    void VoorWijzigen(uint32_t persoonId);
    void NaWijzigen(uint32_t persoonId, bool heleLijst);
    // The changes made on other threads, in their order: each row moved as it moved there;
    // after a change of the whole list the rows are the tree's, the selection and the current
    // row kept by person where those persons are still there.
    void VolgElders(const std::vector<ClsPersonenLijsten::Elderswijziging>& wijzigingen);
    void VoorVerwijderen() { VoorWijzigen(0); }
    void NaVerwijderen() { NaWijzigen(0, true); }
    void ButLockClick();
    void ButLijstClick();
    void MitSelectAllClick();
    void MitFilterGeenClick();
    // Builds the context menu for a point of the grid's viewport.
    void PopupMenuPopup(const QPoint& punt);
    // A column chooser item: its Tag property is the kind (21 the separator, 22 the default).
    void ColumnMenuClick(QAction* item);
    // The selected persons to the group (0: a new one, the dialog proposing its name).
    void AddSelectionToGroup(uint32_t groepId);
    // The name proposed for a new group: the display name of the one selected person,
    // else "Selectie personenlijst".
    QString VoorgesteldeGroepnaam() const;
    void PopFilterPopup();
    // The online-match box of the Match column: a click opens the person's matches; the
    // mouse on it shows their stored results in a hint (schermpunt: the mouse on the screen).
    void GridAnchorClick(const QString& anker) { m_matchbox.Klik(anker); }
    void GridAnchorEnter(const QString& anker, const QPoint& schermpunt) { m_matchbox.Binnen(anker, schermpunt); }
    void GridAnchorExit() { m_matchbox.Buiten(); }
    TFrmHint* Hint() const { return m_matchbox.Hint(); }

    // The search edits' kinds and texts (for tests and hosts).
    QList<QPair<int, QString>> Zoekvelden() const;

    int32_t RememberedRowOffset = 0;
    uint32_t RememberedPersonId = 0;

protected:
    void LookUpCell(int rij, int kolom) override;
    void RememberPosition() override;
    void RestorePosition() override;
    bool MaySort() override;
    bool HasToolbar() override;
    void ColumnsChanged() override;
    void ForwardKey(int toets) override;
    void IdleWork() override;
    void Resort() override;
    void ShowSearchStatistics(int rij, const std::vector<QLineEdit*>& edits) override;
    int FindFirstMatch(const std::vector<QLineEdit*>& edits) override;
    void AutoCompleteSearch(QLineEdit* edit, int soort) override;
    bool StamboomOpen() const override;

    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;

private:
    // The links of the row painted last: the cells of a row are painted together, so each
    // row reads them once. Forgotten at every paint and after each event.
    struct Rijgeheugen {
        int rij = 0;
        uint32_t persoonId = 0;
        NsPersonenlijst::Zichtbaar zichtbaar;
        NsPersonenlijst::Rijgegevens gegevens;
    };
    const NsPersonenlijst::Rijgegevens& rijgegevens(int rij, const ClsPersoonRecord& persoon);
    void vergeetRij();
    Rijgeheugen m_rij;
    bool m_vergetenGepland = false;
    ClsOnlineMatchbox m_matchbox{*this};

    ClsDatabase* database() const;
    // The persons of the selected rows, in row order.
    std::vector<uint32_t> geselecteerdeIds(const ClsDatabase& db) const;
    static void meldGeenSelectie();
    // This list's own person and row offset, kept through a reorder of the person list.
    void onthoudPositie();
    void herstelPositie();
    bool m_positieOnthouden = false;
    // The person's row (from 1), 0 when he is not in the list, -1 when his place is not known.
    int rijVan(uint32_t persoonId) const;
    // Moves the noted row of the change; false when the rows do not add up (the whole list then).
    bool volgPersoon();
    // One row from van to naar (0: not in the list), the list holding aantalNa persons after
    // it; false when the grid's rows do not add up to that.
    bool volgRij(int van, int naar, uint32_t aantalNa);
    void volgHeleLijst();
    // The whole list, selecting the persons the rows showed before it (idsVoor, by row).
    void volgOpPersonen(const std::vector<uint32_t>& idsVoor);
    void naVolgen();
    struct Wijziging {
        int diepte = 0;                // notices begun and not yet ended
        uint32_t persoonId = 0;
        int rij = -1;                  // his row before the change (rijVan)
        bool heleLijst = false;
        bool eigenPositie = false;     // the list noted its position itself (its own sort)
    };
    Wijziging m_wijziging;
    NsPersonenlijst::Zichtbaar zichtbaar() const;
    void toonSelectie();
    void GridKeyDown(QKeyEvent* toets);
    void GridKeyUp(QKeyEvent* toets);
    void GridDblClick(int kolom, int rij);
    void zetSlotknop();
    void kies(uint32_t persoonId);
    uint32_t aantalPersonen() const;

    // The date and place columns fit the rows in view while they have their default width.
    void maakKolompassingen();
    void pasKolommenAan();
    std::vector<ClsKolompassing*> m_kolompassingen;
};
