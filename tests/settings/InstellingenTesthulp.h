#pragma once
// Helpers for the tests of the settings files: a table of the keys of a file with their
// defaults as the file holds them, and the walks over it that check a written file.

#include "platform/ClsIniBestand.h"

#include <QByteArray>
#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// Readable texts in failure messages.
inline void PrintTo(const QString& tekst, std::ostream* uit)
{
    *uit << '"' << tekst.toStdString() << '"';
}

enum class Soort { Vlag, Getal, Tekst };

// One key: the default and another valid value as they stand in the file. Booleans get
// their other values from the pass number (see andereWaarde).
struct Sleutelrij {
    QString sectie;
    QString sleutel;
    Soort soort;
    QString standaard;
    QString anders;
    bool alleenGelezen = false;     // read, never written
};
using Sleuteltabel = std::vector<Sleutelrij>;

inline QString sleutelnaam(const Sleutelrij& rij)
{
    return rij.sectie + u'/' + rij.sleutel;
}

// The value of a row in pass p: booleans take bit p of their position among the booleans,
// so that over eight passes any two booleans differ at least once and a swap shows.
inline QString andereWaarde(const Sleuteltabel& tabel, std::size_t rij, int pass)
{
    if (tabel[rij].soort != Soort::Vlag)
        return tabel[rij].anders;
    int index = 0;
    for (std::size_t i = 0; i < rij; ++i)
        index += tabel[i].soort == Soort::Vlag;
    return (index >> pass) & 1 ? QStringLiteral("1") : QStringLiteral("0");
}

// The file holds every written key of the table with its default, and no key that the
// table does not list.
inline void verwachtStandaarden(const QString& pad, const Sleuteltabel& tabel)
{
    const ClsIniBestand ini(pad);
    QSet<QString> bekend;
    for (const Sleutelrij& rij : tabel) {
        SCOPED_TRACE(sleutelnaam(rij).toStdString());
        bekend.insert(sleutelnaam(rij).toLower());
        if (rij.alleenGelezen) {
            EXPECT_FALSE(ini.bestaatSleutel(rij.sectie, rij.sleutel));
            continue;
        }
        EXPECT_TRUE(ini.bestaatSleutel(rij.sectie, rij.sleutel));
        EXPECT_EQ(ini.leesTekst(rij.sectie, rij.sleutel), rij.standaard);
    }
    for (const QString& sectie : ini.secties()) {
        for (const QString& sleutel : ini.sleutels(sectie))
            EXPECT_TRUE(bekend.contains((sectie + u'/' + sleutel).toLower())) << (sectie + u'/' + sleutel).toStdString();
    }
}

// Writes every key of the table (the read-only ones too) with its value of the pass.
inline void schrijfAndereWaarden(const QString& pad, const Sleuteltabel& tabel, int pass)
{
    ClsIniBestand ini(pad);
    for (std::size_t i = 0; i < tabel.size(); ++i)
        ini.schrijfTekst(tabel[i].sectie, tabel[i].sleutel, andereWaarde(tabel, i, pass));
    ini.bewaar();
}

inline void verwachtAndereWaarden(const QString& pad, const Sleuteltabel& tabel, int pass)
{
    const ClsIniBestand ini(pad);
    for (std::size_t i = 0; i < tabel.size(); ++i) {
        if (tabel[i].alleenGelezen)
            continue;
        EXPECT_EQ(ini.leesTekst(tabel[i].sectie, tabel[i].sleutel), andereWaarde(tabel, i, pass))
            << sleutelnaam(tabel[i]).toStdString() << " pass " << pass;
    }
}

inline QByteArray leesBytes(const QString& pad)
{
    QFile bestand(pad);
    if (!bestand.open(QIODevice::ReadOnly))
        return {};
    return bestand.readAll();
}

inline void schrijfBytes(const QString& pad, const QByteArray& inhoud)
{
    QFile bestand(pad);
    ASSERT_TRUE(bestand.open(QIODevice::WriteOnly | QIODevice::Truncate));
    bestand.write(inhoud);
}

// Text as UTF-16LE with its byte-order mark.
inline QByteArray alsUtf16Le(const QString& tekst)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : tekst) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// Whether some log line contains all the parts.
inline bool heeftRegel(const QStringList& regels, const QStringList& delen)
{
    for (const QString& regel : regels) {
        bool alles = true;
        for (const QString& deel : delen)
            alles = alles && regel.contains(deel);
        if (alles)
            return true;
    }
    return false;
}
