#pragma once
// The notes tree file: the shape of the tree of free notes (categories and notes) that the
// notes window shows. The note texts themselves live in the notes text table; this file
// keeps per node its caption, the id of its note text and whether it is shown expanded.
//
// File (little endian): a u32 count of all nodes (readers skip it), then the node records
// in depth-first pre-order up to the end of the file. A node record: u32 caption length L
// in bytes, the caption in UTF-16LE without terminator, u32 note id, u32 number of direct
// children, u8 expanded flag; its children follow it directly.
//
// The table keeps nothing in memory but, in memory mode (a command's block), the tree it is
// to write, and what the open mended of a damaged file; the file is written whole from the
// notes window's tree view, crash-safely, and read without recursion, its nesting bounded.
//
// A file the plain reader cannot read whole (a record cut or damaged, last or in the middle,
// a child count the file cannot hold) is mended at the open: the records that read whole are
// kept, a record damaged in one field is made whole where the records after it show where it
// ends, and what cannot be read is left out. The mended tree is held in memory, read by both
// readers and said (herstelBijLezen); the open writes nothing, and the save's fold-in writes it.
// A file the plain reader reads is read as it always was, whatever its flags; where its count
// of all nodes differs from the nodes it holds (a file cut right after a top-level node reads
// whole), that is said the same way and the count mended. A child count one smaller reads as
// another whole tree of the same count, and cannot be told.

#include "store/ClsBestandbasis.h"
#include "store/ClsBoomweergave.h"

#include <QString>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

class ClsBestandMetAantekeningNoderecords : public ClsBestandbasis {
public:
    // Deeper nesting than this is taken for a damaged file.
    static constexpr uint32_t MaximaleDiepte = 1000;

    // The database makes it with the alias "AantekeningNodes" (not translated), number 2
    // and mode 1. In memory mode schrijfBoom holds the tree and bewaar writes it, so that a
    // block writes it with the note texts it points to.
    ClsBestandMetAantekeningNoderecords(const QString& alias, int32_t nummer, int32_t modus = 1);

    bool maakAan() override;
    uint32_t grootte() override;   // of the file on disk; 0 when it is missing
    void sluit() override {}
    bool bewaar() override;
    void zetModus(int32_t modus) override;
    // Drops the tree memory mode holds; a mend of the open stays held.
    void verwerpWijzigingen() override;
    // Stores the name, removes what a save cut short left, creates a missing file, and reads
    // the file: a damaged one is mended in memory (see above); one that cannot be read raises.
    void open(const QString& bestandsnaam) override;
    // Writes what the open mended, when it still waits; nothing otherwise.
    bool voegJournaalIn() override;
    QString herstelBijLezen() const override;
    bool herstelWacht() const override;

    // The nodes that name a note text: (note id, caption), in the order of the file (the
    // mended tree while it is held). Raises as leesNotitieIds does.
    std::vector<std::pair<uint32_t, QString>> notitieKnopen() const;

    // The notes window's tree view; not owned.
    void zetBoomweergave(ClsBoomweergave* boomweergave);
    ClsBoomweergave* boomweergave() const;

    // Writes the whole tree of the tree view. False, and the previous file left whole, under
    // the write guard, without a tree view (FOUT) and when the write fails (FOUT).
    bool schrijfBoom();
    // Both readers read the tree the open mended while that waits for its write.
    // Adds every non-zero note id of the file to ids (the caller empties it first). A damaged
    // file raises ClsTabelFout "Fout in aantekeningenbestand" (CORRUPT), the ids read before
    // staying in ids; a file that cannot be read raises the file layer's message.
    void leesNotitieIds(std::set<uint32_t>& ids) const;
    // Empties the tree view and reads the file into it. Without a tree view it raises
    // "Aantekeningenbestand niet geïnitialiseerd"; a damaged file raises "Fout in
    // aantekeningenbestand - n" (CORRUPT), n naming the field that ended early (1 caption
    // length, 2 caption, 3 note id, 4 child count, 5 expanded flag), the nodes read before
    // staying in the view.
    void leesBoom();

protected:
    bool isHeel(const QString& pad) override;

private:
    // The mended tree while it is held, else the file's bytes.
    QByteArray leesInhoud() const;
    // A whole write of the tree in place: the open's mend no longer waits.
    void naHeelGeschreven();

    ClsBoomweergave* m_boomweergave = nullptr;
    QByteArray m_wachtend;   // the tree schrijfBoom gave in memory mode, not yet written
    bool m_heeftWachtend = false;
    QByteArray m_hersteld;   // what the open mended of a damaged file, until it is written
    bool m_herstelWacht = false;
    QString m_herstel;       // what the open said of it
};
