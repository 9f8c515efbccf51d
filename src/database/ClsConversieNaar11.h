#pragma once
// The conversion of a family tree of the previous format to the current format (version
// 11), which the opening of a tree runs when the version check finds such a tree
// (ClsDiensten::stamboomconversie). It unpacks the old tree into its working folder, keeps
// the old tree file in a safety archive beside it, makes a new tree beside it, copies the
// tables whose layout did not change and rebuilds the others (facts, materials, persons,
// births, deaths, links, relations) with the table converters, and writes every step to
// the conversion log (the tree path without its extension + " conversie.log", UTF-16LE
// without a mark, entries ending in CR LF).
//
// The old tree file is never written, renamed or deleted before the new tree is complete:
// the new tree is packed into its own file beside the tree, read back entry by entry
// against the files it was packed from while its tables load from those files (every
// table loads, the counts are those the converters wrote) and it is flushed, and
// the safety archive, written beside the conversion, is read through with its checksums;
// only then does one crash-safe rename put the new tree at the tree path. The original then lives on in the archive. On any failure the old file
// stays as it was, the partial new files are removed, and the message names the file and
// the reason. While the read-only guard of the tables is set the conversion is refused.
//
// Main thread only. The table converters let the window repaint (without user input)
// through the progress; meanwhile the open-tree pointer names the conversion's new tree.
// Every way out releases both trees, restores the open-tree pointer, the program log and
// the tree properties, and closes the conversion log.

#include "database/ClsConversievoortgang.h"
#include "database/ClsStamboomslot.h"
#include "database/Stamboombestanden.h"
#include "platform/ClsLogbestand.h"
#include "settings/Nseigenschappen.h"

#include <QString>
#include <array>
#include <cstdint>
#include <future>
#include <memory>
#include <vector>

class ClsBestandbasis;
class ClsDatabase;

class ClsConversieNaar11 {
public:
    // The counts of what the converters wrote into the new tree; the reopened tree must
    // hold the same.
    struct Tellingen {
        uint32_t personen = 0;
        uint32_t relaties = 0;
        uint32_t koppelingen = 0;
        uint32_t feiten = 0;
        uint32_t materialen = 0;
        std::array<uint32_t, 26> teksten{};
    };

    explicit ClsConversieNaar11(ClsConversievoortgang& voortgang);
    ~ClsConversieNaar11();
    ClsConversieNaar11(const ClsConversieNaar11&) = delete;
    ClsConversieNaar11& operator=(const ClsConversieNaar11&) = delete;

    // True when the tree at the path (a full path with ".kstf") has been converted; false
    // after the failure has been shown and logged.
    bool Convert(const QString& stamboompad);

    // Appends an entry to the open conversion log: with metTijd and a text, a line with the
    // date and time first. Nothing while no log is open.
    void Log(const QString& tekst, bool metTijd);

    // The table converters, on the source tree (FSourceDatabase, unpacked) and the new tree
    // (FNewDatabase, opened in memory mode).
    void converteerFeiten();
    void converteerMaterialen();
    void converteerPersonen();
    void converteerGeboorten();
    void converteerOverlijdens();
    void converteerKoppelingen();
    void converteerRelaties();
    // Copies one text table of the source over the new tree's and reads it again; raises
    // "Bestand <source> niet gekopieerd".
    void kopieerOngewijzigd(ClsBestandbasis& tabel, const QString& achtervoegsel);
    // Destroys the new tree, then the source tree, and gives the open-tree pointer back.
    void verwijderDatabases();

    // Reads the tree file back as an open reads it and compares each entry with the file in
    // the working folder map it was packed from. Empty when the leading record is current and
    // holds the person count, every entry names a component of the tree naam once and holds
    // that file whole and byte for byte, the file ends after the last entry, and no component
    // is missing; otherwise the reason (the detail logged at CORRUPT). Only reads, through
    // the file services: it runs beside the main thread.
    static QString leesStamboombestandNa(const QString& pad, const QString& map, const QString& naam, uint32_t personen,
                                         const std::vector<StamboomBestandRecord>& componenten);

    const QString& melding() const { return FMessage; }
    // After a conversion that succeeded: what it did, where the original is kept and where
    // its log is, for the user; empty otherwise.
    const QString& gereedMelding() const { return m_gereedMelding; }
    const Tellingen& tellingen() const { return m_tellingen; }

    // The two trees, for the steps above; owned here.
    ClsDatabase* FSavedDatabase = nullptr;
    std::unique_ptr<ClsDatabase> FSourceDatabase;
    std::unique_ptr<ClsDatabase> FNewDatabase;

private:
    class Afsluiter;
    template <class Oud, class Nieuw>
    void converteerLijst(Nieuw& tabel, int32_t nummer, const QString& naam, const QString& achtervoegsel);
    template <class Oud>
    void converteerGebeurtenis(const QString& woord, const QString& achtervoegsel);
    void stap(const QString& tekst, bool legeRegelNa = true);
    void begin(const QString& naam);
    void einde(const QString& naam);
    void voerUit(const QString& stamboompad);
    // The packed new tree read back and its tables loaded from the files it was packed
    // from; raises the reason when either fails or a count differs.
    void controleerNieuweStamboom(const QString& pad);
    // Starts writing the safety archive of the old tree (B: its path without extension;
    // metLog: with its program log) and reading it through, beside the conversion;
    // wachtOpArchief raises the reason when either failed, before the one rename.
    void maakArchief(const QString& B, bool metLog);
    void wachtOpArchief();
    void ruimOp();
    // A folder that a conversion which did not end (a crash, a kill) left under a name
    // this run needs goes; false when it may hold a session's work or is in use.
    bool ruimAchtergelatenMapOp(const QString& map, bool vanNieuweStamboom);
    // The temporary name of the new tree (T: the tree path without its extension): the
    // first of "<T> - conversie vs11", "<T> - conversie vs11 (2)", ... whose tree file is
    // missing or provably what an interrupted conversion left, which goes with its pack's
    // and program log's leftovers. A tree file that may hold a user's edits stays (logged).
    void kiesTijdelijkeNaam(const QString& T);
    static bool isAchtergelatenTijdelijkeStamboom(const QString& boom);
    // Removes a folder of the conversion's new tree, its mark last.
    static void verwijderMapMerkLaatst(const QString& map);

    ClsConversievoortgang& m_voortgang;
    ClsLogbestand FLog;
    QString FMessage;
    QString m_gereedMelding;
    Tellingen m_tellingen;
    uint32_t m_oudePersoonslots = 0;
    uint32_t m_totaal = 0;

    // What this run made, so that a failure removes it and nothing else.
    bool m_gelukt = false;
    QString m_stamboompad;
    QString m_archiefpad;
    QString m_nieuwPad;
    bool m_bronMapGemaakt = false;
    ClsStamboomslot m_bronSlot;   // held on the unpacked old tree while the run lasts
    bool m_nieuwBegonnen = false;
    bool m_opPlaats = false;
    std::vector<std::future<void>> m_vrijgaven;   // records freed beside the run, waited for at its end
    std::future<bool> m_vastlegging;   // the flush of the new tree file, beside its check
    std::future<QString> m_archiefcontrole;   // empty when the archive was written and read through whole

    // What the conversion changes process-wide, given back at its end.
    bool m_logWasOpen = false;
    QString m_logBasis;
    ClsEigenschappen m_eigenschappen;
};
