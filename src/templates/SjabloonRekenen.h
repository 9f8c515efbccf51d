#pragma once
// What the variable tokens and the conditions compute, shared by the run over the text and
// the compact form of loops, so that both give the same numbers and answers.

#include <algorithm>
#include <cstdint>

namespace SjabloonRekenen {

enum : int32_t {
    Vardef = 447,
    Varadd = 448,
    Varsub = 449,
    Varmul = 450,
    Vardiv = 451,
    Varmod = 452,
    Varout = 453,
    Varin = 454,
    Vardel = 455,
    Varmin = 456,
    Varmax = 457,
    Varabs = 472,
    Varexis = 572,
    Retu = 578,
    Varclrall = 585,
};

// Arithmetic on 32 bits that wraps and never traps.
inline int32_t Reken(int32_t id, int32_t a, int32_t b)
{
    const uint32_t ua = static_cast<uint32_t>(a);
    const uint32_t ub = static_cast<uint32_t>(b);
    switch (id) {
    case Varadd: return static_cast<int32_t>(ua + ub);
    case Varsub: return static_cast<int32_t>(ua - ub);
    case Varmul: return static_cast<int32_t>(ua * ub);
    case Vardiv: return b == -1 ? static_cast<int32_t>(0u - ua) : a / b;
    case Varmod: return b == -1 ? 0 : a % b;
    case Varmin: return std::min(a, b);
    case Varmax: return std::max(a, b);
    default: return a;
    }
}

// The comparison code of a condition's mark: its first character, and whether "=" follows
// it (which only ">" and "<" take in); -1 for any other.
inline int VergelijkCode(char16_t teken, bool isGelijk)
{
    switch (teken) {
    case u'=': return 0;
    case u'!': return 1;
    case u'>': return isGelijk ? 4 : 2;
    case u'<': return isGelijk ? 5 : 3;
    default: return -1;
    }
}

// Comparison code 0 "=", 1 "!", 2 ">", 3 "<", 4 ">=", 5 "<="; any other is false.
template <typename T>
bool Vergelijk(int code, const T& links, const T& rechts)
{
    switch (code) {
    case 0: return links == rechts;
    case 1: return links != rechts;
    case 2: return links > rechts;
    case 3: return links < rechts;
    case 4: return links >= rechts;
    case 5: return links <= rechts;
    default: return false;
    }
}

// Keeps a depth counter in step on every way out of a call.
class Diepte {
public:
    explicit Diepte(int32_t& teller) : m_teller(teller) { ++m_teller; }
    ~Diepte() { --m_teller; }
    Diepte(const Diepte&) = delete;
    Diepte& operator=(const Diepte&) = delete;

private:
    int32_t& m_teller;
};

}
