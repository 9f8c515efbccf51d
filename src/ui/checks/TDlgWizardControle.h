#pragma once
// The check wizard "Controleren gegevens": the user chooses the checks, the similarity of
// possible duplicates and the action on persons too old to be alive, then watches the run
// on the last page. The run starts once that page is shown (a queued call); meanwhile
// "Vorige" and "Volgende" are disabled and "Annuleer" stops it. Its findings go to the
// check results window (kind 8), which the wizard's opener shows afterwards.

#include "checks/ClsControlerun.h"
#include "ui/base/ClsVensterbasis.h"

#include <QElapsedTimer>
#include <QPointer>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QStackedWidget;
class TFrmControle;
class TFrmVensters;

class TDlgWizardControle : public ClsVensterDialoog, public ClsControleUitvoer {
    Q_OBJECT
public:
    static constexpr uint32_t Vensterlijstsoort = 9;

    explicit TDlgWizardControle(QObject* eigenaar);
    ~TDlgWizardControle() override;

    // The main window's command: the wizard made, loaded, shown modally and destroyed;
    // afterwards the run's results window, when one is left, is shown.
    static void Openen(QWidget* hoofdvenster, TFrmVensters* vensterlijst = nullptr);

    QPushButton* ButOK;
    QPushButton* ButVolgende;
    QPushButton* ButVorige;
    QStackedWidget* PageControl;
    QWidget* TabStap1;
    QWidget* TabStap2;
    QWidget* TabStap4;
    QCheckBox* ChkGR;
    QCheckBox* ChkDubbel;
    QSlider* TBMinimaleOvereenkomst;
    QLabel* LblOvereenkomstPercentage;
    QCheckBox* ChkInconsistentie;
    QCheckBox* ChkKwartierlus;
    QCheckBox* ChkLeeftijd;
    QCheckBox* ChkGeslacht;
    QCheckBox* ChkLevenloos;
    QCheckBox* ChkData;
    QCheckBox* ChkPersoon;
    QCheckBox* ChkPartner;
    QCheckBox* ChkKinderen;
    QCheckBox* ChkOuders;
    QCheckBox* ChkFeit;
    QCheckBox* ChkDubbelMateriaal;
    QCheckBox* ChkUitgesloten;
    QLineEdit* EdtLeeftijd;
    QCheckBox* ChkActieOverleden;
    QLabel* LblBestand;
    QProgressBar* PB;
    // The layout file (empty: the program's).
    QString Layoutbestand;

    bool controleBezig = false;
    int32_t volgendeStap = 1;
    int32_t vorigeStap = -1;

    // The options from the layout file into the controls, and back (false: the age is not
    // a whole number; nothing was written).
    void LeesControleInstellingen();
    bool SchrijfControleInstellingen();

    void ButVolgendeClick();
    void ButVorigeClick();
    void ButOKClick();
    void ChkFeitClick();
    void ChkDataClick();
    void ChkLeeftijdClick();
    void TBMinimaleOvereenkomstChange();
    // The run (queued when the page "Controle" is shown).
    void TabStap4Show();
    bool RunBezig() const { return m_run != nullptr; }

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void reject() override;
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;

private:
    void regel(const ControleRegel& regel) override;
    void voortgangMaximum(int maximum) override;
    void voortgangStap() override;
    void verwerkGebeurtenissen() override;
    void toonPagina(int index);
    void shiftKlik(QCheckBox* box);
    QList<QCheckBox*> eerstePagina() const;

    std::unique_ptr<ClsControlerun> m_run;
    QPointer<TFrmControle> m_resultaten;
    QElapsedTimer m_gebeurtenissen;
    bool m_shift = false;
};
