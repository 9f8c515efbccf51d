// The main window: the thumbnails of linked files.

#include "app/TFrmPersoon.h"

#include "util/ClsLog.h"
#include "util/Nskestrum.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QImageReader>
#include <QStringList>

using namespace Qt::StringLiterals;

QPixmap TFrmPersoon::LaadMiniatuur(const QString& pad, const QSize& maat)
{
    static const QStringList afbeeldingen = {u"bmp"_s, u"emf"_s, u"gif"_s, u"ico"_s, u"jpeg"_s, u"jpg"_s,
                                             u"png"_s, u"tif"_s, u"tiff"_s, u"wdp"_s, u"wmf"_s};
    const QFileInfo bestand(pad);
    if (afbeeldingen.contains(bestand.suffix().toLower())) {
        QImageReader lezer(pad);
        lezer.setAutoTransform(true);
        const QSize origineel = lezer.size();
        if (origineel.isValid())
            lezer.setScaledSize(origineel.scaled(maat, Qt::KeepAspectRatio));
        const QImage beeld = lezer.read();
        if (!beeld.isNull())
            return QPixmap::fromImage(beeld);
        // A picture this program cannot decode (JPEG XR, metafiles, a damaged file) shows
        // the icon of its file type instead.
        ClsLog::Instantie().Waarschuwing(u"Miniatuur niet te lezen: "_s + pad + u" ("_s + lezer.errorString() + u')');
    }
    if (Nskestrum::SystemImages != nullptr)
        return Nskestrum::SystemImages->icon(bestand).pixmap(maat);
    static const QFileIconProvider eigen;
    return eigen.icon(bestand).pixmap(maat);
}
