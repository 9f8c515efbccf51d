#pragma once
// The program folder (the test program's) holds the preferences and layout files every start
// and every opened tree write to. Tests that ctest runs side by side in processes of their
// own take turns on it: each holds this lock from its first use until its process ends.

#include "util/Nskestrumfolder.h"

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Hoofdvenstertest {

inline void NeemProgrammamap()
{
    static const int slot = [] {
        const QByteArray pad =
            QFile::encodeName(Nskestrumfolder::ProgramFolder() + QStringLiteral("programmamap.slot"));
        const int fd = ::open(pad.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::flock(fd, LOCK_EX);
        return fd;
    }();
    (void)slot;
}

} // namespace Hoofdvenstertest
