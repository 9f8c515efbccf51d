#pragma once
// The small window shown while a tree of the previous format is converted: the caption of
// the current step, the table being converted and two bars (the records of that table, the
// seven table conversions). It carries the conversion (ClsConversieNaar11), which writes
// the conversion log and shows its own failure. It has no close box; the user cannot act
// elsewhere in the program while it runs.

#include "database/ClsConversieNaar11.h"
#include "platform/ClsDiensten.h"
#include "ui/base/ClsVensterbasis.h"

#include <QElapsedTimer>
#include <QString>

#include <atomic>

class QCloseEvent;
class QFrame;
class QLabel;
class QProgressBar;

class TDlgConversieNaar11 final : public ClsVensterDialoog, public ClsConversievoortgang {
    Q_OBJECT
public:
    explicit TDlgConversieNaar11(QObject* eigenaar = nullptr);
    ~TDlgConversieNaar11() override;

    QFrame* Bevel1;
    QLabel* lblBestand;
    QLabel* lblTotaal;
    QLabel* LblLog;
    QProgressBar* ProgressBestand;
    QProgressBar* ProgressTotaal;

    // The conversion of the tree at the path; the window is shown by the caller.
    bool Convert(const QString& stamboompad);
    ClsConversieNaar11& conversie() { return m_conversie; }

    // ---- ClsConversievoortgang
    void toonStap(const QString& tekst) override;
    void toonBestand(const QString& tekst) override;
    void zetBestandMaximum(uint32_t maximum) override;
    void zetBestandPositie(uint32_t positie) override;
    void zetTotaalMaximum(uint32_t maximum) override;
    void zetTotaalPositie(uint32_t positie) override;
    void verwerkGebeurtenissen() override;

protected:
    void closeEvent(QCloseEvent* gebeurtenis) override;
    void reject() override;

private:
    // The bars and the label take the values given since the last paint.
    void werkBij();

    ClsConversieNaar11 m_conversie;
    uint32_t m_bestandMax = 0;
    uint32_t m_bestandPos = 0;
    QElapsedTimer m_sindsVerwerkt;
    bool m_eersteRecordGetoond = false;
    bool m_bezig = false;
    // Set by a cancel of the running jobs (a signal to end the program): the conversion then
    // stops at its next record as at a record it cannot read, and leaves the old tree.
    std::atomic<bool> m_afgebroken{false};
};

// The conversion entry point of the opening of a tree (ClsDiensten::stamboomconversie):
// the window made without an owner, shown, run and destroyed.
Stamboomconversie Conversievenster();
