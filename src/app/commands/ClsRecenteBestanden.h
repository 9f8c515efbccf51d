#pragma once
// The list of the ten tree files opened last (layout "Path" "FileHistory0".."9", index 0 the
// most recent) and the drop-down menu of the Open button that offers them.

#include <QString>
#include <array>
#include <functional>

class ClsDatabase;
class QMenu;

class ClsRecenteBestanden {
public:
    using Lijst = std::array<QString, 10>;

    // Puts the name at the front (names compared exactly); the last entry drops out when
    // the name was not in the list.
    static void MruBijwerken(Lijst& lijst, const QString& naam);
    // The same on the process-wide list of the layout settings.
    static void MruBijwerken(const QString& naam);
    // Writes naam as the last tree ("Recent") to the layout settings. A refused write is
    // told once with its cause and the command goes on: the tree itself is fine.
    static void BewaarLaatste(const QString& naam);

    // Rebuilds the menu from the list, up to its first empty entry: an item per existing
    // file, marked "[Geopend in andere Kestrum-sessie]" when another session holds it and
    // disabled while any session (this one included) holds it; a missing file gets no item
    // (logged while a tree is open). Choosing an item calls openen with its file.
    static void BouwMenu(QMenu& menu, const Lijst& lijst, const ClsDatabase* huidige,
                         const std::function<void(const QString&)>& openen);
};
