#pragma once
// The strip of thumbnails of a tab: the media rows of the person shown that belong to the
// tab's event or fact, as small pictures with their descriptions. Each thumbnail keeps the
// text id of its file name; a click with Shift shows the full path, with Ctrl opens the
// file, a double click opens it with its program (handed to the desktop, never executed).

#include "store/ClsMateriaalHoofdvenster.h"

#include <QListWidget>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

class ClsDatabase;
class ClsPersoonHoofdvenster;

class ClsMiniaturen : public QListWidget {
    Q_OBJECT
public:
    explicit ClsMiniaturen(const QString& naam, QWidget* ouder = nullptr);
    // The strip of the death and relation pages: 120 high, shown only with a thumbnail.
    explicit ClsMiniaturen(QWidget* ouder);

    // The file of a stored name inside the material folder (the one join of material
    // paths); empty without a folder, for an absolute name or one that climbs out of it.
    static QString MateriaalPad(const QString& materiaalmap, const QString& opgeslagen);

    // Clears the strip and adds a thumbnail for every row that passes and whose file exists;
    // the number added.
    int Vullen(const std::vector<ClsMateriaalHoofdvenster>& rijen,
               const std::function<bool(const ClsMateriaalHoofdvenster&)>& hoortErbij);
    // The rows of the view whose event code is one of codes and whose event id is
    // gebeurtenisId; the strip shows itself only with at least one thumbnail.
    void Vul(ClsDatabase& database, const ClsPersoonHoofdvenster& view, const std::set<int32_t>& codes,
             uint32_t gebeurtenisId);
    void Leeg();
    void zetMiniatuurgrootte(int grootte);
    // The full path of a thumbnail.
    QString Pad(const QListWidgetItem* item) const;

    void Klik(QListWidgetItem* item, Qt::KeyboardModifiers toetsen);
    void Dubbelklik(QListWidgetItem* item, Qt::KeyboardModifiers toetsen);

    static constexpr int Hoogte = 120;

protected:
    void mousePressEvent(QMouseEvent* gebeurtenis) override;
    void mouseDoubleClickEvent(QMouseEvent* gebeurtenis) override;

private:
    int voegToe(ClsDatabase& database, const QString& map, const std::vector<ClsMateriaalHoofdvenster>& rijen,
                const std::function<bool(const ClsMateriaalHoofdvenster&)>& hoortErbij);
    bool m_verbergLeeg = false;
};
