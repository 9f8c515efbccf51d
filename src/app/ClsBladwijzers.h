#pragma once
// The bookmark tabs of the main window: one tab per bookmarked person of the open tree
// (Nseigenschappen::Bookmarks, in tab order), the bookmark menu of the tab row, and the
// operations the Person and Tree menus use to add, protect, edit and remove bookmarks.
//
// The tab row is the window's QTabBar; each tab carries its person id as tab data, the
// bookmark's colour as text colour and the lock mark as icon while it is protected. A
// left click goes to the tab's person, the right button opens the bookmark menu, and a
// tab dragged onto another takes that one's place.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <cstdint>

class ClsDatabase;
class ClsHoofdvensterToegang;
class QMenu;
class QTabBar;
struct Bladwijzer;

class ClsBladwijzers : public QObject {
    Q_OBJECT
public:
    // The menu tags of the bookmark commands; items of persons carry the person id.
    enum Commando : int32_t {
        Verwijderen = -1,
        AllesVerwijderen = -2,
        Bewerken = -3,
        NietVerwijderen = -4,
    };

    // Neither the tab row nor the menu is owned; both outlive this object.
    ClsBladwijzers(ClsHoofdvensterToegang& venster, QTabBar& pagTabPersoon, QMenu& pupTabPerson,
                   QObject* eigenaar = nullptr);

    // After a tree was opened and its properties read: one tab per bookmark whose person
    // exists; the others are taken out of the list.
    void TabsOpbouwen();
    // The tree was closed: no tabs, the row hidden.
    void Leegmaken();
    // At every build of the window: the target tab becomes the shown person's, name-line
    // bookmarks take their person's current name, and that tab becomes the active one.
    void BladwijzerNamenBijwerken();

    // The tab of the person (-1: none) and the position of its bookmark (-1: none).
    int ZoekBladwijzerTab(int32_t persoonId) const;
    int BladwijzerIndex(int32_t persoonId) const;
    // The tab the bookmark commands act on; -1 for none.
    int DoelTab() const { return m_doelTab; }
    void ZetDoelTab(int tab) { m_doelTab = tab; }

    // Person > Bladwijzer > Bladwijzer toevoegen: activates the person's tab when there is
    // one, else asks for caption and colour and adds the bookmark; true when one was added.
    bool BladwijzerToevoegen();
    // Lets the user edit the bookmark of the tab.
    void BladwijzerBewerken(int tab);
    // Takes the person's bookmark out of the list, writes the properties file and marks
    // the tree changed; the tab is left to the caller.
    void BladwijzerVerwijderen(int32_t persoonId);
    // Removes the bookmark and its tab; the row is hidden when no tab is left.
    void VerwijderTab(int tab);
    // Every bookmark that is not protected goes, with its tab.
    void AlleBladwijzersVerwijderen();
    // Toggles the protection of the tab's bookmark (the file is written with the next save).
    void NietVerwijderenWisselen(int tab);
    // A person removed from the tree loses its bookmark and tab.
    void PersoonVergeten(int32_t persoonId);
    // Moves the tab at van to the place of the tab at naar; the list follows, each bookmark
    // keeps its name-line flag, and the properties file is written. False when nothing moved.
    bool Verplaats(int van, int naar);

    // Fills the bookmark menu (it keeps its items while no tab is the target).
    void MenuVullen();
    // The effect of a chosen menu item by its tag.
    void MenuKeuze(int32_t tag);

protected:
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;

private:
    ClsDatabase* database() const;
    void maakTab(const Bladwijzer& bladwijzer);
    void toonTab(int tab, const Bladwijzer& bladwijzer);
    void toonRij();
    void bewaar();
    void gaNaarTab(int tab);
    int32_t tabPersoon(int tab) const;

    ClsHoofdvensterToegang& m_venster;
    QTabBar& m_tabs;
    QMenu& m_menu;
    int m_doelTab = -1;
    int m_sleepTab = -1;
    QPoint m_sleepBegin;
    bool m_vult = false;
};
