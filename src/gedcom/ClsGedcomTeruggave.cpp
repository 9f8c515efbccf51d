#include "gedcom/ClsGedcomTeruggave.h"

#include "gedcom/ClsGedcomParser.h"
#include "util/NsParallel.h"

#include <algorithm>
#include <utility>

namespace {

// A run gives back once this much of its lines has come since it last did: a few of the
// heap's large pages, which then go back whole, and the tree that grows meanwhile takes
// them up again at once. Steps of one megabyte cut them up, and the tree took new memory
// instead, which the system clears first.
constexpr size_t Stap = size_t(4) << 20;

// The tags whose pointer is only asked what kind of record it names: nothing reads the
// lines of that record through them.
bool vraagtAlleenSoort(int32_t tag)
{
    switch (tag) {
    case GedcomTag::HUSB:
    case GedcomTag::WIFE:
    case GedcomTag::CHIL:
    case GedcomTag::FAMC:
    case GedcomTag::FAMS:
    case GedcomTag::ASSO:
    case GedcomTag::U_ASSO:
        return true;
    default:
        return false;
    }
}

}

ClsGedcomTeruggave::ClsGedcomTeruggave(ClsGedcomParser& parser, size_t stukregels) : m_parser(parser)
{
    const std::vector<ClsGedcomLine>& regels = parser.Lines();
    ClsGedcomReferenties& referenties = parser.References();
    referenties.NoteerSoorten(regels);
    referenties.HoudIdsZelf();

    // A record as a rule has a cross-reference; the header and the trailer have none.
    m_begin.reserve(size_t(referenties.Size()) + 2);
    m_stand.reserve(size_t(referenties.Size()) + 2);
    // The lines are walked in stretches side by side (each pointer's record is looked up
    // where its id stands), each from a line that begins a record, and the stretches'
    // records put together in order.
    struct Stuk {
        std::vector<int32_t> begin;
        std::vector<Stand> stand;
        std::vector<int32_t> gevolgd;
    };
    const size_t aantalStukken
        = std::max<size_t>(1, std::min<size_t>(regels.size() / std::max<size_t>(stukregels, 1), 4 * NsParallel::Werkers()));
    const auto stukbegin = [&](size_t k) {
        if (k == 0)
            return size_t(0);
        size_t i = regels.size() * k / aantalStukken;
        while (i < regels.size() && (regels[i].Level != 0 || regels[i].TextsEnd() == nullptr))
            ++i;
        return i;
    };
    std::vector<Stuk> stukken(aantalStukken);
    NsParallel::VoorDelen(aantalStukken, [&](size_t eersteStuk, size_t eindStuk) {
        for (size_t k = eersteStuk; k < eindStuk; ++k) {
            Stuk& stuk = stukken[k];
            for (size_t i = stukbegin(k), eind = stukbegin(k + 1); i < eind; ++i) {
                const ClsGedcomLine& regel = regels[i];
                if (regel.Level == 0) {
                    // A line of blanks (no texts) ends a record but begins none.
                    if (regel.TextsEnd() != nullptr) {
                        stuk.begin.push_back(int32_t(i));
                        stuk.stand.push_back(regel.Tag == GedcomRecord::INDI || regel.Tag == GedcomRecord::FAM ? Open : Blijft);
                    }
                } else if (regel.Tag < 0 && !stuk.stand.empty()) {
                    // A record line deeper down is read as a record of its own.
                    stuk.stand.back() = Blijft;
                }
                // A record of another kind stays anyway.
                if (!regel.Pointer().isNull() && !vraagtAlleenSoort(regel.Tag))
                    if (const ClsGedcomXReference* doel = std::as_const(referenties).Find(regel.Pointer()))
                        if (doel->Tag == GedcomRecord::INDI || doel->Tag == GedcomRecord::FAM)
                            stuk.gevolgd.push_back(doel->LineIndex);
            }
        }
    }, 1);
    std::vector<int32_t> gevolgd;
    for (Stuk& stuk : stukken) {
        m_begin.insert(m_begin.end(), stuk.begin.begin(), stuk.begin.end());
        m_stand.insert(m_stand.end(), stuk.stand.begin(), stuk.stand.end());
        gevolgd.insert(gevolgd.end(), stuk.gevolgd.begin(), stuk.gevolgd.end());
        stuk = {};
    }
    // A record deeper down that is named stays with the record around it.
    for (const int32_t regel : gevolgd) {
        const auto plaats = std::lower_bound(m_begin.begin(), m_begin.end(), regel);
        if (plaats != m_begin.end() && *plaats == regel)
            m_stand[size_t(plaats - m_begin.begin())] = Blijft;
    }
}

int32_t ClsGedcomTeruggave::Einde(size_t k) const
{
    return k < m_begin.size() ? m_begin[k] : m_parser.LineCount();
}

void ClsGedcomTeruggave::Gelezen(int32_t recordregel)
{
    // The records of one kind come in file order: the search goes on from the one before.
    size_t k = m_zoek < m_begin.size() && m_begin[m_zoek] <= recordregel ? m_zoek : 0;
    while (k < m_begin.size() && m_begin[k] < recordregel)
        ++k;
    m_zoek = k;
    if (k == m_begin.size() || m_begin[k] != recordregel || m_stand[k] != Open)
        return;
    m_stand[k] = Klaar;
    if (!m_rij || k != m_tot) {
        GeefTerug();
        // The records of the other kind read before may lie right before this one.
        m_van = k;
        while (m_van > 0 && m_stand[m_van - 1] == Klaar)
            --m_van;
        const ClsGedcomLine& eerste = m_parser.Lines()[size_t(m_begin[m_van])];
        m_terug = m_begin[m_van] + 1;
        m_tekstTerug = eerste.TextsEnd();
        m_rij = true;
    }
    m_tot = k + 1;
    while (m_tot < m_begin.size() && m_stand[m_tot] == Klaar)
        ++m_tot;
    if (size_t(Einde(m_tot) - m_terug) * sizeof(ClsGedcomLine) >= Stap)
        GeefTerug();
}

void ClsGedcomTeruggave::GeefTerug()
{
    if (!m_rij)
        return;
    const int32_t tot = Einde(m_tot);
    // The line after the run has not been read: its texts begin where the run's end.
    const char16_t* tekstTot = tot < m_parser.LineCount() ? m_parser.Lines()[size_t(tot)].TextsBegin()
                                                          : m_parser.Text().utf16() + m_parser.Text().size();
    if (tot > m_terug) {
        m_parser.GeefTerug(m_terug, tot, m_tekstTerug, tekstTot);
        m_terug = tot;
        m_tekstTerug = tekstTot;
    }
}
