#pragma once
// What the open, close, save and restore commands use of the main window beyond
// ClsHoofdvensterToegang: the open tree it owns, its worker threads, its tool windows and
// the steps of showing a tree that only the window can take. TFrmPersoon implements it;
// the commands' tests use a small fake.

#include <QString>
#include <memory>

class ClsDatabase;
class ClsHoofdvensterToegang;

class ClsStamboomvenster {
public:
    virtual ~ClsStamboomvenster() = default;

    virtual ClsHoofdvensterToegang& Hoofdvenster() = 0;

    // The open tree, owned by the window (also Nskestrum::OpenDatabase); null when none.
    virtual ClsDatabase* Database() = 0;
    // Makes database the open tree (null: none), destroying the one before.
    virtual void ZetDatabase(std::unique_ptr<ClsDatabase> database) = 0;

    // Stops every worker thread that reads the tree (plug-ins, the background check, the
    // relatives, the persons in a group, the online search); each has ended on return.
    virtual void StopWerkthreads() = 0;
    // Stops the background check of the tables only (before a save).
    virtual void StopControlethread() = 0;
    // Records which tool windows are open (for the next open) and closes them, all but the
    // person window and the tree searcher; hides the person panels.
    virtual void SluitGereedschapvensters() = 0;
    // Empties the window once the tree is closed: bookmark tabs, panels, visit history,
    // caption; the database is gone afterwards (ZetDatabase(nullptr)).
    virtual void VensterLeegmaken() = 0;

    // The window's part of the steps after an open, before the first person is shown:
    // caption, person list, search condition, bookmark tabs from the bookmark list, panel
    // widths, colours and online mode.
    virtual void NaOpenenTonen(const QString& naam) = 0;
    // The window's part after the first person is shown: the background check of the
    // tables and the tool windows of the last visit.
    virtual void NaOpenenStarten() = 0;

    // Shows an HTML file in a preview window.
    virtual void ToonHtmlBestand(const QString& pad) = 0;
    // The restore dialog: where the tree file (doel) and the material go, and which of the
    // two are restored; false when the user cancelled.
    virtual bool KiesVeiligheidskopieDoel(const QString& archief, QString& doel, QString& materiaalmap,
                                         bool& boomTerugzetten, bool& materiaalTerugzetten) = 0;
};
