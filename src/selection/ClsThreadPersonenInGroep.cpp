#include "selection/ClsThreadPersonenInGroep.h"

#include "database/ClsDatabase.h"
#include "selection/NsGroepsledenvolgorde.h"
#include "util/Nskestrum.h"

ClsThreadPersonenInGroep::ClsThreadPersonenInGroep(uint32_t groepId) : m_groepId(groepId)
{
    m_privacymodus.emplace(threadId(), PrivacyModusPerThread::HuidigeModus());
    zetNaam(QStringLiteral("PersonenInGroep"));
}

ClsThreadPersonenInGroep::~ClsThreadPersonenInGroep()
{
    // voerUit uses the members; they must outlive the thread.
    beeindig();
}

void ClsThreadPersonenInGroep::voerUit()
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (db == nullptr || !db->isGeopend || m_groepId == 0)
        return;
    const auto stop = [this] { return isStopGevraagd(); };
    const std::vector<ClsGroepJoinRecord> leden = db->groepkoppelingen.recordsMetSleutel(m_groepId, Joinsoort::Groep, stop);
    std::vector<uint32_t> ids;
    ids.reserve(leden.size());
    for (const ClsGroepJoinRecord& lid : leden) {
        // A repeated join (a damaged tree) lists its person once; the run is in id order.
        if (lid.Soort2 == Joinsoort::Persoon && (ids.empty() || lid.Id2 != ids.back()))
            ids.push_back(lid.Id2);
    }
    if (isStopGevraagd())
        return;
    std::vector<ClsPersoonRecord> personen;
    if (!ClsDatabase::privacyfilterWerkt()) {
        // Nothing is filtered: the keys are read where the records stand and each record is
        // copied once, in member order.
        personen = NsGroepsledenvolgorde::GesorteerdeRecords(*db, std::move(ids));
    } else {
        // A filtered record sorts by what the filter left of it.
        personen.reserve(ids.size());
        for (const uint32_t id : ids) {
            if (isStopGevraagd())
                return;
            ClsPersoonRecord persoon = db->kopieerPersoon(id);
            if (persoon.Id == 0)
                continue;
            db->privacyToegestaan(persoon, true);
            personen.push_back(std::move(persoon));
        }
        NsGroepsledenvolgorde::Sorteer(*db, personen);
    }
    if (!isStopGevraagd())
        m_personen = std::move(personen);
}
