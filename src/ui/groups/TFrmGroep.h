#pragma once
// The groups window (window kind 14): at the left every group of the open tree with a
// check box, at the right the persons of the chosen groups combined by the current set
// operation, and a status bar that counts both. From it the user makes, changes, copies,
// deletes and recomputes groups, makes overviews, saves the persons as a new tree or a
// GEDCOM file, and goes to a person in the main window. With Ctrl held the row under the
// mouse is explained (a group's rules, a person's summary).
//
// One instance, found through the window registry; closing hides it. The persons are kept
// as ids and their lines are made when they are painted, so a group of any size costs one
// set operation and no copies.
//
// What the window needs of the main window (showing a person, writing a new tree, the
// refresh) it asks through Aanroepen, which the main window fills.

#include "store/ClsGroepRecord.h"
#include "ui/base/ClsVensterbasis.h"
#include "ui/groups/ClsGroepvensterAanroepen.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

class ClsHtmlStatusbalk;
class ClsLijstGrid;
class QAction;
class QMenu;
class QSplitter;
class QToolBar;
class QWidget;
class TFrmHint;
class TFrmVensters;

class TFrmGroep : public ClsVensterFrame {
    Q_OBJECT
public:
    static constexpr uint32_t Vensterlijstsoort = 14;
    static constexpr int32_t Helpcontext = 40000000;

    using Aanroepen = ClsGroepvensterAanroepen;
    // The installed calls (ClsDiensten::groepvensteraanroepen), or none.
    static const Aanroepen& aanroepen();

    explicit TFrmGroep(QObject* eigenaar);
    ~TFrmGroep() override;

    // The one window: found in the registry, or made (owned by eigenaar) and entered there.
    static TFrmGroep* Instantie(QWidget* eigenaar, bool maken);
    // Shows the window on the group (0: the first).
    static TFrmGroep* Openen(QWidget* eigenaar, uint32_t groepId, TFrmVensters* vensterlijst = nullptr);

    // Controls (named as in the design).
    QToolBar* ToolBar1;
    QAction* ButLijstGroep;
    QAction* ButLijstPersonen;
    QAction* ButSplitst;
    QAction* ButGedcom;
    QAction* ButVereniging;
    QAction* ButDoorsnede;
    QAction* ButSymmetrischVerschil;
    QAction* ButComplement;
    QAction* ButRefresh;
    QAction* ButNieuw;
    QAction* ButWijzig;
    QAction* ButKopieer;
    QAction* ButVerwijder;
    QSplitter* Splitter;
    QWidget* PnlLeft;
    QWidget* PnlRight;
    ClsLijstGrid* GrdGroep;
    ClsLijstGrid* GrdPersonen;
    ClsHtmlStatusbalk* StatusBar;
    QMenu* PopGroep;
    QAction* Nieuwegroep1;
    QAction* MitGroepEigenschappen;
    QAction* MitGroepKopieren;
    QAction* MitGroepVerwijderen;
    QAction* MitRefresh;
    QAction* MitLijstGroep;
    QAction* MitLijstPersonen;
    QAction* MitSplits;
    QAction* MitGEDCOM;
    // The layout file of section "Group"; empty: the program's own.
    QString Layoutbestand;

    // ---- Filling and state
    void Vul(uint32_t groepId);
    void SelecteerGroep(uint32_t groepId);
    void ToonPersonen();
    void ToonGroepRij();
    void Opmaak();
    void ZetKnoppen();
    void ZetStatus();
    bool IsGroepGekozen(int rij) const;
    int AantalAangevinkt() const;
    bool IsAangevinkt(int rij) const;
    void ZetVinkje(int rij, bool aan);
    void WisVinkjes();
    void ModusKnoppenUit();

    const std::vector<ClsGroepRecord>& Groepen() const { return groepen; }
    const std::vector<uint32_t>& Personen() const { return personen; }
    int32_t Bewerking() const { return Groepsbewerking; }
    QString GrdGroepGetDisplText(int kolom, int rij) const;
    QString GrdPersonenGetDisplText(int kolom, int rij) const;
    // The hint text of a group row (the name, then a line per rule).
    QString Groephint(int rij) const;

    // ---- Commands
    void HerberekenGroep(uint32_t groepId);
    void ButNieuwClick();
    void ButWijzigClick();
    void ButKopieerClick();
    void ButVerwijderClick();
    void ButRefreshClick();
    void ZetBewerking(int32_t bewerking);
    // A click on the check box of a row; metShift: every row takes its new state.
    void GrdGroepCheckBoxClick(int rij, bool metShift);
    void GrdPersonenDblClick();
    void VolgPersoon();
    void ButLijstGroepClick();
    void ButLijstPersonenClick();
    void ButSplitstClick();
    void ButGedcomClick();
    void IdleToonHint();
    TFrmHint* Hint() const { return m_hint; }

    // The proposal for a split-off tree: folder, tree name, " [selectie].kstf".
    static QString SplitsVoorstel(const QString& stamboompad);

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void hideEvent(QHideEvent* gebeurtenis) override;
    void closeEvent(QCloseEvent* gebeurtenis) override;
    void changeEvent(QEvent* gebeurtenis) override;
    void resizeEvent(QResizeEvent* gebeurtenis) override;
    void Standaardindeling(QObject* afzender) override;
    void NaConstructie() override;

private:
    void maakActies();
    std::vector<ClsGroepRecord> gekozenGroepen() const;
    // The question before a command on these groups: the question, then a line per group name.
    QString groepenvraag(const QString& vraag, const std::vector<ClsGroepRecord>& groepen) const;
    void bewaarIndeling();
    void leesIndeling();
    QAction* actie(const QString& naam, const QString& hint, const QString& teken, void (TFrmGroep::*opdracht)());

    std::vector<ClsGroepRecord> groepen;
    // The ticked groups by id, so that a tick stays on its group when a refill re-sorts the rows.
    std::set<uint32_t> m_vinkjes;
    int32_t Groepsbewerking = 3;
    std::vector<uint32_t> personen;
    bool m_selectieActief = false;
    TFrmHint* m_hint = nullptr;   // child of this window
};
