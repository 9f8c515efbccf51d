#pragma once
// The backup archives of a tree in the backup folder: the name an archive written at close
// gets, and the thinning of old archives once a new one is in place.

#include <QDateTime>
#include <QString>
#include <cstdint>

namespace NsVeiligheidskopieArchieven {

// backupmap (with its trailing "/") + tree name + "_" + yyyymmdd + hhmm + ".ksx".
QString ArchiefnaamBijSluiten(const QString& backupmap, const QString& stamboomnaam, const QDateTime& moment);

// Whether a file name belongs to the archives of the tree: its name up to its last "_"
// equals the tree name (case ignored) and it ends in ".ksx".
bool IsArchiefVanStamboom(const QString& bestandsnaam, const QString& stamboomnaam);

// Deletes the oldest archives of the tree in the folder (by time of last change) until at
// most teBewaren remain besides behouden (the archive just written, never deleted); a
// negative teBewaren deletes none. Each deletion is logged. Gives the number deleted.
int BackupArchievenLijst(const QString& map, const QString& stamboomnaam, int32_t teBewaren,
                         const QString& behouden = QString());

} // namespace NsVeiligheidskopieArchieven
