#include "ui/lists/ClsPersonenLijsten.h"

#include "database/ClsDatabase.h"
#include "platform/ClsThreadBasis.h"
#include "settings/Lijstindelingen.h"
#include "ui/lists/NsPersonenlijst.h"
#include "ui/lists/TCmpPersonenlijst.h"
#include "util/Nskestrum.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <map>
#include <mutex>
#include <thread>

namespace {

std::set<TCmpPersonenlijst*>& kaart()
{
    static std::set<TCmpPersonenlijst*> lijsten;
    return lijsten;
}

// The changes of other threads: those begun and not yet ended, one per thread, and those
// ended that wait for the main thread.
struct Elders {
    struct Open {
        int diepte = 0;
        uint32_t persoonId = 0;
        int van = -1;
        bool heleLijst = false;
        bool samen = false;   // another thread changed the list meanwhile: the rows are not known
        std::shared_ptr<const std::vector<uint32_t>> idsVoor;
    };
    std::mutex mutex;
    std::map<std::thread::id, Open> open;
    std::vector<ClsPersonenLijsten::Elderswijziging> wachtend;
    bool gepland = false;
};

Elders& elders()
{
    static Elders e;
    return e;
}

bool opHoofdthread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

ClsDatabase* geopend()
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    return db != nullptr && db->isGeopend ? db : nullptr;
}

std::vector<uint32_t> idsVan(const ClsDatabase& db)
{
    std::vector<uint32_t> ids;
    ids.reserve(db.personen.aantal());
    db.personen.voorElk([&ids](const ClsPersoonRecord& p) { ids.push_back(p.Id); });
    return ids;
}

void voorElders(uint32_t persoonId)
{
    Elders& e = elders();
    ClsDatabase* db = geopend();
    std::unique_lock slot(e.mutex);
    // Only this thread erases its entry: the reference holds while the lock is let go.
    Elders::Open& o = e.open[std::this_thread::get_id()];
    if (e.open.size() > 1)
        for (auto& [thread, ander] : e.open)
            ander.samen = true;
    if (o.diepte++ == 0) {
        o.persoonId = persoonId;
        o.heleLijst = persoonId == 0;
        if (db == nullptr)
            return;
        // The tree is read without the lock: a main thread waiting for it may hold the tables.
        slot.unlock();
        int van = -1;
        std::shared_ptr<const std::vector<uint32_t>> ids;
        if (persoonId == 0)
            ids = std::make_shared<const std::vector<uint32_t>>(idsVan(*db));
        else
            van = ClsPersonenLijsten::RijVan(*db, persoonId);
        slot.lock();
        o.van = van;
        o.idsVoor = std::move(ids);
        return;
    }
    if (o.heleLijst)
        return;
    // A change of the whole list within that of one person: the rows showed the list as it
    // was before his change, which may have taken him out or put him in already.
    o.heleLijst = true;
    if (db == nullptr)
        return;
    const uint32_t id = o.persoonId;
    const int van = o.van;
    slot.unlock();
    std::vector<uint32_t> ids = idsVan(*db);
    if (const auto plek = std::find(ids.begin(), ids.end(), id); plek != ids.end())
        ids.erase(plek);
    bool bekend = van >= 0;
    if (van > 0) {
        bekend = size_t(van - 1) <= ids.size();
        if (bekend)
            ids.insert(ids.begin() + (van - 1), id);
    }
    slot.lock();
    if (bekend)
        o.idsVoor = std::make_shared<const std::vector<uint32_t>>(std::move(ids));
}

void naElders(uint32_t persoonId, bool heleLijst)
{
    Elders& e = elders();
    ClsDatabase* db = geopend();
    std::unique_lock slot(e.mutex);
    ClsPersonenLijsten::Elderswijziging w;
    w.heleLijst = true;
    if (const auto plek = e.open.find(std::this_thread::get_id()); plek != e.open.end()) {
        Elders::Open& o = plek->second;
        o.heleLijst = o.heleLijst || heleLijst || persoonId != o.persoonId;
        if (--o.diepte > 0)
            return;
        w.heleLijst = o.heleLijst || o.samen;
        w.van = o.van;
        if (!o.samen)
            w.idsVoor = std::move(o.idsVoor);
        e.open.erase(plek);
    }
    // Else a notice without its before: the whole list, its rows not known.
    if (db != nullptr) {
        slot.unlock();
        if (!w.heleLijst)
            w.naar = ClsPersonenLijsten::RijVan(*db, persoonId);
        w.aantalNa = db->personen.aantal();
        slot.lock();
    }
    e.wachtend.push_back(std::move(w));
    if (e.gepland)
        return;
    e.gepland = true;
    slot.unlock();
    ClsThreadBasis::naarHoofdthread([] { ClsPersonenLijsten::VolgWachtende(); });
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

int ClsPersonenLijsten::RijVan(ClsDatabase& db, uint32_t persoonId)
{
    const std::optional<ClsPersoonRecord> persoon = db.zoekPersoonRecord(persoonId);
    if (!persoon)
        return 0;
    // The orders end on the id: the search lands on him, unless the order's values moved
    // since the last sort (the generation order after a link changed).
    const int32_t positie = db.positieInPersonenlijst(*persoon);
    if (positie < 0 || uint32_t(positie) >= db.personen.aantal() || db.personen[uint32_t(positie)].Id != persoonId)
        return -1;
    return positie + 1;
}

void ClsPersonenLijsten::VolgWachtende()
{
    std::vector<Elderswijziging> wijzigingen;
    {
        Elders& e = elders();
        std::lock_guard slot(e.mutex);
        wijzigingen.swap(e.wachtend);
        e.gepland = false;
    }
    if (wijzigingen.empty())
        return;
    const std::set<TCmpPersonenlijst*> lijsten = kaart();
    for (TCmpPersonenlijst* lijst : lijsten)
        if (kaart().count(lijst) != 0)
            lijst->VolgElders(wijzigingen);
}

void ClsPersonenLijsten::VoorWijzigen(uint32_t persoonId)
{
    if (!opHoofdthread()) {
        voorElders(persoonId);
        return;
    }
    VolgWachtende();
    for (TCmpPersonenlijst* lijst : kaart())
        lijst->VoorWijzigen(persoonId);
}

void ClsPersonenLijsten::NaWijzigen(uint32_t persoonId, bool heleLijst)
{
    if (!opHoofdthread()) {
        naElders(persoonId, heleLijst);
        return;
    }
    // A copy: a list may close while another follows (a message shown meanwhile).
    const std::set<TCmpPersonenlijst*> lijsten = kaart();
    for (TCmpPersonenlijst* lijst : lijsten)
        if (kaart().count(lijst) != 0)
            lijst->NaWijzigen(persoonId, heleLijst);
}
