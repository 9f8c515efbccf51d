// The fact-group evaluators: single and combined fact rules and the fact counts.

#include "selection/ClsSelectie.h"

#include "platform/NsWindows1252.h"

#include <algorithm>
#include <array>

// Cuts the postcode out of the record's byte form: a field of 20 bytes from offset 12, ended by a
// zero byte or by its full length. Both constants must follow the layout that naarBytes writes.
QString ClsSelectie::postcode(const ClsFeitRecord& feit)
{
    const std::array<uint8_t, ClsFeitRecord::Grootte> bytes = feit.naarBytes();
    constexpr size_t Begin = 12;
    constexpr size_t Lengte = 20;
    size_t n = 0;
    // The length is tested before the byte, so a field without a zero byte stops at n = 20 and the
    // last index read is 31. Six characters followed by a zero byte give n = 6.
    while (n < Lengte && bytes[Begin + n] != 0)
        ++n;
    return NsWindows1252::naarUtf16(QByteArrayView(reinterpret_cast<const char*>(bytes.data() + Begin), qsizetype(n)));
}

// Turns the group number of a rule into the kind of fact it is about. Any number not listed yields
// Categorie, so a new group needs its own case or its rules will test the Categorie facts.
int32_t ClsSelectie::FactKindOfGroup(int32_t rubriek)
{
    switch (rubriek) {
    case 168: return ClsFeitRecord::Adres;
    case 165: return ClsFeitRecord::Beroep;
    case 166: return ClsFeitRecord::Religie;
    case 173: return ClsFeitRecord::Functie;
    case 174: return ClsFeitRecord::Heerlijkheid;
    case 170: return ClsFeitRecord::Onderscheiding;
    case 172: return ClsFeitRecord::Opleiding;
    case 171: return ClsFeitRecord::Predikaat;
    case 169: return ClsFeitRecord::Titel;
    case 175: return ClsFeitRecord::Vermelding;
    default: return ClsFeitRecord::Categorie;
    }
}

// Tests one field of one fact. isFeitveld tells a field that failed from a field that does not
// belong to a fact, since both return false; the combined rules depend on that difference. The
// kind of the fact is not checked here, so callers must filter on Soort first.
bool ClsSelectie::feitVeldTest(const ClsFeitRecord& f, const ClsConditie& regel, bool& isFeitveld) const
{
    isFeitveld = true;
    switch (regel.Veld) {
    case 141: return datumUitkomst(f.DatumBegin, regel);
    case 142: return datumUitkomst(f.DatumEind, regel);
    case 143: return tekstTest(f.BronId, regel);
    case 144: return tekstTest(f.NotitieId, regel);
    // Many field numbers end at this same WaardeId. What keeps them apart is the kind filter of
    // the caller, not this switch.
    case 145: return tekstTest(f.WaardeId, regel);
    // A postcode is always matched case-insensitively and by whole words.
    case 146: return tekstUitkomst(postcode(f), regel, false, true);
    case 147: return tekstTest(f.PlaatsId, regel);
    case 148: return tekstTest(f.LandId, regel);
    case 150: return tekstTest(f.BeroepId, regel);
    case 151: return tekstTest(f.ReligieId, regel);
    case 152: return tekstTest(f.WaardeId, regel);
    case 153: return tekstTest(f.WaardeId, regel);
    case 154: return tekstTest(f.WaardeId, regel);
    case 156: return tekstTest(f.WaardeId, regel);
    case 157: return tekstTest(f.WaardeId, regel);
    case 158: return tekstTest(f.WaardeId, regel);
    case 159: return tekstTest(f.WaardeId, regel);
    // A field number here; in FactKindOfGroup the same 175 is a group number.
    case 175: return tekstTest(f.WaardeId, regel);
    default: isFeitveld = false; return false;
    }
}

// Answers a single rule in one of three ways: field 149 counts facts of any kind, fields -996 to
// -986 count those of the group's kind, and any other field needs one fact of that kind that
// passes.
bool ClsSelectie::MatchFactRule(const ClsPersoonRecord& persoon, const ClsConditie& regel)
{
    const std::vector<ClsFeitRecord>& alle = feiten(persoon);
    if (regel.Veld == 149)
        return CompareNumber(int32_t(alle.size()), int32_t(regel.TweedeWaarde), regel.Operator());
    const int32_t soort = FactKindOfGroup(regel.Rubriek);
    // The kind comes from Rubriek, not from which of these fields was used. With group 165, two
    // Beroep facts and an equality rule for 2, the count is 2 and the rule holds.
    if (regel.Veld >= -996 && regel.Veld <= -986) {
        const auto n = std::count_if(alle.begin(), alle.end(), [soort](const ClsFeitRecord& f) { return f.Soort == soort; });
        return CompareNumber(int32_t(n), int32_t(regel.TweedeWaarde), regel.Operator());
    }
    for (const ClsFeitRecord& f : alle) {
        bool isFeitveld = false;
        if (f.Soort == soort && feitVeldTest(f, regel, isFeitveld))
            return true;
    }
    return false;
}

// Requires one and the same fact to meet all combined rules of the run that starts at positie; two
// facts that each meet half of them do not count. positie is also an output: it goes to
// naarEindeVanRun on success, drops by one when facts of the kind exist but none fits, and stays
// put when there are none.
bool ClsSelectie::MatchCombinedFactRules(const ClsPersoonRecord& persoon, int& positie)
{
    const int32_t rubriek = m_regels[size_t(positie)].Conditie.Rubriek;
    const int32_t soort = FactKindOfGroup(rubriek);
    bool ergensEen = false;
    for (const ClsFeitRecord& f : feiten(persoon)) {
        if (f.Soort != soort)
            continue;
        ergensEen = true;
        bool alles = true;
        for (int i = positie; i < aantal(); ++i) {
            const ClsConditieRecord& r = m_regels[size_t(i)];
            // This test has to precede the group test: a person condition between the rules is
            // skipped here, whereas a different Rubriek ends the run.
            if (r.Soort == ClsConditieRecord::Persoonconditie)
                continue;
            if (r.Conditie.Rubriek != rubriek)
                break;
            if (!r.Conditie.Combineer())
                continue;
            bool isFeitveld = false;
            const bool gehaald = feitVeldTest(f, r.Conditie, isFeitveld);
            // A rule on something other than a fact field, such as the count field 149, neither
            // helps nor blocks. If the run holds only such rules, the first fact of the kind
            // satisfies it.
            if (isFeitveld && !gehaald)
                alles = false;
        }
        if (alles) {
            naarEindeVanRun(positie, rubriek);
            return true;
        }
    }
    // Reached only when no fact met all the rules.
    if (ergensEen)
        --positie;
    return false;
}
