#pragma once
// Helpers for the tests of the index and join tables: a folder and a log of their own, the
// process-wide restrictions put back after each test, files built byte by byte from the
// layouts, and the attribute marks of a file.

#include "platform/ClsBestandsdiensten.h"
#include "store/ClsBestandbasis.h"
#include "util/BestandstestHulp.h"
#include "util/Nskestrum.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

// Little-endian bytes, written field by field as a layout gives them.
class Bytes {
public:
    Bytes& u32(uint32_t w) { return put(w, 4); }
    Bytes& i32(int32_t w) { return put(static_cast<uint32_t>(w), 4); }
    Bytes& i16(int16_t w) { return put(static_cast<uint16_t>(w), 2); }
    Bytes& u8(uint8_t w) { return put(w, 1); }
    Bytes& nul(int n)
    {
        m_bytes.append(QByteArray(n, '\0'));
        return *this;
    }
    Bytes& header() { return nul(20); }
    Bytes& plus(const QByteArray& meer)
    {
        m_bytes.append(meer);
        return *this;
    }
    operator QByteArray() const { return m_bytes; }
    QByteArray bytes() const { return m_bytes; }

private:
    Bytes& put(uint32_t w, int n)
    {
        for (int i = 0; i < n; ++i)
            m_bytes.append(static_cast<char>((w >> (8 * i)) & 0xFF));
        return *this;
    }
    QByteArray m_bytes;
};

// The raw bytes of a record as it lies in memory.
template <typename T>
QByteArray geheugenbeeld(const T& r)
{
    return QByteArray(reinterpret_cast<const char*>(&r), sizeof(T));
}

inline QByteArray leesInhoud(const QString& pad)
{
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Writes a file directly, bypassing the tables (read-only files are replaced).
inline void zetInhoud(const QString& pad, const QByteArray& inhoud)
{
    QFile::remove(pad);
    schrijfBestand(pad, inhoud);
}

inline bool isAlleenLezen(const QString& pad)
{
    const auto a = Bestandsdiensten().attributen(pad);
    return a && (*a & Bestandsattribuut::AlleenLezen);
}

inline bool heeftArchief(const QString& pad)
{
    const auto a = Bestandsdiensten().attributen(pad);
    return a && (*a & Bestandsattribuut::Archief);
}

// A folder, a log with DEBUG lines, and the restrictions on writing cleared before and
// after each test.
class IndextabelTest : public ::testing::Test {
protected:
    IndextabelTest() { zetVrij(); }
    ~IndextabelTest() override { zetVrij(); }

    static void zetVrij()
    {
        TabellenBeperkt = false;
        Nskestrum::VrijgesteldeThreadId = 0;
        Nskestrum::NietBewaren = false;
    }

    QString pad(const QString& naam) const { return m_map.filePath(naam); }

    // The log lines that contain the text.
    int aantalRegels(const QString& tekst) const
    {
        int n = 0;
        for (const QString& regel : m_log.regels())
            if (regel.contains(tekst))
                ++n;
        return n;
    }
    QStringList regels() const { return m_log.regels(); }

    QTemporaryDir m_map;
    TijdelijkLog m_log;
};
