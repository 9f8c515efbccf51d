// The bulk entry of an import: facts, their links, materials, material joins and person
// links appended while it lasts, each list sorted once at its end instead of every record
// placed by a search and a move of the records after it.

#include "database/ClsDatabase.h"
#include "store/ClsFeitVergelijkRecord.h"
#include "util/ClsLog.h"
#include "util/NsParallel.h"

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

bool ClsDatabase::beginBulkinvoer()
{
    if (!feiten.beginBulkinvoer())
        return false;
    materialen.beginBulkinvoer();
    feitenkoppelingen.beginBulkinvoer();
    materiaalkoppelingen.beginBulkinvoer();
    m_bulkKoppelingen.clear();
    m_bulkKoppelingenActief = true;
    m_bulkPersonen = false;
    return true;
}

bool ClsDatabase::voegBulkPersoonToe(const ClsPersoonRecord& persoon)
{
    if (persoon.Id == 0 || personen.bevat(persoon.Id))
        return false;
    // Appended in the order given; the end of the entry puts the list in its order, which
    // costs one pass when they came in that order already.
    m_bulkPersonen = true;
    ClsBestandMetGenericListRecords<ClsPersoonRecord>& lijst = personen;
    lijst.voegAchteraanToe(persoon);
    return true;
}

void ClsDatabase::ordenBulkPersonen(const std::function<uint64_t(const ClsPersoonRecord&)>& sleutel)
{
    ClsBestandMetGenericListRecords<ClsPersoonRecord>& lijst = personen;
    lijst.sorteerOpSleutel(sleutel, [](const ClsPersoonRecord& a, const ClsPersoonRecord& b) { return a.Id < b.Id; });
}

std::optional<ClsMateriaalJoinRecord> ClsDatabase::materiaalkoppeling(const ClsMateriaalJoinRecord& sleutel) const
{
    return materiaalkoppelingen.zoekJoin(sleutel);
}

bool ClsDatabase::vervangMateriaalkoppeling(const ClsMateriaalJoinRecord& koppeling)
{
    return materiaalkoppelingen.vervangJoinpaar(koppeling);
}

bool ClsDatabase::beeindigBulkinvoer()
{
    // Every list ends its entry, also when a sort fails; the first error is passed on.
    feitenkoppelingen.beeindigBulkinvoer();
    materiaalkoppelingen.beeindigBulkinvoer();
    std::exception_ptr fout;
    bool koppelingenOpgeslagen = true;
    try {
        koppelingenOpgeslagen = voegBulkKoppelingenSamen();
    } catch (...) {
        fout = std::current_exception();
    }
    try {
        feiten.beeindigBulkinvoer([this] { return ClsFeitVergelijkRecord(this); });
    } catch (...) {
        if (!fout)
            fout = std::current_exception();
    }
    materialen.beeindigBulkinvoer([this] { return materiaalvolgorde(); });
    if (m_bulkPersonen) {
        m_bulkPersonen = false;
        try {
            sorteerPersonen();
        } catch (...) {
            if (!fout)
                fout = std::current_exception();
        }
    }
    if (fout)
        std::rethrow_exception(fout);
    return koppelingenOpgeslagen;
}

void ClsDatabase::voegBulkKoppelingToe(const ClsKoppelingRecord& koppeling)
{
    if (!m_bulkKoppelingenActief) {
        voegKoppelingToe(koppeling, false, false, true);
        return;
    }
    ClsKoppelingRecord k = koppeling;
    k.wisOpvulling();
    ClsKoppelingRecord omgekeerd = k;
    keerKoppelingOm(omgekeerd);
    m_bulkKoppelingen.push_back(k);
    m_bulkKoppelingen.push_back(omgekeerd);
}

bool ClsDatabase::voegBulkKoppelingenSamen()
{
    m_bulkKoppelingenActief = false;
    std::vector<ClsKoppelingRecord> nieuw;
    nieuw.swap(m_bulkKoppelingen);
    const ClsKoppelingRecordVolledigVergelijk volgorde;
    // Stable: of links the order calls alike the first the file gave is the one kept.
    NsParallel::SorteerStabiel(nieuw, volgorde);
    const auto gelijk = [&](const ClsKoppelingRecord& a, const ClsKoppelingRecord& b) {
        return !volgorde(a, b) && !volgorde(b, a);
    };
    nieuw.erase(std::unique(nieuw.begin(), nieuw.end(), gelijk), nieuw.end());
    // A run stopped between the families and their persons has links to persons it never
    // added: they would point into nothing. Each link came with its reverse, so every person
    // named is some link's first person, and the list is sorted by it: one look-up each.
    std::vector<uint32_t> ontbrekend;
    for (size_t i = 0; i < nieuw.size(); ++i)
        if ((i == 0 || nieuw[i].Persoon1Id != nieuw[i - 1].Persoon1Id) && !personen.bevat(nieuw[i].Persoon1Id))
            ontbrekend.push_back(nieuw[i].Persoon1Id);
    if (!ontbrekend.empty()) {
        const auto mist = [&](uint32_t id) { return std::binary_search(ontbrekend.begin(), ontbrekend.end(), id); };
        std::erase_if(nieuw, [&](const ClsKoppelingRecord& k) { return mist(k.Persoon1Id) || mist(k.Persoon2Id); });
    }
    if (koppelingen.aantal() != 0)
        std::erase_if(nieuw, [this](const ClsKoppelingRecord& k) { return koppelingPositie(k) != -1; });
    // Sorted by first person: each person once.
    std::vector<uint32_t> personenMetKoppeling;
    if (groepen.aantal() != 0)
        for (size_t i = 0; i < nieuw.size(); ++i)
            if (i == 0 || nieuw[i].Persoon1Id != nieuw[i - 1].Persoon1Id)
                personenMetKoppeling.push_back(nieuw[i].Persoon1Id);
    // In the table's own order already: taken over as they are.
    if (!nieuw.empty() && !koppelingen.voegGeordendeRecordsToe(std::move(nieuw))) {
        ClsLog::Instantie().Fout(u"Koppelingen konden niet worden opgeslagen"_s);
        return false;
    }
    // Writes only in direct mode; an empty merge still offers the index.
    koppelingen.schrijfBestand(false);
    for (const uint32_t persoon : personenMetKoppeling)
        werkGroepenBijNaKoppeling(persoon);
    return true;
}
