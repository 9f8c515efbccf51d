#pragma once
// Family tree > Lijst uitgesloten dubbelen vullen: every two persons that both carry the
// duplicate-exclusion mark and that the duplicate comparison takes for possible duplicates
// become an excluded pair (two links of role GeenDubbel, one each way), and each person
// that received a pair loses its mark. Marked persons without such a partner keep it.
//
// The comparison belongs to the checks; it is reached through ClsDubbelenvergelijker, and
// until one is installed the command is disabled. The checks' switch "Excluded" is on for
// the run (the comparison must see marked persons) and gets back the value it had before,
// on every way out, so that later checks of the session keep honouring exclusions.
//
// Main thread only.

#include <QString>
#include <cstdint>
#include <functional>

class ClsDatabase;
struct ClsPersoonRecord;

// What the command uses of the duplicate comparison.
class ClsDubbelenvergelijker {
public:
    virtual ~ClsDubbelenvergelijker() = default;
    // The program-wide switch "Excluded": marked persons and excluded pairs are compared too.
    virtual bool uitgeslotenMeenemen() const = 0;
    virtual void zetUitgeslotenMeenemen(bool aan) = 0;
    // The program-wide "MinimalSimilarity" percentage.
    virtual int32_t minimaleGelijkenis() const = 0;
    virtual void zetMinimaleGelijkenis(int32_t procent) = 0;
    // Not empty when the two qualify as possible duplicates at the threshold (0 to 1).
    virtual QString VergelijkPersonen(const ClsPersoonRecord& a, const ClsPersoonRecord& b, double drempel) = 0;
};

class ClsUitgeslotenDubbelenVullen {
public:
    // indelingsbestand: the layout file whose section "Check" holds "Excluded" and
    // "MinimalSimilarity". getoondePersoon: the id of the person shown (0 for none);
    // verversen refreshes the window when that person's mark was cleared.
    ClsUitgeslotenDubbelenVullen(ClsDubbelenvergelijker& vergelijker, QString indelingsbestand)
        : m_vergelijker(vergelijker), m_indelingsbestand(std::move(indelingsbestand))
    {
    }

    // The number of excluded pairs made.
    int Vullen(ClsDatabase& database, uint32_t getoondePersoon, const std::function<void()>& verversen);

private:
    ClsDubbelenvergelijker& m_vergelijker;
    QString m_indelingsbestand;
};
