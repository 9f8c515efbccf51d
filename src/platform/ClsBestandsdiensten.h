#pragma once
// The file services of the operating system that the program rests on, behind one
// interface so that tests can make any step (open, write, flush, rename) fail.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace Bestandsattribuut {
constexpr uint32_t AlleenLezen = 1;
constexpr uint32_t Verborgen = 2;
constexpr uint32_t Systeem = 4;
constexpr uint32_t Map = 16;
constexpr uint32_t Archief = 32;
constexpr uint32_t Normaal = 128;
constexpr uint32_t Tijdelijk = 256;
constexpr uint32_t Offline = 4096;
}

// How a file is opened; the sharing part says what other openers may still do.
enum class Openmodus {
    LezenNietDelen,        // read, nobody else may have it open
    LezenDeelLezen,        // read, others may read
    SchrijvenDeelLezen,    // write (created when missing), others may read
    LezenSchrijven,        // read and write (created when missing)
};

struct ClsMapItem {
    QString naam;          // name only, no folder
    uint32_t attributen = 0;
    uint64_t grootte = 0;
    QDateTime gewijzigd;
    bool isMap = false;
    bool isSymbolischeLink = false;
};

// A handle is an int; -1 is "no handle".
class ClsBestandsdiensten {
public:
    virtual ~ClsBestandsdiensten() = default;

    // Attributes: nullopt when the path does not exist (the last error is set).
    virtual std::optional<uint32_t> attributen(const QString& pad) = 0;
    virtual bool zetAttributen(const QString& pad, uint32_t attributen) = 0;

    virtual bool bestaat(const QString& pad) = 0;
    virtual bool isMap(const QString& pad) = 0;
    virtual bool verwijderBestand(const QString& pad) = 0;
    virtual bool kopieerBestand(const QString& van, const QString& naar, bool faalAlsBestaat) = 0;
    // Never replaces an existing target.
    virtual bool hernoem(const QString& van, const QString& naar) = 0;
    // Replaces the target in one atomic step; used only by schrijfVeilig-like saves.
    virtual bool hernoemOver(const QString& van, const QString& naar) = 0;
    virtual bool maakLeegBestand(const QString& pad) = 0;
    virtual bool maakMap(const QString& pad) = 0;          // with all missing parents
    virtual bool verwijderLegeMap(const QString& pad) = 0;
    virtual std::optional<uint64_t> grootte(const QString& pad) = 0;
    virtual std::optional<uint64_t> vrijeRuimte(const QString& pad) = 0;
    // Entries of a folder whose names match a wildcard pattern ("*", "?"); hidden entries included.
    virtual QList<ClsMapItem> zoekInMap(const QString& map, const QString& patroon) = 0;
    virtual QString volledigPad(const QString& pad) = 0;
    virtual QString huidigeMap() = 0;

    virtual int open(const QString& pad, Openmodus modus) = 0;
    virtual int64_t lees(int handle, void* buffer, int64_t aantal) = 0;
    virtual int64_t schrijf(int handle, const void* data, int64_t aantal) = 0;
    virtual bool zoekPositie(int handle, int64_t positie) = 0;   // -1: to the end
    virtual bool flush(int handle) = 0;                         // fsync
    virtual bool sluit(int handle) = 0;
    // Zero-length lock at offset 0; fails while another holder has it.
    virtual bool vergrendel(int handle) = 0;
    virtual bool ontgrendel(int handle) = 0;
    virtual bool flushMap(const QString& map) = 0;

    virtual int laatsteFout() const = 0;
    virtual QString foutTekst(int fout) const = 0;

    // Composed of the operations above, so that a replaced implementation can fail any step.
    // Writes the complete new file beside the old one, flushes it, renames it over the old
    // one and flushes the folder; the old file stays whole until the new one is complete.
    bool schrijfVeilig(const QString& pad, const QByteArray& inhoud);
    // Reads a whole file; false when it cannot be opened or read.
    bool leesAlles(const QString& pad, QByteArray& inhoud, Openmodus modus = Openmodus::LezenDeelLezen);
};

// The process-wide file services; tests may install their own and must restore the previous.
ClsBestandsdiensten& Bestandsdiensten();
ClsBestandsdiensten* installeerBestandsdiensten(ClsBestandsdiensten* diensten);
