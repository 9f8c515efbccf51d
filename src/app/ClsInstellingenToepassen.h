#pragma once
// What the main window does after the preferences changed (the settings dialog, a change
// of profile, a backup, a report run, the export and privacy dialogs): it applies them to
// its controls. Also the captions of the three on/off actions of the Extra menu and the
// profiles drop-down of the settings button: listing the "*.ini" profiles of the program
// folder, switching to one and removing the current one.
//
// The window hands in the controls and the steps that are its own (closing the tree,
// storing its layout, the online mode, hints, colours, the language menu, the panel
// widths); a step it leaves empty is skipped.

#include <QObject>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>

class ClsHoofdvensterToegang;
class QAction;
class QMenu;
class QToolBar;
class QToolButton;
class QWidget;

class ClsInstellingenToepassen : public QObject {
    Q_OBJECT
public:
    struct Vensterdelen {
        // ActPersoonRapportenVoorgeslachtTekst, ...Persoonskaart, ...NageslachtTekst,
        // ...VoorgeslachtGrafisch, ...NageslachtGrafisch.
        std::array<QAction*, 5> rapportacties{};
        QAction* ActExtraAlgemeenPrivacyfilterAanUitzetten = nullptr;
        QAction* ActExtraPrivacyfilterMyHeritageAanUitzetten = nullptr;
        QAction* ActExtraAutomatischAanvullenAanUitzetten = nullptr;
        QToolButton* ButInstellingen = nullptr;
        QToolBar* KnoppenbalkOverig = nullptr;
        QMenu* PupIniFile = nullptr;
        // The pictures of the action images by their number (none: no picture).
        std::function<QIcon(int32_t)> afbeelding;

        // 2 when the tree was closed or none was open (the user may cancel).
        std::function<int()> SluitStamboom;
        std::function<void()> IndelingBewaren;
        std::function<void()> OnlineModusBepalen;
        std::function<void()> HintsBijwerken;
        std::function<void()> KleurenToepassen;
        std::function<void()> MenuTaalClick;
        std::function<void()> SplitLeftRightMoved;
        std::function<void(bool)> OnlineTabTonen;
        // Starts the program again and ends this one (default: RestartProgram).
        std::function<void()> HerstartProgramma;
        // The privacy-filter dialog refills its labels when it is the active window.
        std::function<void()> PrivacyLabelsVullen;
    };

    ClsInstellingenToepassen(ClsHoofdvensterToegang& venster, Vensterdelen delen, QObject* eigenaar = nullptr);

    // Applies the current preferences. vorigeFontSize: the font size before the change.
    void InstellingenToepassen(int32_t vorigeFontSize, bool browseremulatieGewijzigd, bool verversen);

    void PrivacyMenuTeksten();
    void AanvullenMenuTekst();
    // The same for any such actions (a null action is skipped), with the images when given.
    static void PrivacyMenuTeksten(QAction* algemeen, QAction* online,
                                   const std::function<QIcon(int32_t)>& afbeelding = {});
    static void AanvullenMenuTekst(QAction* aanvullen, const std::function<QIcon(int32_t)>& afbeelding = {});
    // The report actions take the names of their templates.
    static QString Rapportnaam(const QString& sjabloon);

    // The profiles menu, built on every opening.
    void ProfielMenuOpbouwen();
    // Switching to the profile of that menu caption, and removing the current one.
    void pupIniFileClick(const QString& bijschrift);
    void pupIniFileVerwijderenClick();

    // The program folder and the layout file the profiles live in (empty: the program's).
    QString programmamap;
    QString layoutpad;

protected:
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;

private:
    void naWissel(int32_t vorigeFontSize, bool browseremulatieGewijzigd);

    ClsHoofdvensterToegang& m_venster;
    Vensterdelen m_delen;
};
