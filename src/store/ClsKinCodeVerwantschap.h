#pragma once
// One line of a kinship result between two persons: a kinship code and the id of the
// common ancestor of that line, in memory only. Its static operations work on the code
// part of any line and on the codes of a person record alike.

#include "store/ClsKinCode.h"

#include <QString>
#include <cstdint>
#include <tuple>

class ClsKinCodeVerwantschap : public ClsKinCode {
public:
    uint32_t Voorouder = 0;

    ClsKinCodeVerwantschap() = default;
    ClsKinCodeVerwantschap(const ClsKinCode& code, uint32_t voorouder) : ClsKinCode(code), Voorouder(voorouder) {}

    uint64_t voorouderNummer() const { return VoorouderNummer; }
    uint64_t afstammelingNummer() const { return AfstammelingNummer; }

    // "a.d": the second number padded with zeros to Breedte digits (two when Breedte is 0
    // and it has one digit), left out when it is 0 or 1; with metPartner and Vlag set the
    // partner's code (a + 1).(d + 1) follows after a blank.
    static QString AlsTekst(const ClsKinCode& code, bool metPartner);
    // 0.5 to the power of the generations on both sides; 0 for a code with a zero number.
    static double Consanguiniteit(const ClsKinCode& code);
    // Both numbers and the flag; certainty and width do not count.
    static bool IsGelijk(const ClsKinCode& x, const ClsKinCode& y);
    // The order of sorted searches: a father and mother couple of direct ancestors sort
    // together (father first), then by the numbers, then unflagged before flagged.
    static bool Vergelijk(const ClsKinCode& x, const ClsKinCode& y);
    // The key that Vergelijk orders by, for sorts that compute it once per code.
    using Sorteersleutel = std::tuple<uint64_t, uint64_t, bool>;
    static Sorteersleutel Sleutel(const ClsKinCode& code);
};

// The less-than of sorted searches over codes.
struct ClsKinCodeVergelijken {
    bool operator()(const ClsKinCode& x, const ClsKinCode& y) const { return ClsKinCodeVerwantschap::Vergelijk(x, y); }
};

// The final order of the lines of a kinship result: zero codes last, and a flagged mother's
// line right after its father's line.
struct ClsKinCodeMateVergelijken {
    static bool Vergelijk(const ClsKinCode& x, const ClsKinCode& y);
    bool operator()(const ClsKinCode& x, const ClsKinCode& y) const { return Vergelijk(x, y); }
};
