#pragma once
// The merge entrance (window kind 25): the person to keep on the left and the person to
// delete on the right, each as a summary, with three answers: swap the two, declare them
// no duplicates of each other, or go on to the merge window. The results window shows it
// modally for a pair of possible duplicates; the merge window shows it without buttons.
//
// The merge window comes with its own part of the program, which installs its opener
// (ZetSamenvoegvenster); until then "Naar samenvoegen" is disabled.

#include "store/ClsPersoonRecord.h"
#include "ui/base/ClsVensterbasis.h"

#include <functional>

class QPushButton;
class QWidget;
class TCmpSamenvatting;
class TFrmVensters;

class TFrmSamenvoegIngang : public ClsVensterDialoog {
    Q_OBJECT
public:
    static constexpr uint32_t Vensterlijstsoort = 25;

    // Opens the merge window for the two persons (the one to keep first).
    using Samenvoegopener = std::function<void(QWidget* eigenaar, const ClsPersoonRecord& behouden,
                                               const ClsPersoonRecord& verwijderen)>;
    static void ZetSamenvoegvenster(Samenvoegopener opener);
    static const Samenvoegopener& Samenvoegvenster();

    explicit TFrmSamenvoegIngang(QObject* eigenaar);
    ~TFrmSamenvoegIngang() override;

    QWidget* PanelTopBottomLeft;
    QWidget* PanelTopBottomRight;
    QWidget* PanelBottom;
    QPushButton* ButtonVerwisselen;
    QPushButton* ButtonGeenDubbelen;
    QPushButton* ButtonNaarSamenvoegen;
    TCmpSamenvatting* samenvatting1;
    TCmpSamenvatting* samenvatting2;
    uint32_t persoon1Id = 0;
    uint32_t persoon2Id = 0;
    QString Layoutbestand;

    void ToonPersonen();
    // The height of the button band (0 hides the buttons).
    void zetKnoppenHoogte(int hoogte);
    void ButtonVerwisselenClick();
    void ButtonGeenDubbelenClick();
    void Standaardindeling(QObject* afzender) override;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;

private:
    // Each half as wide as its longest row (within the screen), never narrower than the
    // user made the window.
    void pasBreedteAan();
};
