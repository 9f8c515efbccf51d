#include "ui/base/Mapkiezer.h"

#include "util/Bestandsbewerkingen.h"

#include <QFileDialog>
#include <QWidget>

bool KiesMapMetVenster(QObject* eigenaar, const QString& bijschrift, const QString&, QString& map)
{
    QObject* object = eigenaar;
    while (object && !object->isWidgetType())
        object = object->parent();
    const QString gekozen = QFileDialog::getExistingDirectory(qobject_cast<QWidget*>(object), bijschrift, map,
                                                              QFileDialog::ShowDirsOnly);
    if (gekozen.isEmpty())
        return false;
    map = gekozen;
    return true;
}
