/*
 * Reads, writes, compares and subtracts times of day held in one packed word. The word 0 for "no
 * time" runs through all of it: LeesTekst leaves it for text it cannot read, and Tekst turns it
 * into the empty text. Elapsed time goes from Verstreken, which takes the clock through NuWaarde,
 * to VerstrekenTot, which subtracts field by field.
 */
#include "dates/ClsTijd.h"

#include "util/KleineTekstfuncties.h"

#include <QStringList>
#include <QTime>

#include <array>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

bool isCijfer(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

ClsTijd::ClsTijd()
    : m_waarde(NuWaarde())
{
}

uint32_t ClsTijd::NuWaarde()
{
    const QTime nu = QTime::currentTime();
    return Pak(nu.hour(), nu.minute(), nu.second(), nu.msec() / 10);
}

void ClsTijd::LeesTekst(const QString& tekst)
{
    // Cleared first, so that each early return below leaves "no time" rather than the previous
    // value.
    m_waarde = 0;
    QChar scheiding = u':';
    // The first character that is not a digit becomes the separator for the whole text. Mixed
    // separators therefore fail: "12:30.15" splits at ":" and the point in "30.15" is then
    // refused.
    for (const QChar c : tekst) {
        if (!isCijfer(c)) {
            scheiding = c;
            break;
        }
    }
    if (tekst.isEmpty())
        return;
    // Empty parts are kept and count as 0, so ":30" is half past midnight and "12:" is 12:00.
    const QStringList delen = tekst.split(scheiding, Qt::KeepEmptyParts);
    if (delen.size() < 1 || delen.size() > 4)
        return;

    bool ietsGegeven = false;
    std::array<int64_t, 4> getallen{};
    for (qsizetype i = 0; i < delen.size(); ++i) {
        const QString& deel = delen.at(i);
        ietsGegeven = ietsGegeven || !deel.isEmpty();
        int64_t waarde = 0;
        for (const QChar c : deel) {
            if (!isCijfer(c))
                return;
            waarde = waarde * 10 + (c.unicode() - u'0');
            // A part too long for a number is no time, not an error.
            if (waarde > std::numeric_limits<int32_t>::max())
                return;
        }
        getallen[size_t(i)] = waarde;
    }
    // A lone separator has only empty parts and stays "no time", whereas "0" goes on to become
    // midnight.
    if (!ietsGegeven)
        return;

    const int64_t som = getallen[0] + getallen[1] + getallen[2] + getallen[3];
    if (som == 0) {
        m_waarde = 1;
        return;
    }
    const int64_t uren = getallen[0];
    if (uren > 24)
        return;
    if (uren == 24) {
        // No part is negative, so a sum of 24 proves that all parts after the hours are 0: "24:00"
        // is accepted and "24:01" is not.
        if (som == 24)
            m_waarde = Pak(24, 0, 0, 0);
        return;
    }
    const qsizetype aantal = delen.size();
    const int64_t minuten = aantal > 1 ? getallen[1] : 0;
    const int64_t seconden = aantal > 2 ? getallen[2] : 0;
    const int64_t honderdsten = aantal > 3 ? getallen[3] : 0;
    if (minuten > 59 || seconden > 59 || honderdsten > 99)
        return;
    m_waarde = Pak(int(uren), int(minuten), int(seconden), int(honderdsten));
}

QString ClsTijd::Tekst(int delen) const
{
    if (m_waarde == 0)
        return {};
    const auto twee = [](int n) { return PadNumber(n, u'0', 2); };
    switch (delen) {
    case 0: return twee(uren());
    case 1: return twee(uren()) + u':' + twee(minuten());
    case 2: return twee(uren()) + u':' + twee(minuten()) + u':' + twee(seconden());
    case 3:
        return twee(uren()) + u':' + twee(minuten()) + u':' + twee(seconden()) + u':'
            + twee(honderdsten());
    case 4: return twee(uren()) + twee(minuten());
    default: return {};
    }
}

int ClsTijd::Vergelijk(ClsTijd a, ClsTijd b)
{
    // Hours weigh most, hundredths least. "No time" (0) sorts just before a given midnight (1), as
    // they differ in the hundredths.
    const std::array<std::pair<int, int>, 4> velden{{
        {a.uren(), b.uren()},
        {a.minuten(), b.minuten()},
        {a.seconden(), b.seconden()},
        {a.honderdsten(), b.honderdsten()},
    }};
    for (const auto& [x, y] : velden) {
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

ClsTijd ClsTijd::Verstreken() const
{
    return VerstrekenTot(ClsTijd(NuWaarde()));
}

ClsTijd ClsTijd::VerstrekenTot(ClsTijd nu) const
{
    int startSeconden = seconden();
    int startMinuten = minuten();
    int startUren = uren();

    // A borrow raises the start's next higher field instead of lowering the end's. From 23:59:50
    // to 0:00:10 the seconds become 20, the start minutes 60 and the start hours 24, and the
    // result is 20 seconds.
    int honderdstenVerschil = nu.honderdsten() - honderdsten();
    if (honderdstenVerschil < 0) {
        honderdstenVerschil += 100;
        ++startSeconden;
    }
    int secondenVerschil = nu.seconden() - startSeconden;
    if (secondenVerschil < 0) {
        secondenVerschil += 60;
        ++startMinuten;
    }
    int minutenVerschil = nu.minuten() - startMinuten;
    if (minutenVerschil < 0) {
        minutenVerschil += 60;
        ++startUren;
    }
    int urenVerschil = nu.uren() - startUren;
    // A negative hour count means midnight was passed, so the span is taken as less than one day.
    if (urenVerschil < 0)
        urenVerschil += 24;
    return ClsTijd(Pak(urenVerschil, minutenVerschil, secondenVerschil, honderdstenVerschil));
}
