#pragma once
// The add-or-link dialog: names the person, new or existing, who is to be added or
// linked to the current person (as partner, parent, child, witness or official), or a
// person to link files to. The user types a new person or picks one in the embedded
// person list, which moves to the closest person while the user types. The dialog
// writes only the new person and the texts typed; the callers make the links.
//
// Use: Voorbereiden, exec (1 OK, 4 "Volgende ...", 2 cancelled), then Uitvoeren for the
// person and kind. A new person that cannot be stored, or a typed date the user does not
// accept as read, keeps the dialog open.

#include "store/ClsPersoonNieuw.h"
#include "ui/base/ClsVensterbasis.h"
#include "ui/person/ClsKoppelInvoer.h"

#include <QList>
#include <QString>
#include <memory>

class ClsDatabase;
class ClsPersoonKiezer;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TFrmKoppelen : public ClsVensterDialoog {
    Q_OBJECT
public:
    // The database is not owned; null takes the open tree. The chooser (none: the person
    // list of the open tree in pick mode) is placed in the list area; a given one is owned
    // through its widget.
    TFrmKoppelen(QObject* eigenaar, ClsDatabase* database = nullptr, ClsPersoonKiezer* kiezer = nullptr);
    ~TFrmKoppelen() override;

    QComboBox* CmbSoort;
    QRadioButton* RadGeslachtMan;
    QRadioButton* RadGeslachtVrouw;
    QRadioButton* RadGeslachtMV;
    QWidget* PnlGeslacht;
    QLineEdit* EdtCode;
    QLineEdit* EdtNaam;
    QLineEdit* EdtTussenvoegsel;
    QLineEdit* EdtVoornaam;
    QLineEdit* EdtRoepnaam;
    QLineEdit* EdtGeborenDatum;
    QLineEdit* EdtGeborenPlaats;
    QLineEdit* EdtDoopDatum;
    QLineEdit* EdtDoopPlaats;
    QLineEdit* EdtOverlijdenDatum;
    QLineEdit* EdtOverlijdenPlaats;
    QLineEdit* EdtBegravenDatum;
    QLineEdit* EdtBegravenPlaats;
    QCheckBox* ChkOvl;
    QCheckBox* ChkLevenloos;
    QPushButton* ButWisInvoer;
    QPushButton* ButKiesUItLijst;
    QWidget* PnlTop;
    QWidget* PnlCenterCenter;
    QPushButton* ButOK;
    QPushButton* ButVolgende;
    QPushButton* CancelBtn;
    ClsPersoonKiezer* Personenlijst;

    bool IsNieuwePersoon = true;

    void Voorbereiden(const ClsPersoonNieuw& invoer);
    // Checks the entry; false (with the message shown) leaves uitvoer untouched.
    bool Uitvoeren(ClsPersoonNieuw& uitvoer);
    void ButKiesUItLijstClick();
    void ButWisInvoerClick();
    void OKBtnClick(int resultaat);
    void zoekInLijst();
    uint8_t gekozenGeslacht() const;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    // Escape and the close box give 2, as "Annuleer" does.
    void reject() override;
    void keyPressEvent(QKeyEvent* gebeurtenis) override;

private:
    void bouwOntwerp();
    void invoerInschakelen(bool aan);
    void ChkLevenloosClick();
    void zetGeslacht(uint8_t geslacht);
    KoppelTeksten teksten() const;
    // The typed dates, each stored as read or refused with the question or message of the
    // person window's date fields; false when one is not to be stored.
    bool datumsAanvaard();
    ClsDatabase* db() const;
    QList<QLineEdit*> invoervelden() const;

    ClsDatabase* database;
    std::unique_ptr<ClsPersoonKiezer> m_eigenKiezer;   // the embedded person list, when none was given
    ClsPersoonNieuw werk;
    uint8_t beginGeslacht = ClsPersoonRecord::GeenGeslachtGekozen;
    int32_t beginAchternaamId = 0;
    int32_t beginTussenvoegselId = 0;
    bool bezigMetVullen = false;
};
