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
    // Around an add of one person or a write of his record (a name or a date moves him in the
    // order): before it the lists note his row, after it each shows him in his place, the rows
    // between moving by one. Person 0, or heleLijst after it: the change may have moved others
    // too (a sort, the tables read anew), and each list takes the tree as it now is, keeping
    // its own person.
    virtual void voorPersoonWijzigen(uint32_t persoonId) { (void)persoonId; }
    virtual void naPersoonWijzigen(uint32_t persoonId, bool heleLijst)
    {
        (void)persoonId;
        (void)heleLijst;
    }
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

// The windows told around an add of a person or a write of his record, the same way: after
// it however it ends, so that a list never shows a row count or an order the tree no
// longer has. Person 0: a change of the whole person list.
class ClsPersoonWijzigingsmelding {
public:
    explicit ClsPersoonWijzigingsmelding(uint32_t persoonId) : m_id(persoonId)
    {
        Vensteraanroepen().voorPersoonWijzigen(persoonId);
    }
    ~ClsPersoonWijzigingsmelding() { Vensteraanroepen().naPersoonWijzigen(m_id, m_heleLijst || m_id == 0); }
    ClsPersoonWijzigingsmelding(const ClsPersoonWijzigingsmelding&) = delete;
    ClsPersoonWijzigingsmelding& operator=(const ClsPersoonWijzigingsmelding&) = delete;
    // Other persons may have moved as well (the list was sorted again).
    void heleLijstGewijzigd() { m_heleLijst = true; }

private:
    uint32_t m_id;
    bool m_heleLijst = false;
};
