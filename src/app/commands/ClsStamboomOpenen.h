#pragma once
// Opening a file by name in the main window: the one entry for File > Open, the recent
// files, the command line, save as and the tree searcher. The file's extension (any case)
// says what it is: an HTML report, a family tree or a backup archive; a tree that ends up
// open brings the window into its state in a fixed order.

#include <QString>
#include <cstdint>

class ClsDatabase;
class ClsStamboomvenster;

class ClsStamboomOpenen {
public:
    enum class Soort { Html, Stamboom, Veiligheidskopie, Overig };

    explicit ClsStamboomOpenen(ClsStamboomvenster& venster) : m_venster(venster) {}

    // Set while a file is being opened.
    static bool BestandOpenenBezig;

    static Soort SoortVan(const QString& pad);

    // laatstGetoond: the person the tree showed when it was last closed (0 when unknown).
    void OpenBestand(const QString& pad, bool vragen, uint32_t laatstGetoond = 0);
    // Closes the open tree and opens the tree file; the name it was opened under (a ".kst"
    // file is renamed to ".kstf" first), or empty when nothing changed. The window's
    // database is null afterwards when the open itself failed.
    QString OpenStamboom(const QString& pad, bool vragen);
    // Restores a backup archive through the restore dialog and opens the restored tree;
    // its path, or empty when no tree was opened.
    QString OpenVeiligheidskopie(const QString& archief);

    // The bookmarks of the open tree without those of persons that are gone; a bookmark
    // with a name line gets the person's present name.
    static void BladwijzersOpschonen(ClsDatabase& database);
    // The person to show first: laatstGetoond when it still exists, else the first of the
    // sorted person list; 0 for a tree without persons.
    static uint32_t TeTonenPersoon(ClsDatabase& database, uint32_t laatstGetoond);

private:
    ClsStamboomvenster& m_venster;
};
