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
    std::vector<ClsPersoonRecord> personen;
    personen.reserve(leden.size());
    uint32_t vorige = 0;
    for (const ClsGroepJoinRecord& lid : leden) {
        if (isStopGevraagd())
            return;
        // A repeated join (a damaged tree) lists its person once; the run is in id order.
        if (lid.Soort2 != Joinsoort::Persoon || lid.Id2 == vorige)
            continue;
        vorige = lid.Id2;
        ClsPersoonRecord persoon = db->kopieerPersoon(lid.Id2);
        if (persoon.Id == 0)
            continue;
        db->privacyToegestaan(persoon, true);
        personen.push_back(persoon);
    }
    NsGroepsledenvolgorde::Sorteer(*db, personen);
    if (!isStopGevraagd())
        m_personen = std::move(personen);
}
