#pragma once
// A save that changes a tree file in place, crash-safe. The new bytes of every changed
// stretch are first put down whole beside the tree file (journaalpad, through the crash-safe
// writer, its folder flushed); only then is the tree file brought to its new length, the
// stretches written into it and the file flushed; the journal then goes, and the folder is
// flushed again. A crash before the journal is in place leaves the old tree file; after that,
// the next open (Voltooi) writes the journal into the tree file once more, which gives the
// new one: writing the same bytes twice does no harm. The tree file keeps its layout
// (NsContainerformaat) at every moment that it is not being written.
//
// The journal is a journal of stretches (NsStukkenjournaal) marked "KSTFJRN1", whose own
// header bytes are the 16-byte tree id: it is applied only to the tree file of that id.
// While it is written into the tree file, the file's stamp is Stamboomrecord::
// JournaalWachtstempel; a tree file found so without its journal is refused, never opened
// as a mix of the old tree and the new.

#include "store/NsStukkenjournaal.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// New bytes of the tree file at positie: given, or read from a working file.
using Containerstuk = ClsJournaalstuk;

class ClsContainerjournaal {
public:
    // Bewaard: the tree file is the new one; Ongewijzigd: the old one; Onderbroken: failed
    // after the journal was in place, the next open completes it.
    using Uitslag = NsStukkenjournaal::Uitslag;

    static QString journaalpad(const QString& stamboompad);

    // Writes the stretches into the tree file as above; foutTekst says what failed.
    static Uitslag bewaar(const QString& stamboompad, uint64_t oudeLengte, uint64_t nieuweLengte,
                          const std::array<uint8_t, 16>& stamboomId, const std::vector<Containerstuk>& stukken,
                          QString& foutTekst);

    // Completes a save that a crash interrupted: applies a journal left beside the tree file
    // and removes it. True when there was none or the tree file now holds it; false (logged)
    // when a journal that belongs to the tree file could not be applied, or when the tree
    // file was marked as written in place from a journal that is not beside it (copied
    // alone, or the journal removed): then melding says so for the user.
    static bool Voltooi(const QString& stamboompad);
    static bool Voltooi(const QString& stamboompad, QString& melding);
    // Whether the tree file carries the mark of a journal being written into it.
    static bool WachtOpJournaal(const QString& stamboompad);
    // The same for a tree file's first word already read (a tree entry read from an archive).
    static bool IsWachtmerk(uint32_t eersteWoord);
    // The refusal of a tree file that waits for a journal that is not there.
    static QString OntbrekendJournaalMelding(const QString& stamboompad);
    // Where the damaged journal that the tree file waits on was set aside; empty when the file
    // does not wait on one so.
    static QString BeschadigdJournaal(const QString& stamboompad);

    // Voltooi for a reader of a tree file other than its open (a backup, the tree finder, an
    // import from another tree): until then the file may be torn. The tree's session lock is
    // held meanwhile, so that a session saving it is never written across; the open tree of
    // this process is its own to complete. False with melding (for the user) when another
    // session holds the tree or its save cannot be completed. Main thread: it asks which tree
    // is open.
    static bool VoltooiVoorLezen(const QString& stamboompad, QString& melding);
    // The same for any thread: geopendeStamboom is the tree file this process holds open
    // (empty for none), taken on the main thread before the work started, so a worker never
    // reads the open tree while the main thread may close or replace it.
    static bool VoltooiVoorLezen(const QString& stamboompad, QString& melding, const QString& geopendeStamboom);
    // The file of the tree this process has open, empty for none. Main thread.
    static QString GeopendStamboombestand();

    // Removes a journal before the tree file is replaced whole (the caller flushes the
    // folder); false, with the services' error, when one is there and cannot be removed or
    // when whether one is there cannot be checked.
    static bool verwijder(const QString& stamboompad);
};
