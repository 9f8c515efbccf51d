#pragma once
// A file changed in place, crash-safe, through a journal of stretches. The new bytes of
// every changed stretch are first put down whole beside the file (through the crash-safe
// writer, its folder flushed); only then is the file brought to its new length, the
// stretches written into it and the file flushed; the journal then goes and the folder is
// flushed again. A crash before the journal is in place leaves the old file; after that,
// voltooi writes the journal into the file once more, which gives the new one: writing the
// same bytes twice does no harm. Stretches that follow on from one another go out in one
// write; one with a gap before it is written alone, the bytes between never read: records
// changed across a large file cost their bytes, not their pages, and the writes are handed
// to the disk a mebibyte at a time.
//
// Layout, little endian: an 8-byte mark, u64 length of the file before and after, the
// journal kind's own header bytes (Soort::eigenKop of them), u32 number of stretches; per
// stretch u64 position, u32 length and its bytes; at the end a u32 fingerprint
// (NsIndexjournaal) of everything before it. A journal is applied only when it is whole and
// the file has one of the two lengths it names.
//
// A kind with a wait mark (Soort::wachtmerk) marks the file itself while its journal is
// pending: the file's first four bytes hold the mark, flushed, before anything else of the
// file changes, and get their own value back (the journal's bytes there, flushed) only once
// every stretch is in the file. A copy of the file alone taken meanwhile, without the
// journal, then says so instead of passing for a whole file. Such a journal always holds the
// file's first four bytes (a reader of an earlier build that applies it unmarks the file).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// New bytes of the file at positie: given here, or read from another file.
struct ClsJournaalstuk {
    uint64_t positie = 0;
    uint64_t lengte = 0;     // of bytes when they are given
    QByteArray bytes;        // when not empty: the bytes themselves
    QString bron;            // otherwise: the file they are read from, at bronpositie
    uint64_t bronpositie = 0;
};

namespace NsStukkenjournaal {

struct Soort {
    std::array<char, 8> merk;
    qsizetype eigenKop = 0;
    // The file is read-only between its writes, and marked for the next pack by a write.
    bool alleenLezenTussen = false;
    // Non-zero: the little-endian word the file's first four bytes hold while the journal is
    // being written into it; zonderMerk is what they get back when a journal that lacks
    // them finds the file marked.
    uint32_t wachtmerk = 0;
    uint32_t zonderMerk = 0;
    // The journal's removal after a write is not flushed: one that a crash brings back is
    // applied again to the file it was written into, which changes nothing. Only for a file
    // that nothing changes in place but such a journal, whose own write flushes the folder
    // first, nor replaces without a folder flush of its own.
    bool opruimenOngeflusht = false;
};

// Whether the file's first four bytes hold the kind's wait mark (false when it cannot be
// read or the kind has none).
bool draagtWachtmerk(const Soort& soort, const QString& bestand);

enum class Uitslag {
    Bewaard,       // the file is the new one, on disk
    Ongewijzigd,   // failed; the file is the old one and no journal is left
    Onderbroken,   // failed after the journal was in place; voltooi completes it
};

// Writes the stretches into bestand as above; foutTekst says what failed. eigen holds the
// kind's own header bytes.
Uitslag schrijf(const Soort& soort, const QString& bestand, const QString& journaal, uint64_t oudeLengte,
                uint64_t nieuweLengte, QByteArrayView eigen, const std::vector<ClsJournaalstuk>& stukken,
                QString& foutTekst);

enum class Voltooiing {
    Geen,            // no journal
    Toegepast,       // the file now holds it
    Vreemd,          // not whole, or of another state of the file
    NietGelezen,     // the journal could not be read; left where it is
    NietToegepast,   // it belongs to the file and could not be written into it; left
};

struct Afloop {
    Voltooiing voltooiing = Voltooiing::Geen;
    // Whether a journal that was applied or foreign is gone (removed, folder flushed).
    bool opgeruimd = true;
    QString foutTekst;
    // A foreign or damaged journal of a file that waits on it: set aside here, not removed.
    QString opzij;
};

// Completes a change a crash or a failure interrupted: applies a journal that is whole, of
// one of the file's two lengths and whose own header bytes hoortBij accepts (null: any), and
// removes it; a foreign one is removed too. Logs nothing: the caller knows its file.
Afloop voltooi(const Soort& soort, const QString& bestand, const QString& journaal,
               const std::function<bool(QByteArrayView eigen)>& hoortBij = {});

}
