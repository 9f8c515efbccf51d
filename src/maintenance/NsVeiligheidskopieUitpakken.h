#pragma once
// Restoring a backup archive (".ksx"): the folder and space check before anything is
// unpacked, the tree entry inside, and the restore itself. Opening the restored tree is the
// caller's work.
//
// The backup writes the media first and the tree file and its log last, so the tree entries
// are found by that place, never by a name's ending: a media file called "Andere.kstf" or
// "notities.log" is media. The tree file and its log are written under the name the user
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

class ClsZipArchief;

namespace NsVeiligheidskopieUitpakken {

// The entries by their stored name.
bool IsHoofdbestand(const QString& naam);           // ".log", ".kst" or ".kstf", any case
bool IsVorigFormaatMarkering(const QString& naam);  // a non-main file directly in "...genealogie\"

// Where the tree entries sit: the last entry when it is a ".kst" or ".kstf" file, or the
// one before a last entry that is its log (the tree's name with ".log"). -1: none.
struct Archiefindeling {
    int64_t stamboom = -1;
    int64_t log = -1;
    bool isStamboomdeel(int64_t i) const { return i >= 0 && (i == stamboom || i == log); }
};
Archiefindeling DeelIn(const ClsZipArchief& zip);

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
                                            const std::function<bool(QString& fout)>& voorSchrijven = {});

// The restore as the open command runs it: shows the refusals and failures ("Open deze
// veiligheidskopie in Kestrum 6 of een eerdere versie.", "De veiligheidskopie kan niet
// gelezen worden: ...", no tree file, a refused name). voorSchrijven (the close of the open
// tree) runs only when the restore is going to write. A journal of an interrupted save
// beside doel is completed into it first, so it is never applied to the restored file.
// Gives Uitgepakt when a tree is at doel to be opened, or material alone was restored.
Terugzetuitslag HerstelVeiligheidskopie(const QString& archief, const QString& doel, const QString& materiaalmap,
                                        bool boomTerugzetten, bool materiaalTerugzetten,
                                        const std::function<void()>& voorSchrijven = {});

} // namespace NsVeiligheidskopieUitpakken
