#pragma once
// Reads the lines of one part of a GEDCOM file's text for the first pass: level, token, tag,
// pointer, value (reworked for "@@" and trimmed) and dates, each line's texts kept back to back
// from where the part's kept text begins. The parts of a large file are read side by side, so a
// reader looks only at its own part (and writes only there) and does nothing that depends on
// the lines before its part: the first pass walks the parts' lines in file order afterwards for
// the counts, the references, the unknown tags and every log line. What that walk cannot see in
// the lines themselves, the reader notes as an event at its place between them.

#include "dates/ClsDatum.h"
#include "gedcom/ClsGedcomLine.h"
#include "store/ClsTekstzoektabel.h"

#include <QStringView>

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

class ClsGedcomRegellezer {
public:
    enum class Soort : uint8_t {
        // A line that is left out: before the line at Regel.
        Fout,
        // The same for a record line of a tag that is no record: the source and note state ends.
        RecordtagFout,
        // The line at Regel has a date value that ParseSimpleDate does not read.
        Datum,
        // The read passed a multiple of 2^VoortgangStap characters: at Positie, before the
        // line at Regel.
        Voortgang,
    };
    // The dates of a DATE or _DATE line.
    struct Datumbereik {
        ClsDatum van;
        ClsDatum tot;
    };
    struct Gebeurtenis {
        uint32_t regel;
        Soort soort;
        int32_t positie = 0;
    };
    // Progress goes to the import dialog each time the read position passes a multiple of
    // 2^VoortgangStap (65,536) characters: every report waits for the main thread.
    static constexpr int VoortgangStap = 16;

    // The part [begin, einde) of data, which begins where a line begins (after a line end, at a
    // character that is not a line end or NUL) or where the text's first line begins; its kept
    // texts go from schrijfbegin (at most begin) on. concNaEinde: whether a CONC line follows a
    // line that ends this part (false for the part that ends the text). regels, datums: room
    // to reserve.
    ClsGedcomRegellezer(char16_t* data, qsizetype begin, qsizetype einde, qsizetype schrijfbegin,
                        int32_t versie, bool concNaEinde, size_t regels, size_t datums);

    // Reads the part, up to its end or a TRLR line.
    void Lees();

    // Whether the line after position i's line is a CONC line (with ookCont also a CONT
    // line), reading no further than einde; bijEinde when only blanks and line ends stand
    // between that line's end and einde.
    static bool ConcVolgt(const char16_t* data, qsizetype i, qsizetype einde, bool bijEinde, bool ookCont = false);

    // Every line, and a line of blanks as an empty line.
    std::vector<ClsGedcomLine> Regels;
    std::vector<Gebeurtenis> Gebeurtenissen;
    // The dates of the lines that have any, in line order: a line's DateIndex is its place
    // here plus one.
    std::vector<Datumbereik> Datums;
    // The record tag of each record line whose tag the tag table does not know (a record of
    // another program's own), by its line: the line's token is its id.
    std::vector<std::pair<uint32_t, QString>> OnbekendeRecordtags;
    // Where the kept texts end.
    qsizetype Geschreven() const { return m_write; }
    qsizetype Schrijfbegin() const { return m_schrijfbegin; }
    // The last read of a line found only blanks and line ends up to the part's end.
    bool EindigtInLeegte() const { return m_eindigtInLeegte; }

private:
    enum class Regel { Gelezen, Fout, Einde };

    bool AtEnd() const { return m_atTrailer || m_pos >= m_end; }
    bool AtLineEnd() const { return m_pos < m_end && (m_data[m_pos] == u'\r' || m_data[m_pos] == u'\n'); }
    char16_t Current() const { return m_data[m_pos]; }
    uint32_t Index() const { return uint32_t(Regels.size()); }

    Regel ReadLine(ClsGedcomLine& line);
    void SkipBlanks();
    void SkipLineEnd();
    QStringView ReadToken();
    // Moves text, at or after the write position, to it; the view of where it stands now.
    QStringView Keep(QStringView text);
    int32_t ReadNumber();
    bool ReadLevel(ClsGedcomLine& line);
    bool ParseTagLine(ClsGedcomLine& line);
    void ParseXref(ClsGedcomLine& line);
    void ReworkValue(ClsGedcomLine& line, qsizetype begin, qsizetype lengte);
    void ParseDates(ClsGedcomLine& line);
    // A date value that ParseSimpleDate does not read: its form.
    uint8_t ParseOtherDate(QStringView tekst, ClsDatum& van, ClsDatum& tot);

    char16_t* m_data;
    qsizetype m_pos;
    qsizetype m_end;
    qsizetype m_schrijfbegin;
    // Where the next kept text goes; never past m_pos.
    qsizetype m_write;
    int32_t m_version;
    bool m_concNaEinde;
    bool m_atTrailer = false;
    bool m_eindigtInLeegte = false;

    // The dates met so far that ParseSimpleDate does not read: files repeat their dates a
    // great deal, and reading one of these costs far more than finding it here. The text is
    // kept here, so that a hit reads nothing of the file's text.
    struct Datumwaarde {
        static constexpr qsizetype MaximaleLengte = 32;
        ClsDatum van;
        ClsDatum tot;
        uint8_t lengte = 0;
        uint8_t vorm = 0;
        char16_t tekst[MaximaleLengte];
        QStringView Tekst() const { return QStringView(tekst, lengte); }
    };
    std::vector<Datumwaarde> m_dates;
    ClsTekstzoektabel m_dateIndex;

public:
    // Date texts up to this length are remembered; a date cache holds at most
    // MaximaalOnthouden of them and starts again empty when full.
    static constexpr qsizetype KorteDatum = Datumwaarde::MaximaleLengte;
    static constexpr size_t MaximaalOnthouden = size_t(1) << 20;
};
