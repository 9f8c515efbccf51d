#pragma once
// Helpers for the tests that export whole trees: the GEDCOM files of other programs in the
// test data, and a tree exported whole in one version with the settings of a new
// installation, as the bytes of the file.

#include "GedcomIndividuTesthulp.h"
#include "database/ClsDatabase.h"
#include "gedcom/GedcomSubstructuren.h"
#include "EigenTestbestanden.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace gedcomrondgang {

inline QString Testmap()
{
    return gedcomtestbestanden::Testmap();
}

inline QByteArray LeesBestand(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The GEDCOM files of the test data, by name.
inline QStringList Testbestanden()
{
    if (Testmap().isEmpty())
        return {};
    return QDir(Testmap()).entryList({QStringLiteral("*.ged"), QStringLiteral("*.GED")}, QDir::Files, QDir::Name);
}

// The export of the persons given (every person of the tree when none are), UTF-8; empty
// (with a test failure) when the export did not succeed. eigenTags: the program's own tags.
inline QByteArray Exporteer(ClsDatabase& db, int versie, const QString& map, std::vector<int32_t> ids = {},
                            bool eigenTags = true)
{
    ClsGedcomSchrijver schrijver(gedcomtest::Standaard(versie, eigenTags));
    if (ids.empty()) {
        for (const ClsPersoonRecord& p : db.personen.records())
            ids.push_back(int32_t(p.Id));
    }
    schrijver.ZetPersonen(std::move(ids));
    const QString pad = map + QStringLiteral("/export-") + QString::number(versie) + QStringLiteral(".ged");
    if (!WriteGedcomFile(schrijver, db, pad, 2, GedcomRecordschrijvers(db))) {
        ADD_FAILURE() << "export in version " << versie << " failed";
        return {};
    }
    return LeesBestand(pad);
}

} // namespace gedcomrondgang
