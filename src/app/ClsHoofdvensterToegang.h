#pragma once
// What the parts of the main window (its pages, person panels, bookmark tabs, menus and
// commands) use of the main window itself. TFrmPersoon implements it; the tests of a part
// use a small fake, so that each part is built and tested without the whole window.

#include <QString>
#include <cstdint>

class ClsPersoonHoofdvenster;
class QMainWindow;
class QWidget;

class ClsHoofdvensterToegang {
public:
    virtual ~ClsHoofdvensterToegang() = default;

    // The window itself, as owner of dialogs and tool windows.
    virtual QMainWindow* Venster() = 0;
    // The shown person's view; null while no tree is open or no person is shown.
    virtual ClsPersoonHoofdvenster* HuidigePersoon() = 0;
    // The one way to show another person; the visit history is kept when bezoekOnthouden.
    virtual void GaNaarPersoon(uint32_t persoonId, bool bezoekOnthouden, bool selecteren) = 0;
    // Drops the view of the shown person without storing what its fields hold: that person
    // is about to be deleted. The window shows nobody until it goes to another person.
    virtual void VergeetGetoondePersoon() {}
    // The one refresh after a change of the open tree: (false, 1, true) for an ordinary one,
    // datumGewijzigd after a change of dates.
    virtual void VensterVerversen(bool datumGewijzigd, int32_t modus, bool selecteren) = 0;
    // Commits the field being edited; every command that reads or changes the tree calls it
    // first.
    virtual void VeldOpslaan() = 0;
    // Brings panels, menus, actions, buttons and status bar in line with the program's state.
    virtual void BijwerkenMenusEnKnoppen() = 0;
    // True while the window is being built; change and click handlers ignore their events.
    virtual bool WordtOpgebouwd() const = 0;
    // The page shown in PageMain (the layout key "TabCurrent"): 0 Persoon, 1 Geboorte,
    // 2 Huwelijk, 3 Overlijden, 4 Feiten, 5 Verwanten, 6 Groepen, 7 Diversen, 8 Koppelingen,
    // 9 Online informatie.
    virtual int32_t HuidigePagina() const = 0;
    virtual void ZetHuidigePagina(int32_t pagina) = 0;
    // Text of a panel of the status bar (0 "Nieuw" to 6 "Online").
    virtual void ZetStatustekst(int32_t paneel, const QString& tekst) = 0;
};

// A part of the main window that shows the current person: a page of PageMain, the content
// of one of the four person panels, the summary at the top of the middle column. The main
// window places Widget() where the part belongs and calls Opbouwen at every build of the
// window; a page does its full work only when it is shown (getoond).
class ClsVensterdeel {
public:
    virtual ~ClsVensterdeel() = default;
    virtual QWidget* Widget() = 0;
    virtual void Opbouwen(bool getoond) = 0;
    // No tree open: empty every control.
    virtual void Leegmaken() = 0;
};
