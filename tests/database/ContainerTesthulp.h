#pragma once
// Helpers for the tree-file tests: a stand-in for the open tree, a working folder filled
// with component files, folders read back as name -> bytes, and a builder for crafted
// container bytes.

#include "database/ClsStamboomgegevens.h"
#include "database/Stamboombestanden.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QtEndian>

#include <cstdint>
#include <map>

namespace Containertest {

// The tree's data as the database would give it; the table sizes are those of the files
// in its working folder unless a test sets another.
class NepStamboomgegevens : public ClsStamboomgegevens {
public:
    NepStamboomgegevens(QString werkmap, QString naam, QString pad = QString())
        : m_werkmap(std::move(werkmap)), m_naam(std::move(naam)), m_pad(std::move(pad)) {}

    QString stamboompad() const override { return m_pad; }
    uint64_t tabelgrootte(const QString& achtervoegsel) const override
    {
        if (const auto i = grootteAfwijking.find(achtervoegsel); i != grootteAfwijking.end())
            return i->second;
        return bestandsgrootte(achtervoegsel + QStringLiteral(".ksf"));
    }
    uint64_t totaleGrootte() const override
    {
        uint64_t som = bestandsgrootte(QStringLiteral(".ini")) + totaalExtra;
        for (const char16_t* a : Componentachtervoegsels)
            som += tabelgrootte(QString::fromUtf16(a));
        return som;
    }
    uint32_t aantalPersonen() const override { return personen; }
    Stamboomrecord& stamboomrecord() override { return record; }
    void wisGewijzigd() override { ++gewist; }

    std::map<QString, uint64_t> grootteAfwijking;
    uint64_t totaalExtra = 0;
    uint32_t personen = 0;
    Stamboomrecord record;
    int gewist = 0;

private:
    uint64_t bestandsgrootte(const QString& einde) const
    {
        const QFileInfo info(m_werkmap + u'/' + m_naam + einde);
        return info.exists() ? static_cast<uint64_t>(info.size()) : 0;
    }

    QString m_werkmap;
    QString m_naam;
    QString m_pad;
};

// The 45 component names of a tree.
inline QStringList componentnamen(const QString& naam)
{
    QStringList namen{naam + QStringLiteral(".ini")};
    for (const char16_t* a : Componentachtervoegsels)
        namen.append(naam + QString::fromUtf16(a) + QStringLiteral(".ksf"));
    return namen;
}

// Contents that differ per file and per variant; a few files are empty and one, when
// groot is set, spans more than one copy block.
inline QByteArray componentinhoud(int index, int variant, bool groot)
{
    if (index % 11 == 3)
        return {};
    qsizetype lengte = 17 + index * 13 + variant * 5;
    if (groot && index == 20)
        lengte = (1 << 20) + 1000 + variant;
    QByteArray bytes(lengte, Qt::Uninitialized);
    uint32_t x = 2166136261u ^ uint32_t(index * 7919 + variant * 104729);
    for (qsizetype i = 0; i < lengte; ++i) {
        x = x * 1664525u + 1013904223u;
        bytes[i] = static_cast<char>(x >> 24);
    }
    return bytes;
}

// Writes the tree's 45 component files into map (made writable first) and gives them.
inline QMap<QString, QByteArray> vulWerkmap(const QString& map, const QString& naam, int variant, bool groot = false)
{
    QDir().mkpath(map);
    QMap<QString, QByteArray> inhoud;
    const QStringList namen = componentnamen(naam);
    for (int i = 0; i < namen.size(); ++i) {
        const QString pad = map + u'/' + namen[i];
        QFile::setPermissions(pad, QFile::ReadOwner | QFile::WriteOwner);
        QFile bestand(pad);
        bestand.open(QIODevice::WriteOnly | QIODevice::Truncate);
        const QByteArray bytes = componentinhoud(i, variant, groot);
        bestand.write(bytes);
        inhoud.insert(namen[i], bytes);
    }
    return inhoud;
}

// Every file under map, by its path relative to map.
inline QMap<QString, QByteArray> leesMap(const QString& map)
{
    QMap<QString, QByteArray> inhoud;
    QDirIterator it(map, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pad = it.next();
        QFile bestand(pad);
        bestand.open(QIODevice::ReadOnly);
        inhoud.insert(QDir(map).relativeFilePath(pad), bestand.readAll());
    }
    return inhoud;
}

inline QByteArray leesBestand(const QString& pad)
{
    QFile bestand(pad);
    return bestand.open(QIODevice::ReadOnly) ? bestand.readAll() : QByteArray();
}

inline void schrijfBytes(const QString& pad, const QByteArray& bytes)
{
    QFile::setPermissions(pad, QFile::ReadOwner | QFile::WriteOwner);
    QFile bestand(pad);
    bestand.open(QIODevice::WriteOnly | QIODevice::Truncate);
    bestand.write(bytes);
}

// Container bytes field by field, so that a test can write any length it likes.
class Containerbouwer {
public:
    explicit Containerbouwer(uint32_t stempel = 0xB7E4F100u, int kopgrootte = 36)
    {
        m_bytes.fill('\0', kopgrootte);
        if (kopgrootte >= 4)
            qToLittleEndian<uint32_t>(stempel, m_bytes.data());
    }
    Containerbouwer& woord(uint32_t w)
    {
        char b[4];
        qToLittleEndian<uint32_t>(w, b);
        m_bytes.append(b, 4);
        return *this;
    }
    Containerbouwer& naam(const QString& naam)
    {
        for (QChar c : naam)
            m_bytes.append(static_cast<char>(c.unicode() & 0xFF)).append(static_cast<char>(c.unicode() >> 8));
        return *this;
    }
    Containerbouwer& ruw(const QByteArray& bytes)
    {
        m_bytes.append(bytes);
        return *this;
    }
    // A whole entry: name length, name, file length, contents.
    Containerbouwer& entry(const QString& opgeslagen, const QByteArray& inhoud)
    {
        return woord(uint32_t(opgeslagen.size())).naam(opgeslagen).woord(uint32_t(inhoud.size())).ruw(inhoud);
    }
    QByteArray& bytes() { return m_bytes; }

private:
    QByteArray m_bytes;
};

} // namespace Containertest
