#pragma once
// The content of one of the four person panels (parents, partners, children, family): an
// HTML grid whose rows hold a person each (the person id in the integer of column 2, an
// empty list as one empty row with id 0), a double click that goes to that person, and a
// right click that prepares the row's unlink caption and opens the row menu, or the
// panel's own menu outside the rows. The subclasses add their commands and menus.

#include "app/ClsHoofdvensterToegang.h"

#include <QObject>
#include <QString>
#include <cstdint>

class ClsHtmlGrid;
class ClsPersoonHoofdvenster;
class QAction;
class QMenu;
class QWidget;

class ClsPersoonpaneel : public QObject, public ClsVensterdeel {
public:
    ~ClsPersoonpaneel() override;

    QWidget* Widget() override;
    void Opbouwen(bool getoond) override;
    void Leegmaken() override;

    ClsHtmlGrid& Grid() { return *m_grid; }
    // The menu of a person row (none in the family panel) and the panel's own menu.
    QMenu* Rijmenu() { return m_rijmenu; }
    QMenu* Kopmenu() { return m_kopmenu; }
    // The unlink item of the row menu; its caption names the row's person.
    QAction* OntkoppelActie() { return m_ontkoppel; }
    int HuidigeRij() const;
    uint32_t PersoonOpRij(int rij) const;

    // What a right click on a row does (rij -1: outside the rows): the row's unlink caption
    // and the menu to open, null for none. Read-only mode opens nothing.
    QMenu* RechterklikOp(int rij);
    // The double click: the row's person becomes the shown one.
    void DubbelklikOp(int rij);
    // Brings the menus in line with the view before they open.
    virtual void MenusBijwerken() {}

protected:
    // rol: the role word of the unlink caption (NsPaneelteksten), -1 for no row menu.
    ClsPersoonpaneel(ClsHoofdvensterToegang& venster, int rol);
    virtual void vul(ClsPersoonHoofdvenster& view, ClsHtmlGrid& grid) = 0;
    // A row became the selected one (by the user or the program).
    virtual void rijGekozen(int rij) { (void)rij; }
    ClsPersoonHoofdvenster* view() const;
    bool alleenLezen() const;
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;
    // Shift with Up (-1) or Down (+1) on the grid; the grid moves its selection after.
    virtual void verplaatsToets(int richting) { (void)richting; }
    QAction* voegToe(QMenu* menu, const QString& tekst, int tag = -1);
    // The text column as wide as the panel, or as its longest row where that is wider.
    void pasKolomAan();

    ClsHoofdvensterToegang& m_venster;
    QWidget* m_widget = nullptr;   // owned by the window once placed, else by this
    ClsHtmlGrid* m_grid = nullptr;
    QMenu* m_rijmenu = nullptr;
    QMenu* m_kopmenu = nullptr;
    QAction* m_ontkoppel = nullptr;
    int m_rol;
    bool m_vullen = false;
};
