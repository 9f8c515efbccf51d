#pragma once
// The reader and writer of the preferences file (a profile) and the remembered answers of
// the question dialog, which live in the same file.
//
// Each operation reads the file once and writes it, when it writes, once: all keys go in
// one crash-safe save, as UTF-8. Keys and sections this program does not know stay in the
// file. A save that the system refuses raises std::runtime_error naming the file, and the
// file stays as it was.
//
// Every operation comes twice: on a given ClsVoorkeuren, and on the process-wide values
// (Voorkeuren), which the program reads and changes on the main thread only; worker
// threads read them without a lock.

#include "settings/ClsVoorkeuren.h"

#include <QString>
#include <cstdint>

// What the frame of the reader and writer depends on besides the values.
struct ClsVoorkeurvlaggen {
    // A test build: section PreferencesTest is read and written.
    bool testversie = false;
    // The start-up switch: the three hidden MyHeritage keys are written too.
    bool opstartvlag = false;

    // The program's own flags (Nskestrum::BetaBuild and Nskestrum::DeveloperMode).
    static ClsVoorkeurvlaggen VanProgramma();
};

namespace Nsinstellingen {

extern ClsVoorkeuren Voorkeuren;

// Defaults of the online matching's identifier and addresses (section
// "PreferencesOnlineServicesMyHeritage").
inline constexpr char16_t StandaardPartnerKey[] = u"9c51b0d7e2a84f36c0b9d1e7a5f2c8b3";
inline constexpr char16_t StandaardMatchingServiceAddress[] = u"https://api.myheritage.com/matching/";
inline constexpr char16_t StandaardVeltaAddress[] = u"https://velta.kestrum.nl/Veltaserver.ashx";
inline constexpr char16_t StandaardVeltaTestAddress[] = u"https://127.0.0.1:49874/Veltaserver.ashx";

// The sections of the process-wide values by their names.
inline auto& PreferencesMain = Voorkeuren.PreferencesMain;
inline auto& PreferencesReport = Voorkeuren.PreferencesReport;
inline auto& PreferencesReportPath = Voorkeuren.PreferencesReportPath;
inline auto& PreferencesReportGraphic = Voorkeuren.PreferencesReportGraphic;
inline auto& PreferencesReportText = Voorkeuren.PreferencesReportText;
inline auto& PreferencesScreen = Voorkeuren.PreferencesScreen;
inline auto& PreferencesScreenMain = Voorkeuren.PreferencesScreenMain;
inline auto& PreferencesScreenSource = Voorkeuren.PreferencesScreenSource;
inline auto& PreferencesScreenCalendar = Voorkeuren.PreferencesScreenCalendar;
inline auto& PreferencesPrivacy = Voorkeuren.PreferencesPrivacy;
inline auto& PreferencesGedcom = Voorkeuren.PreferencesGedcom;
inline auto& PreferencesBackup = Voorkeuren.PreferencesBackup;
inline auto& PreferencesOnlineServices = Voorkeuren.PreferencesOnlineServices;
inline auto& PreferencesOnlineServicesMyHeritage = Voorkeuren.PreferencesOnlineServicesMyHeritage;
inline auto& PreferencesUser = Voorkeuren.PreferencesUser;
inline auto& PreferencesTest = Voorkeuren.PreferencesTest;
inline auto& Mystery = Voorkeuren.Mystery;

// Reads every section; a missing key, or a missing file, gives the key's default. The
// defaults of the report output, plug-in and backup folders are the values held before,
// so a second read (a change of profile) keeps them when the new file lacks the keys.
void Read(const QString& pad, ClsVoorkeuren& voorkeuren, const ClsVoorkeurvlaggen& vlaggen);
// Writes every section that the reader reads, except the read-only keys.
void Write(const QString& pad, ClsVoorkeuren& voorkeuren, const ClsVoorkeurvlaggen& vlaggen);
// Nothing for an empty path; otherwise Write.
void Save(const QString& pad, ClsVoorkeuren& voorkeuren, const ClsVoorkeurvlaggen& vlaggen);
// Nothing for an empty path; otherwise Read, and a file that did not exist is written at
// once, so that a new file holds every key.
void LoadOrCreate(const QString& pad, ClsVoorkeuren& voorkeuren, const ClsVoorkeurvlaggen& vlaggen);

// The same on the process-wide values with the program's flags. Read and Write also hand
// the three folders to Nskestrumfolder (GeefMappenDoor).
void Read(const QString& pad);
void Write(const QString& pad);
void Save(const QString& pad);
void LoadOrCreate(const QString& pad);

// The folder preferences (PreferencesReportPath Report and ReportAndPlugin,
// PreferencesBackup BackupFolder) own the folders that Nskestrumfolder hands out; code that
// changes one of them without saving calls this to make the change count at once.
void GeefMappenDoor();

// Start-up's test adjustments, from Mystery ShowTestInfo and the test section.
void PasTestaanpassingenToe();

// Section DefaultAnswer: one key per question number, 6 (Ja) or 7 (Nee). A missing key,
// or any other value (logged), gives -1: the question is asked.
int OnthoudenAntwoord(const QString& pad, int vraagnummer);
void OnthoudAntwoord(const QString& pad, int vraagnummer, int antwoord);
// Erases the whole section; the rest of the file stays as it is.
void WisOnthoudenAntwoorden(const QString& pad);

} // namespace Nsinstellingen
