#include "store/ClsTekstvolgorde.h"

#include "platform/NsLocale.h"
#include "platform/NsWindows1252.h"
#include "util/Nsstringtool.h"

#include <QChar>
#include <QHashFunctions>

namespace {

uint32_t meng(uint32_t h)
{
    // The finaliser of MurmurHash3: every input bit reaches the low bits the table uses.
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

int teken(int waarde)
{
    return (waarde > 0) - (waarde < 0);
}

}

ClsTekstvolgorde::ClsTekstvolgorde(bool negeerHoofdletters)
    : ClsTekstvolgorde(negeerHoofdletters, Nsstringtool::UseNumericCollation.load())
{
}

ClsTekstvolgorde::ClsTekstvolgorde(bool negeerHoofdletters, bool cijfersAlsGetallen)
    : m_negeer(negeerHoofdletters), m_cijfers(cijfersAlsGetallen)
{
}

int ClsTekstvolgorde::collatie(QStringView a, QStringView b) const
{
    if (m_cijfers)
        return NsLocale::vergelijk(a, b, m_negeer, true);
    // CompareLocale's plain path: what the 8-bit code page keeps of the texts.
    const QByteArray smalA = NsWindows1252::vanUtf16(a);
    const QByteArray smalB = NsWindows1252::vanUtf16(b);
    return m_negeer ? Nsstringtool::CollateNoCase(smalA, smalB) : Nsstringtool::Collate(smalA, smalB);
}

int ClsTekstvolgorde::vergelijk(QStringView a, QStringView b) const
{
    if (const int c = collatie(a, b); c != 0)
        return c;
    return teken(a.compare(b, m_negeer ? Qt::CaseInsensitive : Qt::CaseSensitive));
}

bool ClsTekstvolgorde::gelijk(QStringView a, QStringView b) const
{
    if (!m_negeer)
        return a == b;
    return a.compare(b, Qt::CaseInsensitive) == 0 && collatie(a, b) == 0;
}

uint32_t ClsTekstvolgorde::hash(QStringView tekst) const
{
    if (!m_negeer) {
        const size_t h = qHash(tekst);
        return meng(static_cast<uint32_t>(h ^ (uint64_t(h) >> 32)));
    }
    // Per code point, folded as the case-insensitive comparison of QStringView folds it.
    uint32_t h = 2166136261u;
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        char32_t c = tekst[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < tekst.size() && tekst[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), tekst[++i].unicode());
        h = (h ^ QChar::toCaseFolded(c)) * 16777619u;
    }
    return meng(h);
}
