#pragma once
// Writing a backup archive (".ksx"): the material files under their paths relative to the
// material folder, then the tree file and its log under their bare names, in one ZIP
// (deflate). The archive is written whole beside its name and renamed into place, so a
// failed backup never replaces or damages an archive that was there.
//
// The backup at close: named after the tree and the moment, written first, and only once
// it is in place are the oldest archives of the tree thinned to "BackupMaximum" in all.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class ClsDatabase;

struct ClsVeiligheidskopieInhoud {
    QString stamboombestand;      // stored under its bare name
    QString logbestand;           // likewise; left out when it does not exist
    QString materiaalmap;         // the folder the material paths are relative to; empty: none
    QStringList materiaalpaden;   // as the material records hold them ("\" or "/")
    // The tree file this process had open when the backup was set up (empty: none): a
    // backup job never asks for the open tree, which the main thread may close meanwhile.
    QString geopendeStamboom;
};

namespace NsVeiligheidskopie {

// The open tree's tree file and log, and with metMateriaal its material folder (empty when
// the tree has none) and the paths of its material records, so that a backup can name
// every medium it leaves out.
ClsVeiligheidskopieInhoud InhoudVan(const ClsDatabase& database, bool metMateriaal);

// Why a material path is not in a backup with media.
enum class Weglating {
    GeenMateriaalmap,     // the tree has no material folder: no medium goes in
    Internetadres,        // an address ("http://...", "mailto:..."), no file
    BuitenMateriaalmap,   // absolute, a drive, or leading out of the folder by ".."
    VorigFormaatmap,      // in a folder "genealogie": the restore would take the archive for
                          // one of the previous format and refuse it whole
    NietGevonden,         // no file at its place in the material folder
    TeWeinigRuimte,       // after the free space ran out
};
struct WeggelatenMateriaal {
    QString pad;   // as the record holds it
    Weglating reden;
};

// The bar's maximum: one step per material path when there is a material folder, and the
// two main files.
int32_t Voortgangsmaximum(const ClsVeiligheidskopieInhoud& inhoud);

// What a backup job tells and asks while the archive is written; every member may be empty.
struct Kopievoortgang {
    std::function<bool()> stoppen;
    // The bar, up to Voortgangsmaximum.
    std::function<void(int32_t maximum, int32_t positie)> voortgang;
    // Too little room for the material: shown once; the material pass ends there.
    std::function<void(const QString& melding)> weinigRuimte;
};

enum class Kopieuitslag { Geschreven, Gestopt, Mislukt };

// Writes the archive. The media go in under their paths in the material folder; a path
// that cannot go in is left out for its reason (Weglating, each logged), a path named
// twice goes in once; a missing tree file is a failure. Material goes in while 1.1 times
// its size fits in the free space of the archive's drive. The archive is written beside
// its name, read through (entries in order, CRC and size) and only then renamed into
// place. Mislukt with the reason in fout; after Mislukt or Gestopt the archive path holds
// what it held and no temporary is left. aantalMateriaal (may be null) gets the number of
// media files the archive holds, weggelaten (may be null) the paths it left out.
Kopieuitslag SchrijfVeiligheidskopie(const QString& archief, const ClsVeiligheidskopieInhoud& inhoud, QString& fout,
                                     const Kopievoortgang& voortgang, int32_t* aantalMateriaal = nullptr,
                                     std::vector<WeggelatenMateriaal>* weggelaten = nullptr);
bool SchrijfVeiligheidskopie(const QString& archief, const ClsVeiligheidskopieInhoud& inhoud, QString& fout);

// What a manual backup says at its end: the archive, and the number of media files in it
// with every medium it left out, by reason, or, when the media were not to be included,
// that they are not and which setting includes them. zonderWijzigingen: the tree held edits
// not saved, which the archive (of the tree file) therefore lacks.
QString Eindmelding(const QString& archief, bool metMateriaal, int32_t aantalMateriaal,
                    const std::vector<WeggelatenMateriaal>& weggelaten = {}, bool zonderWijzigingen = false);
// What a manual backup holds under the setting "Inclusief materiaal" (the settings page
// shows it; the end message without media says it).
QString Inhoudsuitleg(bool metMateriaal);

enum class Sluitkopie {
    Geschreven,
    PadTeLang,     // the archive name breaks the path-length rule; the user was told
    GeenMap,       // no backup folder could be made; nothing shown
    Mislukt,       // the archive could not be written; the user was told
};

struct SluitkopieUitslag {
    Sluitkopie uitslag = Sluitkopie::Mislukt;
    QString archief;
    int verwijderd = 0;   // old archives thinned after the new one was in place
};

// The backup at close: the archive backupmap + tree name + "_" + yyyymmddhhmm + ".ksx",
// falling back to the base folder's "Veiligheidskopieën" when backupmap does not exist
// and cannot be made; it holds no material. Only when it is in place, old archives of the
// tree in that folder are thinned to backupMaximum − 1 (none when backupMaximum ≤ 0).
SluitkopieUitslag VeiligheidskopieBijSluiten(const ClsVeiligheidskopieInhoud& inhoud, const QString& stamboomnaam,
                                             const QString& backupmap, int32_t backupMaximum, const QDateTime& moment);

} // namespace NsVeiligheidskopie
