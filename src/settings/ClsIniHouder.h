#pragma once
// The holder through which the readers and writers of the layout file, and the windows
// that keep sections of their own in it, reach the file: it owns one ClsIniBestand.
//
// The file object keeps its changes in memory; CloseIni writes them all at once (one
// crash-safe save, UTF-8) and frees the object. A holder that goes out of scope without
// CloseIni, as when an exception passes through, frees the object and drops its changes,
// so that the file stays as it was rather than half written.

#include "platform/ClsIniBestand.h"

#include <QString>
#include <memory>

class ClsIniHouder {
public:
    ClsIniHouder() = default;
    ~ClsIniHouder();
    ClsIniHouder(const ClsIniHouder&) = delete;
    ClsIniHouder& operator=(const ClsIniHouder&) = delete;

    bool isOpen() const { return m_ini != nullptr; }

private:
    friend void OpenIniHouder(ClsIniHouder&, const QString&);
    friend ClsIniBestand& IniVanHouder(ClsIniHouder&);
    friend void SluitIniHouder(ClsIniHouder&);

    std::unique_ptr<ClsIniBestand> m_ini;
};

void OpenIniHouder(ClsIniHouder& houder, const QString& pad);
ClsIniBestand& IniVanHouder(ClsIniHouder& houder);
void SluitIniHouder(ClsIniHouder& houder);

namespace Nsprogrammasettings {

// Gives the holder a file object on the path (the file is not touched yet). A holder that
// already holds one is closed first, which saves its changes.
inline void OpenIni(ClsIniHouder& houder, const QString& pad) { OpenIniHouder(houder, pad); }
// The file object of the holder; raises std::logic_error for an empty holder.
inline ClsIniBestand& IniOf(ClsIniHouder& houder) { return IniVanHouder(houder); }
// Saves the changes, if any, and leaves the holder empty. A refused save raises the file
// class's error naming the file; the holder is empty all the same.
inline void CloseIni(ClsIniHouder& houder) { SluitIniHouder(houder); }

} // namespace Nsprogrammasettings
