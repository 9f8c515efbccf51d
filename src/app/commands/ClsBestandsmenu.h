#pragma once
// The File menu of the main window: New, Open, Close, Save, Save as, Make a backup, GEDCOM
// import and export, Find tree files and Exit. Each handler writes its action line first
// and hands the work to the open, close and save commands. The file dialogs are hooks
// (the real ones by default) so that a test answers them; so are import and export (the
// GEDCOM dialogs by default). The main window binds the tree finder itself; an item given
// here without a tree-finder hook is disabled with a hint.
//
// With Shift held, the backup first shows the settings on their backup page (saved and
// applied on OK; Cancel ends the command) and the export, unless Ctrl is held too, on
// their output page (kept in memory for the export only).

#include "app/commands/NsBestandskeuzevensters.h"

#include <QString>
#include <Qt>
#include <functional>

class QAction;
class ClsStamboomvenster;

struct ClsBestandsmenuActies {
    QAction* nieuw = nullptr;
    QAction* open = nullptr;
    QAction* sluiten = nullptr;
    QAction* opslaan = nullptr;
    QAction* opslaanAls = nullptr;
    QAction* veiligheidskopie = nullptr;
    QAction* importeer = nullptr;
    QAction* exporteer = nullptr;
    QAction* zoek = nullptr;
    QAction* afsluiten = nullptr;
};

class ClsBestandsmenu {
public:
    enum class Instellingenpagina { Veiligheidskopie, Uitvoer };

    struct Hooks {
        // The open dialog ("Open Kestrum-bestand") from a folder; empty when cancelled.
        std::function<QString(const QString& map)> kiesOpenBestand;
        // The backup save dialog with a proposed file: the name as typed (Archiefpad gives
        // the archive's), empty when cancelled. It asks nothing about an existing file.
        std::function<QString(const QString& voorstel)> kiesVeiligheidskopie;
        // The new-file dialogs of New (tree and material) and Save as; false when cancelled.
        std::function<bool(const QString& doel, const QString& materiaal, ClsBestandskeuze& keuze)> nieuwBestand;
        std::function<bool(const QString& doel, const QString& materiaal, ClsBestandskeuze& keuze)> opslaanAls;
        // After New: let the user add the first persons.
        std::function<void()> nieuwePersoon;
        // Windows of other issues.
        std::function<void()> importeerGedcom;
        std::function<void()> exporteerGedcom;
        std::function<void()> zoekBestanden;
        // The check and repair with the backup to the archive after it, when the backup
        // preference asks for the repair first.
        std::function<void(const QString& archief)> reparatieEnVeiligheidskopie;
        // The settings dialog on a page; false when cancelled. On the backup page OK saves
        // and applies the settings, on the output page it only copies them back.
        std::function<bool(Instellingenpagina pagina)> instellingen;
        // The keys held at this moment.
        std::function<Qt::KeyboardModifiers()> toetsen;
    };

    // The dialogs' default hooks are the program's own; nieuwePersoon and zoekBestanden start
    // empty.
    explicit ClsBestandsmenu(ClsStamboomvenster& venster);

    // Connects the actions to the handlers (any may be null) and disables the items whose
    // window hook is empty.
    void koppel(const ClsBestandsmenuActies& acties);

    void Nieuw();
    void Open();
    void Sluiten();
    void Opslaan();
    void OpslaanAls();
    void VeiligheidskopieMaken();
    void ImporteerGedcom();
    void ExporteerGedcom();
    void ZoekBestanden();
    void Afsluiten();

    Hooks hooks;

    static QString OpenFilter();
    static QString VeiligheidskopieFilter();
    // The archive a name chosen in the backup dialog writes: the name ending in ".ksx", a
    // tree file's extension (".kstf", ".kst") replaced by it.
    static QString Archiefpad(const QString& gekozen);

private:
    bool shift() const;
    // The current person shown again after the settings changed.
    void toonPersoonOpnieuw();

    ClsStamboomvenster& m_venster;
};
