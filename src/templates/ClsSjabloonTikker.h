#pragma once
// The execution steps of the whole process, across runs and report threads, and one parser's
// share of them: the parser takes a block of the process's count at a time (one atomic step a
// block, not a step), numbers its steps from it, and gives back what it did not use. The
// report thread's progress moves at each 5000th step of the process.

#include <QtGlobal>

#include <cstdint>

class ClsRapportRegeluitvoer;

class ClsSjabloonTikker {
public:
    // One step; draad (none in runs without a report thread) is told of progress. Taken where
    // it lies, so that a step that only counts does not read it.
    void Tik(ClsRapportRegeluitvoer* const& draad)
    {
        if (m_volgende == m_grens) [[unlikely]]
            aanGrens(draad);
        else
            ++m_volgende;
    }
    // The steps that may come before one needs more than a count.
    uint64_t Ruimte() const { return m_grens - m_volgende; }
    // n steps at once, none of which may need more than a count (checked in debug builds).
    void TelVooruit(uint64_t n)
    {
        m_volgende += n;
        Q_ASSERT(m_volgende <= m_grens);
    }
    // The numbers taken and not used, back to the process's count where no parser took any
    // after them (so that a run alone counts its steps exactly).
    void GeefTerug();
    // The steps of the process, with the blocks taken and not yet used.
    static uint64_t Stappen();

private:
    void neem();
    void aanGrens(ClsRapportRegeluitvoer* draad);

    // The numbers after m_volgende up to m_einde are this parser's for its next steps.
    uint64_t m_volgende = 0;
    uint64_t m_einde = 0;
    // Where the next step needs more than a count: its block ends or its number moves progress.
    uint64_t m_grens = 0;
};
