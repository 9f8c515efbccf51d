#pragma once
// How a material file is drawn: a picture through QImageReader, any other file as the
// desktop's icon for it. Decoding never throws; every failure gives a null picture.

#include <QPixmap>
#include <QSize>
#include <QString>

namespace NsMateriaalweergave {

// Whether the extension (compared in lower case) is one the program shows as a picture:
// ".bmp", ".gif", ".ico", ".jpg", ".jpeg", ".png", ".tif", ".wdp".
bool IsAfbeelding(const QString& pad);
// The picture, shrunk to fit the size keeping its aspect ratio (never enlarged); null when
// the file cannot be read or decoded (also a ".wdp", which no decoder here reads).
QPixmap LaadAfbeelding(const QString& pad, const QSize& maximaal);
// The desktop's icon of the file at the given size.
QPixmap Bestandspictogram(const QString& pad, const QSize& grootte);
// A thumbnail of a file: its picture, or its icon.
QPixmap Miniatuur(const QString& pad, int grootte);

} // namespace NsMateriaalweergave
