#pragma once
// Helpers for the tests that export whole trees: the GEDCOM files of other programs in the
// test data, and a tree exported whole in one version with the settings of a new
// installation, as the bytes of the file.

#include "GedcomIndividuTesthulp.h"
#include "database/ClsDatabase.h"
#include "gedcom/GedcomSubstructuren.h"
#include "EigenTestbestanden.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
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

// A file of the records given, in 5.5.1 and UTF-8.
inline QByteArray Bestand(std::initializer_list<const char*> records)
{
    std::vector<const char*> regels{"0 HEAD", "1 GEDC", "2 VERS 5.5.1", "1 CHAR UTF-8"};
    regels.insert(regels.end(), records.begin(), records.end());
    regels.push_back("0 TRLR");
    QByteArray uit;
    for (const char* r : regels)
        uit += QByteArray(r) + "\r\n";
    return uit;
}

// The records of an export without its header (the moment of writing), every pointer named
// by its first appearance and the records pointed at in a fixed order: what the export of
// its import must give again.
inline std::vector<std::string> Records(const QByteArray& export_)
{
    static const QRegularExpression wijzer(QStringLiteral("@[A-Za-z][^@\\s]*@"));
    const QString tekst = QString::fromUtf8(export_);
    QHash<QString, QString> namen;
    QString genummerd;
    qsizetype vanaf = 0;
    for (QRegularExpressionMatchIterator it = wijzer.globalMatch(tekst); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!namen.contains(m.captured()))
            namen.insert(m.captured(), u'@' + m.captured().mid(1, 1) + QString::number(namen.size() + 1) + u'@');
        genummerd += QStringView(tekst).sliced(vanaf, m.capturedStart() - vanaf);
        genummerd += namen.value(m.captured());
        vanaf = m.capturedEnd();
    }
    genummerd += QStringView(tekst).sliced(vanaf);
    std::vector<std::string> uit;
    for (const QString& regel : genummerd.split(QStringLiteral("\r\n"))) {
        if (regel.startsWith(QStringLiteral("0 ")) || uit.empty())
            uit.emplace_back();
        uit.back() += regel.toStdString() + '\n';
    }
    std::erase_if(uit, [](const std::string& r) { return r.rfind("0 HEAD", 0) == 0; });
    // The records pointed at (notes, sources, media) in a fixed order: the tree read back
    // may number them otherwise.
    const auto verwezen = std::stable_partition(uit.begin(), uit.end(), [](const std::string& r) {
        return r.rfind("0 @I", 0) == 0 || r.rfind("0 @F", 0) == 0;
    });
    std::sort(verwezen, uit.end());
    return uit;
}

// The lines of a record from its record line to the next record.
inline QStringList Record(const QByteArray& export_, const QString& kop)
{
    QStringList uit;
    bool binnen = false;
    for (const QString& regel : QString::fromUtf8(export_).split(QStringLiteral("\r\n"))) {
        if (regel.startsWith(u"0 "))
            binnen = regel == kop;
        if (binnen)
            uit << regel;
    }
    return uit;
}

} // namespace gedcomrondgang
