#pragma once
// What one confirmation of the merge window may change, taken before it writes: the
// records of the two persons and of everyone within two links of them, their person links,
// their material joins, the relations those links name, and the facts of the two persons
// with their joins. When a write of the confirmation fails, herstel puts all of it back:
// links, joins and relations first, the person records last, so that both persons and
// their families are as they were before the confirmation.

#include "store/ClsFeitJoinRecord.h"
#include "store/ClsFeitRecord.h"
#include "store/ClsKoppelingRecord.h"
#include "store/ClsMateriaalJoinRecord.h"
#include "store/ClsPersoonRecord.h"
#include "store/ClsRelatieRecord.h"

#include <QStringList>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

class ClsDatabase;

class ClsSamenvoegHerstelpunt {
public:
    ClsSamenvoegHerstelpunt(ClsDatabase& db, uint32_t persoon1, uint32_t persoon2);

    // Puts the taken state back; false when a write of the restore failed too (logged).
    bool herstel();
    // What differs between the tree now and the taken state, one line per difference;
    // empty when nothing does.
    QStringList verschillen() const;

private:
    struct Toestand {
        std::map<uint32_t, ClsPersoonRecord> personen;            // absent id: no such person
        std::map<uint32_t, std::vector<ClsKoppelingRecord>> koppelingen;
        std::map<uint32_t, std::vector<ClsMateriaalJoinRecord>> materiaal;
        std::map<uint32_t, ClsRelatieRecord> relaties;            // relation id 0: none stored
        std::map<uint32_t, std::vector<ClsFeitJoinRecord>> feitkoppelingen;
        std::map<uint32_t, ClsFeitRecord> feiten;
    };
    Toestand lees(const std::set<uint32_t>& personen, const std::set<uint32_t>& relaties) const;
    std::set<uint32_t> relatieIdsNu() const;

    ClsDatabase& m_db;
    uint32_t m_persoon1;
    uint32_t m_persoon2;
    std::set<uint32_t> m_personen;
    std::set<uint32_t> m_relaties;
    Toestand m_voor;
    uint32_t m_aantalRelaties = 0;
};
