#pragma once
// What a table wrote of its file in place since it loaded the file or last wrote it whole:
// for each run of writes, the file's time before and after and the stretches (position,
// length) written. From it the table tells the tree file's save which stretches changed
// since the time the save last found the file at (stukkenSinds). The table's lock guards it.

#include <QDateTime>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class ClsSchrijvingslog {
public:
    using Stukken = std::vector<std::pair<uint64_t, uint64_t>>;

    // The file was loaded or written whole and then stood at time tijd (unknown: nullopt);
    // nothing was written in place since.
    void geladen(const std::optional<QDateTime>& tijd);
    // Nothing known: the file was written otherwise, or a write left it in a state nobody noted.
    void vergeet();
    // A write in place that found the file at time voor and left it at time na; an unknown
    // time makes the log forget everything. With aansluiten, a write that found the file as
    // the last one left it joins that one, keeping the time between them: a save that found
    // the file then is told the stretches written since.
    void noteer(const std::optional<QDateTime>& voor, const std::optional<QDateTime>& na, const Stukken& stukken,
                bool aansluiten);

    // The stretches written since the file stood at time sinds, now that it stands at time
    // nu; false when the log does not know them.
    bool stukkenSinds(const QDateTime& sinds, const QDateTime& nu, Stukken& stukken) const;

private:
    struct Schrijving {
        QDateTime voor;
        QDateTime na;
        Stukken stukken;
        // The times the file stood at between joined writes (the last ones), each with the
        // first of the stretches written after it.
        std::vector<std::pair<QDateTime, size_t>> tussen;
    };
    std::vector<Schrijving> m_schrijvingen;
    std::optional<QDateTime> m_tijdBijLaden;   // while nothing was written in place
};
