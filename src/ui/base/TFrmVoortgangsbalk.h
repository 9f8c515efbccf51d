#pragma once
// The one small window that long jobs on the main thread show while they work: a caption
// naming the job, a line of text and a bar. A job sets the caption, the label text and the
// bar's maximum and position 0, shows the window (not modally), moves the bar per step
// and hides the window at its end. The user cannot close it.

#include "ui/base/ClsVensterbasis.h"

class QFrame;
class QLabel;
class QProgressBar;

class TFrmVoortgangsbalk : public ClsVensterDialoog {
    Q_OBJECT
public:
    explicit TFrmVoortgangsbalk(QObject* eigenaar = nullptr);

    QFrame* Bevel2;
    QLabel* Label;
    QProgressBar* pbTotaal;

    // The colour of the bar at every level (red 6, green 176, blue 37).
    static constexpr int32_t Balkkleur = 2469894;

    // The steps of a job in one call each.
    void Start(const QString& titel, const QString& tekst, int maximum);
    void Stap(int positie);
    void Einde();

    // Only the job that showed the window hides it: closing and Escape do nothing.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* gebeurtenis) override;
};
