#pragma once
// Two answers about the open tree that the database gives and that need nothing of it but
// a path and a person: whether the tree's file has gone from disk, and the colour of a
// person's online-match mark in person lists.

#include <QString>
#include <cstdint>

class ClsPersoonRecord;

namespace NsStamboombestand {

// True when no file exists under the tree-file path (a link is followed; a folder is no
// file).
bool bestandOntbreekt(const QString& stamboompad);

// The background colour of the person's online-match mark, for an HTML colour attribute.
// onlineMatchTelling is the person's position in the queue of online-match requests still
// to be made (0: not queued).
QString onlineMatchKleur(const ClsPersoonRecord& persoon, int32_t onlineMatchTelling);

} // namespace NsStamboombestand
