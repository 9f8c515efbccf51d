#pragma once
// Every material record of the open tree under nine column kinds (number, type, folder,
// name, description, publicity, existence, links, size). The list sorts copies of the
// records of its own, so the material table keeps its order for every other reader; cell
// texts are made when painted. The host (the media window) shows the chosen material
// through ToonMateriaal and names the material it shows through HuidigMateriaal.

#include "ui/lists/TCmpMateriaallijstbasis.h"

#include "store/ClsMateriaalRecord.h"
#include "store/ClsMateriaalVergelijkRecords.h"

#include <functional>
#include <optional>
#include <vector>

class TCmpMateriaallijst : public TCmpMateriaallijstbasis {
    Q_OBJECT
public:
    enum Soort {
        Nummer = 0, Type, Pad, Naam, Omschrijving, Publiek, Bestaand, Koppelingen, Grootte, Aantal
    };

    TCmpMateriaallijst(QWidget* eigenaar, bool enkeleSelectie);
    ~TCmpMateriaallijst() override;

    QToolButton* ButLijst;
    QToolButton* ButLock;

    // The material shown (0: none) when a row is chosen.
    std::function<void(uint32_t materiaalId)> ToonMateriaal;
    // The material the host shows for the main window's person (0: none).
    std::function<uint32_t()> HuidigMateriaal;

    // The rows: copies of the material records in the list's order.
    const std::vector<ClsMateriaalRecord>& Rijen() const { return m_rijen; }

    void Rescale();
    void Fill();
    void SelectCurrentMaterial();
    // The first row (0-based) not before the record under the list's order; the last row
    // when every row is before it; -1 for an empty list.
    int RowOfMaterial(const ClsMateriaalRecord& materiaal) const;
    void RestoreDefaultColumns() override;
    void ApplyColumnWidthsAndAlignment();
    void UpdateStatusBar();
    QString HeaderText(int kolom) const;
    // The plain text of a kind for a material.
    QString Celwaarde(int soort, const ClsMateriaalRecord& materiaal) const;
    // What status panel 3 shows after a search that found row rij (0-based), the first
    // search edit holding tekst for kind soort: a label and the number of rows from rij on
    // that share what was searched; empty for the kinds without a label.
    QString Zoekstatistiek(int rij, int soort, const QString& tekst) const;

    void GrdMateriaalSelectCell(int rij);
    void ButLijstClick();
    void ButLockClick() { WisselSlot(); }
    void SelectAllClick() override;

    int32_t RememberedMaterialId = 0;
    int32_t RememberedRowOffset = 0;

protected:
    void LookUpCell(int, int) override {}
    void RememberPosition() override;
    void RestorePosition() override;
    void ColumnsChanged() override { Fill(); }
    void IdleWork() override {}
    void Resort() override;
    void ShowSearchStatistics(int rij, const std::vector<QLineEdit*>& edits) override;
    int FindFirstMatch(const std::vector<QLineEdit*>& edits) override;
    void AutoCompleteSearch(QLineEdit* edit, int soort) override;
    void Overzicht() override { ButLijstClick(); }
    void VernieuwNaKolommen() override { Fill(); }

private:
    QString bestandOpSchijf(const ClsMateriaalRecord& materiaal) const;
    // The list's order, with the file facts of every row taken.
    ClsMateriaalVergelijkRecords volgorde() const;
    void deselecteerAlles();
    // The rows into the grid, without sorting them again.
    void toonRijen();
    std::vector<ClsMateriaalRecord> m_rijen;
    // The order of the last sort, and the tree it was made for.
    mutable std::optional<ClsMateriaalVergelijkRecords> m_volgorde;
    mutable const ClsDatabase* m_volgordeDb = nullptr;
};
