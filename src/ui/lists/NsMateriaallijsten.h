#pragma once
// What the two material lists share: the header of a column with its place among the sort
// keys, the file count of the status bar, the column chooser of the header's menu, the sort
// lock button and the size of a file in kilobytes.

#include <QString>
#include <cstdint>
#include <functional>

class QAction;
class QMenu;
class QToolButton;

namespace NsMateriaallijsten {

// titel + " (p)" when the kind is sort key p (from 1), in bold when vet; else the title.
QString Koptekst(const QString& titel, int soort, const int32_t* sleutels, int aantal, bool vet = true);
// Panel 0: "Bestanden: n" in the status bar's font size.
QString Bestandentekst(qsizetype aantal);
// One checkable item per grid column (Tag: the kind; disabled for a sort key), a
// separator with Tag aantal and "Standaardinstelling" with Tag aantal + 1.
void VulKolommenu(QMenu* menu, int aantal, const int32_t* volgorde, const int32_t* breedtes, const int32_t* sleutels,
                  const std::function<QString(int soort)>& naam, const std::function<void(QAction*)>& klik);
// Hides a shown kind (keeping its width) or shows a hidden one with the kept width.
void WisselKolom(int soort, int32_t* breedtes, int32_t* onthouden);
void ZetSlotknop(QToolButton* knop, bool vast);
// The size of a file on disk in kilobytes of 1024, rounded up; 0 when it is missing.
int64_t Kilobytes(const QString& pad);

} // namespace NsMateriaallijsten
