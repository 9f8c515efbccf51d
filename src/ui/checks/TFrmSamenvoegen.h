#pragma once
// The merge window (window kind 24, one instance owned by the main window): the person to
// keep beside the person to delete, tab by tab (person data, relations, other children,
// parents, facts, involvement, media), each tab confirmed on its own, and a last tab that
// can delete the person to delete. The rows, ticks and applies are ClsSamenvoegen's; this
// window shows them and keeps its place and column widths in section "Merge".
//
// While the tree refuses writes both persons are shown but nothing can be confirmed.

#include "checks/ClsSamenvoegen.h"
#include "ui/base/ClsVensterbasis.h"

#include <array>
#include <functional>
#include <memory>

class ClsHtmlGrid;
class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;
class TFrmVensters;

class TFrmSamenvoegen : public ClsVensterFrame {
    Q_OBJECT
public:
    static constexpr uint32_t Vensterlijstsoort = 24;

    explicit TFrmSamenvoegen(QObject* eigenaar);
    ~TFrmSamenvoegen() override;

    // The one window (made on first use, owned by eigenaar) with these persons, shown.
    static TFrmSamenvoegen* Openen(QWidget* eigenaar, uint32_t behouden, uint32_t verwijderen,
                                   TFrmVensters* vensterlijst = nullptr);
    static TFrmSamenvoegen* Geregistreerd();
    // Asks the user for a missing person (the caption given); 0 when none was chosen.
    // Tests replace it; the program's asks with the person selection dialog.
    using Persoonvraag = std::function<uint32_t(const QString& bijschrift)>;
    static Persoonvraag& VraagPersoonFunctie();
    // The main window's rebuild and edits: both persons read again, every tab refilled.
    void PersonenHerladen();
    void VolgendeStap();

    QLabel* LblNaamPersoon1;
    QLabel* LblNaamPersoon2;
    QLabel* LblAlleenLezen;
    QToolButton* ButtonSamenvattingen;
    QTabWidget* PageMain;
    std::array<QWidget*, 8> Tabs{};
    std::array<ClsHtmlGrid*, AantalGridstappen> Grids{};
    QLabel* MemoRelaties;
    ClsHtmlGrid* GridRadioButtonsPartner1;
    ClsHtmlGrid* GridRadioButtonsPartner2;
    QPushButton* ButtonBevestigen;
    QPushButton* ButtonOverslaan;
    QPushButton* ButtonAfsluiten;
    QCheckBox* chkBoxVerwijderen;
    QLabel* LblPersonenGelijk;
    QString Layoutbestand;
    std::unique_ptr<ClsSamenvoegen> Model;
    // The column widths of the seven grids for the whole run (section "Merge").
    static std::array<std::array<int32_t, 5>, AantalGridstappen>& KolomBreedtes();

    void ButtonBevestigenClick();
    void ButtonOverslaanClick();
    void ButtonAfsluitenClick();
    void ButtonSamenvattingenClick();
    void PageMainChange();
    void VolgendeTab();
    void Standaardindeling(QObject* afzender) override;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void hideEvent(QHideEvent* gebeurtenis) override;
    // Leaving the window hides the rows that became empty meanwhile (the other-children grid keeps its rows).
    void changeEvent(QEvent* gebeurtenis) override;

private:
    void vraagOntbrekendePersonen();
    void toonNamen();
    // A cell as the grid shows it: the model's text, and under the other's value of a row
    // that cannot be ticked for kinship the reason, beside its grey box.
    QString celtekst(int stap, int kolom, int rij) const;
    void ververs(int stap);
    // Rows whose two persons show nothing are out of sight; the others fit their text.
    void verbergLegeRijen(int stap);
    // The text columns of a grid grow to their texts, unless the user set their width.
    void pasKolommenAan(int stap);
    void vulAlles();
    void leesIndeling();
    void schrijfIndeling();
    void zetStapTitel();
    uint32_t m_behouden = 0;
    uint32_t m_verwijderen = 0;
    // The pair was refused when the window was shown: nothing can be confirmed or deleted.
    bool m_geweigerd = false;
    // Set while the window sets widths itself, so that only the user's are kept.
    bool m_breedteZetten = false;
    // Per grid and column: the width is the user's (dragged, or stored other than the default).
    std::array<std::array<bool, 5>, AantalGridstappen> m_breedteGezet{};
};
