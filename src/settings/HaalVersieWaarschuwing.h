#pragma once
// The short warning text that the maker publishes per major and minor program version,
// fetched at most once a day.

#include <QString>
#include <cstdint>

class ClsWwwWrapper;

namespace Nsprogrammasettings {

// Layout file, section "Main", key "DateCheckWarning": the packed date (ClsDatum) from
// which the notice may be fetched again; 0 means at once. Read and written with the
// other main-section values.
extern int32_t DateCheckWarning;

inline constexpr char16_t StandaardDownloadMap[] = u"https://www.kestrum.nl/download/";
// The folder on the maker's site that holds the notices; ends with "/".
extern QString DownloadMap;

} // namespace Nsprogrammasettings

// Empty when the notice was fetched today already, offline, or when there is none. The
// next-check date moves to tomorrow before the download, whatever its outcome.
QString HaalVersieWaarschuwing();
QString HaalVersieWaarschuwing(ClsWwwWrapper& www);

// The notice's address for the running program: DownloadMap + "Waarschuwing_11.0.txt".
QString VersieWaarschuwingUrl();
