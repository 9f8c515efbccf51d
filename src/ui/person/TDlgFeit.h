#pragma once
// The fact editor: one fact of the current person (an address, occupation, religion and
// so on, or an item of a category) with its period, source and note, and whether the
// same is to be done at the person's relatives. Load shows a FeitDialoogRecord, Store
// writes the dialog back into it; the commands store the fact.
//
// Results: 1 OK, 2 cancelled (also OK while writing is blocked), 4 "Volgende toevoegen"
// (while writing is blocked that too acts as OK and gives 2).

#include "ui/base/ClsVensterbasis.h"
#include "ui/person/ClsFeitInvoer.h"

#include <QString>

class ClsDatabase;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

class TDlgFeit : public ClsVensterDialoog {
    Q_OBJECT
public:
    static constexpr int Helpcontext = 11415000;
    static constexpr int GroeiNotitie = 25;

    // The database is not owned; verwanten are the current person's relatives.
    TDlgFeit(QObject* eigenaar, ClsDatabase& database, uint32_t persoonId = 0, FeitVerwanten verwanten = {});
    ~TDlgFeit() override;

    void Load(FeitDialoogRecord& record);
    void Store(FeitDialoogRecord& record);

    QFrame* Bevel1;
    QComboBox* CmbSoort;
    QLineEdit* EdtVan;
    QLineEdit* EdtTot;
    QLineEdit* EdtBron;
    QStackedWidget* PageControl1;
    QWidget* TabAdres;
    QLineEdit* EdtStraat;
    QLineEdit* EdtPostcode;
    QLineEdit* EdtPlaats;
    QLineEdit* EdtLand;
    QPlainTextEdit* EdtOpmAdres;
    QWidget* TabReligie;
    QLabel* LblReligie;
    QLineEdit* EdtReligie;
    QPlainTextEdit* EdtOpmReligie;
    QWidget* TabSheet1;
    QComboBox* CmbCategorie;
    QLineEdit* EdtOvPlaats;
    QPlainTextEdit* EdtOv1;
    QLabel* LblToevoegen;
    QCheckBox* ChkOuders;
    QCheckBox* ChkGezin;
    QCheckBox* ChkGeselecteerdePartner;
    QCheckBox* ChkKinderenVanGeselecteerdePartner;
    QCheckBox* ChkAllePartners;
    QCheckBox* ChkAlleKinderen;
    QLabel* LblGeselecteerdePartner;
    QPushButton* ButVolgende;
    QPushButton* ButOK;
    QPushButton* ButCancel;

    // The dialog's fields as texts.
    ClsFeitInvoer Invoer() const;
    void ButOKClick();
    void ButVolgendeClick();
    // Ctrl+click in an address field: the map search; the query, empty when none was made.
    QString ClickPlaceEvent();

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    // Escape and the close box give 2, as "Annuleer" does.
    void reject() override;
    bool eventFilter(QObject* doel, QEvent* gebeurtenis) override;

private:
    void bouwOntwerp();
    void VulSoorten();
    void VulCategorieen();
    void CmbSoortChange();
    void EdtStraatChange();
    bool accepteer();
    std::array<QCheckBox*, 6> vakjes() const;

    ClsDatabase& database;
    uint32_t persoonId;
    FeitVerwanten verwanten;
    FeitDialoogRecord* record = nullptr;
};
