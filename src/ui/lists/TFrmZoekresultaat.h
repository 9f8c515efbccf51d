#pragma once
// The persons a search of the tree found, one line each in the order given (window kind
// 16; every search makes a window of its own). From it the user goes to a person, sees a
// summary with Ctrl held, opens a person's online matches, makes an overview report or
// saves the result as a new group.

#include "store/ClsConditie.h"
#include "store/ClsPersoonRecord.h"
#include "ui/base/ClsVensterbasis.h"
#include "ui/lists/ClsOnlineMatchbox.h"
#include "ui/lists/ClsZweefsamenvatting.h"

#include <vector>

class ClsLijstGrid;
class QLabel;
class QStatusBar;
class QToolButton;
class TFrmVensters;

class TFrmZoekresultaat : public ClsVensterFrame {
    Q_OBJECT
public:
    static constexpr uint32_t Vensterlijstsoort = 16;

    TFrmZoekresultaat(QObject* eigenaar, const QString& titel);
    ~TFrmZoekresultaat() override;

    // A new window for a search: the condition, the persons found (in their order), shown.
    static TFrmZoekresultaat* Toon(QWidget* eigenaar, const QString& titel, const ClsConditie& zoekvraag,
                                   const std::vector<ClsPersoonRecord>& personen,
                                   TFrmVensters* vensterlijst = nullptr);

    QToolButton* ButLijst;
    QToolButton* ButGroep;
    ClsLijstGrid* GrdPersonen;
    QStatusBar* StatusBar;
    QLabel* Status;

    void ZetZoekvraag(const ClsConditie& conditie);
    void ZetPersonen(const std::vector<ClsPersoonRecord>& personen);
    const std::vector<ClsPersoonRecord>& Personen() const { return m_personen; }
    const QString& Titel() const { return m_titel; }

    QString GrdPersonenGetDisplText(int rij) const;
    void GrdPersonenDblClick();
    void GrdPersonenAnchorClick(const QString& anker);
    // The mouse came onto a person's online-match box (schermpunt: the mouse on the
    // screen): the stored results in the hint, while this window is the active one.
    void GrdPersonenAnchorEnter(const QString& anker, const QPoint& schermpunt);
    void GrdPersonenAnchorExit();
    // The hint of the online-match box; null until it was first shown.
    TFrmHint* Hint() const { return m_matchbox.Hint(); }
    void ButLijstClick();
    // The new group's id (0 when nothing was saved).
    uint32_t ButGroepClick();
    void IdleHandler();

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void hideEvent(QHideEvent* gebeurtenis) override;
    void changeEvent(QEvent* gebeurtenis) override;
    void resizeEvent(QResizeEvent* gebeurtenis) override;

private:
    // The person of a grid row (from 1); null outside the list.
    const ClsPersoonRecord* persoonOp(int rij) const;
    void zetKnoppen();

    QString m_titel;
    ClsConditie m_zoekvraag;
    std::vector<ClsPersoonRecord> m_personen;
    ClsZweefsamenvatting m_zweef;
    ClsOnlineMatchbox m_matchbox{*this};
};
