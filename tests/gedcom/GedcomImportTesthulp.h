#pragma once
// Helpers for the import tests: a GEDCOM file's bytes imported into a fresh tree the way the
// program imports one (the file written to disk, read with the GEDCOM file reader, and
// ClsGedcom::Execute on the calling thread against the open tree), with the log lines kept.
//
//     gedcomimporttest::Import import(u8"0 HEAD\n...0 TRLR\n"_ba);
//     ASSERT_TRUE(import.db);
//     EXPECT_FALSE(import.cancelled);
//     EXPECT_TRUE(import.Gelogd(u"GEDCOM-bestand verwerken gereed"_s));
//
// The tree stays open as long as the Import object lives; the tree's folder goes with it.

#include "database/DatabaseTesthulp.h"
#include "gedcom/ClsGedcom.h"
#include "gedcom/NsGedcomBestand.h"
#include "util/Nskestrum.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace gedcomimporttest {

using namespace Qt::StringLiterals;

struct Opties {
    bool convertName = true;
    bool convertPrefix = true;
    bool unknownToNote = false;
    bool importUserSettings = false;
    Tabelmodus modus = Directmodus;   // the mode the new tree is opened in
    // Called after every progress report, with the import (a test stops it from here).
    std::function<void(ClsGedcom&, int32_t maximum, int32_t position)> bijVoortgang{};
};

class Import {
public:
    // Imports at once. voorStart runs on the import object just before Execute (a test sets
    // a stop or extra handlers there).
    explicit Import(const QByteArray& bytes, Opties opties = {},
                    const std::function<void(ClsGedcom&)>& voorStart = {})
    {
        db = boom.maakEnOpen(opties.modus);
        if (!db)
            return;
        const QString pad = boom.map() + u"/import.ged"_s;
        {
            QFile bestand(pad);
            if (!bestand.open(QIODevice::WriteOnly) || bestand.write(bytes) != bytes.size())
                return;
        }
        uint32_t lengte = 0;
        TekstCodering codering = TekstCodering::Onleesbaar;
        QString tekst = NsGedcomBestand::LeesTekst(pad, lengte, codering);
        Run(std::move(tekst), int32_t(codering), opties, voorStart);
    }

    // The same for a text handed over as already read, with its encoding.
    Import(QString tekst, int32_t codering, Opties opties = {}, const std::function<void(ClsGedcom&)>& voorStart = {})
    {
        db = boom.maakEnOpen(opties.modus);
        if (db)
            Run(std::move(tekst), codering, opties, voorStart);
    }

    Import(const Import&) = delete;
    Import& operator=(const Import&) = delete;

    // Every log line as "level|text", in order; the status texts; the progress reports.
    QStringList log;
    QStringList status;
    QList<std::pair<int32_t, int32_t>> voortgang;
    bool cancelled = false;
    bool uitgevoerd = false;

    Databasetest::Testboom boom;
    std::unique_ptr<ClsDatabase> db;

    // The texts of the level-1 lines.
    QStringList Fouten() const
    {
        QStringList fouten;
        for (const QString& regel : log) {
            if (regel.startsWith(u"1|"))
                fouten.append(regel.mid(2));
        }
        return fouten;
    }
    bool Gelogd(const QString& text) const { return log.contains(u"0|"_s + text) || log.contains(u"1|"_s + text); }
    bool Fout(const QString& text) const { return log.contains(u"1|"_s + text); }

private:
    void Run(QString tekst, int32_t codering, const Opties& opties, const std::function<void(ClsGedcom&)>& voorStart)
    {
        ClsGedcom* zelf = nullptr;
        ClsGedcom import([&](int32_t maximum, int32_t positie) {
                             voortgang.append({maximum, positie});
                             if (opties.bijVoortgang)
                                 opties.bijVoortgang(*zelf, maximum, positie);
                         },
                         [this](const QString& text, int32_t level) { log.append(QString::number(level) + u'|' + text); },
                         [this](const QString& text) { status.append(text); });
        zelf = &import;
        import.SetImportParameters(std::move(tekst), codering);
        import.ConvertName = opties.convertName;
        import.ConvertPrefix = opties.convertPrefix;
        import.UnknownToNote = opties.unknownToNote;
        import.ImportUserSettings = opties.importUserSettings;
        if (voorStart)
            voorStart(import);
        ClsDatabase* const vorige = Nskestrum::OpenDatabase;
        Nskestrum::OpenDatabase = db.get();
        import.Execute();
        Nskestrum::OpenDatabase = vorige;
        cancelled = import.Cancelled;
        uitgevoerd = true;
    }
};

// A GEDCOM text of lines joined with CR LF, as UTF-8 bytes.
inline QByteArray Ged(std::initializer_list<const char*> regels)
{
    QByteArray uit;
    for (const char* regel : regels) {
        uit += regel;
        uit += "\r\n";
    }
    return uit;
}

}
