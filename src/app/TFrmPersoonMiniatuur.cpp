// The main window: the thumbnails of linked files.

#include "app/TFrmPersoon.h"

#include "app/tabs/NsMateriaalweergave.h"
#include "util/ClsLog.h"

using namespace Qt::StringLiterals;

QPixmap TFrmPersoon::LaadMiniatuur(const QString& pad, const QSize& maat)
{
    // One loader for every thumbnail of the program: the material display's.
    if (NsMateriaalweergave::IsAfbeelding(pad)) {
        QPixmap beeld = NsMateriaalweergave::LaadAfbeelding(pad, maat);
        if (!beeld.isNull())
            return beeld;
        ClsLog::Instantie().Waarschuwing(u"Miniatuur niet te lezen: "_s + pad);
    }
    return NsMateriaalweergave::Bestandspictogram(pad, maat);
}
