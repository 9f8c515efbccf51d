/*
 * Records the state around two persons when constructed, and can later write that state back or
 * report where the database differs from it. The constructor collects the persons within reach,
 * the relations their links name, and then the records and joins of both. Undoing and reporting
 * read the database again and compare it with that snapshot in both directions, so only
 * differences are touched or named. The object must therefore be made before the first change to
 * these persons, and the database must outlive it.
 */
#include "checks/ClsSamenvoegHerstelpunt.h"

#include "database/ClsDatabase.h"
#include "store/ClsFeitVergelijkRecord.h"
#include "store/ClsTabelFout.h"
#include "util/ClsLog.h"

#include <algorithm>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// Every field listed here counts, the order number too: a link that only moved from Volgorde 1 to
// 2 is a different link, so herstel removes the new one and puts the old one back.
bool gelijkeKoppeling(const ClsKoppelingRecord& a, const ClsKoppelingRecord& b)
{
    return a.Persoon1Id == b.Persoon1Id && a.Persoon2Id == b.Persoon2Id && a.RelatieId == b.RelatieId
        && a.KoppelingRol == b.KoppelingRol && a.Zekerheid == b.Zekerheid && a.Koppelingsoort == b.Koppelingsoort
        && a.Volgorde == b.Volgorde;
}

bool gelijkeJoin(const ClsMateriaalJoinRecord& a, const ClsMateriaalJoinRecord& b)
{
    return a.Id1 == b.Id1 && a.Soort1 == b.Soort1 && a.Id2 == b.Id2 && a.Soort2 == b.Soort2 && a.Volgorde == b.Volgorde
        && a.OmschrijvingId == b.OmschrijvingId && a.Publiek == b.Publiek
        && a.MateriaalGebeurtenis == b.MateriaalGebeurtenis && a.GebeurtenisId == b.GebeurtenisId;
}

bool gelijkeFeitJoin(const ClsFeitJoinRecord& a, const ClsFeitJoinRecord& b)
{
    return a.Id1 == b.Id1 && a.Soort1 == b.Soort1 && a.Id2 == b.Id2 && a.Soort2 == b.Soort2;
}

// The stored part of a person record: the run-time kinship values take no part.
bool gelijkePersoon(const ClsPersoonRecord& a, const ClsPersoonRecord& b)
{
    const auto x = a.naarBytes();
    const auto y = b.naarBytes();
    // Both buffers must hold at least 192 bytes; anything naarBytes puts after those is left out
    // of the comparison.
    return std::memcmp(x.data(), y.data(), 192) == 0;
}

// The members of lijst that have no equal in andere, in their old order: {A, B, C} without {B, D}
// gives {A, C}. Numbers of copies are not compared, so {A, A} without {A} is empty. Every pair may
// be looked at, which suits the short lists of one person.
template <class T, class Gelijk>
std::vector<T> zonder(const std::vector<T>& lijst, const std::vector<T>& andere, Gelijk gelijk)
{
    std::vector<T> uit;
    for (const T& x : lijst)
        if (std::none_of(andere.begin(), andere.end(), [&](const T& y) { return gelijk(x, y); }))
            uit.push_back(x);
    return uit;
}

} // namespace

ClsSamenvoegHerstelpunt::ClsSamenvoegHerstelpunt(ClsDatabase& db, uint32_t persoon1, uint32_t persoon2)
    : m_db(db), m_persoon1(persoon1), m_persoon2(persoon2)
{
    // Two links far: a moved child is marked changed, and so is its other parent.
    std::set<uint32_t> rand{persoon1, persoon2};
    // Id 0 stands for no person; the set also folds two equal ids into one.
    rand.erase(0);
    m_personen = rand;
    // With persons 1 and 2, a link 1-5 and a link 5-9, the first round adds 5 and the second adds
    // 9; the links of 9 are not followed for further persons. The insert result keeps a person
    // already known from being visited again.
    for (int stap = 0; stap < 2; ++stap) {
        std::set<uint32_t> volgende;
        for (const uint32_t id : rand)
            for (const ClsKoppelingRecord& k : m_db.koppelingen.recordsMetSleutelVan(ClsKoppelingRecord(id)))
                if (k.Persoon2Id != 0 && m_personen.insert(k.Persoon2Id).second)
                    volgende.insert(k.Persoon2Id);
        rand = std::move(volgende);
    }
    // The order matters: relatieIdsNu walks m_personen, and lees needs both sets complete.
    m_relaties = relatieIdsNu();
    m_voor = lees(m_personen, m_relaties);
    // This counts the whole index, so verschillen also notices a relation added or lost outside
    // the collected ids.
    m_aantalRelaties = m_db.relatieIndex.aantal();
}

std::set<uint32_t> ClsSamenvoegHerstelpunt::relatieIdsNu() const
{
    std::set<uint32_t> ids;
    for (const uint32_t id : m_personen)
        for (const ClsKoppelingRecord& k : m_db.koppelingen.recordsMetSleutelVan(ClsKoppelingRecord(id)))
            if (k.RelatieId != 0)
                ids.insert(k.RelatieId);
    return ids;
}

// Reads the present state for the given ids. A person without a record gets no entry in personen,
// but does get its lists of links and material, which may be empty.
ClsSamenvoegHerstelpunt::Toestand ClsSamenvoegHerstelpunt::lees(const std::set<uint32_t>& personen,
                                                               const std::set<uint32_t>& relaties) const
{
    Toestand t;
    for (const uint32_t id : personen) {
        if (const std::optional<ClsPersoonRecord> p = m_db.zoekPersoonRecord(id))
            t.personen[id] = *p;
        t.koppelingen[id] = m_db.koppelingen.recordsMetSleutelVan(ClsKoppelingRecord(id));
        t.materiaal[id] = m_db.materiaalkoppelingen.recordsMetSleutel(id, Joinsoort::Persoon);
    }
    for (const uint32_t id : relaties) {
        ClsRelatieRecord r;
        // A relation that can't be read is kept as an empty record, dropping whatever the failed
        // read left in r. The callers take RelatieId 0 as "does not exist".
        if (!m_db.relatieStore.lees(id, r))
            r = ClsRelatieRecord();
        t.relaties[id] = r;
    }
    // Facts are taken for the two persons themselves only, not for the relatives around them.
    for (const uint32_t id : {m_persoon1, m_persoon2}) {
        if (id == 0)
            continue;
        t.feitkoppelingen[id] = m_db.feitenkoppelingen.recordsMetSleutel(id, Joinsoort::Persoon);
        for (const ClsFeitJoinRecord& j : t.feitkoppelingen[id])
            if (const std::optional<ClsFeitRecord> f = m_db.feiten.zoekRecord(j.Id2))
                t.feiten[j.Id2] = *f;
    }
    return t;
}

// Undoes the changes group by group. A step that fails does not stop the later ones, so as much as
// possible is put back, and the result is true only when every step succeeded.
bool ClsSamenvoegHerstelpunt::herstel()
{
    ClsLog::Instantie().Schrijf(u"Samenvoegen: wijzigingen worden teruggezet"_s);
    bool gelukt = true;
    // A step fails by returning false or by throwing ClsTabelFout; any other exception leaves
    // herstel at once.
    const auto probeer = [&gelukt](auto&& stap) {
        try {
            if (!stap())
                gelukt = false;
        } catch (const ClsTabelFout&) {
            gelukt = false;   // the table logged it
        }
    };
    // The relations the links name now, before the links go back: a new relation is found
    // by its partner link.
    std::set<uint32_t> ids = m_relaties;
    const std::set<uint32_t> nu = relatieIdsNu();
    ids.insert(nu.begin(), nu.end());
    // Links: what was added goes, then what was removed comes back.
    for (const uint32_t id : m_personen) {
        const auto nu = m_db.koppelingen.recordsMetSleutelVan(ClsKoppelingRecord(id));
        for (const ClsKoppelingRecord& k : zonder(nu, m_voor.koppelingen[id], gelijkeKoppeling))
            if (m_db.koppelingPositie(k) != -1)
                probeer([&] { return m_db.verwijderKoppeling(k, false); });
    }
    for (const uint32_t id : m_personen) {
        // Read again, because all removals for all persons are done by now.
        const auto nu = m_db.koppelingen.recordsMetSleutelVan(ClsKoppelingRecord(id));
        for (const ClsKoppelingRecord& k : zonder(m_voor.koppelingen[id], nu, gelijkeKoppeling)) {
            if (m_db.koppelingPositie(k) != -1)
                continue;   // the reverse of a pair put back before
            ClsKoppelingRecord omgekeerd = k;
            ClsDatabase::keerKoppelingOm(omgekeerd);
            // The reverse link is asked for only when it is missing. If it is already there, a
            // false result from adding k is not counted as a failure, though an exception still
            // is.
            const bool tweede = m_db.koppelingPositie(omgekeerd) == -1;
            probeer([&] { return m_db.voegKoppelingToe(k, false, false, tweede) || !tweede; });
        }
    }
    // Relations: new ones go, removed ones come back, changed ones get their old fields.
    for (const uint32_t id : ids) {
        ClsRelatieRecord huidig;
        const bool bestaat = m_db.relatieStore.lees(id, huidig);
        const auto voor = m_voor.relaties.find(id);
        // A relation first named after the snapshot has no entry, and one that was unreadable then
        // has an entry with id 0; both count as not having existed.
        const bool bestond = voor != m_voor.relaties.end() && voor->second.RelatieId != 0;
        if (bestaat && !bestond)
            probeer([&] { return m_db.relatieStore.verwijder(id, true); });
        else if (!bestaat && bestond)
            probeer([&] { return m_db.relatieStore.voegToe(voor->second, true); });
        else if (bestaat && bestond && huidig.naarBytes() != voor->second.naarBytes())
            probeer([&] { return m_db.relatieStore.schrijf(voor->second, true); });
    }
    // Material joins.
    for (const uint32_t id : m_personen) {
        const auto nu = m_db.materiaalkoppelingen.recordsMetSleutel(id, Joinsoort::Persoon);
        for (const ClsMateriaalJoinRecord& j : zonder(nu, m_voor.materiaal[id], gelijkeJoin))
            probeer([&] { return m_db.materiaalkoppelingen.verwijderJoinpaar(j, true); });
    }
    for (const uint32_t id : m_personen) {
        const auto nu = m_db.materiaalkoppelingen.recordsMetSleutel(id, Joinsoort::Persoon);
        for (const ClsMateriaalJoinRecord& j : zonder(m_voor.materiaal[id], nu, gelijkeJoin))
            probeer([&] { return m_db.materiaalkoppelingen.voegJoinpaarToe(j); });
    }
    // Facts: a copy that was made goes with its join, a fact that went comes back.
    const ClsFeitVergelijkRecord volgorde(&m_db);
    for (const uint32_t id : {m_persoon1, m_persoon2}) {
        if (id == 0)
            continue;
        const auto nu = m_db.feitenkoppelingen.recordsMetSleutel(id, Joinsoort::Persoon);
        for (const ClsFeitJoinRecord& j : zonder(nu, m_voor.feitkoppelingen[id], gelijkeFeitJoin)) {
            probeer([&] { return m_db.feitenkoppelingen.verwijderJoinpaar(j, true); });
            // The join goes first, so that the count can drop to zero. A fact is deleted only if
            // the snapshot did not hold it and no other join still uses it.
            if (m_voor.feiten.count(j.Id2) == 0 && m_db.feitenkoppelingen.aantalMetSleutel(j.Id2, Joinsoort::Feit) == 0)
                if (const std::optional<ClsFeitRecord> f = m_db.feiten.zoekRecord(j.Id2))
                    probeer([&] { m_db.feiten.verwijderRecord(*f, volgorde); return true; });
        }
        // The list nu still contains the joins just removed, which is harmless: none of them
        // equals a join of the snapshot.
        for (const ClsFeitJoinRecord& j : zonder(m_voor.feitkoppelingen[id], nu, gelijkeFeitJoin)) {
            // The fact record returns before the join that points to it. When both persons share
            // the fact, the second finds it present and only adds its join.
            if (!m_db.feiten.zoekRecord(j.Id2))
                if (const auto f = m_voor.feiten.find(j.Id2); f != m_voor.feiten.end())
                    probeer([&] { m_db.feiten.voegRecordToe(f->second, volgorde); return true; });
            probeer([&] { return m_db.feitenkoppelingen.voegJoinpaarToe(j); });
        }
    }
    // The person records last: what the steps above stamped goes back as well.
    for (const auto& [id, voor] : m_voor.personen) {
        const std::optional<ClsPersoonRecord> huidig = m_db.zoekPersoonRecord(id);
        if (huidig && !gelijkePersoon(*huidig, voor))
            probeer([&] { return m_db.schrijfPersoon(*huidig, voor, false); });
    }
    if (!gelukt)
        ClsLog::Instantie().Fout(u"Samenvoegen: niet alles kon worden teruggezet"_s);
    return gelukt;
}

// Compares without changing anything, and gives one text per difference found; an empty list means
// that none was found.
QStringList ClsSamenvoegHerstelpunt::verschillen() const
{
    std::set<uint32_t> relaties = m_relaties;
    const std::set<uint32_t> nu = relatieIdsNu();
    relaties.insert(nu.begin(), nu.end());
    Toestand n = lees(m_personen, relaties);
    QStringList uit;
    if (m_db.relatieIndex.aantal() != m_aantalRelaties)
        uit << u"aantal relaties %1 in plaats van %2"_s.arg(m_db.relatieIndex.aantal()).arg(m_aantalRelaties);
    for (const uint32_t id : m_personen) {
        const auto a = m_voor.personen.find(id);
        const auto b = n.personen.find(id);
        // The first test makes sure that both entries exist or both are missing, so b can be read
        // whenever a is valid.
        if ((a == m_voor.personen.end()) != (b == n.personen.end())
            || (a != m_voor.personen.end() && !gelijkePersoon(a->second, b->second)))
            uit << u"persoon %1"_s.arg(id);
        auto voorK = m_voor.koppelingen.find(id);
        const std::vector<ClsKoppelingRecord> leeg;
        const auto& kv = voorK != m_voor.koppelingen.end() ? voorK->second : leeg;
        // One direction finds links that were lost, the other finds links that were added.
        if (!zonder(kv, n.koppelingen[id], gelijkeKoppeling).empty() || !zonder(n.koppelingen[id], kv, gelijkeKoppeling).empty())
            uit << u"koppelingen van %1"_s.arg(id);
        auto voorM = m_voor.materiaal.find(id);
        const std::vector<ClsMateriaalJoinRecord> geen;
        const auto& mv = voorM != m_voor.materiaal.end() ? voorM->second : geen;
        if (!zonder(mv, n.materiaal[id], gelijkeJoin).empty() || !zonder(n.materiaal[id], mv, gelijkeJoin).empty())
            uit << u"materiaal van %1"_s.arg(id);
    }
    // These ids are the old and the present ones together, so a removed relation appears here with
    // RelatieId 0 and is reported against its old record.
    for (const auto& [id, r] : n.relaties) {
        const auto v = m_voor.relaties.find(id);
        const ClsRelatieRecord voor = v != m_voor.relaties.end() ? v->second : ClsRelatieRecord();
        if ((voor.RelatieId == 0) != (r.RelatieId == 0) || (r.RelatieId != 0 && voor.naarBytes() != r.naarBytes()))
            uit << u"relatie %1"_s.arg(id);
    }
    for (const auto& [id, joins] : m_voor.feitkoppelingen) {
        const auto& nuJ = n.feitkoppelingen[id];
        if (!zonder(joins, nuJ, gelijkeFeitJoin).empty() || !zonder(nuJ, joins, gelijkeFeitJoin).empty())
            uit << u"feiten van %1"_s.arg(id);
    }
    // Looked up in the table itself, because n.feiten holds only facts still joined to one of the
    // two persons; a fact that merely lost its join is not reported as changed here.
    for (const auto& [id, f] : m_voor.feiten) {
        const std::optional<ClsFeitRecord> nuF = m_db.feiten.zoekRecord(id);
        if (!nuF || !ClsFeitRecord::ZelfdeInhoud(*nuF, f))
            uit << u"feit %1"_s.arg(id);
    }
    return uit;
}
