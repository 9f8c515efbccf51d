#include "store/ClsSchrijvingslog.h"

#include <algorithm>

void ClsSchrijvingslog::geladen(const std::optional<QDateTime>& tijd)
{
    m_schrijvingen.clear();
    m_tijdBijLaden = tijd;
}

void ClsSchrijvingslog::vergeet()
{
    m_schrijvingen.clear();
    m_tijdBijLaden.reset();
}

void ClsSchrijvingslog::noteer(const std::optional<QDateTime>& voor, const std::optional<QDateTime>& na,
                               const Stukken& stukken, bool aansluiten)
{
    // Past this many stretches a compare of the file costs no more than naming them.
    constexpr size_t MeesteStukken = 1 << 16;
    constexpr size_t MeesteSchrijvingen = 64;
    if (!voor || !na) {
        vergeet();
    } else if (aansluiten && !m_schrijvingen.empty() && m_schrijvingen.back().na == *voor) {
        constexpr size_t MeesteTussentijden = 64;
        Schrijving& laatste = m_schrijvingen.back();
        if (laatste.tussen.empty() || laatste.tussen.back().first != laatste.na)
            laatste.tussen.emplace_back(laatste.na, laatste.stukken.size());
        if (laatste.tussen.size() > MeesteTussentijden)
            laatste.tussen.erase(laatste.tussen.begin());
        laatste.na = *na;
        laatste.stukken.insert(laatste.stukken.end(), stukken.begin(), stukken.end());
        if (laatste.stukken.size() > MeesteStukken)
            vergeet();
    } else {
        if (m_schrijvingen.size() >= MeesteSchrijvingen)
            m_schrijvingen.erase(m_schrijvingen.begin());
        m_schrijvingen.push_back({*voor, *na, stukken, {}});
    }
}

bool ClsSchrijvingslog::stukkenSinds(const QDateTime& sinds, const QDateTime& nu, Stukken& stukken) const
{
    // Not written in place since: nothing changed when the file still has that time.
    if (m_schrijvingen.empty())
        return m_tijdBijLaden && *m_tijdBijLaden == sinds && sinds == nu;
    // The writes from the one that found the file at time sinds on (within a joined run,
    // from the write after that time), each finding the file as the one before left it, the
    // last leaving it at time nu.
    size_t begin = 0;
    size_t vanStuk = 0;
    for (; begin < m_schrijvingen.size(); ++begin) {
        const Schrijving& s = m_schrijvingen[begin];
        if (s.voor == sinds)
            break;
        const auto tussen = std::find_if(s.tussen.begin(), s.tussen.end(), [&](const auto& t) { return t.first == sinds; });
        if (tussen != s.tussen.end()) {
            vanStuk = tussen->second;
            break;
        }
    }
    // No write found the file at that time, and it still stands at the time the last one
    // left it: nothing was written since (a save that finds the file only marked changed).
    if (begin == m_schrijvingen.size() && sinds == nu && m_schrijvingen.back().na == nu)
        return true;
    if (begin == m_schrijvingen.size() || m_schrijvingen.back().na != nu)
        return false;
    for (size_t i = begin + 1; i < m_schrijvingen.size(); ++i)
        if (m_schrijvingen[i].voor != m_schrijvingen[i - 1].na)
            return false;
    for (size_t i = begin; i < m_schrijvingen.size(); ++i) {
        const Stukken& s = m_schrijvingen[i].stukken;
        stukken.insert(stukken.end(), s.begin() + std::ptrdiff_t(i == begin ? vanStuk : 0), s.end());
    }
    return true;
}
