#include "ui/base/Mapkiezer.h"

#include "platform/ClsBestandsdiensten.h"
#include "util/Bestandsbewerkingen.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QWidget>

QString Startmap(const QString& map)
{
    // A folder of this system may hold a backslash in its name; a stored path reads it as a separator.
    QString start = Bestandsdiensten().isMap(map) ? map : NormaliseerPad(map);
    while (start.size() > 1 && start.endsWith(u'/'))
        start.chop(1);
    while (!start.isEmpty() && !Bestandsdiensten().isMap(start)) {
        const qsizetype schuine = start.lastIndexOf(u'/');
        start = schuine > 0 ? start.left(schuine) : schuine == 0 ? QStringLiteral("/") : QString();
    }
    return start.isEmpty() ? QDir::currentPath() : start;
}

bool KiesMapMetVenster(QObject* eigenaar, const QString& bijschrift, const QString&, QString& map)
{
    QObject* object = eigenaar;
    while (object && !object->isWidgetType())
        object = object->parent();
    const QString gekozen = QFileDialog::getExistingDirectory(qobject_cast<QWidget*>(object), bijschrift, Startmap(map),
                                                              QFileDialog::ShowDirsOnly);
    if (gekozen.isEmpty())
        return false;
    map = gekozen;
    return true;
}
