#include "store/ClsTekstvolgorde.h"

#include "platform/ClsBestandsdiensten.h"
#include "platform/NsLocale.h"
#include "platform/NsWindows1252.h"
#include "util/ClsLog.h"
#include "util/Nsstringtool.h"

#include <QChar>
#include <QFileInfo>
#include <QHashFunctions>
#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <mutex>
#include <random>
#include <vector>

using namespace Qt::StringLiterals;

// Weights per character for the quick comparison; primair 0: the character takes the
// collator's way. Digits, where they compare as numbers, are no characters of their own
// here: a run of them is one number with the weight primairGetal.
struct ClsTekstvolgorde::Gewichten {
    static constexpr char16_t Grens = 0x2020;
    std::array<uint8_t, Grens> primair{};
    std::array<uint8_t, Grens> secundair{};
    std::array<uint8_t, Grens> tertiair{};
    bool getallen = false;
    uint8_t primairGetal = 0;
};

namespace {

using Gewichten = ClsTekstvolgorde::Gewichten;

// A collator compares digit runs of any length as numbers only up to a limit.
constexpr qsizetype LangsteGetal = 200;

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

bool isCijfer(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

qsizetype eindeGetal(QStringView t, qsizetype i)
{
    while (i < t.size() && isCijfer(t[i].unicode()))
        ++i;
    return i;
}

// Two digit runs by their value: leading zeros do not count.
int vergelijkGetallen(QStringView a, QStringView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && a[i] == u'0')
        ++i;
    while (j < b.size() && b[j] == u'0')
        ++j;
    if (a.size() - i != b.size() - j)
        return a.size() - i < b.size() - j ? -1 : 1;
    for (; i < a.size(); ++i, ++j) {
        if (a[i] != b[j])
            return a[i] < b[j] ? -1 : 1;
    }
    return 0;
}

bool isSnel(const Gewichten& g, QStringView t)
{
    for (qsizetype i = 0; i < t.size();) {
        const char16_t c = t[i].unicode();
        if (g.getallen && isCijfer(c)) {
            const qsizetype einde = eindeGetal(t, i);
            if (einde - i > LangsteGetal)
                return false;
            i = einde;
            continue;
        }
        if (c >= Gewichten::Grens || g.primair[c] == 0)
            return false;
        ++i;
    }
    return true;
}

// Level by level, as the collator compares: the primary weights with a shorter text before
// a longer one that begins with it, then (the tokens now lining up) the secondary weights,
// then, where case counts, the tertiary ones. Both texts must be quick.
int model(const Gewichten& g, bool negeer, QStringView a, QStringView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const char16_t ca = a[i].unicode();
        const char16_t cb = b[j].unicode();
        const bool ga = g.getallen && isCijfer(ca);
        const bool gb = g.getallen && isCijfer(cb);
        if (ga && gb) {
            const qsizetype ei = eindeGetal(a, i);
            const qsizetype ej = eindeGetal(b, j);
            if (const int c = vergelijkGetallen(a.sliced(i, ei - i), b.sliced(j, ej - j)); c != 0)
                return c;
            i = ei;
            j = ej;
            continue;
        }
        const uint8_t pa = ga ? g.primairGetal : g.primair[ca];
        const uint8_t pb = gb ? g.primairGetal : g.primair[cb];
        if (pa != pb)
            return pa < pb ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;

    for (const auto& gewicht : {&g.secundair, &g.tertiair}) {
        if (gewicht == &g.tertiair && negeer)
            break;
        for (i = 0, j = 0; i < a.size();) {
            const char16_t ca = a[i].unicode();
            if (g.getallen && isCijfer(ca)) {
                i = eindeGetal(a, i);
                j = eindeGetal(b, j);
                continue;
            }
            const uint8_t wa = (*gewicht)[ca];
            const uint8_t wb = (*gewicht)[b[j].unicode()];
            if (wa != wb)
                return wa < wb ? -1 : 1;
            ++i;
            ++j;
        }
    }
    return 0;
}

// The characters that may take the quick way, in groups that are given up from the last
// when the check fails.
std::vector<std::vector<char16_t>> kandidaatgroepen()
{
    std::vector<char16_t> ascii;
    for (char16_t c = 0x20; c < 0x7F; ++c) {
        if (!isCijfer(c))
            ascii.push_back(c);
    }
    std::vector<char16_t> cijfers;
    for (char16_t c = u'0'; c <= u'9'; ++c)
        cijfers.push_back(c);
    // Letters that the collator may take for two (æ, ß, ...) stay out.
    std::vector<char16_t> latijn;
    for (char16_t c = 0xC0; c <= 0xFF; ++c) {
        if (!QStringView(u"\u00C6\u00D0\u00D7\u00D8\u00DE\u00DF\u00E6\u00F0\u00F7\u00F8\u00FE").contains(QChar(c)))
            latijn.push_back(c);
    }
    std::vector<char16_t> overig = {u'\t', u'\n', u'\r', 0xA0, 0xAB, 0xBB, 0x2013, 0x2014,
                                    0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E};
    return {ascii, cijfers, latijn, overig};
}

// Weights from comparisons of one and two characters: sorted ignoring case, neighbours
// equal share their weights; x before y with the same primary weight is told by "xb" after
// "ya" (the second letter then decides).
std::unique_ptr<Gewichten> maakGewichten(const std::vector<char16_t>& tekens, bool getallen, const ClsTekstvolgorde& ongevoelig,
                                         const ClsTekstvolgorde& gevoelig)
{
    auto g = std::make_unique<Gewichten>();
    g->getallen = getallen;
    std::vector<char16_t> lijst = tekens;
    const char16_t getalVertegenwoordiger = u'5';
    if (getallen) {
        lijst.erase(std::remove_if(lijst.begin(), lijst.end(), isCijfer), lijst.end());
        lijst.push_back(getalVertegenwoordiger);
    }
    auto tekst = [](char16_t c) { return QString(QChar(c)); };
    std::stable_sort(lijst.begin(), lijst.end(),
                     [&](char16_t x, char16_t y) { return ongevoelig.collatie(tekst(x), tekst(y)) < 0; });
    uint32_t p = 1;
    uint32_t s = 0;
    for (size_t i = 0; i < lijst.size(); ++i) {
        if (i > 0) {
            const QString x = tekst(lijst[i - 1]);
            const QString y = tekst(lijst[i]);
            if (ongevoelig.collatie(x, y) != 0) {
                if (ongevoelig.collatie(x + u'b', y + u'a') > 0) {
                    ++s;
                } else {
                    ++p;
                    s = 0;
                }
            }
        }
        if (p > 254 || s > 254)
            return nullptr;
        g->primair[lijst[i]] = uint8_t(p);
        g->secundair[lijst[i]] = uint8_t(s);
    }
    // Within one primary and secondary weight, the order with case.
    for (size_t begin = 0; begin < lijst.size();) {
        size_t einde = begin + 1;
        while (einde < lijst.size() && g->primair[lijst[einde]] == g->primair[lijst[begin]]
               && g->secundair[lijst[einde]] == g->secundair[lijst[begin]])
            ++einde;
        std::stable_sort(lijst.begin() + long(begin), lijst.begin() + long(einde),
                         [&](char16_t x, char16_t y) { return gevoelig.collatie(tekst(x), tekst(y)) < 0; });
        uint32_t t = 0;
        for (size_t i = begin; i < einde; ++i) {
            if (i > begin && gevoelig.collatie(tekst(lijst[i - 1]), tekst(lijst[i])) != 0)
                ++t;
            if (t > 254)
                return nullptr;
            g->tertiair[lijst[i]] = uint8_t(t);
        }
        begin = einde;
    }
    if (getallen) {
        g->primairGetal = g->primair[getalVertegenwoordiger];
        g->primair[getalVertegenwoordiger] = 0;
        // Numbers must have a primary weight of their own.
        for (char16_t c : lijst) {
            if (g->primair[c] == g->primairGetal)
                return nullptr;
        }
    }
    return g;
}

// Whether the weights give the collator's answer on every text of one and two quick
// characters and on many longer ones. Sorted by the weights, the texts are in the
// collator's order exactly when every two neighbours are.
bool klopt(const Gewichten& g, bool negeer, const std::vector<char16_t>& tekens, const ClsTekstvolgorde& traag)
{
    std::vector<QString> proeven;
    proeven.reserve(tekens.size() * tekens.size() + tekens.size() + 20000);
    for (char16_t x : tekens) {
        proeven.push_back(QString(QChar(x)));
        for (char16_t y : tekens)
            proeven.push_back(QString(QChar(x)) + QChar(y));
    }
    std::mt19937 toeval(20240601);
    for (int n = 0; n < 20000; ++n) {
        QString s;
        for (uint32_t lengte = 3 + toeval() % 4; lengte > 0; --lengte)
            s += QChar(tekens[toeval() % tekens.size()]);
        proeven.push_back(s);
    }
    std::sort(proeven.begin(), proeven.end(), [&](const QString& a, const QString& b) { return model(g, negeer, a, b) < 0; });
    for (size_t i = 1; i < proeven.size(); ++i) {
        if (model(g, negeer, proeven[i - 1], proeven[i]) != traag.collatie(proeven[i - 1], proeven[i]))
            return false;
    }
    return true;
}

std::unique_ptr<Gewichten> maakGecontroleerd(bool negeer, bool cijfers)
{
    const ClsTekstvolgorde ongevoelig(true, cijfers, false);
    const ClsTekstvolgorde gevoelig(false, cijfers, false);
    const std::vector<std::vector<char16_t>> groepen = kandidaatgroepen();
    // All groups; without the rarer punctuation; without the digits; ASCII alone.
    const std::vector<std::vector<size_t>> pogingen = {{0, 1, 2, 3}, {0, 1, 2}, {0, 2}, {0}};
    for (const std::vector<size_t>& poging : pogingen) {
        std::vector<char16_t> tekens;
        for (size_t groep : poging)
            tekens.insert(tekens.end(), groepen[groep].begin(), groepen[groep].end());
        const bool metCijfers = std::find(poging.begin(), poging.end(), 1) != poging.end();
        std::unique_ptr<Gewichten> g = maakGewichten(tekens, cijfers && metCijfers, ongevoelig, gevoelig);
        if (g && klopt(*g, negeer, tekens, negeer ? ongevoelig : gevoelig))
            return g;
    }
    return nullptr;
}

}

ClsTekstvolgorde::ClsTekstvolgorde(bool negeerHoofdletters)
    : ClsTekstvolgorde(negeerHoofdletters, Nsstringtool::UseNumericCollation.load())
{
}

ClsTekstvolgorde::ClsTekstvolgorde(bool negeerHoofdletters, bool cijfersAlsGetallen, bool snel)
    : m_negeer(negeerHoofdletters), m_cijfers(cijfersAlsGetallen), m_snel(snel)
{
}

namespace {

// The weights as bytes: a presence byte, then (when present) the three tables, the digit
// mode and the weight of numbers.
QByteArray beeldVan(const Gewichten* g)
{
    QByteArray beeld(1, g ? '\1' : '\0');
    if (!g)
        return beeld;
    for (const auto* tabel : {&g->primair, &g->secundair, &g->tertiair})
        beeld.append(reinterpret_cast<const char*>(tabel->data()), qsizetype(tabel->size()));
    beeld.append(char(g->getallen ? 1 : 0));
    beeld.append(char(g->primairGetal));
    return beeld;
}

// The weights of an image; false for an image of another size.
bool uitBeeld(const QByteArray& beeld, std::unique_ptr<Gewichten>& g)
{
    const qsizetype tabel = Gewichten::Grens;
    if (beeld.size() == 1 && beeld[0] == '\0') {
        g.reset();
        return true;
    }
    if (beeld.size() != 1 + 3 * tabel + 2 || beeld[0] != '\1')
        return false;
    auto nieuw = std::make_unique<Gewichten>();
    const char* p = beeld.constData() + 1;
    for (auto* doel : {&nieuw->primair, &nieuw->secundair, &nieuw->tertiair}) {
        std::memcpy(doel->data(), p, size_t(tabel));
        p += tabel;
    }
    nieuw->getallen = p[0] != 0;
    nieuw->primairGetal = uint8_t(p[1]);
    g = std::move(nieuw);
    return true;
}

// Cached weights against the collator on a sample of texts, in case the collation changed
// under the same names (a new collation library).
bool steekproefKlopt(const Gewichten& g, bool negeer, bool cijfers)
{
    const ClsTekstvolgorde traag(negeer, cijfers, false);
    std::vector<char16_t> tekens;
    for (char16_t c = 0; c < Gewichten::Grens; ++c)
        if (g.primair[c] != 0 || (g.getallen && isCijfer(c)))
            tekens.push_back(c);
    if (tekens.empty())
        return true;
    std::mt19937 toeval(20261227);
    const auto tekst = [&] {
        QString t;
        for (uint32_t lengte = 1 + toeval() % 4; lengte > 0; --lengte)
            t += QChar(tekens[toeval() % tekens.size()]);
        return t;
    };
    for (int n = 0; n < 500; ++n) {
        const QString a = tekst();
        const QString b = tekst();
        if (model(g, negeer, a, b) != traag.collatie(a, b))
            return false;
    }
    return true;
}

// What the weights depend on: the collation's locale, the library that collates, the mode.
QByteArray cachesleutel(bool negeer, bool cijfers)
{
    return "KESTRUM-TEKSTVOLGORDE 1 " + NsLocale::collatieNaam().toUtf8() + ' ' + QByteArray(qVersion()) + ' '
         + (negeer ? '1' : '0') + (cijfers ? '1' : '0');
}

}

QString ClsTekstvolgorde::gewichtenbestand(bool negeerHoofdletters, bool cijfersAlsGetallen)
{
    const QString map = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (map.isEmpty())
        return QString();
    return map + u"/kestrum/tekstvolgorde-"_s + (negeerHoofdletters ? u'i' : u's') + (cijfersAlsGetallen ? u'n' : u't')
         + u".bin"_s;
}

QByteArray ClsTekstvolgorde::maakGewichtenbeeld(bool negeerHoofdletters, bool cijfersAlsGetallen)
{
    return beeldVan(maakGecontroleerd(negeerHoofdletters, cijfersAlsGetallen).get());
}

std::optional<QByteArray> ClsTekstvolgorde::leesGewichtenbeeld(const QString& pad, bool negeerHoofdletters,
                                                               bool cijfersAlsGetallen)
{
    ClsBestandsdiensten& fs = Bestandsdiensten();
    const std::optional<uint64_t> grootte = pad.isEmpty() ? std::nullopt : fs.grootte(pad);
    QByteArray inhoud;
    if (!grootte || *grootte > (1 << 20) || !fs.leesAlles(pad, inhoud))
        return std::nullopt;
    const QByteArray sleutel = cachesleutel(negeerHoofdletters, cijfersAlsGetallen) + '\n';
    // The key, the image, and the checksum of both: a cut or foreign file is not used.
    if (inhoud.size() < sleutel.size() + 4 || !inhoud.startsWith(sleutel))
        return std::nullopt;
    const QByteArray romp = inhoud.first(inhoud.size() - 4);
    const QByteArray som = inhoud.last(4);
    const uint32_t verwacht = uint32_t(uint8_t(som[0])) | uint32_t(uint8_t(som[1])) << 8
                            | uint32_t(uint8_t(som[2])) << 16 | uint32_t(uint8_t(som[3])) << 24;
    if (uint32_t(qChecksum(romp)) != verwacht)
        return std::nullopt;
    return romp.sliced(sleutel.size());
}

bool ClsTekstvolgorde::schrijfGewichtenbeeld(const QString& pad, bool negeerHoofdletters, bool cijfersAlsGetallen,
                                            const QByteArray& beeld)
{
    if (pad.isEmpty() || !Bestandsdiensten().maakMap(QFileInfo(pad).absolutePath()))
        return false;
    QByteArray inhoud = cachesleutel(negeerHoofdletters, cijfersAlsGetallen) + '\n' + beeld;
    const uint32_t som = qChecksum(inhoud);
    for (int i = 0; i < 4; ++i)
        inhoud.append(char((som >> (8 * i)) & 0xFF));
    // Through the one crash-safe writer: a reader sees the old file or the new one whole.
    return Bestandsdiensten().schrijfVeilig(pad, inhoud);
}

const ClsTekstvolgorde::Gewichten* ClsTekstvolgorde::gewichten() const
{
    if (!m_snel)
        return nullptr;
    // Made once per mode and installation: checking the weights against the collator takes
    // tens of milliseconds, so a process takes them from the cache file that an earlier one
    // wrote for the same locale and library. The user's locale does not change while it runs.
    struct Opslag {
        std::once_flag gemaakt;
        std::unique_ptr<Gewichten> gewichten;
    };
    static Opslag opslag[4];
    Opslag& o = opslag[(m_negeer ? 2 : 0) + (m_cijfers ? 1 : 0)];
    std::call_once(o.gemaakt, [&] {
        const QString pad = gewichtenbestand(m_negeer, m_cijfers);
        if (const std::optional<QByteArray> beeld = leesGewichtenbeeld(pad, m_negeer, m_cijfers);
            beeld && uitBeeld(*beeld, o.gewichten) && (!o.gewichten || steekproefKlopt(*o.gewichten, m_negeer, m_cijfers)))
            return;
        o.gewichten = maakGecontroleerd(m_negeer, m_cijfers);
        if (!schrijfGewichtenbeeld(pad, m_negeer, m_cijfers, beeldVan(o.gewichten.get())))
            ClsLog::Instantie().Waarschuwing(u"Tekstvolgorde niet bewaard in "_s + pad);
    });
    return o.gewichten.get();
}

int ClsTekstvolgorde::traag(QStringView a, QStringView b) const
{
    if (m_cijfers)
        return NsLocale::vergelijk(a, b, m_negeer, true);
    // CompareLocale's plain path: what the 8-bit code page keeps of the texts.
    const QByteArray smalA = NsWindows1252::vanUtf16(a);
    const QByteArray smalB = NsWindows1252::vanUtf16(b);
    return m_negeer ? Nsstringtool::CollateNoCase(smalA, smalB) : Nsstringtool::Collate(smalA, smalB);
}

int ClsTekstvolgorde::tieBreak(QStringView a, QStringView b) const
{
    return teken(a.compare(b, m_negeer ? Qt::CaseInsensitive : Qt::CaseSensitive));
}

int ClsTekstvolgorde::collatie(QStringView a, QStringView b) const
{
    if (const Gewichten* g = gewichten(); g && isSnel(*g, a) && isSnel(*g, b))
        return model(*g, m_negeer, a, b);
    return traag(a, b);
}

ClsTekstvolgorde::Sleutel ClsTekstvolgorde::sleutel(QStringView tekst) const
{
    Sleutel s;
    const Gewichten* g = gewichten();
    if (!g || !isSnel(*g, tekst))
        return s;
    s.snel = true;
    // The first sixteen primary weights, zeros after the end (and after a number, whose
    // value the weights cannot hold).
    int plaats = 0;
    for (qsizetype i = 0; i < tekst.size() && plaats < 16; ++i, ++plaats) {
        const char16_t c = tekst[i].unicode();
        const bool getal = g->getallen && isCijfer(c);
        const uint64_t gewicht = getal ? g->primairGetal : g->primair[c];
        (plaats < 8 ? s.begin : s.vervolg) |= gewicht << (8 * (7 - plaats % 8));
        if (getal)
            break;
    }
    return s;
}

int ClsTekstvolgorde::vergelijk(QStringView a, const Sleutel& sa, QStringView b, const Sleutel& sb) const
{
    int c = 0;
    if (sa.snel && sb.snel) {
        if (const int k = vergelijkSleutels(sa, sb); k != 0)
            return k;
        c = model(*gewichten(), m_negeer, a, b);
    } else {
        c = traag(a, b);
    }
    return c != 0 ? c : tieBreak(a, b);
}

int ClsTekstvolgorde::vergelijk(QStringView a, QStringView b) const
{
    return vergelijk(a, sleutel(a), b, sleutel(b));
}

bool ClsTekstvolgorde::gelijk(QStringView a, QStringView b) const
{
    // A text is equal to itself in every order; most texts a lookup meets are the same
    // characters as the one it looks for.
    if (a == b)
        return true;
    return m_negeer && a.compare(b, Qt::CaseInsensitive) == 0 && collatie(a, b) == 0;
}

uint32_t ClsTekstvolgorde::hash(QStringView tekst) const
{
    if (!m_negeer) {
        const size_t h = qHash(tekst);
        return meng(static_cast<uint32_t>(h ^ (uint64_t(h) >> 32)));
    }
    // Over the code points folded as the case-insensitive comparison of QStringView folds
    // them, written as UTF-16 units, four to a word. Most texts are all ASCII: a word of
    // four ASCII units is folded at once (A-Z only), where one unit at a time would wait
    // for the multiplication of the one before.
    const auto mengWoord = [](uint64_t h, uint64_t woord) {
        h = (h ^ woord) * 0x9E3779B97F4A7C15ull;
        return h ^ (h >> 29);
    };
    uint64_t h = 0x243F6A8885A308D3ull;
    uint64_t woord = 0;
    int inWoord = 0;
    uint64_t eenheden = 0;
    const auto voegToe = [&](char16_t eenheid) {
        woord |= uint64_t(eenheid) << (16 * inWoord);
        ++eenheden;
        if (++inWoord == 4) {
            h = mengWoord(h, woord);
            woord = 0;
            inWoord = 0;
        }
    };
    const char16_t* const tekens = tekst.utf16();
    const qsizetype n = tekst.size();
    for (qsizetype i = 0; i < n;) {
        if (inWoord == 0 && i + 4 <= n) {
            uint64_t vier;
            std::memcpy(&vier, tekens + i, sizeof vier);
            if ((vier & 0xFF80FF80FF80FF80ull) == 0) {
                // Per unit below 0x80: bit 7 comes up from 'A' on, and from past 'Z' on.
                const uint64_t vanafA = vier + 0x003F003F003F003Full;
                const uint64_t voorbijZ = vier + 0x0025002500250025ull;
                vier |= ((vanafA & ~voorbijZ) & 0x0080008000800080ull) >> 2;
                h = mengWoord(h, vier);
                eenheden += 4;
                i += 4;
                continue;
            }
        }
        char32_t c = tekens[i++];
        if (c < 0x80) {
            if (c >= u'A' && c <= u'Z')
                c += u'a' - u'A';
            voegToe(char16_t(c));
            continue;
        }
        if (QChar::isHighSurrogate(c) && i < n && QChar::isLowSurrogate(tekens[i]))
            c = QChar::surrogateToUcs4(char16_t(c), tekens[i++]);
        c = QChar::toCaseFolded(c);
        if (QChar::requiresSurrogates(c)) {
            voegToe(QChar::highSurrogate(c));
            voegToe(QChar::lowSurrogate(c));
        } else {
            voegToe(char16_t(c));
        }
    }
    if (inWoord > 0)
        h = mengWoord(h, woord);
    h = mengWoord(h, eenheden);
    return meng(static_cast<uint32_t>(h ^ (h >> 32)));
}
