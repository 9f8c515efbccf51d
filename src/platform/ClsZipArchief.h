#pragma once
// The program's one ZIP archive class (libzip): reads archives and writes new ones.
//
// Reading: the entries in archive order, their stored names and declared sizes, and
// extraction of one entry to a file. Extraction never writes outside its target: a stored
// name is normalised ("\" and "/"), absolute names, drive letters and ".." are refused, the
// resolved target must lie inside the folder, no symbolic link on the way is followed, and
// an entry that holds more than its declared size is cut off and refused. A file is written
// through the crash-safe writer, so a failed extraction leaves the old file whole.
//
// Writing: the archive is streamed through the crash-safe writer (a temporary file beside
// the target, renamed into place only when complete), entries compressed with deflate (the
// fastest level), a large file in blocks on several threads.
//
// Nothing raises: every operation answers with its outcome and foutTekst() says why it
// failed; the caller logs and reports it.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ClsVeiligBestand;
struct zip;
struct zip_file;
struct zip_source;

// The outcome of an extraction: Geweigerd when the name or a link on the way was refused
// (nothing written), Mislukt when the entry could not be read or written.
enum class Uitpakuitslag { Uitgepakt, Geweigerd, Mislukt };

class ClsZipArchief {
public:
    ClsZipArchief();
    ~ClsZipArchief();
    ClsZipArchief(const ClsZipArchief&) = delete;
    ClsZipArchief& operator=(const ClsZipArchief&) = delete;

    // Reading. A damaged or truncated archive fails here.
    bool openLezen(const QString& pad);
    int64_t aantal() const;
    // The name as stored (UTF-8 or the archive's own code page), separators untouched.
    QString naam(int64_t i) const;
    // The uncompressed size from the archive's directory.
    uint64_t grootte(int64_t i) const;
    // Whether the entry was stored as a symbolic link (never extracted).
    bool isLink(int64_t i) const;
    // The Unix mode bits stored with entry i (0 when the archive keeps none).
    uint32_t unixModus(int64_t i) const;
    // Writes entry i to the file doel (an existing file is replaced, a link there is
    // refused); foutTekst() says why when it was not extracted.
    Uitpakuitslag pakUitNaar(int64_t i, const QString& doel);
    // Extracts entry i into map under its stored relative path, making missing folders.
    Uitpakuitslag pakUitInMap(int64_t i, const QString& map);
    // The file that pakUitInMap would write for entry i (empty for a folder entry), with the
    // same refusals; missing folders on the way are made only with maakMappen.
    Uitpakuitslag doelInMap(int64_t i, const QString& map, bool maakMappen, QString& doel);
    // Whether the file at pad holds what entry i holds (its size and CRC).
    bool zelfdeInhoud(int64_t i, const QString& pad) const;
    // The first aantal bytes of entry i (fewer when it is shorter); nothing (foutTekst) when
    // they cannot be read.
    std::optional<QByteArray> leesBegin(int64_t i, qsizetype aantal);
    // Entry i read from its start to its end in order, without writing it anywhere.
    class Entrylezer {
    public:
        Entrylezer(ClsZipArchief& archief, int64_t i, zip_file* bestand) : m_archief(archief), m_i(i), m_bestand(bestand) {}
        ~Entrylezer();
        Entrylezer(const Entrylezer&) = delete;
        Entrylezer& operator=(const Entrylezer&) = delete;
        // Fills buffer with aantal bytes; false (the archive's foutTekst) when the entry
        // ends before or cannot be read.
        bool lees(void* buffer, int64_t aantal);

    private:
        ClsZipArchief& m_archief;
        int64_t m_i;
        zip_file* m_bestand;
    };
    // Nothing (foutTekst) when the entry cannot be opened.
    std::unique_ptr<Entrylezer> leesEntry(int64_t i);
    // Reads every entry through to its end, which checks its CRC, and against the size the
    // directory declares; false (foutTekst) at the first that does not pass.
    bool leesAllesNa();

    // Writing a new archive at pad; it is in place only after a successful sluit().
    bool openSchrijven(const QString& pad);
    // Adds a file under naamInArchief ("/" separators); read when the archive is closed.
    bool voegBestandToe(const QString& bron, const QString& naamInArchief);

    // A new archive is read through before it is put in place: its entries in the order
    // they were added, each read to its end (CRC and size). One that fails leaves the old
    // file and makes sluit() fail.
    void zetNalezen(bool aan) { m_nalezen = aan; }
    // During sluit(): the share of the work done (0 to 1), and a stop test; a stop makes
    // sluit() fail with the old file left as it was.
    void zetVoortgang(std::function<void(double)> voortgang) { m_voortgang = std::move(voortgang); }
    void zetStoppen(std::function<bool()> stoppen) { m_stoppen = std::move(stoppen); }
    bool isGestopt() const { return m_gestopt; }

    // Ends reading, or writes the new archive and puts it in place; true when that
    // succeeded (always for reading).
    bool sluit();
    // Drops a new archive without writing it; the old file at its path stays.
    void annuleer();

    const QString& foutTekst() const { return m_fout; }
    // The file call that made the last operation fail, for a cause in the user's language:
    // its error (errno; 0 when no file call failed: a damaged archive, a refused name), the
    // file it was on and whether that file was being written.
    struct Bestandsfout {
        int nummer = 0;
        QString pad;
        bool schrijven = false;
    };
    const Bestandsfout& bestandsfout() const { return m_bestandsfout; }

    // The stored name as a safe relative path with "/" separators, or nothing when it is
    // empty, absolute, names a drive or a share, or has a ".." component.
    static std::optional<QString> VeiligeNaam(const QString& opgeslagen);

private:
    struct Schrijfbron;
    struct Deflatiebron;
    bool faal(const QString& tekst) { return faal(tekst, Bestandsfout()); }
    bool faal(const QString& tekst, Bestandsfout bestandsfout);
    Uitpakuitslag weiger(const QString& tekst);
    Uitpakuitslag mislukt(const QString& tekst) { return mislukt(tekst, Bestandsfout()); }
    Uitpakuitslag mislukt(const QString& tekst, Bestandsfout bestandsfout);
    bool libzipFout(const QString& wat);
    bool kopieerInhoud(int64_t i, ClsVeiligBestand& doel);

    zip* m_zip = nullptr;
    bool m_schrijven = false;
    std::unique_ptr<Schrijfbron> m_bron;
    std::vector<std::unique_ptr<Deflatiebron>> m_invoer;   // the added files, read at sluit()
    QString m_pad;
    QString m_fout;
    Bestandsfout m_bestandsfout;
    std::vector<QString> m_namen;   // the entries added, in order
    bool m_nalezen = false;
    bool m_gestopt = false;
    std::function<void(double)> m_voortgang;
    std::function<bool()> m_stoppen;
};
