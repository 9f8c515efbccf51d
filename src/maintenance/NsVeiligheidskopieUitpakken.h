#pragma once
// Restoring a backup archive (".ksx"): the folder and space check before anything is
// unpacked, the tree entry inside, and the restore itself. Opening the restored tree is the
// caller's work.
//
// The tree entry is known by what it holds: a ".kst" or ".kstf" entry that begins with a
// tree container's header, wherever it stands in the archive (the backup writes it last,
// another tool may not); its log is the entry beside it with the tree's name and ".log". A
// media file called "Andere.kstf" or "notities.log" is media. An archive with more than one
// tree entry is refused, and one without when the tree is to be restored. The tree file and its log are written under the name the user
// chose and nothing else goes into the tree folder; the media go below the media folder by
// their paths there. Before a byte is written the whole archive is tested (names, links,
// sizes, CRCs, the tree entry) and every target is known: a media entry that would replace
// a file of a tree is refused, and media files on disk with other content are replaced only
// when the user agrees (one question for all of them; a run without windows keeps them).
// Everything is unpacked beside its target first and put in place only when all of it is
// there, so a failure leaves every file as it was. On every path the progress is ended.

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class ClsStamboomslot;

class ClsZipArchief;

namespace NsVeiligheidskopieUitpakken {

// The entries by their stored name.
bool IsHoofdbestand(const QString& naam);           // ".log", ".kst" or ".kstf", any case
bool IsVorigFormaatMarkering(const QString& naam);  // a non-main file directly in "...genealogie\"

// Where the tree entries sit: every entry that holds a tree (bomen), and when there is
// exactly one, that entry and its log (-1: none).
struct Archiefindeling {
    int64_t stamboom = -1;
    int64_t log = -1;
    std::vector<int64_t> bomen;
    bool isStamboomdeel(int64_t i) const { return i >= 0 && (i == stamboom || i == log); }
};
Archiefindeling DeelIn(ClsZipArchief& zip);

// Makes the target folders and checks the free space (with the user's question when it is
// tight); false when the restore is not to go on, the user having been told why. An archive
// that cannot be read is refused here with "De veiligheidskopie kan niet gelezen worden: ...".
bool VeiligheidskopieMappenControleren(const QString& archief, const QString& boommap, const QString& materiaalmap,
                                       bool boomTerugzetten, bool materiaalTerugzetten);
// The verdict for one folder and a byte count.
bool VeiligheidskopieRuimteMelding(const QString& map, int64_t bytes);
// The bare name of the archive's tree entry; empty when there is none or the archive
// cannot be read.
QString VeiligheidskopieHoofdbestand(const QString& archief);

enum class Terugzetuitslag {
    Uitgepakt,
    VorigFormaat,   // a backup of the previous format: nothing written
    GeenStamboom,   // the tree was to be restored but the archive holds none: nothing written
    Mislukt,        // the archive cannot be read or is damaged (fout says why): nothing written
    Geweigerd,      // refused or not written (fout is the whole message): nothing changed
};

// Restores into doel (the tree file the user chose; its log beside it) and materiaalmap.
// voorSchrijven runs once everything has been tested and asked, right before the first
// write; false (with the message in fout) stops the restore with Geweigerd.
Terugzetuitslag VeiligheidskopieTerugzetten(const QString& archief, const QString& doel, const QString& materiaalmap,
                                            bool boomTerugzetten, bool materiaalTerugzetten, QString& fout,
                                            const std::function<bool(QString& fout)>& voorSchrijven = {},
                                            QString* verslag = nullptr);
// With verslag: after a restore, what it restored where (the tree, the count of media and
// their folder), in words for the user.

// The restore as the open command runs it: shows the refusals and failures ("Open deze
// veiligheidskopie in Kestrum 6 of een eerdere versie.", "De veiligheidskopie kan niet
// gelezen worden: ...", no tree file, a refused name) and, when it succeeds, what it restored
// where (an information message). voorSchrijven (the close of the open
// tree) runs only when the restore is going to write. A journal of an interrupted save
// beside doel is completed into it first, so it is never applied to the restored file.
// Gives Uitgepakt when a tree is at doel to be opened, or material alone was restored.
// Reads the whole archive through before anything is asked: an archive that cannot be read,
// is damaged, is of the previous format, holds no tree or more than one, holds a tree entry
// that is not a whole tree (tested as the open tests a tree file) or holds a name both as a
// file and as a folder is refused with its message (nothing changed); true when the restore
// may ask its questions. The restore itself tests the same again, and the tree file it made
// before that replaces anything.
bool ToetsVeiligheidskopie(const QString& archief);

// slot: for a restored tree, the lock of its working folder, taken after voorSchrijven and
// before the first write, as an open takes it: a tree another session opened meanwhile is
// refused with why, nothing changed. Held when the restore gives Uitgepakt, so that no other
// session opens the tree until the caller's open; freed, with the folder it made for it,
// on every other way out.
Terugzetuitslag HerstelVeiligheidskopie(const QString& archief, const QString& doel, const QString& materiaalmap,
                                        bool boomTerugzetten, bool materiaalTerugzetten,
                                        const std::function<void()>& voorSchrijven = {},
                                        ClsStamboomslot* slot = nullptr);

} // namespace NsVeiligheidskopieUitpakken
