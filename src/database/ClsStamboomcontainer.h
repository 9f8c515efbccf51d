#pragma once
// Packing the component files of a tree's working folder into its container file, and
// unpacking a container into a working folder (layout: NsContainerformaat). Both run on
// the main thread and report through the user services: a progress step after the
// leading record and after every file, with pending events processed, and for a failed
// pack an error message.
//
// A pack never touches the tree file until the new container is complete: through the
// crash-safe writer it writes Doelpad + "_tmp", checks every byte count, flushes it and
// only then renames it over the tree file in one step and flushes the folder. A failure
// before the rename removes the temporary file and leaves the tree file as it was; a failed
// rename keeps both, the temporary file then holding the new container; a failed folder
// flush is a failed save whose message says that the new tree file is in place.
//
// A save of a tree file whose layout the database keeps (ClsContainerbasis: it was unpacked
// or saved by this session) writes only what changed, in place (ClsContainerjournaal): the
// components that keep their size and place are compared block by block with what the tree
// file holds, and only differing blocks are written; of a block with a few changed fields
// (a table written whole after a bulk change) the journal holds only those fields. Each
// component owns its slot up to the next one: a component that grows or shrinks within its
// slot keeps its place, the rest of the slot free room ("::ruimte", NsContainerformaat); the
// slot of one that outgrew it or went becomes free room of the slot before it, and what moved
// or is new goes at the end, largest first, each large one with room behind it. Free room
// beyond what a whole save would leave is given back by a whole save once it comes to half
// the contents and a mebibyte. A large index table's small journal is packed beside it as
// it stands, so that an insertion does not shift the rest of the table. When the journal
// (counted twice: written and read back) and the blocks written in place would come to more
// than three quarters of the tree file, the whole tree file is written as above, in that
// order, with room behind every component of a mebibyte or more.
// The layout stays the one below.
//
// An unpack writes only plain file names that are component files of the tree, each at
// most once and never longer than what the container still holds, into the working folder.

#include "database/ClsContainerbasis.h"
#include "util/Bestandsbewerkingen.h"

#include <QString>
#include <functional>
#include <vector>

class ClsStamboomgegevens;
class ClsVeiligBestand;

class ClsStamboomcontainer {
public:
    // The bar of the progress window runs to 41; later steps leave it full.
    static constexpr int Voortgangsmaximum = 41;

    // Packing: bronpad is the working folder, doelpad the tree file. Unpacking: bronpad is
    // the tree file, doelpad the working folder. stamboomnaam is the tree's name, which
    // the stored names hold as "file". The database is not owned.
    ClsStamboomcontainer(ClsStamboomgegevens* database, bool inpakken, const QString& bronpad,
                         const QString& stamboomnaam, const QString& doelpad);

    // Starts the progress with the job's caption, runs Pack or Unpack, ends the progress
    // (also when Unpack raises) and gives the job's result.
    bool Execute();
    QString titel() const;

    // True once the new container is the tree file. Every failure has been shown (and
    // logged) when it returns false. Sets the stamp, person count and program version in
    // the database's tree record first, whatever follows.
    bool Pack();
    // True when the container was read to its end and every entry was written. Raises
    // ClsContainerFout when the container cannot be opened, its leading record is cut short
    // or a name length is cut short; shows nothing.
    bool Unpack();

    // Reads the container at pad through without writing anything: its leading record, every
    // entry's name and length against what the file holds, and for a tree of this format
    // every component file it must have (stamboomnaam: the tree's name). Empty when it can
    // be opened, else why not, in the user's words. A container with a journal pending
    // beside it is left to its open, which completes it first.
    static QString Toets(const QString& pad, const QString& stamboomnaam);
    // The same test of a container read front to back from elsewhere (an archive's entry)
    // of grootte bytes; naam names it in a message.
    class Containerbron {
    public:
        virtual ~Containerbron() = default;
        // Exactly aantal bytes, or false.
        virtual bool lees(void* buffer, int64_t aantal) = 0;
        virtual bool slaOver(uint64_t aantal) = 0;
    };
    static QString Toets(Containerbron& bron, uint64_t grootte, const QString& stamboomnaam, const QString& naam);

private:
    // Pack without its handler of a table failure: a size or existence that cannot be read
    // (ClsTabelFout, with the failing call's error) leaves it.
    bool PakIn();
    enum class Inplaats { Bewaard, Mislukt, Geheel };
    // The save in place; Geheel when the whole tree file is to be written instead.
    // werkbestanden: the working folder's listing, which the pack takes once for all its
    // steps (nothing writes in the folder while it packs).
    Inplaats PackInPlaats(ClsContainerbasis& basis, const QList<ClsMapItem>& werkbestanden);
    // Records what the tree file now holds for the next save, with the components' times
    // from the working folder's listing.
    void legBasisVast(ClsContainerbasis& basis, const QString& stamboompad, std::vector<ClsContainerbasis::Lid> leden,
                      const QList<ClsMapItem>& inhoud);

    // A failure of the pack: shown, or only logged where the caller tells it itself.
    void meldBewaarfout(const QString& tekst);
    // Tells the failure and then drops the temporary container (kept when verwijderen is
    // false).
    // fout: the error of the file call that failed, taken where it failed (0 for a failure
    // of the content), noted for the one who asked for the pack.
    void AbortPack(ClsVeiligBestand& container, const QString& tekst, int fout, bool verwijderen = true);
    void voortgangsstap();

    ClsStamboomgegevens* const Database;
    const bool Inpakken;
    const QString Bronpad;
    const QString Stamboomnaam;
    const QString Doelpad;
    int m_positie = 0;
    std::vector<char> m_buffer;
    std::vector<QString> m_volgorde;   // the component order a save in place chose
};

// The jobs above as the pack and unpack entry point of the file operations (PakStamboomIn,
// PakStamboomUit), without a window. gegevensVan gives the tree data of the database object
// that the entry point gets (the database itself, which implements ClsStamboomgegevens);
// an entry point that gets none answers false.
Stamboompakker Containerpakker(std::function<ClsStamboomgegevens*(ClsDatabase*)> gegevensVan);
