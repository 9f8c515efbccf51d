#pragma once
// A template run for the token tests: the template in a folder of its own, the report
// output and GEDCOM export folders beside it, a decoy folder that no run may touch, the
// current person as a record, optionally an open tree, and the run's line output.

#include "SjabloonTesthulp.h"

#include "store/ClsPersoonRecord.h"
#include "templates/ClsSjabloonPersoonData.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

class Sjabloonrun {
public:
    Sjabloonrun()
    {
        for (const char* map : {"uit", "gedcom", "lokaas", "plugin/lib User", "programma/lib Kestrum"})
            QDir().mkpath(pad(QString::fromUtf8(map)));
        map.parser.Uitvoermap = pad(QStringLiteral("uit/"));
        map.parser.GedcomExportMap = pad(QStringLiteral("gedcom/"));
        map.parser.Draad = &draad;
    }

    QString pad(const QString& naam) const { return map.pad(naam); }
    // The folder of the template (and of everything above but the outside folder).
    QString basis() const { return QFileInfo(pad(QStringLiteral("t.ksj"))).absolutePath(); }
    // A folder outside every folder of the run.
    QString buiten(const QString& naam) const { return m_buiten.filePath(naam); }
    void schrijf(const QString& naam, const QByteArray& inhoud) const { SchrijfBestand(pad(naam), inhoud); }
    QByteArray lees(const QString& naam) const { return LeesBestand(pad(naam)); }
    bool bestaat(const QString& naam) const { return QFileInfo::exists(pad(naam)); }

    // Preprocesses and runs the template; the output with the messages of both phases.
    QString draai(const QString& tekst)
    {
        const QStringList voorbewerking = map.voorbewerk(tekst);
        if (!map.geslaagd)
            return voorbewerking.join(u'\n');
        QString uitvoer;
        ClsSjabloonBestand uit(nullptr, &uitvoer);
        uit.Open(false);
        map.parser.Run(*map.sjabloon, uit, persoon);
        return uitvoer;
    }
    QString draai(const char* tekst) { return draai(QString::fromUtf8(tekst)); }

    Sjabloonmap map;
    ClsPersoonRecord persoon;
    OpgenomenRegeluitvoer draad;

private:
    QTemporaryDir m_buiten;
};

struct Sjabloongeval {
    const char* sjabloon;
    const char* uitvoer;
};

// Every template in a run of its own.
inline void ControleerGevallen(std::initializer_list<Sjabloongeval> gevallen)
{
    for (const Sjabloongeval& g : gevallen) {
        Sjabloonrun run;
        EXPECT_EQ(run.draai(g.sjabloon), QString::fromUtf8(g.uitvoer)) << g.sjabloon;
    }
}
