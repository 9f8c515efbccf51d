#pragma once
// The modal dialog that reads a GEDCOM file into a family tree: into a new tree file, or
// into the tree that is open. The user chooses the two files and the options; Import checks
// them, reads the GEDCOM file, prepares the target tree and runs the import (ClsGedcom) on
// its worker thread, whose log lines, status and progress the dialog shows. The Annuleer
// button stops a running import after a question; when the import has ended it reads OK.
//
// A new tree is made in its working folder alone: its tree file appears under its name only
// with the save that ends a complete import, whole, so that a failure or a crash leaves no
// tree file or the whole one. An existing tree file at the target stays as it is until that
// save replaces it in one step; a working folder beside it is set aside once the open tree
// is closed and removed only when the import has completed. What an earlier import left
// when a crash broke it off (an empty tree file beside its marked working folder) is
// replaced without a question.
//
// A file that ends without its TRLR line is said to be cut off in the summary, with a
// warning, and the user keeps or drops the tree.
//
// The dialog reaches the main window only through two calls that its caller may set: the
// closing of the open tree before a new one is made, and the list of recent trees. A new
// tree made here is the open tree (Nskestrum::OpenDatabase) and is owned by the dialog
// until the caller takes it with NeemNieuweStamboom.

#include "ui/base/ClsVensterbasis.h"

#include <QString>

#include <functional>
#include <memory>

class ClsDatabase;
class ClsGedcom;
class QCheckBox;
class QFileDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTextEdit;
class QToolButton;

class TDlgGedcomImport : public ClsVensterDialoog {
    Q_OBJECT
public:
    static constexpr int32_t Helpcontext = 11115000;
    static constexpr int32_t Balkkleur = 2469894;   // red 6, green 176, blue 37

    explicit TDlgGedcomImport(QObject* eigenaar = nullptr);
    ~TDlgGedcomImport() override;

    QFrame* PnlDialog;
    QCheckBox* ChkHuidig;
    QLabel* LblBestanden;
    QLabel* LblGEDCOM;
    QLineEdit* Import;
    QToolButton* SpeedButton1;
    QLabel* LblStamboom;
    QLineEdit* Output;
    QToolButton* SpeedButton2;
    QLabel* Label1;
    QCheckBox* ChkNotitie;
    QLabel* LabelOverig;
    QCheckBox* ChkGebruiker;
    QCheckBox* ChkNaamOmzettenInHoofdEnKleineLetters;
    QCheckBox* ChkTussenvoegsel;
    QFrame* PnlLog;
    QLabel* LblLog;
    QTextEdit* MemoLog;
    QLabel* LblBar;
    // The warning of the summary that the file looks cut off: its icon and its text.
    // Why Import cannot be pressed yet ("Klaar om te importeren." while it can).
    QLabel* LblWaaromGrijs;
    // The counts the import read and its number of warnings, shown first when it has ended.
    QLabel* LblSamenvatting;
    QLabel* LblIngekortIcoon;
    QLabel* LblIngekort;
    QProgressBar* Bar;
    QPushButton* butOK;
    QPushButton* ButImport;
    QFileDialog* DlgOpen;
    QFileDialog* DlgSave;

    // Names chosen through DlgSave in this run of the program, and the last maximum of Bar.
    static int FamilieTeller;
    static int LaatsteTotaal;

    // The layout INI file that holds the remembered options (section "GEDCOM import").
    QString IniPad;

    // Closes the open tree before a new one is made; false when the user cancelled.
    // Without it the open tree is closed here (its owner still frees the object).
    std::function<bool()> SluitStamboom;
    // Adds a new tree to the main window's list of recent trees.
    std::function<void(const QString& stamboom)> MruBijwerken;

    // The new tree the import made (open and current), handed to the caller.
    std::unique_ptr<ClsDatabase> NeemNieuweStamboom();
    // The running or ended import; null when there is none.
    ClsGedcom* ImportThread() const { return m_importThread.get(); }

    bool InHuidigeStamboom = false;
    bool ShiftIngedrukt = false;
    bool CtrlIngedrukt = false;
    QString Stamboombestand;

    bool UitvoerToegestaan() const;
    bool KanImporteren() const;
    // Why Import cannot be pressed; empty when it can.
    QString WaaromGrijs() const;
    // A path that names a file this program can read.
    static bool IsLeesbaarGedcom(const QString& pad);

    // The checks, the preparation of the target and the start of the thread. The answer
    // code goes to the question whether an existing tree file is overwritten (0 asks);
    // toetsen are the modifier keys held when Import was pressed. The GEDCOM file is read
    // before either target is touched; a file that cannot be read is reported and the
    // dialog stays in its options layout.
    void StartImport(int antwoord, Qt::KeyboardModifiers toetsen);
    // Stops a running import and waits for its end (the end handler has then run).
    void StopImport();

    // The three callbacks of the import, on the main thread.
    void Voortgang(int totaal, int positie);
    void LogRegel(const QString& tekst, int soort);
    void StatusTekst(const QString& tekst);
    // The end of the import thread.
    void ImportKlaar();
    // The summary shown above the log when the import has ended: what the file held and the
    // number of warnings (the log's red lines).
    static QString Samenvatting(const ClsGedcom& import, int waarschuwingen, bool afgebroken);
    // Whether the import thread has ended (the end handler has run).
    bool IsKlaar() const { return m_klaar; }

    // The handlers of the buttons; public so that tests drive them.
    void ButImportClick();
    void butOKClick();
    void ImportClick();
    void OutputClick();
    // What the two file buttons do with the file the user chose.
    void GedcomGekozen(const QString& bestand);
    void StamboomGekozen(const QString& naam);
    // The name the tree-file button proposes.
    QString StamboomVoorstel() const;

    // Esc and the Annuleer button: a running import is stopped after the question.
    void reject() override;
    // Every close writes the remembered options; refused while the import thread runs.
    void done(int resultaat) override;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void hideEvent(QHideEvent* gebeurtenis) override;
    void closeEvent(QCloseEvent* gebeurtenis) override;

private:
    void bouwOntwerp();
    void FormShow();
    void FormClose();
    void ChkHuidigClick();
    void ImportChange();
    void GedcomGetypt();
    // The tree name proposed for a GEDCOM file, unless the user gave one of their own.
    void stelStamboomVoor(const QString& bestand);
    static QString MapVanVeld(const QString& pad, const QString& standaard);
    static void sluitAanvulLijsten(QFileDialog& kiezer);
    void werkImportknopBij();
    bool importLoopt() const;
    bool leesGedcom(const QString& gedcom, int32_t& codering);
    bool bereidNieuweStamboomVoor();
    void gooiNieuweStamboomWeg();
    void herstelDoel();
    void toonOpties();
    bool zetOudDoelOpzij(const QString& pad);
    void zetOudDoelTerug();
    // A file that looks cut off: said in the summary; true when the user keeps what it gave.
    bool ingekortBewaren(int32_t regel);
    // A new tree is packed into its tree file once its tables are written; true for an
    // import into the open tree, which the user saves.
    bool bewaarNieuweStamboom(ClsDatabase& db);
    void verwijderOudDoel();
    void toonSamenvatting(bool afgebroken);

    QString m_gedcomTekst;
    std::unique_ptr<ClsGedcom> m_importThread;
    std::unique_ptr<ClsDatabase> m_nieuweStamboom;
    // The new tree file this dialog makes, whether a file stood at its name before, and the
    // working folder set aside for it (empty when there was none).
    QString m_nieuwDoel;
    bool m_doelBestond = false;
    QString m_oudeWerkmapOpzij;
    int m_antwoord = 0;
    bool m_klaar = false;
    bool m_bewaard = false;   // the end handler kept the imported records
    bool m_gedcomGekozen = false;   // a GEDCOM file was chosen through DlgOpen in this showing
    QString m_voorgesteldeStamboom;  // the tree name this dialog proposed last (the user's own stays)
    int m_waarschuwingen = 0;        // the import's log lines of level 1
};
