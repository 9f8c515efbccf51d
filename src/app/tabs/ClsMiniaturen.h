#pragma once
// The strip of thumbnails of the material linked to some events of the shown person (the
// death page, the relation page): 120 high, thumbnails of 110. A click with Shift shows
// the file's path, with Ctrl opens it; a double click without either opens it. Files are
// handed to the desktop, never executed.

#include <QListWidget>
#include <QString>
#include <cstdint>
#include <set>

class ClsPersoonHoofdvenster;
class ClsDatabase;

class ClsMiniaturen final : public QListWidget {
public:
    explicit ClsMiniaturen(QWidget* ouder = nullptr);

    // Fills the strip with the files of the view's rows whose event code is one of codes
    // and whose event id is gebeurtenisId; files that do not exist are left out. The strip
    // shows itself only with at least one thumbnail.
    void Vul(ClsDatabase& database, const ClsPersoonHoofdvenster& view, const std::set<int32_t>& codes,
             uint32_t gebeurtenisId);
    void Leeg();
    // The file of a thumbnail.
    QString Pad(const QListWidgetItem* item) const;

    void Klik(QListWidgetItem* item, Qt::KeyboardModifiers toetsen);
    void Dubbelklik(QListWidgetItem* item, Qt::KeyboardModifiers toetsen);

    static constexpr int Hoogte = 120;
};
