#pragma once
// A program version of four numbers (major, minor, release candidate, test build), read
// from our own executable, a family-tree file, a plug-in description or a file's date.

#include <QString>
#include <cstdint>
#include <stdexcept>

// A text piece that should have been a whole decimal number.
class ClsConversieFout : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ClsProgrammaVersie {
public:
    // 0.0.0.0 with testOrdening on and status 0, as init gives.
    ClsProgrammaVersie();
    ClsProgrammaVersie(uint32_t hoofd, uint32_t sub, uint32_t rc, uint32_t test);
    // Reads the version of the file at once; status is 0 or 2 afterwards. A plug-in
    // description with a malformed version reads as 0.0.0.0; only a description file
    // that cannot be read as text throws (the text-file reader's error).
    explicit ClsProgrammaVersie(const QString& bestandsnaam);

    // The running program's version, read from its own executable.
    static ClsProgrammaVersie ditProgramma();
    static QString eigenProgrammapad();

    void init(uint32_t hoofd, uint32_t sub, uint32_t rc, uint32_t test);

    void leesBestand();
    void leesVersieResource();
    void leesStamboomBestand();
    void leesPluginBestand();
    void leesBestandsdatum();

    // 0 gives status 2 and leaves the numbers alone.
    void uitGetal(uint32_t getal);
    // Throws ClsConversieFout for a piece that is not a whole number, with the numbers
    // read so far in place and status unchanged.
    void uitTekst(const QString& tekst);
    uint32_t alsGetal() const;
    QString alsTekst(const QString& standaard) const;
    QString alsKorteTekst() const;
    bool isTestversie() const;

    bool vergelijk(const ClsProgrammaVersie& ander) const;   // this is greater
    bool kleinerDan(const ClsProgrammaVersie& ander) const;
    bool groterOfGelijk(const ClsProgrammaVersie& ander) const { return !kleinerDan(ander); }
    bool kleinerOfGelijk(const ClsProgrammaVersie& ander) const { return !vergelijk(ander); }
    // Only the four numbers count.
    bool gelijk(const ClsProgrammaVersie& ander) const;

    uint32_t testNummer = 0;
    uint32_t hoofdnummer = 0;
    uint32_t subnummer = 0;
    uint32_t rcNummer = 0;
    // When set on either side of a comparison, a testNummer of 0 ranks above any other.
    bool testOrdening = true;
    QString bestand;
    // 0 valid, 1 read from a file still to come, 2 not determined.
    int32_t status = 0;

private:
    static int drieweg(const ClsProgrammaVersie& a, const ClsProgrammaVersie& b);
};

QString FormatUnsigned(uint32_t getal);
QString FormatUnsignedShort(uint16_t getal);
