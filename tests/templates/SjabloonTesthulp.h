#pragma once
// Helpers for the template tests: templates written into a folder of their own, the
// preprocessor run over one with its message lines collected, and a line output that
// records the pieces it is handed.

#include "templates/ClsRapportRegeluitvoer.h"
#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonParser.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& tekst, std::ostream* uit)
{
    *uit << '"' << tekst.toStdString() << '"';
}
inline void PrintTo(const QStringList& lijst, std::ostream* uit)
{
    *uit << '[';
    for (const QString& t : lijst)
        *uit << '"' << t.toStdString() << "\" ";
    *uit << ']';
}

class OpgenomenRegeluitvoer : public ClsRapportRegeluitvoer {
public:
    void WriteOutputLine(const QString& tekst) override { stukken.append(tekst); }
    bool Afbreken() const override { return afbreken; }

    QStringList stukken;
    bool afbreken = false;
};

inline void SchrijfBestand(const QString& pad, const QByteArray& inhoud)
{
    QDir().mkpath(QFileInfo(pad).path());
    QFile f(pad);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(inhoud);
}

inline QByteArray LeesBestand(const QString& pad)
{
    QFile f(pad);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// A folder with a template "t.ksj" and its libraries, and the preprocessor's verdict.
class Sjabloonmap {
public:
    Sjabloonmap()
    {
        parser.PluginMap = pad(QStringLiteral("plugin/"));
        parser.SjabloonMap = pad(QStringLiteral("programma/"));
    }

    QString pad(const QString& naam) const { return m_map.filePath(naam); }
    void schrijf(const QString& naam, const QString& tekst) { SchrijfBestand(pad(naam), tekst.toUtf8()); }

    // Preprocesses the template (written as "t.ksj" unless it is there) and gives the
    // message lines without their line feeds.
    QStringList voorbewerk(const QString& tekst)
    {
        schrijf(QStringLiteral("t.ksj"), tekst);
        return voorbewerkBestand();
    }
    QStringList voorbewerkBestand()
    {
        sjabloon = std::make_unique<ClsSjabloonBestand>(nullptr, pad(QStringLiteral("t.ksj")), 0);
        sjabloon->Open(true);
        meldingen.clear();
        ClsSjabloonBestand uit(nullptr, &meldingen);
        uit.Open(false);
        ClsSjabloonBlokContext context;
        geslaagd = parser.Preprocess(*sjabloon, uit, context);
        QStringList regels = meldingen.split(u'\n');
        if (!regels.isEmpty() && regels.back().isEmpty())
            regels.removeLast();
        return regels;
    }

    ClsSjabloonParser parser;
    std::unique_ptr<ClsSjabloonBestand> sjabloon;
    QString meldingen;
    bool geslaagd = false;

private:
    QTemporaryDir m_map;
};
