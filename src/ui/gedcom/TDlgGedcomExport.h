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
    // The end line: the persons written and what the privacy filter of the export's mode
    // held back ("GEDCOM-export gereed: 2.462 personen geëxporteerd. 551 personen niet
    // opgenomen wegens privacy"), or that it was not applied.
    static QString Eindregel(int64_t geschreven, int64_t weerhouden, int32_t privacymodus);

    static constexpr int32_t Helpcontext = 11116000;
    static constexpr int32_t Balkkleur = 2469894;   // red 6, green 176, blue 37

    TDlgGedcomExport(QObject* eigenaar, ClsDatabase& db, std::vector<int32_t> personen);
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
    // After the settings changed here: the privacy mode stored for the calling thread
    // follows the filter switch where the user gave no answer (with the filter on, "no
    // check" becomes "check"); an answer the user gave holds for this export. With the
    // filter off, "check" becomes "no check": nothing is held back either way.
    static void PrivacyantwoordVolgtFilter(bool beantwoord);
    // The user answered the privacy question of this export (set by whoever asked it).
    bool PrivacyBeantwoord = false;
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
    int32_t m_privacymodus = 0;  // the calling thread's privacy mode during the last export
    QPointer<QMenu> m_profielmenu;
};
