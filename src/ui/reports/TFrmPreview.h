#pragma once
// The report preview: one file (as a rule a report's HTML) in an embedded browser, with
// back and forward, save, open, open in the default browser, print and find. Every
// navigation, frames included, passes BrowserBeforeNavigate2 first, which acts on the
// program's link commands and refuses what a page may not reach (Voorbeeldlinks). Local
// pages run JavaScript only under the report output folder; no local page loads remote
// content, opens windows or downloads. Closing the window deletes the job folder that was
// made for the shown report, and nothing else. Every request makes a new window, which
// frees itself when closed. While shown it is in the window list (kind 22); all previews
// share one place on the screen, kept in the section "TextViewer" of the layout file.

#include "platform/ClsDiensten.h"
#include "settings/ClsIniVelden.h"
#include "ui/base/ClsVensterbasis.h"

#include <QString>
#include <QUrl>
#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QLineEdit;
class QPrinter;
class TFrmVensters;
class QStatusBar;
class QToolBar;
class QWebEngineProfile;
class QWebEngineView;

class TFrmPreview : public ClsVensterFrame {
    Q_OBJECT

public:
    explicit TFrmPreview(QObject* eigenaar);
    ~TFrmPreview() override;

    // mapModus 1: the file lies in a job folder made for it (jobmap, or else the file's
    // folder), which is deleted when the window closes, if it lies strictly inside the
    // report output folder. titel: the report's name for the caption; without it the
    // caption is the file's path.
    void ToonBestand(const QString& bestand, const QString& extensie, int mapModus, bool isRapportMap,
                     bool bewaarHeleMap, const QString& jobmap = QString(), const QString& titel = QString());
    // A line under the page that stays while the page is shown (what the report's privacy
    // filter held back, say).
    void ToonStatus(const QString& tekst);
    QString Status() const;

    // Decides on a navigation and carries out a link command; true when the browser may
    // follow it.
    bool BrowserBeforeNavigate2(const QUrl& url, bool hoofdframe);

    // A person link makes the main window go to the person through
    // ClsDiensten::persoonspringer (the program start installs it; empty: nothing).

    static constexpr uint32_t Vensterlijstsoort = 22;

    // The registry's report opener (ClsDiensten::voorbeeldopener): shows ClsRapportIntern's
    // documents in new previews owned by the main window, entering the window list given
    // (none: no list).
    static Voorbeeldopener Opener(TFrmVensters* vensterlijst = nullptr);

    // The place every preview opens at and the last one closed leaves: "ScreenTop",
    // "ScreenLeft", and the client area's "ScreenHeight" and "ScreenWidth".
    struct Plaats {
        int32_t Top = 130, Left = 130, Height = 600, Width = 600;
    };
    static Plaats& Vensterplaats();

    // QtWebEngine's sandbox cannot run as root; it is switched off only then. Must run
    // before the first browser is made.
    static void ZetSandboxVoorRoot();

    QWebEngineView* browser() const { return Browser; }
    const QString& bewaarfilter() const { return m_bewaarfilter; }
    const QString& teVerwijderenMap() const { return m_jobmap; }
    const QString& bestandsmap() const { return Bestandsmap; }

    bool BewaarHeleMap = false;
    bool IsRapportMap = false;
    QString Bestandsnaam;
    QString Bestandsmap;
    // The window list the window enters while shown (none: it enters no list).
    // The layout file (empty: the program's).
    QString Layoutbestand;

    // The printer's own settings dialog; what is chosen there is used for printing.
    void ButPrintSetupClick();
    QPrinter& printer();

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void changeEvent(QEvent* gebeurtenis) override;
    void closeEvent(QCloseEvent* gebeurtenis) override;
    void keyPressEvent(QKeyEvent* gebeurtenis) override;

private:
    void bezoekPlaats(ClsIniVelden::Richting richting);
    void bouwOntwerp();
    void ButSaveClick();
    void tbOpenClick();
    void ButBrowserClick();
    void ButPrintClick();
    void ButEditClick();
    void edtURLReturn();

    QWebEngineProfile* m_profiel = nullptr;
    QWebEngineView* Browser = nullptr;
    QToolBar* ToolBar3 = nullptr;
    QToolBar* ToolBar2 = nullptr;
    QAction* ButSave = nullptr;
    QAction* tbOpen = nullptr;
    QAction* ButBrowser = nullptr;
    QAction* ButPrint = nullptr;
    QAction* ButPrintSetup = nullptr;
    QAction* ButBack = nullptr;
    QAction* ButForward = nullptr;
    QAction* ButEdit = nullptr;
    QLineEdit* edtURL = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QString m_bewaarfilter;
    QString m_jobmap;
    QString m_eersteMap;
    std::shared_ptr<QPrinter> m_printer;   // made on first use; shared with a print under way
};
