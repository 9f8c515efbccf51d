#pragma once
// The Edit menu (the six text commands on the focused field) and the switches of the Extra
// menu: the general and the online privacy filter, auto-completion and the read-only mode.
// Each writes its action line first; a switch's line names what it does ("... uitzetten"
// while the switch is on).

#include <QString>

#include <functional>

class QAction;
class ClsStamboomvenster;

struct ClsBewerkenExtraActies {
    QAction* ongedaanMaken = nullptr;
    QAction* knippen = nullptr;
    QAction* kopieren = nullptr;
    QAction* plakken = nullptr;
    QAction* verwijderen = nullptr;
    QAction* allesSelecteren = nullptr;
    QAction* privacyfilter = nullptr;
    QAction* onlinePrivacyfilter = nullptr;
    QAction* automatischAanvullen = nullptr;
    QAction* alleenLezen = nullptr;
};

class ClsBewerkenExtraMenu {
public:
    enum class Bewerking { OngedaanMaken, Knippen, Kopieren, Plakken, Verwijderen, AllesSelecteren };

    explicit ClsBewerkenExtraMenu(ClsStamboomvenster& venster);

    // Takes the actions and runs each one's command when it is triggered.
    void koppel(const ClsBewerkenExtraActies& acties);
    // Takes the actions for their captions and check mark only: the caller runs the
    // commands (the main window commits its field around them).
    void zetActies(const ClsBewerkenExtraActies& acties);

    // Sends the command to the focused text field of the main window; nothing (and no
    // line) while another window is active or no field has the focus.
    void Bewerk(Bewerking bewerking);
    void PrivacyfilterAanUit();
    void OnlinePrivacyfilterAanUit();
    void AutomatischAanvullenAanUit();
    void AlleenLezenAanUit();

    // The captions of the switches for their present state.
    void ZetBijschriften();

    // The preferences file the switches are saved to; the program's own by default.
    QString voorkeurenPad;
    // After an edit command: the window's own follow-up (the edit actions' state).
    std::function<void()> naBewerking;
    // The read-only switch: style and read-only mode of every listed window.
    std::function<void()> stijlToepassen;

private:
    ClsStamboomvenster& m_venster;
    ClsBewerkenExtraActies m_acties;
};
