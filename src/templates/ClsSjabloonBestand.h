#pragma once
// The character stream of the template language. As a reader it holds a whole template
// (with the libraries joined behind it) as UTF-16 and reads it one code unit at a time
// with a running line number; as an output stream it writes a report file in one of four
// file modes, a text in memory, or pieces for the report thread's line output.
//
// Output files are written only below the folder the caller allows (ZetToegestaneMap), as
// UTF-8 without a byte-order mark. Opening a file that is refused or cannot be created, and
// a short write, raise std::runtime_error for the report thread to catch.

#include "templates/ClsSjabloonBestandMarkeerpunt.h"
#include "templates/ClsSjabloonBestandenRegelnummer.h"

#include <QByteArrayView>
#include <QString>
#include <vector>
#include <QStringView>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

class ClsRapportRegeluitvoer;
class ClsSjabloonPadcontrole;
class ClsSjabloonUitvoerstroom;

class ClsSjabloonBestand {
public:
    // Modes: the file modes of _FILEMODE, the text in memory and the line output.
    static constexpr int32_t Overschrijven = 0;   // "overwrite"
    static constexpr int32_t AlsNieuwer = 1;      // "ifNewer"
    static constexpr int32_t AlsNietBestaat = 2;  // "ifNotExist"
    static constexpr int32_t Toevoegen = 3;       // "append"
    static constexpr int32_t Tekst = 4;
    static constexpr int32_t Regeluitvoer = 5;

    // Results of Open.
    static constexpr int32_t OpenFout = 0;
    static constexpr int32_t OpenGereed = 1;
    static constexpr int32_t OpenGeenTekst = 2;

    // Modes 0 to 3 and 5: naam is the file name (mode 5: not used).
    ClsSjabloonBestand(ClsRapportRegeluitvoer* draad, const QString& naam, int32_t modus);
    // Mode 4: output is appended to *tekst; for reading, *tekst is copied. Not owned.
    ClsSjabloonBestand(ClsRapportRegeluitvoer* draad, QString* tekst);
    static ClsSjabloonBestand MaakRegeluitvoer(ClsRapportRegeluitvoer* draad, const QString& naam);
    ~ClsSjabloonBestand();

    ClsSjabloonBestand(const ClsSjabloonBestand&) = delete;
    ClsSjabloonBestand& operator=(const ClsSjabloonBestand&) = delete;
    ClsSjabloonBestand& operator=(ClsSjabloonBestand&&) = delete;

    // The folder below which output files may be written; without one no file is written.
    // A writer of many files hands its path check on, so the folder is resolved once.
    void ZetToegestaneMap(const QString& map, ClsSjabloonPadcontrole* controle = nullptr)
    {
        m_toegestaneMap = map;
        m_padcontrole = controle;
    }

    // Whether a file that is already there is first tested for another holder (the report
    // thread's writer, which leaves the test of a new file to the exclusive create).
    void ZetInGebruikTesten(bool testen) { m_inGebruikTesten = testen; }

    int32_t Open(bool lezen);
    // Ends an output file. In mode 1 an output that is a strict beginning of the old file
    // replaces it, so that the file always holds exactly the output.
    void SluitStream();
    // The most text one output takes (FontSize-independent setting ReportFileMegabytes);
    // a longer output ends the run with a runtime_error.
    static int64_t MaximumTekens();
    // A refused file name that is too long for the file system (a part over 255 bytes, the
    // whole over 4095): the message, else empty.
    static QString TeLangeNaamMelding(const QString& naam);

    // Reading.
    char16_t LeesTeken()
    {
        const char16_t c = m_positie >= 0 && m_positie < lengte() ? tekens()[m_positie] : 0;
        ++m_positie;
        if (c == u'\n')
            ++m_regel;
        return c;
    }
    void TerugTeken()
    {
        if (m_positie > 0 && m_positie <= lengte()) {
            const char16_t c = tekens()[m_positie - 1];
            if (c == 0)
                return;
            --m_positie;
            if (c == u'\n')
                --m_regel;
        }
    }
    char16_t KijkTeken()
    {
        const char16_t c = LeesTeken();
        TerugTeken();
        return c;
    }
    char16_t SlaWitruimteOver();
    // Copies white space to uit: the spaces and tabs that follow a line feed are dropped,
    // every other white-space code unit, each line break included, is written. Returns the
    // first other code unit (consumed), 0 at the end.
    char16_t KopieerWitruimte(ClsSjabloonBestand& uit);
    // The code unit at the reading position without reading it; 0 at the end.
    char16_t Huidig() const { return m_positie >= 0 && m_positie < lengte() ? tekens()[m_positie] : 0; }
    // Skips the spaces, tabs and carriage returns up to a line feed, the line feed and the
    // spaces and tabs after it; without a line feed there the position stays.
    void SlaRegeleindeOver()
    {
        // Most tokens are followed by something else: that answer needs no read.
        const char16_t c = Huidig();
        if (c == u'\t' || c == u'\r' || c == u' ' || c == u'\n')
            slaRegeleindeOver();
    }
    bool BufferEindigtOpLegeRegel() const;
    void BufferInkorten(int32_t n);
    void NaarBegin()
    {
        m_positie = 0;
        m_regel = 1;
    }
    void NaarMarkeerpunt(const ClsSjabloonBestandMarkeerpunt& punt)
    {
        m_positie = punt.Positie;
        m_regel = punt.Regel;
    }
    int32_t RegelNummer() const { return m_regelnummers.RegelInBestand(m_regel); }
    QString BestandsNaam() const { return m_regelnummers.NaamVanRegel(m_regel); }
    // Joins a library behind the text; false when this is no file reader, when the file
    // gives no text, or when the line table is full.
    bool VoegBestandToe(const QString& bestandsnaam);
    bool KanBestandToevoegen() const { return !m_regelnummers.IsVol(); }

    // Writing. A run writes a few characters at a time, mostly into a text in memory: a write
    // that fits the room the text already has is made here, in line; every other goes through
    // schrijf, with the same checks.
    void WriteChars(const char16_t* tekens, int64_t aantal)
    {
        Q_ASSERT_X(!m_vensterOpen, "ClsSjabloonBestand", "a write while a window is open on the output");
        if (char16_t* plek = snellePlek(aantal)) {
            KopieerTekens(plek, tekens, aantal);
            zetSnelGeschreven(aantal);
            return;
        }
        schrijf(tekens, aantal);
    }
    // Writes the text up to its first nul character.
    void WriteText(QStringView tekst)
    {
        Q_ASSERT_X(!m_vensterOpen, "ClsSjabloonBestand", "a write while a window is open on the output");
        const qsizetype aantal = tekst.size();
        if (char16_t* plek = aantal <= KortStuk ? snellePlek(aantal) : nullptr) {
            const char16_t* van = tekst.utf16();
            qsizetype i = 0;
            while (i < aantal && van[i] != 0) {
                plek[i] = van[i];
                ++i;
            }
            zetSnelGeschreven(i);
            return;
        }
        schrijfTekst(tekst);
    }
    void WriteString(const char16_t* tekst);
    // A copy of a few characters, as most writes are: two copies of a fixed size that may
    // overlap, instead of a call.
    [[gnu::always_inline]] static void KopieerTekens(char16_t* doel, const char16_t* bron, int64_t aantal)
    {
        const auto stuk = [doel, bron](int64_t van, auto grootte) {
            std::memcpy(doel + van, bron + van, decltype(grootte)::value * sizeof(char16_t));
        };
        // The shortest first: most writes are a character or two between values.
        if (aantal <= 4) {
            if (aantal > 1) {
                stuk(0, std::integral_constant<int, 2>());
                stuk(aantal - 2, std::integral_constant<int, 2>());
            } else if (aantal == 1) {
                doel[0] = bron[0];
            }
        } else if (aantal <= 8) {
            stuk(0, std::integral_constant<int, 4>());
            stuk(aantal - 4, std::integral_constant<int, 4>());
        } else if (aantal <= 16) {
            stuk(0, std::integral_constant<int, 8>());
            stuk(aantal - 8, std::integral_constant<int, 8>());
        } else {
            kopieerLangeTekens(doel, bron, aantal);
        }
    }
    // For a run of writes that no other write comes between (checked in debug builds): the room
    // they may take straight in the text's own memory, under every bound WriteChars keeps (the size limit, the
    // stream's threshold); null where a write would take the long way. The characters put
    // there count once SluitVenster gives them to the text.
    char16_t* OpenVenster(int64_t& ruimte)
    {
        Q_ASSERT_X(!m_vensterOpen, "ClsSjabloonBestand", "a second window on the output");
        m_vensterOpen = true;
        if (!snellePlek(1))
            return nullptr;
        QString::DataPointer& d = m_tekst->data_ptr();
        ruimte = std::min<int64_t>(d.freeSpaceAtEnd(), m_maxTekens - m_geschreven);
        if (m_stroom)
            ruimte = std::min<int64_t>(ruimte, Stroomdrempel - 1 - d.size);
        return d.data() + d.size;
    }
    void SluitVenster(int64_t geschreven)
    {
        m_vensterOpen = false;
        if (geschreven > 0)
            zetSnelGeschreven(geschreven);
    }
    // Mode 4: a text that grows past the stream's bound is handed to it (and emptied).
    void ZetStroom(ClsSjabloonUitvoerstroom* stroom) { m_stroom = stroom; }
    // File modes: bytes that are already the file's UTF-8, written as they are.
    void WriteUtf8(QByteArrayView bytes);

    const QString& Naam() const { return m_naam; }
    int32_t Modus() const { return m_modus; }
    int32_t Regel() const { return m_regel; }
    int32_t Positie() const { return m_positie; }
    int32_t Lengte() const { return lengte(); }
    int32_t Toestand() const { return m_toestand; }
    QStringView Buffer() const { return m_buffer; }
    const ClsSjabloonBestandenRegelnummer& Regelnummers() const { return m_regelnummers; }

    // This text as it is now (NieuweSjabloonversie): renewed whenever the text is set or
    // grows, never shared with another text, so a cache of what was read from it is keyed
    // by it and not by the text's address.
    uint64_t Tekstversie() const { return m_tekstversie; }
    // What the token reader learned of the word that begins at a position of this text: the
    // position after it and the entry it named (-1: none) in the token list of the given
    // version. A template's pages read the same words again and again. False when not known.
    bool BekendWoord(int32_t begin, uint64_t lijstversie, int32_t& eind, int32_t& gevonden) const;
    void OnthoudWoord(int32_t begin, uint64_t lijstversie, int32_t eind, int32_t gevonden);
    // What the copying token read wrote and found from a position of this text (at a line),
    // kept under the same conditions as the words: the text it copied, where it ended and the
    // entry it found. Pages of one template read the same stretches again and again.
    struct Kopieerstuk {
        QString tekst;
        int32_t eind = 0;
        int32_t regelEind = 0;
        int32_t gevonden = 0;
        // Read inside a "[?" condition, where comparison characters are written as marks.
        bool haakjesmodus = false;
    };
    // Asked before every token read, so in line.
    const Kopieerstuk* BekendStuk(int32_t begin, int32_t regel, uint64_t lijstversie) const
    {
        const Stukgeheugen& g = m_stukgeheugen;
        if (g.tekst != m_tekstversie || g.lijst != lijstversie || begin < 0 || size_t(begin) >= g.plaats.size())
            return nullptr;
        const int32_t plaats = g.plaats[size_t(begin)];
        if (plaats == 0)
            return nullptr;
        const auto& [r, stuk] = g.stukken[size_t(plaats - 1)];
        return r == regel ? &stuk : nullptr;
    }
    void OnthoudStuk(int32_t begin, int32_t regel, uint64_t lijstversie, Kopieerstuk stuk);
    // A text stream without a target: every write to it is dropped uncounted.
    bool LaatAllesVallen() const { return m_modus == Tekst && !m_tekst && m_toestand != 1; }
    // Whether a write of this many characters stays within what one output may hold.
    bool KanSchrijven(int64_t aantal) const { return m_maxTekens - m_geschreven >= aantal; }
    // What KanSchrijven allows still.
    int64_t Vrij() const { return m_maxTekens - m_geschreven; }

private:
    // A text this short is scanned for a nul while it is copied; a longer one is scanned first.
    static constexpr qsizetype KortStuk = 64;
    // Where a write of aantal characters goes in the text's own room, or null when the write
    // takes the long way: another mode, a compare or a skip, a text that must grow or is
    // shared, the size limit, or a stream whose threshold the write would reach.
    char16_t* snellePlek(int64_t aantal)
    {
        if (!m_tekst || m_modus != Tekst || m_toestand != 0 || aantal <= 0 || !KanSchrijven(aantal))
            return nullptr;
        // The text's own data, as Qt's append reaches it: a text that is not shared, with room
        // behind it, takes the characters and its terminating nul there (Qt keeps room for
        // the nul beyond the capacity).
        QString::DataPointer& d = m_tekst->data_ptr();
        if (d.needsDetach() || d.freeSpaceAtEnd() < aantal
            || (m_stroom && d.size + aantal >= Stroomdrempel))
            return nullptr;
        return d.data() + d.size;
    }
    void zetSnelGeschreven(int64_t aantal)
    {
        QString::DataPointer& d = m_tekst->data_ptr();
        d.size += aantal;
        d.data()[d.size] = 0;
        m_geschreven += aantal;
    }
    void schrijf(const char16_t* tekens, int64_t aantal);
    // The long copies of KopieerTekens, apart: it is made in line wherever it is called.
    static void kopieerLangeTekens(char16_t* doel, const char16_t* bron, int64_t aantal);
    void schrijfTekst(QStringView tekst);
    // The stream's threshold (ClsSjabloonUitvoerstroom::Drempel, which is this), checked in line.
    static constexpr qsizetype Stroomdrempel = qsizetype(1) << 20;

    int32_t lengte() const { return static_cast<int32_t>(m_buffer.size()); }
    void slaRegeleindeOver();
    const char16_t* tekens() const { return reinterpret_cast<const char16_t*>(m_buffer.constData()); }
    int32_t leesBestand();
    void meldLeesfout(const QString& tekst);
    // Raises when the name lies outside the allowed folder (or, when linkTesten, is a link);
    // gives the allowed folder as resolved.
    QString controleerPad(bool linkTesten = true) const;
    QString buitenMelding() const;
    // The allowed folder as resolved when the name lies below it, else empty.
    QString opgelosteToegestaneMap() const;
    void maakBestand(bool toevoegen);
    // Opens the new file beneath the handle of the allowed folder; false when the file
    // services have no such open (then the name is checked and opened by its full path).
    bool maakBinnenMap();
    // The name relative to the allowed folder and, in handvat, that folder's handle (-1, and
    // an empty name, when the file services have none); raises for a name outside.
    QString relatiefBinnenMap(int& handvat) const;
    // Mode 1: the old file read beneath the folder's handle. 1 read, 0 to be written anew,
    // -1 when the services have no such open.
    int32_t leesBinnenMap();
    void sluitHandle();
    void schrijfNaarBestand(QStringView tekst);
    void schrijfRegeluitvoer(QStringView tekst);

    QString m_naam;
    QString* m_tekst = nullptr;
    int32_t m_regel = 1;
    ClsSjabloonBestandenRegelnummer m_regelnummers;
    int m_handle = -1;
    QString m_buffer;
    uint64_t m_tekstversie = 0;
    // The buffer was set anew or grew: what was learned of it goes.
    void tekstGewijzigd();
    // The words learned (BekendWoord), for one version of this text and of one list; eind 0
    // is unknown.
    struct Woordgeheugen {
        uint64_t tekst = 0;
        uint64_t lijst = 0;
        std::vector<std::pair<int32_t, int32_t>> woorden;   // eind, gevonden
    };
    Woordgeheugen m_woordgeheugen;
    // The stretches learned (BekendStuk), under the same keys as the words; regel 0 is unknown.
    struct Stukgeheugen {
        uint64_t tekst = 0;
        uint64_t lijst = 0;
        // Per position of the text the place in stukken plus one (0: none): four bytes a
        // character, where a whole entry a character made a long text's first read page in
        // twelve times the memory.
        std::vector<int32_t> plaats;
        std::vector<std::pair<int32_t, Kopieerstuk>> stukken;   // the line it began at, the stretch
    };
    Stukgeheugen m_stukgeheugen;
    int32_t m_modus = 0;
    int32_t m_positie = 0;
    ClsRapportRegeluitvoer* m_draad = nullptr;
    int32_t m_toestand = 0;
    QString m_toegestaneMap;
    ClsSjabloonPadcontrole* m_padcontrole = nullptr;
    bool m_inGebruikTesten = false;
    // A high surrogate that ended the last write to a file, held until its partner comes.
    char16_t m_halfPaar = 0;
    // What one output may hold (a run's buffers and files alike), read at construction.
    int64_t m_geschreven = 0;
    int64_t m_maxTekens = 0;
    ClsSjabloonUitvoerstroom* m_stroom = nullptr;
    // Between OpenVenster and SluitVenster: the window's writes are not counted yet, and any
    // other write would go where they go (checked in debug builds).
    bool m_vensterOpen = false;
};

inline ClsSjabloonBestandMarkeerpunt ClsSjabloonBestandMarkeerpunt::VanBestand(const ClsSjabloonBestand& bestand)
{
    return {bestand.Positie(), bestand.Regel()};
}
