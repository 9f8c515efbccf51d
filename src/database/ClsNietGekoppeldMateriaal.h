#pragma once
// The files in the tree's material folder that no material record names. The stored
// names keep their "\" form, so every path here is relative to the material folder and
// written with "\"; only the walk itself touches the file system with "/". Names are
// matched with the ASCII letters A to Z folded to lower case and nothing else folded, so
// "Foto.JPG" is linked by "foto.jpg" but "één.jpg" is not linked by "Één.jpg".
//
// The walk never enters a link to a folder (a link may point back up the tree), lists
// hidden files too, and skips "." and "..". Headless: the list frame and the report's
// test run both use it.

#include <QString>
#include <QStringList>
#include <unordered_set>

class ClsDatabase;

class ClsNietGekoppeldMateriaal {
public:
    // The stored file names of every material record, folded, in table order (added to
    // what is there: the caller empties the list first).
    void CollectLinkedFiles(const ClsDatabase& database);
    // Walks map (the material folder itself, with a trailing separator): every folder
    // below it goes into Folders (sorted by code units at the end), every file that no
    // linked name matches into Files, in the order the walk meets them. A map of two
    // characters or fewer is not walked.
    void ScanFolder(const QString& map);
    void Wis();

    QStringList LinkedFileNames;
    QStringList Folders;   // relative, no trailing "\"
    QStringList Files;     // relative, "\" between the parts

    // A stored name with A to Z in lower case and every other character as it is.
    static QString KleineLetters(const QString& naam);

private:
    void scan(const QString& map, const QString& relatief);
    std::unordered_set<QString> m_gekoppeld;   // LinkedFileNames for the look-up
};
