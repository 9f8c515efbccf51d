#pragma once
// Restoring a backup archive (".ksx"): the folder and space check before anything is
// unpacked, the name of the tree file inside, the unpacking, and the file steps of opening
// a backup (moving an existing file aside, giving the restored tree the chosen name,
// bringing the moved file back). Opening the restored tree is the caller's work.
//
// An archive never writes outside its targets: the tree file and its log land in the tree
// folder under their bare names; material lands in the material folder under its relative
// path, and a name that is absolute, names a drive or has ".." is skipped and logged, as is
// one that would pass through a link. On every path the progress is ended.

#include <QString>
#include <cstdint>

namespace NsVeiligheidskopieUitpakken {

// The entries by their stored name.
bool IsHoofdbestand(const QString& naam);           // ".log", ".kst" or ".kstf", any case
bool IsVorigFormaatMarkering(const QString& naam);  // a non-main file directly in "...genealogie\"

// Makes the target folders and checks the free space (with the user's question when it is
// tight); false when the restore is not to go on, the user having been told why. An archive
// that cannot be read is refused here with "De veiligheidskopie kan niet gelezen worden: ...".
bool VeiligheidskopieMappenControleren(const QString& archief, const QString& boommap, const QString& materiaalmap,
                                       bool boomTerugzetten, bool materiaalTerugzetten);
// The verdict for one folder and a byte count.
bool VeiligheidskopieRuimteMelding(const QString& map, int64_t bytes);
// The bare name of the first ".kst" or ".kstf" entry; empty when there is none or the
// archive cannot be read.
QString VeiligheidskopieHoofdbestand(const QString& archief);

enum class Terugzetuitslag {
    Uitgepakt,
    VorigFormaat,   // a backup of the previous format: nothing written
    GeenStamboom,   // the tree was to be restored but the archive holds none: nothing written
    Mislukt,        // the archive could not be read or a file not written (fout says which)
};
Terugzetuitslag VeiligheidskopieTerugzetten(const QString& archief, const QString& boommap, const QString& materiaalmap,
                                            bool boomTerugzetten, bool materiaalTerugzetten, QString& fout);

// The file steps of opening a backup: doel is the tree file the user chose. An existing
// file where the archive's tree file and log unpack is moved aside first and comes back on
// every path (when doel itself is that file, a successful restore replaces it). The restored
// tree file is given the name doel with its log beside it. Shows the refusals and failures
// ("Open deze veiligheidskopie in Kestrum 6 of een eerdere versie.", "De veiligheidskopie
// kan niet gelezen worden: ...", no tree file). Gives Uitgepakt when a tree is at doel to be
// opened, or material alone was restored.
Terugzetuitslag HerstelVeiligheidskopie(const QString& archief, const QString& doel, const QString& materiaalmap,
                                        bool boomTerugzetten, bool materiaalTerugzetten);

} // namespace NsVeiligheidskopieUitpakken
