#pragma once
// The strip of thumbnails of a tab: the media rows of the person shown that belong to the
// tab's event or fact, as small pictures with their descriptions. Each thumbnail keeps the
// text id of its file name; a click with Shift shows the full path, with Ctrl opens the
// file, a double click opens it with its program (through the shell, never executed).

#include "store/ClsMateriaalHoofdvenster.h"

#include <QListWidget>
#include <functional>
#include <vector>

class ClsMiniaturen : public QListWidget {
    Q_OBJECT
public:
    explicit ClsMiniaturen(const QString& naam, QWidget* ouder = nullptr);

    // The file of a stored name inside the material folder: exactly one separator, "\"
    // read as a separator; empty without a folder, for an absolute name or one that climbs
    // out of the folder.
    static QString MateriaalPad(const QString& materiaalmap, const QString& opgeslagen);

    // Clears the strip and adds a thumbnail for every row that passes and whose file exists;
    // the number added.
    int Vullen(const std::vector<ClsMateriaalHoofdvenster>& rijen,
               const std::function<bool(const ClsMateriaalHoofdvenster&)>& hoortErbij);
    void zetMiniatuurgrootte(int grootte);
    // The full path of a thumbnail.
    QString Pad(const QListWidgetItem* item) const;

protected:
    void mousePressEvent(QMouseEvent* gebeurtenis) override;
    void mouseDoubleClickEvent(QMouseEvent* gebeurtenis) override;
};
