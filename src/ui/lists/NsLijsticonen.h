#pragma once
// The 13 by 13 pictures behind the "idx:" images of the list cells. The person list's
// own columns use indexes 0 to 8; the state icons written behind a name
// (Nslijsthelper::PersonLine: 7 notes, 8 material, 9 facts, 10 check marks, 15 not to
// publish, 17 permission given) use the indexes of the person window's image list. Both
// lists draw one state with the same picture.

#include <QList>
#include <QPixmap>

namespace NsLijsticonen {

// Index 0 to 8: check marks, notes, material, facts, blank, man, woman, not to publish,
// permission given.
QList<QPixmap> Iconen();
// The list for cells made with PersonLine; an index it does not write is blank.
QList<QPixmap> Regeliconen();

} // namespace NsLijsticonen
