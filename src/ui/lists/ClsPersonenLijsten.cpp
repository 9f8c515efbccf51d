#include "ui/lists/ClsPersonenLijsten.h"

#include "platform/ClsThreadBasis.h"
#include "settings/Lijstindelingen.h"
#include "ui/lists/NsPersonenlijst.h"
#include "ui/lists/TCmpPersonenlijst.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>

namespace {

std::set<TCmpPersonenlijst*>& kaart()
{
    static std::set<TCmpPersonenlijst*> lijsten;
    return lijsten;
}

// A change made on another thread whose notice waits for the main thread.
std::atomic<bool>& volgenGepland()
{
    static std::atomic<bool> gepland{false};
    return gepland;
}

bool opHoofdthread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

} // namespace

void ClsPersonenLijsten::Aanmelden(TCmpPersonenlijst* lijst)
{
    kaart().insert(lijst);
}

void ClsPersonenLijsten::Afmelden(TCmpPersonenlijst* lijst)
{
    kaart().erase(lijst);
}

const std::set<TCmpPersonenlijst*>& ClsPersonenLijsten::lijsten()
{
    return kaart();
}

void ClsPersonenLijsten::VerversAndere(const TCmpPersonenlijst* afzender)
{
    using namespace Nsprogrammasettings;
    // A copy: a refresh may not change the set, but a window closing meanwhile would.
    const std::set<TCmpPersonenlijst*> lijsten = kaart();
    for (TCmpPersonenlijst* lijst : lijsten) {
        if (lijst == afzender || kaart().count(lijst) == 0)
            continue;
        lijst->Grid->beginUpdate();
        lijst->Grid->zetKolomAantal(NsPersonenlijst::Aantal);
        for (int i = 0; i < NsPersonenlijst::Aantal; ++i)
            lijst->Grid->zetKolombreedte(i, PersonsListColumnVWidth[size_t(PersonsListColumnOrder[size_t(i)])]);
        lijst->PositionSearchEdits(true);
        lijst->Grid->ververs();
        lijst->Grid->eindUpdate();
    }
}

void ClsPersonenLijsten::VoorVerwijderen()
{
    VoorWijzigen(0);
}

void ClsPersonenLijsten::NaVerwijderen()
{
    NaWijzigen(0, true);
}

void ClsPersonenLijsten::VoorWijzigen(uint32_t persoonId)
{
    if (!opHoofdthread())
        return;
    for (TCmpPersonenlijst* lijst : kaart())
        lijst->VoorWijzigen(persoonId);
}

void ClsPersonenLijsten::NaWijzigen(uint32_t persoonId, bool heleLijst)
{
    if (!opHoofdthread()) {
        // One hand-over at a time: the lists take the whole list once for the changes before.
        if (!volgenGepland().exchange(true))
            ClsThreadBasis::naarHoofdthread([] {
                volgenGepland() = false;
                const std::set<TCmpPersonenlijst*> lijsten = kaart();
                for (TCmpPersonenlijst* lijst : lijsten)
                    if (kaart().count(lijst) != 0)
                        lijst->VolgHeleLijst();
            });
        return;
    }
    // A copy: a list may close while another follows (a message shown meanwhile).
    const std::set<TCmpPersonenlijst*> lijsten = kaart();
    for (TCmpPersonenlijst* lijst : lijsten)
        if (kaart().count(lijst) != 0)
            lijst->NaWijzigen(persoonId, heleLijst);
}
