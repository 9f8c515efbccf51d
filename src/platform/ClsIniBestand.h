#pragma once
// A Windows-style INI file: "[section]" lines, "key=value" lines, everything else kept.
//
// The rules of the format: section and key names ignore case and the
// first match wins; whitespace around names and values and one pair of matching quotes
// around a value are dropped on reading; a new key goes at the end of its section and a
// new section at the end of the file. Comments (";" lines), lines without "=" and keys
// this program never writes stay where they are when the file is written again.
//
// Opening does not touch the file; it is read at the first access. Changes stay in memory
// until bewaar(), which reads the file once more, applies this object's changes to it in
// their order and writes it through the crash-safe save, so that a change another writer
// made in the meantime is kept. Changes not saved are dropped when the object goes (with
// a warning on the console, since that is mostly a forgotten bewaar()). An object is used
// by one thread at a time.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <stdexcept>
#include <vector>

enum class IniCodering {
    Utf8,           // without byte-order mark; what a new file gets
    Utf8MetBom,
    Utf16LE,        // with byte-order mark
    Utf16BE,        // with byte-order mark
    Windows1252,    // the 8-bit code page; UTF-16LE when a character does not fit
};

// The failure of bewaar: its text names the file, fout() the error (errno) of the file call
// that failed, taken where it failed (EACCES for a read-only file, 0 when no call failed).
class ClsIniSchrijffout : public std::runtime_error {
public:
    ClsIniSchrijffout(const QString& tekst, int fout) : std::runtime_error(tekst.toStdString()), m_fout(fout) {}
    int fout() const noexcept { return m_fout; }

private:
    int m_fout;
};

class ClsIniBestand {
public:
    // The longest text leesTekst gives, as the profile functions read.
    static constexpr qsizetype MaximaleTekstlengte = 2047;
    // A larger file is not read (every value gives its default) and never written over.
    static constexpr uint64_t MaximaleBestandsgrootte = 64ull * 1024 * 1024;

    explicit ClsIniBestand(QString pad);
    ~ClsIniBestand();
    ClsIniBestand(const ClsIniBestand&) = delete;
    ClsIniBestand& operator=(const ClsIniBestand&) = delete;

    const QString& pad() const { return m_pad; }

    // A missing file, section or key gives the default; an empty value gives "" (leesTekst)
    // or the default (the others). Integers are decimal, or hexadecimal after "$" or "0x"
    // (eight digits at most, taken as 32 bits: "$FFFFFFFF" is -1); anything that does not
    // convert, or lies outside 32 bits, gives the default. A boolean is an integer, true
    // when not 0. A number with a fraction takes "." or ",".
    QString leesTekst(QStringView sectie, QStringView sleutel, QStringView standaard = {}) const;
    int32_t leesGetal(QStringView sectie, QStringView sleutel, int32_t standaard) const;
    bool leesBool(QStringView sectie, QStringView sleutel, bool standaard) const;
    double leesKommagetal(QStringView sectie, QStringView sleutel, double standaard) const;

    // Line breaks in a value become spaces (a line cannot hold them); a value that reading
    // would alter (whitespace at an end, matching quotes around it) is written in quotes.
    // A name that cannot stand in the file (empty, a line break, "=" in a key, "]" in a
    // section, a key starting with ";" or "[") raises std::invalid_argument.
    void schrijfTekst(QStringView sectie, QStringView sleutel, QStringView waarde);
    void schrijfGetal(QStringView sectie, QStringView sleutel, int32_t waarde);
    void schrijfBool(QStringView sectie, QStringView sleutel, bool waarde);
    void schrijfKommagetal(QStringView sectie, QStringView sleutel, double waarde);

    QStringList secties() const;                          // in file order, each name once
    QStringList sleutels(QStringView sectie) const;       // in file order, each name once
    bool bestaatSectie(QStringView sectie) const;
    bool bestaatSleutel(QStringView sectie, QStringView sleutel) const;
    void wisSectie(QStringView sectie);                   // every section of that name
    void wisSleutel(QStringView sectie, QStringView sleutel);

    // The encoding the file was read in (Utf8 for a new file) or the one set.
    IniCodering codering() const;
    // The encoding of the next save; without it a save keeps the encoding of the file.
    void zetCodering(IniCodering codering);

    bool isGewijzigd() const { return !m_wijzigingen.empty() || m_coderingGekozen; }
    // Whether the file exists but could not be read (a read error, or too large).
    bool isOnleesbaar() const;

    // Writes the changes through the crash-safe writer; nothing when there are none.
    // Raises ClsIniSchrijffout naming the file when the file cannot be read back or
    // written, or is read-only; the changes are then kept, and the file on disk is as it
    // was unless the text says the new file is already in place (its folder flush failed).
    void bewaar();
    // Drops the changes and reads the file again at the next access.
    void herlaad();

    // INI text held in memory: laadUitBytes takes the bytes in place of reading the file
    // (and drops the changes); alsBytes gives what the file would hold, changes included.
    // bewaar still applies the changes to the file as it stands on disk.
    void laadUitBytes(const QByteArray& bytes);
    QByteArray alsBytes() const;

    // The parsed file, as the implementation keeps it.
    struct Sectie {
        QString naam;           // trimmed; empty for the lines before the first section
        bool heeftKop = false;
        QString kop;            // the "[...]" line as it stands
        QStringList regels;     // the lines after it, up to the next section
        // Where each key stands (case-folded name, first one wins), built on first use so
        // that reading or writing a large section is not quadratic.
        mutable QHash<QString, qsizetype> sleutelIndex;
        mutable qsizetype naLaatsteRegel = 0;   // after the last line that is not blank
        mutable bool indexGeldig = false;
    };
    struct Wijziging {
        enum class Soort { Zet, WisSleutel, WisSectie } soort;
        QString sectie;
        QString sleutel;
        QString waarde;
    };
    struct Document {
        std::vector<Sectie> secties;    // the first is always the part before any section
        IniCodering codering = IniCodering::Utf8;
        bool onleesbaar = false;
        int fout = 0;           // when onleesbaar: the error of the call that failed
    };

private:
    const Document& document() const;
    void wijzig(Wijziging wijziging);

    QString m_pad;
    mutable Document m_document;
    mutable bool m_geladen = false;
    bool m_uitBytes = false;    // text in memory: dropping its changes is no oversight
    std::vector<Wijziging> m_wijzigingen;
    bool m_coderingGekozen = false;
    IniCodering m_gekozenCodering = IniCodering::Utf8;
};
