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

class ClsDatabase;

struct ClsVeiligheidskopieInhoud {
    QString stamboombestand;      // stored under its bare name
    QString logbestand;           // likewise; left out when it does not exist
    QString materiaalmap;         // the folder the material paths are relative to
    QStringList materiaalpaden;   // as the material records hold them ("\" or "/")
};

namespace NsVeiligheidskopie {

// The open tree's tree file and log, and with metMateriaal its material folder and the
// paths of its material records.
ClsVeiligheidskopieInhoud InhoudVan(const ClsDatabase& database, bool metMateriaal);

// Writes the archive. A material path that is absolute or leaves the material folder is
// skipped (logged), and so is a material file that does not exist; a missing tree file is
// a failure. False with the reason in fout; the archive path then holds what it held.
bool SchrijfVeiligheidskopie(const QString& archief, const ClsVeiligheidskopieInhoud& inhoud, QString& fout);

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
