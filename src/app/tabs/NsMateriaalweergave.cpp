/*
 * Turns a material file into a pixmap, either its decoded picture or an icon. Miniatuur ties the
 * steps together: the extension decides whether decoding is tried, and a failed decode falls back
 * to the icon. Since the results are QPixmap objects, a QGuiApplication must exist before these
 * functions are called.
 */
#include "app/tabs/NsMateriaalweergave.h"

#include "util/Nskestrum.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>

using namespace Qt::StringLiterals;

namespace NsMateriaalweergave {

bool IsAfbeelding(const QString& pad)
{
    // Only the part after the last dot counts: "scan.2.JPG" gives "jpg" and matches, while "tiff"
    // or a name without an extension does not. The file is not opened.
    const QString e = QFileInfo(pad).suffix().toLower();
    for (const char16_t* beeld : {u"bmp", u"gif", u"ico", u"jpg", u"jpeg", u"png", u"tif", u"wdp"})
        if (e == QStringView(beeld))
            return true;
    return false;
}

QPixmap LaadAfbeelding(const QString& pad, const QSize& maximaal)
{
    QImageReader lezer(pad);
    lezer.setAutoTransform(true);
    // The content decides the decoder, not the extension: a renamed file still shows.
    lezer.setDecideFormatFromContent(true);
    QSize grootte = lezer.size();
    // The scaled size has to be set before read(). A picture of 4000×3000 in a box of 100×100 is
    // read as 100×75. If the reader cannot tell the size, or the box is invalid, the picture is
    // read at full size.
    if (grootte.isValid() && maximaal.isValid()
        && (grootte.width() > maximaal.width() || grootte.height() > maximaal.height()))
        lezer.setScaledSize(grootte.scaled(maximaal, Qt::KeepAspectRatio));
    const QImage beeld = lezer.read();
    if (beeld.isNull())
        return QPixmap();
    return QPixmap::fromImage(beeld);
}

QPixmap Bestandspictogram(const QString& pad, const QSize& grootte)
{
    QIcon icoon;
    if (Nskestrum::SystemImages != nullptr) {
        icoon = Nskestrum::SystemImages->icon(QFileInfo(pad));
    } else {
        const QFileIconProvider leverancier;
        icoon = leverancier.icon(QFileInfo(pad));
    }
    // A theme without this entry gives a null icon again, whose pixmap is null too, so the test
    // below covers that case as well.
    if (icoon.isNull())
        icoon = QIcon::fromTheme(u"text-x-generic"_s);
    QPixmap beeld = icoon.pixmap(grootte);
    if (beeld.isNull()) {
        // No icon theme: an empty page so that the file still has a face.
        beeld = QPixmap(grootte);
        beeld.fill(Qt::white);
    }
    return beeld;
}

QPixmap Miniatuur(const QString& pad, int grootte)
{
    const QSize vak(grootte, grootte);
    if (IsAfbeelding(pad)) {
        const QPixmap beeld = LaadAfbeelding(pad, vak);
        if (!beeld.isNull())
            return beeld;
    }
    return Bestandspictogram(pad, vak);
}

} // namespace NsMateriaalweergave
