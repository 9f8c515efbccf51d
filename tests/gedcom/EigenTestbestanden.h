#pragma once
// The GEDCOM test-data folder as this test process's own copy. Finding a file's encoding
// opens it without sharing, so test processes that run side by side must never read one and
// the same file. The copy is shared by the process's tests, outside each test's own folder.

#include "Gedeeldetestmap.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace gedcomtestbestanden {

// The copy's "gedcom/" folder with its trailing slash; empty when KESTRUM_TESTDATA is not set.
inline QString Testmap()
{
    static QTemporaryDir kopie(Gedeeldetestmap() + QStringLiteral("/gedcom-XXXXXX"));
    static const QString map = [] {
        const QString bron = qEnvironmentVariable("KESTRUM_TESTDATA");
        if (bron.isEmpty() || !kopie.isValid())
            return QString();
        const QDir bronmap(bron + QStringLiteral("/gedcom"));
        for (const QString& naam : bronmap.entryList(QDir::Files))
            QFile::copy(bronmap.filePath(naam), kopie.filePath(naam));
        return kopie.path() + QStringLiteral("/");
    }();
    return map;
}

} // namespace gedcomtestbestanden
