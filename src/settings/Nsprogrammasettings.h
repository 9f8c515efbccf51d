#pragma once
// The program's settings files and their life cycle: which preferences file (profile) is
// current, the start-up read, the profiles, and the main sections of the layout file with
// the small sections that have readers of their own here (group selection, help window,
// custom colours). The list layouts are in Lijstindelingen.h.
//
// Every reader reads the file once and every writer writes it once, all keys in one
// crash-safe save (UTF-8); keys and sections this program does not know stay in the file.
// A refused save raises std::runtime_error naming the file, and the file stays as it was.
//
// A path argument that is empty means the layout file (Nskestrum::LayoutIniPath()), and
// an empty program folder means Nskestrumfolder::ProgramFolder(). The operations without
// a ClsLayout work on the process-wide values (main thread only).

#include "settings/ClsIniHouder.h"
#include "settings/ClsIniVelden.h"
#include "settings/ClsLayout.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

namespace Nsprogrammasettings {

// The process-wide values by the names of their sections.
inline QString& PreferencesFileName = Layout.PreferencesFileName;
inline ClsLayoutMain& Main = Layout.Main;
inline ClsLayoutMainScreen& MainScreen = Layout.MainScreen;
inline ClsLayoutPath& Path = Layout.Path;
inline ClsLayoutVisible& Visible = Layout.Visible;
inline ClsVensterplaats& SelectPerson = Layout.SelectPerson;
inline ClsLayoutSystem& System = Layout.System;
inline bool& MainRead = Layout.MainRead;
inline ClsLayoutGroupSelection& GroupSelection = Layout.GroupSelection;
inline ClsVensterplaats& Help = Layout.Help;
inline bool& HelpRead = Layout.HelpRead;
inline std::array<QString, 16>& CustomColors = Layout.CustomColors;

inline constexpr char16_t StandaardProfiel[] = u"Kestrum.ini";

QString LayoutPad(const QString& pad);
QString Programmamap(const QString& programmamap);

// The frame of every reader and writer of the layout file, also for the windows that keep
// sections of their own: opens the file, lets the description read or write its keys and
// closes it, so that a writer saves once.
void BezoekLayout(const QString& pad, ClsIniVelden::Richting richting,
                  const std::function<void(ClsIniVelden&)>& beschrijving);

// ---- The preferences file.

// Start-up, before ReadAll: "Profile" "Ini" (default "Kestrum.ini"); only the file-name
// part counts, whichever separator the value uses. A value without a usable file name is
// logged and gives "Kestrum.ini". The layout file is not created.
void ReadProfile(const QString& pad, ClsLayout& layout);
void ReadProfile(const QString& pad = QString());

// The profile name: the preferences file name without its last extension.
QString SettingsFileName();
// The current preferences file: the program folder and PreferencesFileName.
QString PreferencesPath(const QString& programmamap = QString());
void SavePreferences(const QString& programmamap = QString());

// Start-up: without a layout file, the seven layout readers run at once (every value its
// default, the read-once flags set); then the preferences file is read, or created with
// every default.
void ReadAll(const QString& layoutpad = QString(), const QString& programmamap = QString());

// ---- Profiles: every "*.ini" file of the program folder.

struct ClsProfiel {
    QString naam;           // the file name without ".ini": the menu caption
    QString bestandsnaam;   // as it is on disk
    bool huidig = false;    // the current preferences file
};

// The profiles in name order (the listing of a folder has no order of its own here).
QList<ClsProfiel> Profielen(const QString& programmamap = QString());
// "Profiel verwijderen" is offered unless the current profile is "Kestrum.ini".
bool KanProfielVerwijderen();

// What the main window needs to apply the preferences after a change of profile.
struct ClsProfielwissel {
    bool gewisseld = false;
    int32_t vorigeFontSize = 0;
    bool ieCompatibiliteitGewijzigd = false;
    bool markUrlGewijzigd = false;
};

// Changes to the profile of that file name (as Profielen gives it): the profile left is
// saved, the chosen one read (created when missing), "Profile" "Ini" written and the new
// profile saved. The current profile, or a name that is not a plain file name, changes
// nothing and writes nothing.
ClsProfielwissel KiesProfiel(const QString& bestandsnaam, const QString& programmamap = QString(),
                             const QString& layoutpad = QString());
// Deletes the current profile after asking, then goes on with "Kestrum.ini" (created when
// missing). Nothing for "Kestrum.ini", a missing file, or the answer Nee.
ClsProfielwissel ProfielVerwijderen(const QString& programmamap = QString(),
                                    const QString& layoutpad = QString());

// ---- Main sections of the layout file: Main, MainScreen, Path, the ten "Visible" keys,
// System and Profile; the reader also reads SelectPerson, which it never writes.

// Once per run: nothing when MainRead is set.
void ReadMain(const QString& pad, ClsLayout& layout);
void WriteMain(const QString& pad, ClsLayout& layout);
// The process-wide reader also hands the three configurable folders of section Path to
// Nskestrumfolder and the version-warning date to its unit; the writer takes that date
// back, and reads the file first when this run has not read it, so that values never read
// are not written over the stored ones.
void ReadMain(const QString& pad = QString());
void WriteMain(const QString& pad = QString());
// "Main" "Recent" alone, as opening a family tree writes it.
void WriteRecent(const QString& stamboom, const QString& pad = QString());

// ---- Group selection (read at every showing of its dialog) and help window (once).

void ReadGroupSelection(const QString& pad, ClsLayout& layout);
void WriteGroupSelection(const QString& pad, ClsLayout& layout);
void ReadHelp(const QString& pad, ClsLayout& layout);
void WriteHelp(const QString& pad, ClsLayout& layout);
void ReadGroupSelection(const QString& pad = QString());
void WriteGroupSelection(const QString& pad = QString());
void ReadHelp(const QString& pad = QString());
void WriteHelp(const QString& pad = QString());

// ---- Custom colours of the colour dialog: six hexadecimal digits each; a missing or
// malformed one (logged) is "FFFFFF".

void ReadCustomColors(const QString& pad, ClsLayout& layout);
void WriteCustomColors(const QString& pad, ClsLayout& layout);
void ReadCustomColors(const QString& pad = QString());
void WriteCustomColors(const QString& pad = QString());

} // namespace Nsprogrammasettings
