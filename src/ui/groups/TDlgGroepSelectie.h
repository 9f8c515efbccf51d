#pragma once
// "Groep": which persons around one reference person a person-scope rule takes: a scope
// (the person alone, the ancestors or a line of them, both, the descendants or a line of
// them, the relatives up to a degree) and the kin taken in through links. In its name form
// it also names a new group, composed from persons, and makes it on OK.
//
// The last choice is kept in section "GroupSelection" of the layout file at every close.
// The degree must be a whole number before OK closes the dialog.

#include "store/ClsConditiePersoon.h"
#include "store/ClsGroepRecord.h"
#include "ui/base/ClsVensterbasis.h"

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

class TDlgGroepSelectie : public ClsVensterDialoog {
    Q_OBJECT
public:
    TDlgGroepSelectie(QObject* eigenaar, bool toonSamenstelling, bool toonGroepnaam, bool gebruikInstellingen,
                      const QString& groepnaam);
    // Editing a stored rule's choice: no name, nothing taken from the settings.
    TDlgGroepSelectie(QObject* eigenaar, const ClsConditiePersoon& conditie);

    QWidget* PnlTop;
    QLineEdit* EdtGroepnaam;
    QWidget* PnlBottomLeft;
    QRadioButton* RadPersoon;
    QRadioButton* RadVoorgeslacht;
    QRadioButton* RadStamreeks;
    QRadioButton* RadMatrilineaireReeks;
    QRadioButton* RadVoorEnNageslacht;
    QRadioButton* RadNageslacht;
    QRadioButton* RadGenealogie;
    QRadioButton* RadNageslachtVrouwelijkeLijn;
    QRadioButton* RadVerwanten;
    QLabel* LblGraad;
    QLineEdit* EdtGraad;
    QCheckBox* ChkOuders;
    QCheckBox* ChkBroersEnZusters;
    QCheckBox* ChkPartnersBroersEnZusters;
    QCheckBox* ChkOudersPartnersBroersEnZusters;
    QCheckBox* ChkPartners;
    QCheckBox* ChkOudersPartners;
    QCheckBox* ChkKinderen;
    QCheckBox* ChkPartnersKinderen;
    QCheckBox* ChkOudersPartnersKinderen;
    QCheckBox* ChkGetuigen;
    QCheckBox* ChkKoppelingenInclusief;
    QPushButton* ButOK;
    QPushButton* ButAnnuleer;

    // The layout file of section "GroupSelection"; empty: the program's own.
    QString Layoutbestand;
    // The group made on OK in the name form; id 0 otherwise.
    ClsGroepRecord groep;

    void ZetKeuze(const ClsConditiePersoon& conditie);
    // The choice the controls describe; nothing when the degree is no whole number.
    std::optional<ClsConditiePersoon> LeesKeuze() const;
    void ButOKClick();
    // A click on one of the eleven boxes; metShift: all eleven take its state.
    void ChkOudersClick(QCheckBox* box, bool metShift);
    void RadVerwantenClick();

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void done(int resultaat) override;

private:
    void bouw();
    void pasInschakelingToe();
    void leesInstellingen();
    void bewaarInstellingen();
    struct Bit {
        QRadioButton* radio;
        QCheckBox* box;
        ClsConditiePersoon::Keuze keuze;
    };
    std::vector<Bit> bits() const;
    QList<QCheckBox*> boxen() const;

    bool toonSamenstelling = true;
    bool toonGroepnaam = false;
    bool gebruikInstellingen = false;
    bool bezig = false;
    int32_t m_laatsteGraad = ClsConditiePersoon::StandaardGraad;
};
