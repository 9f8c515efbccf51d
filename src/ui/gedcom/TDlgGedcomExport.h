#pragma once
// The modal dialog in which the user chooses the GEDCOM file and starts the export of a
// list of persons. The writing itself is ClsGedcomSchrijver's, with the record writers of
// the tree; the dialog adds the path, the protected-text mode, the log lines and the
// progress bar. An export runs once per showing; afterwards the dialog can only be closed.

#include "ui/base/ClsVensterbasis.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <vector>

class ClsDatabase;
class QFileDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QToolButton;

class TDlgGedcomExport : public ClsVensterDialoog {
    Q_OBJECT
public:
    // The answer to the privacy question that an export starts with: the privacy mode it
    // gives the export and whether the user was asked (with the filter off nothing is asked).
    struct Privacyantwoord {
        int32_t modus;
        bool gevraagd;
    };

    // An export as the user starts it, from the menu or from a group: the privacy question
    // first while the filter is on, then the dialog with that answer, so that no caller can
    // leave the answer out. The calling thread's privacy mode is as it was afterwards. False
    // when the user cancelled the question and no dialog was shown.
    static bool Exporteer(QWidget* eigenaar, ClsDatabase& db, std::vector<int32_t> personen);

    // The end line: the persons written and what the privacy filter of the export's mode
    // held back ("GEDCOM-export gereed: 2.462 personen geëxporteerd. 551 personen niet
    // opgenomen wegens privacy"), or that it was not applied.
    static QString Eindregel(int64_t geschreven, int64_t weerhouden, int32_t privacymodus);

    static constexpr int32_t Helpcontext = 11116000;
    static constexpr int32_t Balkkleur = 2469894;   // red 6, green 176, blue 37

    TDlgGedcomExport(QObject* eigenaar, ClsDatabase& db, std::vector<int32_t> personen, Privacyantwoord antwoord);
    ~TDlgGedcomExport() override;

    QLabel* Label1;
    QLineEdit* Edit;
    QToolButton* ButPath;
    QLabel* LblSchrijf;
    QProgressBar* Bar;
    QPushButton* ButExport;
    QPushButton* butAnnuleer;
    QPushButton* ButInstellingen;
    QLabel* imgIniFiles;
    QFileDialog* DlgSave;
    QFrame* Bevel1;

    // The main window's menu of settings files, opened by imgIniFiles.
    void ZetProfielmenu(QMenu* menu);

    // Writes the whole file (overwriteAnswer as for AskYesNo: 0 asks, 1 no, 2 and 3 yes);
    // true when it was written whole. The protected-text mode is the one ButExportClick set
    // (0, protected text left out, when it did not run).
    bool WriteFile(const QString& pad, int overwriteAnswer);
    int BeschermdeTekstModus() const { return m_beschermdeTekstModus; }

    // The handlers; public so that tests drive them.
    void ButExportClick();
    void ButPathClick();
    void ButInstellingenClick();
    // The export's privacy mode after the settings changed here: where the user was not
    // asked it follows the filter switch (with the filter on, "no check" becomes "check");
    // an answer the user gave holds for this export. With the filter off, "check" becomes
    // "no check": nothing is held back either way.
    static int32_t PrivacymodusNaInstellingen(Privacyantwoord antwoord);
    // The answer this export holds now (the mode its next WriteFile applies).
    Privacyantwoord Antwoord() const { return m_antwoord; }
    void imgIniFilesClick();

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;

private:
    void bouwOntwerp();
    void FormShow();
    void EditChange();

    ClsDatabase& m_db;
    std::vector<int32_t> m_personen;
    int m_beschermdeTekstModus = 0;
    bool m_geexporteerd = false;
    bool m_afgebroken = false;   // the last export was cancelled (a signal to end the program)
    int64_t m_geschreven = 0;    // persons written by the last export
    int64_t m_weerhouden = 0;    // persons of it the privacy filter left out or reduced
    Privacyantwoord m_antwoord;
    int32_t m_privacymodus = 0;  // the privacy mode of the last export
    QPointer<QMenu> m_profielmenu;
};
