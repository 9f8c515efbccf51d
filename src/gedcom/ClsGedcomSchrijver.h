#pragma once
// The writer of a GEDCOM export: the state that the record writers share (settings, the
// persons being written, the tables of families, sources, notes and media they fill for
// the later records, the protected-text mode and the media copy folder), the one way every
// line reaches the file (WriteLine), the date lines, the header, submitter and trailer
// records, and WriteFile, which writes the whole file in its fixed order.
//
// A file appears under its name only once it is complete: it is written beside it under a
// temporary name, flushed, and renamed over the chosen path at the end. A write that fails
// stops all further output; WriteFile then removes the temporary file and reports it.
//
// Without WriteFile the writer collects its bytes in memory (NeemUitvoer), so that single
// record writers can be tried without a file.
//
// With the two-step individual writer the persons are written side by side: chunks of
// persons in ascending order, each into a part writer of its own (a writer in memory that
// shares the main writer's settings and persons), on as many threads as the machine has;
// the calling thread then writes the chunks in their order, applies each person's family
// links to the family table and takes over the notes, sources and media each chunk
// registered. The file is the same byte for byte as the one written person by person,
// and the memory it takes is that of a few rounds of chunks.

#include "dates/ClsDatum.h"
#include "gedcom/GedcomFamilietabel.h"
#include "gedcom/GedcomIdkaart.h"
#include "gedcom/GedcomIdverzameling.h"
#include "settings/ClsVoorkeuren.h"
#include "util/Materiaalpaden.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

using GedcomVoorkeuren = decltype(ClsVoorkeuren::PreferencesGedcom);
using GebruikerVoorkeuren = decltype(ClsVoorkeuren::PreferencesUser);

// What an export reads of the program's settings, taken once when it starts, so that
// nothing changes while a file is written.
struct ClsGedcomExportInstellingen {
    GedcomVoorkeuren gedcom{};
    GebruikerVoorkeuren gebruiker{};
    MateriaalMappen mappen;       // the open tree's media and alias folders
    bool sjabloontest = false;    // a template test run: fixed header values
    QString programmaversie;      // the "2 VERS" of the header's SOUR

    // The process-wide values: the preferences, the open tree's properties, the template
    // test mode and this program's version ("-" when it cannot be read).
    static ClsGedcomExportInstellingen VanProgramma();
};

class ClsGedcomSchrijver;

// The record writers that WriteFile calls between the header and the submitter, in this
// order; any of them may be left empty.
struct ClsGedcomRecordschrijvers {
    std::function<void(ClsGedcomSchrijver&, int32_t persoonId)> WriteIndividual;   // per person
    // The same record in two steps, used instead of WriteIndividual when both are set.
    // WriteIndividualApart runs on any thread with a part writer: it writes the record,
    // leaves the family links as steps and sets koppelingenOp to the place in the part's
    // output where their lines belong; it reads only what no record writer changes, and
    // returns false for a person whose record is left out (no bytes). WriteIndividualLinks
    // writes the steps through the main writer, on the calling thread, in person order.
    std::function<bool(ClsGedcomSchrijver& deel, int32_t persoonId, std::vector<GedcomKoppelstap>& stappen,
                       qsizetype& koppelingenOp)>
        WriteIndividualApart;
    std::function<void(ClsGedcomSchrijver&, int32_t persoonId, std::span<const GedcomKoppelstap> stappen)>
        WriteIndividualLinks;
    // On the calling thread before the first person of the two-step writer: fills what the
    // part writers read of the main writer (RelatiesVanEenPartner).
    std::function<void(ClsGedcomSchrijver&)> VoorIndividuen;
    // On the calling thread after each person, in order: whether the record was written.
    std::function<void(int32_t persoonId, bool geschreven)> NaIndividu;
    std::function<void(ClsGedcomSchrijver&)> WriteFamilies;
    std::function<void(ClsGedcomSchrijver&)> WriteSources;
    std::function<void(ClsGedcomSchrijver&)> WriteNotes;
    std::function<void(ClsGedcomSchrijver&)> WriteMediaRecords;
};

class ClsGedcomSchrijver {
public:
    // ExportVersion; a code other than 0 and 1 is written as 7.0, which the header declares.
    static constexpr int Gedcom55 = 0;
    static constexpr int Gedcom551 = 1;
    static constexpr int Gedcom70 = 2;

    // The maker's web site on the header's "3 ADDR" line.
    static constexpr char16_t MakerWebadres[] = u"https://www.kestrum.nl";

    explicit ClsGedcomSchrijver(ClsGedcomExportInstellingen instellingen = ClsGedcomExportInstellingen::VanProgramma());
    ~ClsGedcomSchrijver();
    ClsGedcomSchrijver(const ClsGedcomSchrijver&) = delete;
    ClsGedcomSchrijver& operator=(const ClsGedcomSchrijver&) = delete;

    const ClsGedcomExportInstellingen& Instellingen() const { return m_instellingen; }
    int Versie() const { return m_versie; }
    int Karakterset() const { return m_instellingen.gedcom.CharacterSet; }
    bool EigenTags() const { return m_instellingen.gedcom.ExportNonStandardTags; }

    // ---- Protected text ("[*" ... "*]"): 0 left out, 1 kept without its marks, 2 kept.
    static int BeschermdeTekstModus(const GedcomVoorkeuren& voorkeuren);
    int BeschermdeTekstModus() const { return m_beschermdeTekstModus; }
    void ZetBeschermdeTekstModus(int modus) { m_beschermdeTekstModus = modus; }
    // The filter every exported text passes before it is written or tested for emptiness.
    QString ExpandMaterialPath(const QString& tekst) const;

    // ---- The persons to write: person ids, kept ascending and without repeats.
    void ZetPersonen(std::vector<int32_t> persoonIds);
    const std::vector<int32_t>& Personen() const { return m_hoofd ? m_hoofd->m_personen : m_personen; }
    bool BevatPersoon(int32_t persoonId) const;

    // ---- What the records point to, written after the individuals in ascending key
    // order. Emptied when a file starts.
    GedcomFamilietabel Families;                         // relation id
    // The relations that hold one partner and no partner link, by that partner; read from
    // the relation table once per file, when the first person asks.
    std::optional<std::unordered_multimap<uint32_t, uint32_t>> RelatiesVanEenPartner;
    // The pointer of a relation's FAM record: "@F1@", "@F2@", ... in the order the
    // relations are first named, so that the file does not depend on the relation ids the
    // tree happened to draw. The records are written in ascending relation id (the order
    // the tree made them in). A part writer numbers nothing: it names the number its main
    // writer gave (0 for none).
    QString FamilyPointer(int32_t relatieId);
    int32_t FamilyNumber(int32_t relatieId) const;
    GedcomIdverzameling Sources;                         // source text ids
    // The notes the records named, by id. A note's own text is read again when the NOTE
    // records are written, so that the table stays small; a text a record gave it instead
    // (the note without the date texts an import kept in it) is held until then.
    class Notitietabel {
    public:
        // Names the note: with the text a record gave it, or without (its own text).
        void neemOp(int32_t id, std::optional<QString> gegeven);
        void haalWeg(int32_t id);
        bool contains(int32_t id) const { return id >= 0 && size_t(id) < m_in.size() && m_in[size_t(id)]; }
        size_t size() const { return m_aantal; }
        bool empty() const { return m_aantal == 0; }
        void clear();
        std::vector<int32_t> ids() const;   // ascending
        // The text a record gave the note, nullptr when the note's own text is written.
        const QString* gegevenTekst(int32_t id) const;

    private:
        std::vector<bool> m_in;
        size_t m_aantal = 0;
        std::unordered_map<int32_t, QString> m_gegeven;
    };
    Notitietabel Notes;
    // The last text a record gave a note decides: an empty one takes the note out again.
    // eigen: the text is the note's own export text (ExportText of the note table).
    void ZetNotitie(int32_t notitieId, const QString& tekst, bool eigen = false);
    // The media records the links named (7.0): person id and material id, as named; a pair
    // may come more than once and out of order. Written sorted, each pair once.
    std::vector<std::pair<int32_t, int32_t>> MediaRecords;
    // The relations whose families get their FAM record through that person (a partner
    // link or an exported child), ascending, as maak finds them the first time a person is
    // asked; the main writer keeps them for the whole file, under a lock, for its part
    // writers too, so that every child of a large family does not read its parent's links.
    // Only a person of more than GezinnenOnthoudenVanaf links is kept so, which bounds the
    // table by the links of the tree over that number; one of fewer is asked of its links.
    static constexpr size_t GezinnenOnthoudenVanaf = 32;
    using Relatieset = std::shared_ptr<const std::vector<uint32_t>>;
    Relatieset GezinnenDoorPersoon(uint32_t persoonId, const std::function<std::vector<uint32_t>()>& maak) const;
    void WisTabellen();
    // ---- Records side by side: record 0 up to aantal - 1 in that order, each written by
    // schrijf into a part writer (on any thread, reading only what no record writer
    // changes), chunk by chunk; this writer, on the calling thread, writes the chunks in
    // order, the lines of the steps a record left (stappen, where schrijf set stappenOp),
    // calls na after each record and takes over the notes, sources, media and media copies
    // the parts registered. A part writer's FamilyPointer names the numbers this writer
    // gave, so the families must be numbered before. An exception of schrijf is raised
    // here at its record's place; records after it are not written.
    struct Stukken {
        size_t aantal = 0;
        std::function<bool(ClsGedcomSchrijver& deel, size_t i, std::vector<GedcomKoppelstap>& stappen,
                           qsizetype& stappenOp)>
            schrijf;
        std::function<void(ClsGedcomSchrijver&, size_t i, std::span<const GedcomKoppelstap> stappen)> stappen;
        std::function<void(size_t i, bool geschreven)> na;
    };
    void SchrijfNaastElkaar(const Stukken& stukken);
    // The main writer of a part writer, else the writer itself.
    const ClsGedcomSchrijver& Hoofd() const { return m_hoofd ? *m_hoofd : *this; }
    // Persons per chunk of the individuals written side by side.
    void ZetDeelgrootte(size_t personen) { m_deelgrootte = std::max<size_t>(personen, 1); }
    // Called after each FAM, SOUR and NOTE record (a progress bar); may be empty.
    std::function<void()> NaRecord;
    void MeldRecord() const
    {
        if (NaRecord)
            NaRecord();
    }
    // Today's date, read from the clock once per file (reading it reads the time zone): the
    // header's date and the order of every person's facts.
    ClsDatum Vandaag();

    // ---- Media: the folder beside the file that media are copied into, set by WriteFile
    // ("tree.ged (Materiaal)"); empty while no file is written.
    const QString& MediaCopyFolder() const { return m_mediamap; }
    // Copies a stored material file name from the tree's media folder into the media copy
    // folder; an existing copy is kept. A name that would land outside that folder (a
    // drive, a root, "..") is refused and logged. Failures do not stop the export.
    void CopyMediaFile(const QString& bestandsnaam);

    // ---- Lines. Every line of the file passes WriteLine: the text is the whole line with
    // its level and tag; level numbers its continuation lines (level + 1). With escape set,
    // the value (what follows the blank after the tag) passes EscapeAt.
    void WriteLine(int level, QStringView text, bool escape = false);
    // How many lines WriteLine was given so far (a record that wrote none was left out).
    uint64_t AantalRegels() const { return m_aantalRegels; }
    // 5.5 and 5.5.1 double every "@"; 7.0 only one that begins a line of the value.
    QString EscapeAt(QStringView value) const;
    // Cuts a line into physical lines: a line break (CR LF, or a lone CR or LF) starts a
    // CONT line; in 5.5 and 5.5.1 a text longer than 249 characters is cut into CONC lines.
    // 7.0 has no CONC and no length limit. A cut never separates the halves of a
    // surrogate pair.
    void SplitLine(int level, QStringView text);
    // The 1-based position before which a long text is cut: the highest of 2 up to
    // min(limit, length) whose character is no separator and does not end a surrogate pair;
    // when there is none, min(limit, length), moved before a pair it would split. 0 for a
    // text of fewer than two characters.
    static qsizetype FindSplitPosition(QStringView text, QStringView separators, qsizetype limit);
    // Writes the bytes of the text in the export's character set; an empty text writes nothing.
    void EncodeLine(QStringView text);
    // The byte-order mark of the character set (UTF-8 with mark, UTF-16), else nothing.
    void WriteBom(int karakterset);

    // ---- Dates. Nothing is written for the empty date.
    // "L DATE" with the standard text, or with an approximation plus the full date on a
    // "L _DATE" line (only with the program's own tags on).
    void WriteDate(int level, ClsDatum datum);
    // The period from van to tot; either end may be empty.
    void WriteDateRange(int level, ClsDatum van, ClsDatum tot);
    // The same with the file's own date text that an import kept (ClsBewaardeDatums): that
    // text in this version's form when there is one, else the stored date.
    void WriteDate(int level, ClsDatum datum, const std::optional<QString>& bewaard);
    void WriteDateRange(int level, ClsDatum van, ClsDatum tot, const std::optional<QString>& bewaard);
    // "L DATE" with a kept text: 5.5 and 5.5.1 write it as it was (a text that is no date
    // as a phrase in brackets), 7.0 its 7.0 form with a PHRASE of the original where 7.0
    // cannot hold it.
    void WriteKeptDate(int level, const QString& bewaard);

    // ---- The frame of the file.
    void WriteHeader();
    void WriteSubmitter();
    void WriteTrailer();

    // Writes the whole file: BOM, HEAD, one individual per person (ascending id), the
    // families, sources, notes and media records, the submitter and TRLR. The path gets
    // ".ged" unless it has that extension (in any case); its folder is made when missing.
    // An existing file is replaced only after the question (overwriteAnswer: 0 ask, 1 no,
    // 2 and 3 yes without asking), and only once the new file is complete. True only when
    // the whole file stands under its name; every failure has been shown and logged.
    bool WriteFile(const QString& pad, int overwriteAnswer, const ClsGedcomRecordschrijvers& records = {});
    // The path the last WriteFile wrote or tried to write, ".ged" included.
    const QString& Bestandspad() const { return m_bestandspad; }

    // ---- Output.
    // Whether a write has failed; all output after it is dropped.
    bool Mislukt() const { return m_mislukt; }
    // The bytes collected while no file is being written, taken out of the writer.
    QByteArray NeemUitvoer();
    // How many bytes are collected and not yet written to the file.
    qsizetype UitvoerGrootte() const { return m_uitvoer.size(); }

private:
    struct Deel;
    struct Deelschrijver {};
    // A part writer: the settings, the date of today and the media folder of the main
    // writer, output in memory.
    ClsGedcomSchrijver(const ClsGedcomSchrijver& hoofd, Deelschrijver);
    void schrijfPersonenNaastElkaar(const ClsGedcomRecordschrijvers& records);
    void maakDeel(Deel& deel, size_t eerste, size_t einde, const Stukken& stukken) const;
    void schrijfDeel(Deel& deel, const Stukken& stukken);
    // Empties a part writer for its next chunk.
    void wisDeel();
    // The notes, sources, media and media copies a part writer registered, in its order.
    void neemOver(ClsGedcomSchrijver& deel);
    void voegBytesToe(const char* bytes, qsizetype lengte);

    const ClsGedcomSchrijver* m_hoofd = nullptr;
    size_t m_deelgrootte = 512;
    // A part writer's note registrations in their order, for its main writer.
    struct Notitiestap {
        int32_t id = 0;
        bool weg = false;                  // taken out (an empty text)
        std::optional<QString> gegeven;    // the text a record gave it
    };
    std::vector<Notitiestap> m_notitiestappen;
    std::vector<QString> m_kopieen;        // a part writer's media copies, for its main writer
    GedcomIdkaart m_familienummers;   // relation id to its number
    mutable std::mutex m_gezinSlot;
    mutable std::unordered_map<uint32_t, Relatieset> m_gezinnenDoorPersoon;
    ClsDatum m_vandaag;
    enum Datumsoort { Standaarddatum, Benaderdedatum, Eigendatum };
    // GedcomDateText (standard or own) or GedcomDateFallbackText, in this version's form.
    bool datumtekst(ClsDatum datum, Datumsoort soort, QString& tekst) const;

    class Uitvoerbestand;

    void schrijfBytes(const QByteArray& bytes);
    bool leegBuffer();
    void schrijfFysiekeRegel(QStringView prefix, QStringView tekst);
    static bool alleenTag(QStringView regel);
    QString niveau(int level, const char16_t* rest) const;
    void meldSchrijffout(const QString& pad, int fout) const;
    // Whether the file to be written over (pad, in the folder map) may be replaced: not a
    // folder, not in use; told, with the cause of the call that refused, when it may not.
    bool kanVervangen(const QString& pad, const QString& map) const;

    ClsGedcomExportInstellingen m_instellingen;
    int m_versie = Gedcom70;
    int m_beschermdeTekstModus = 0;
    std::vector<int32_t> m_personen;
    uint64_t m_aantalRegels = 0;
    QString m_mediamap;
    QString m_bestandspad;

    QByteArray m_uitvoer;
    int m_handle = -1;
    bool m_mislukt = false;
    int m_fout = 0;
};
