#pragma once
// The small progress dialog of a person-scope run ("Selectie samenstellen"): the overall
// bar counts the rules, the detail bar the closure over the tree and the storing of the
// members; Stop ends the run after the walk in hand, and what was found is stored.
//
// The dialog is application-modal while it runs, so that the tree cannot be closed or
// changed under the run; the user cannot close it (the run ends it). Its creator frees it;
// the tree's table mode and the cursor are restored on every way out.

#include "selection/ClsPersoonsbereik.h"
#include "ui/base/ClsVensterbasis.h"

#include <atomic>

class ClsPersoonsbereikUitvoering;
class ClsSelectie;
class QLabel;
class QProgressBar;
class QPushButton;

class TDlgSelectiePersoonBewaar : public ClsVensterDialoog, public ClsPersoonsbereikVoortgang {
    Q_OBJECT
public:
    TDlgSelectiePersoonBewaar(QObject* eigenaar, ClsSelectie& selectie, int32_t persoonId);

    QLabel* lblBestand;
    QProgressBar* pb;
    QLabel* lblTotaal;
    QProgressBar* total;
    QPushButton* butStop;

    // Shows the dialog, runs and stores; true when every rule ran and the members were
    // stored, false after a stop or a failure.
    bool Uitvoeren();
    void butStopClick();

    // ClsPersoonsbereikVoortgang
    bool bezig() const override { return m_bezig; }
    void verwerkGebeurtenissen() override;
    void totaalStap() override;
    void detail(int positie, int maximum) override;
    std::vector<uint32_t> verwanten(const ClsPersoonRecord& proband, int32_t graad) override;

    // The run of person-scope rules that shows this dialog, for the registry
    // (ClsDiensten::persoonsbereikuitvoering).
    static ClsPersoonsbereikUitvoering& Uitvoering();

protected:
    void closeEvent(QCloseEvent* gebeurtenis) override;
    void keyPressEvent(QKeyEvent* gebeurtenis) override;

private:
    std::atomic<bool> m_bezig{false};   // cleared by Stop and by a cancel of the running jobs
    ClsSelectie& m_selectie;
    int32_t m_persoonId;
};
