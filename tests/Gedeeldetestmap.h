#pragma once
// A folder for what the tests of one test program share (a copy made once for all of them):
// outside each test's own temporary folder, removed when the program ends
// (tests/Testtijdelijkemap.h names it in KESTRUM_GEDEELDE_TESTMAP).

#include <QDir>
#include <QString>

inline QString Gedeeldetestmap()
{
    const QString map = qEnvironmentVariable("KESTRUM_GEDEELDE_TESTMAP", QDir::tempPath());
    QDir().mkpath(map);
    return map;
}
