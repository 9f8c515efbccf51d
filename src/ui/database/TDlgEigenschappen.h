#pragma once
// The modal dialog "Eigenschappen" for the properties of the open tree: the material
// folder, the maximum kinship degree, four folder variables, and whether the name prefixes,
// surnames and codes compare their texts with regard to letter case.
//
// The folders and the degree are only shown here; Execute stores them after OK. A case
// box changes its table at once; Execute undoes that when the dialog is cancelled.

#include "ui/base/ClsVensterbasis.h"

#include <QString>
#include <array>

class ClsBestandMetTekstrecords;
class ClsDatabase;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TDlgEigenschappen : public ClsVensterDialoog {
    Q_OBJECT
public:
    static constexpr int32_t Helpcontext = 11515000;

    // The database is not owned; it must stay open while the dialog lives.
    TDlgEigenschappen(ClsDatabase& database, QObject* eigenaar = nullptr);
    ~TDlgEigenschappen() override;

    QLineEdit* EdtMapMateriaal;
    QToolButton* ButMapMateriaal;
    QLineEdit* edtVerwantschapGeneraties;
    std::array<QLineEdit*, 4> EdtKestrum{};
    std::array<QToolButton*, 4> ButMapKESTRUM{};
    QCheckBox* chkTussenvoegsel;
    QCheckBox* chkAchternaam;
    QCheckBox* chkCode;
    QPushButton* butOK;
    QPushButton* Button2;

    // What the tree was like before the dialog, noted by Execute before showing.
    struct Beginstand {
        bool gewijzigd = false;
        std::array<int32_t, 3> hoofdlettergevoelig{};
    };
    Beginstand neemBeginstand() const;
    // The caller's handling after OK and after Cancel; OK answers whether the maximum
    // kinship degree changed. Errors are shown; what was stored before one stays.
    bool verwerkOK(const Beginstand& vooraf);
    void verwerkAnnuleer(const Beginstand& vooraf);

    // Shows the dialog modally and handles its result; true when the degree changed.
    bool Execute();

    void done(int resultaat) override;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;

private:
    void bouwOntwerp();
    void FormShow();
    void koppelVakjes(bool aan);
    void hoofdletterKlik(int index);
    void kiesMap(int index);
    std::array<ClsBestandMetTekstrecords*, 3> tabellen() const;
    std::array<QCheckBox*, 3> vakjes() const { return {chkTussenvoegsel, chkAchternaam, chkCode}; }

    ClsDatabase& m_database;
    bool m_vakjesGekoppeld = false;
};
