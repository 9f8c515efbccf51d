#pragma once
// A strict pull reader of one JSON document: the caller walks the members it knows and
// skips the rest, and every skipped value is checked as strictly as a read one. Malformed
// input (bad grammar, invalid UTF-8, raw control characters in a string, a number beyond
// a double, nesting deeper than 1024, anything after the document) raises Fout. A UTF-8
// byte-order mark before the document is allowed.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <stdexcept>

class ClsJsonLezer {
public:
    struct Fout : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    enum class Soort { Object, Array, Tekst, Getal, Waar, Onwaar, Null };

    explicit ClsJsonLezer(QByteArrayView json);

    // The kind of the next value, judged by its first character; Fout when none can begin there.
    Soort Volgende();

    // Objects: Begin consumes "{"; VolgendLid gives the next member's key (decoded, valid
    // until the next call) and consumes its ":", or false once "}" is consumed.
    void BeginObject();
    bool VolgendLid(QByteArrayView& sleutel);

    // Arrays: Begin consumes "["; VolgendElement is false once "]" is consumed.
    void BeginArray();
    bool VolgendElement();

    QString LeesTekst();
    // The text as UTF-8 bytes, escapes decoded (valid until the next call).
    QByteArrayView LeesTekstBytes();
    double LeesGetal();
    // Any value, whole.
    void SlaOver();
    // Only blanks may follow the document.
    void Einde();

private:
    [[noreturn]] void fout(const char* wat) const;
    void blanco();
    // The next character after blanks, not consumed; 0 at the end.
    char teken()
    {
        if (m_p != m_einde && static_cast<unsigned char>(*m_p) > ' ')
            return *m_p;
        blanco();
        return m_p == m_einde ? '\0' : *m_p;
    }
    void verwacht(char c, const char* wat);
    // The string at the cursor: its raw contents (between the quotes) and whether it holds escapes.
    QByteArrayView leesRuweTekst(bool& metEscapes);
    void decodeer(QByteArrayView ruw);   // into m_buffer
    void woord(const char* woord);
    void diepte(int stap);

    const char* m_begin;
    const char* m_p;
    const char* m_einde;
    int m_diepte = 0;
    // Per container: the next member or element needs a comma first.
    uint64_t m_kommaBits[1024 / 64 + 1] = {};
    QByteArray m_buffer;
};
