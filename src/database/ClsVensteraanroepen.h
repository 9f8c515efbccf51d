#pragma once
// What the database asks of the windows that may be open: the hourglass, refreshing the
// groups and media windows, dropping a person from the bookmark tabs and stopping the main
// window's persons-in-group job. The windows install theirs; without them (tests, runs
// without windows) every call does nothing.

#include "store/ClsPersoonRecord.h"

#include <QStringList>

class ClsVensteraanroepen {
public:
    virtual ~ClsVensteraanroepen() = default;
    virtual void zandloper(bool aan) { (void)aan; }
    virtual bool groepenvensterOpen() const { return false; }
    // The groups window, when it is open, shows its selected group again.
    virtual void toonGroepRij() {}
    // The media window, when it is open, refreshes and selects the material it shows.
    virtual void ververMateriaalvenster() {}
    // The main window drops the person from its bookmark tabs.
    virtual void bladwijzerTabsBijwerken(const ClsPersoonRecord& persoon) { (void)persoon; }
    // Around a deletion of persons (one, a list, a merge's): before it every window notes
    // what it shows, after it (also when the deletion was taken back) each shows the tree as
    // it now is: the lists drop the rows of the persons gone, a window on a deleted person
    // moves on to one still there and writes nothing of the deleted one back.
    virtual void voorPersonenVerwijderen() {}
    virtual void naPersonenVerwijderen() {}
    // The main window stops its persons-in-group job and waits for it.
    virtual void stopPersonenInGroep() {}
    // The person selection dialog ("Persoon selecteren") under the given caption, one
    // choice per text in list order: the position chosen, or -1 when it was closed without
    // a choice (also when there are no windows).
    virtual int kiesPersoon(const QString& titel, const QStringList& keuzes)
    {
        (void)titel;
        (void)keuzes;
        return -1;
    }
};

// The installed calls (ClsDiensten::vensteraanroepen), or calls that do nothing.
ClsVensteraanroepen& Vensteraanroepen();

// The windows told around a deletion of persons for as long as this lives: before it as it
// begins, after it as it ends, whichever way the deletion ends (an exception of any kind
// included), so that no list goes on showing the rows of persons gone or taken back.
class ClsPersonenVerwijderingsmelding {
public:
    ClsPersonenVerwijderingsmelding() { Vensteraanroepen().voorPersonenVerwijderen(); }
    ~ClsPersonenVerwijderingsmelding() { Vensteraanroepen().naPersonenVerwijderen(); }
    ClsPersonenVerwijderingsmelding(const ClsPersonenVerwijderingsmelding&) = delete;
    ClsPersonenVerwijderingsmelding& operator=(const ClsPersonenVerwijderingsmelding&) = delete;
};
