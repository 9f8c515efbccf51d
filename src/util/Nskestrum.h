#pragma once
// The state that the whole process shares: build and mode flags, the open tree, the
// translation table, the registry of single-instance windows, the thread roles and a few
// texts. Written by convention on the main thread (see each value); read from anywhere.

#include <QList>
#include <QString>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

class ClsDatabase;
class ClsVertaaltabel;
class ClsPersoonHoofdvenster;
class TDlgVraag;
class QObject;
class QAbstractFileIconProvider;

namespace Nskestrum {

// ---- Build and mode flags: set once by the program start, read without a lock after.

extern bool BetaBuild;       // the program runs as a test build
extern bool RcBuild;         // the program is a release candidate
extern bool DeveloperMode;   // developer behaviour elsewhere (keys, pages, online mode 2)
extern bool DebugLogging;    // the log writes its DEBUG lines
extern bool OnlineMonitor;   // online requests are also shown in the monitor window

// The command-line switch that turns the developer mode on.
inline constexpr char16_t OntwikkelaarSchakelaar[] = u"--ontwikkelaar";

// Set at start-up, before the preferences are read: the build kind from the running
// version's third number (the release-candidate number) and its test mark, and the
// developer switch. Beta and RC never
// hold together here.
void ZetBouwsoort(uint32_t rcNummer, bool isTestversie, bool ontwikkelaarSchakelaar);

// Applied at start-up once the preferences are read: "ShowTestInfo" (section "Mystery")
// and the test preferences "SimulatieProduction" and "MyHeritageMonitor" (section
// "PreferencesTest"), which count only in a test build as ZetBouwsoort set it.
void PasTestvoorkeurenToe(bool showTestInfo, bool simulatieProduction, bool myHeritageMonitor);

// ---- Program-wide values.

// Not owned here; the classes belong to higher layers.
extern ClsVertaaltabel* Translations;     // null until the program start installs one
extern ClsDatabase* OpenDatabase;         // the open family tree; null when none is open
extern ClsPersoonHoofdvenster* PersonView;
extern TDlgVraag* QuestionDialog;
extern QAbstractFileIconProvider* SystemImages;

extern QString BackupFileName;
extern QString VersionText;
extern QString OnlineServerAddress;       // starts as OnlineServerProductie
extern QString CaptionSuffix;

inline constexpr char16_t OnlineServerProductie[] = u"https://velta.kestrum.nl/Veltaserver.ashx";
inline constexpr char16_t OnlineServerOntwikkeling[] = u"http://127.0.0.1:8080/Veltaserver.ashx";

// The layout INI file: the program folder (Nskestrumfolder::ProgramFolder) and the
// executable's name with its extension replaced by ".iniprogram" (added when it has none).
QString LayoutIniPath();
// The same for a given executable path and program folder.
QString LayoutIniPathVoor(const QString& programmapad, const QString& programmamap);

extern int32_t VersionNumber;
extern bool RepairCorruptFile;
extern bool Silent;
extern uint32_t OnlineMode;               // 3: online matching off
extern bool Starting;
extern bool Opening;
extern bool Closing;
extern bool TreeClosing;
extern bool FieldUpdateBusy;
extern bool GroupUpdateSuspended;
// A template test block runs (between _TESTBEGI and _TESTEND): template dialogs and
// messages are not shown, the clock tokens give no clock value and the GEDCOM header
// carries fixed values.
extern bool TemplateTestMode;
inline bool& TestblokActief = TemplateTestMode;
// The program was started with the template test switch, which admits test blocks.
extern bool Testmodus;
inline constexpr char16_t SjabloontestSchakelaar[] = u"--sjabloontest";
extern bool DonateHighlight;
extern int32_t SessionCount;

// The one thread that the tables still serve while a maintenance job runs; the
// maintenance threads write it themselves, so it is atomic. The store knows it as
// VrijgesteldeThreadId.
extern std::atomic<uint32_t> TableThread;
inline std::atomic<uint32_t>& VrijgesteldeThreadId = TableThread;

// While set, index tables are not saved (bulk deletions of persons and relations). The
// store knows it as NietBewaren.
extern std::atomic<bool> IndexSavingSuspended;
inline std::atomic<bool>& NietBewaren = IndexSavingSuspended;

// The role of a thread by its id. A worker thread changes its own role during a
// publication check while others read, so the map is guarded.
class ClsThreadRollen {
public:
    // Returns the role the thread had before, if any.
    std::optional<int32_t> zet(uint32_t threadId, int32_t rol);
    std::optional<int32_t> rol(uint32_t threadId) const;
    // Puts back what zet returned: the earlier role, or no role at all.
    void herstel(uint32_t threadId, std::optional<int32_t> vorigeRol);
    void wis();

private:
    mutable std::mutex m_mutex;
    std::map<uint32_t, int32_t> m_rollen;
};
extern ClsThreadRollen ThreadRoles;

// Sets the values that the program start sets before the preferences are read (the
// build flags excepted): Starting on, the other flags off, no tree, no person view, the
// calling thread registered as the main thread (role 2), no table thread, no sessions.
void ZetStartwaarden();

} // namespace Nskestrum

// ---- The registry of single-instance windows.

using VensterSoort = uint32_t;

struct ClsVensterverwijzing {
    VensterSoort soort = 0;
    QObject* venster = nullptr;   // not owned
};

// A list ordered by window kind, at most one entry per kind, with its own lock. It has no
// file: saving succeeds without writing and opening does nothing.
class ClsVensterRegister {
public:
    // Adds the entry unless its kind is present; either way the result is the position
    // (0-based) of the kind's entry, and the stored entry stays.
    int voegRecordToe(const ClsVensterverwijzing& verwijzing);
    std::optional<ClsVensterverwijzing> zoekRecord(VensterSoort soort) const;
    bool verwijderRecord(VensterSoort soort);
    void wisRecords();
    QList<ClsVensterverwijzing> records() const;   // a copy, in kind order
    int aantal() const;
    // Size in bytes: the number of entries times the entry size.
    int32_t grootte() const;
    bool bewaar() { return true; }
    void open(const QString&) {}
    void sluit() {}

private:
    mutable std::mutex m_mutex;
    std::map<VensterSoort, ClsVensterverwijzing> m_records;
};

extern ClsVensterRegister VensterRegister;
