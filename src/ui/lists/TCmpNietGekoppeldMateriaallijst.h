#pragma once
// The files in the tree's material folder that no material record names: four columns
// (Pad, Naam, Type, Grootte) over the relative paths the scan found. Sizes are read from
// disk when shown or searched; a sort takes them once. The host (the media window) shows
// the chosen file through ToonNietGekoppeld.

#include "ui/lists/TCmpMateriaallijstbasis.h"

#include "database/ClsNietGekoppeldMateriaal.h"

#include <functional>

class TCmpNietGekoppeldMateriaallijst : public TCmpMateriaallijstbasis {
    Q_OBJECT
public:
    enum Soort { Pad = 0, Naam = 1, Type = 2, Grootte = 3, Aantal = 4 };

    TCmpNietGekoppeldMateriaallijst(QWidget* eigenaar, bool enkeleSelectie);

    QToolButton* ButLijstNietGekoppeld;
    QToolButton* ButLockNietGekoppeld;

    // The scan's lists: LinkedFileNames, Folders and Files (row r shows Files[r - 1]).
    ClsNietGekoppeldMateriaal Lijst;
    const QStringList& Files() const { return Lijst.Files; }

    // The host shows a file (its relative path); none: selecting does nothing more.
    std::function<void(const QString& pad)> ToonNietGekoppeld;

    void Fill();
    void CollectLinkedFiles();
    void ScanFolder(const QString& map);
    void Rescale();
    void RefreshIfOpen();
    void ApplyLayout();
    void UpdateStatusBar();
    void ShowFile(int index);
    void RestoreDefaultColumns() override;
    void ApplyColumnWidthsAndAlignment();
    QString HeaderText(bool vet, int kolom) const;
    bool CompareFiles(const QString& a, const QString& b) const;
    // The plain text of a kind for a relative path.
    QString Celwaarde(int soort, const QString& pad) const;

    void ButLockNietGekoppeldClick() { WisselSlot(); }
    void ButLijstNietGekoppeldClick();
    void SelectAllClick() override;

protected:
    void LookUpCell(int, int) override {}
    void RememberPosition() override;
    void RestorePosition() override;
    void ColumnsChanged() override { ApplyLayout(); }
    void IdleWork() override {}
    void Resort() override;
    void ShowSearchStatistics(int, const std::vector<QLineEdit*>&) override {}
    int FindFirstMatch(const std::vector<QLineEdit*>& edits) override;
    void AutoCompleteSearch(QLineEdit*, int) override {}
    void Overzicht() override { ButLijstNietGekoppeldClick(); }
    void VernieuwNaKolommen() override { ApplyLayout(); }

private:
    QString bestandOpSchijf(const QString& pad) const;
    int sleutelAantal() const;
    int rijAantal() const;
    QString m_onthouden;   // the file of the selected row, for RestorePosition
    int m_onthoudenAfstand = 0;
};
