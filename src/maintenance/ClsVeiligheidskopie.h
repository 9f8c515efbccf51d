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

class ClsDatabase;

struct ClsVeiligheidskopieInhoud {
    QString stamboombestand;      // stored under its bare name
    QString logbestand;           // likewise; left out when it does not exist
    QString materiaalmap;         // the folder the material paths are relative to
    QStringList materiaalpaden;   // as the material records hold them ("\" or "/")
    // The tree file this process had open when the backup was set up (empty: none): a
    // backup job never asks for the open tree, which the main thread may close meanwhile.
    QString geopendeStamboom;
};

namespace NsVeiligheidskopie {

// The open tree's tree file and log, and with metMateriaal its material folder and the
// paths of its material records.
ClsVeiligheidskopieInhoud InhoudVan(const ClsDatabase& database, bool metMateriaal);

// What a backup job tells and asks while the archive is written; every member may be empty.
struct Kopievoortgang {
    std::function<bool()> stoppen;
    // The bar: its maximum is the number of material paths plus 2.
    std::function<void(int32_t maximum, int32_t positie)> voortgang;
    // Too little room for the material: shown once; the material pass ends there.
    std::function<void(const QString& melding)> weinigRuimte;
};

enum class Kopieuitslag { Geschreven, Gestopt, Mislukt };

// Writes the archive. A material path that is absolute or leaves the material folder is
// skipped (logged), and so is a material file that does not exist; a missing tree file is
// a failure. Material goes in while 1.1 times its size fits in the free space of the
// archive's drive. The archive is written beside its name, read through (entries in
// order, CRC and size) and only then renamed into place. Mislukt with the reason in fout;
// after Mislukt or Gestopt the archive path holds what it held and no temporary is left.
// aantalMateriaal (may be null) gets the number of media files the archive holds,
// ontbrekend (may be null) the material paths it could not take: files that are not there
// and paths outside the material folder (each logged).
Kopieuitslag SchrijfVeiligheidskopie(const QString& archief, const ClsVeiligheidskopieInhoud& inhoud, QString& fout,
                                     const Kopievoortgang& voortgang, int32_t* aantalMateriaal = nullptr,
                                     QStringList* ontbrekend = nullptr);
bool SchrijfVeiligheidskopie(const QString& archief, const ClsVeiligheidskopieInhoud& inhoud, QString& fout);

// What a manual backup says at its end: the archive, and the number of media files in it
// with the files it could not take, or, when the media were not to be included, that they
// are not and which setting includes them.
QString Eindmelding(const QString& archief, bool metMateriaal, int32_t aantalMateriaal,
                    const QStringList& ontbrekend = {});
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
