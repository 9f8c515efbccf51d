/*
 * Turns a pair of ancestor numbers, a sex and a full or half flag into Dutch kinship words. The
 * constructor runs the codes of the near relationships through voegToe, which takes the name from
 * namen and the path text from toelichting, and then sorts the entries by key. A lookup settles
 * far ancestors by rule, searches the table for the rest, and falls back on the degree if the
 * caller allows it. The table holds untranslated Dutch, because those words are the keys that
 * Vertaal receives at each lookup.
 */
#include "kinship/ClsVerwantschapsbeschrijvingslijst.h"

#include "kinship/NsKwartier.h"
#include "settings/ClsLayout.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// The words of one key. The persons on the proband's side are p1 (the proband's parent) up
// to p(gX), the common ancestor; on the relative's side r1 up to r(gY). The sex of p(i) is
// bit gX - i of X, that of r(i) bit gY - i of Y (1 a woman).
struct Woorden {
    // s indexes the word arrays below without a range check, so it must be 0, 1 or 2. It is the
    // relative's own sex, which neither number holds: the bits of y begin at the relative's
    // parent.
    uint64_t x, y;
    int gx, gy;
    int32_t s;
    bool vol;

    // X = 10 is binary 1010 with gx 3: p(1) reads bit 2, a man, p(2) bit 1, a woman, and p(3) bit
    // 0, a man. Class 30 turns that into "vaders moeder haar vader".
    bool p(int i) const { return ((x >> (gx - i)) & 1u) != 0; }
    bool r(int i) const { return ((y >> (gy - i)) & 1u) != 0; }

    QString V(int i) const { return p(i) ? u"moeder"_s : u"vader"_s; }
    QString Vs(int i) const { return p(i) ? u"moeders"_s : u"vaders"_s; }
    QString Zp(int i) const { return p(i) ? u"haar"_s : u"zijn"_s; }
    QString Zr(int i) const { return r(i) ? u"haar"_s : u"zijn"_s; }
    QString K(int i) const { return r(i) ? u"dochter"_s : u"zoon"_s; }
    QString Ks(int i) const { return r(i) ? u"dochters"_s : u"zoons"_s; }
    // Names r(i) as a brother or sister of someone on the proband's side, where K names a son or
    // daughter. It therefore fits only the person just below the common ancestor, r(gY - 1).
    QString B(int i) const
    {
        if (vol)
            return r(i) ? u"zus"_s : u"broer"_s;
        return r(i) ? u"halfzus"_s : u"halfbroer"_s;
    }
    QString Bs(int i) const
    {
        if (vol)
            return r(i) ? u"zusters"_s : u"broers"_s;
        return r(i) ? u"halfzusters"_s : u"halfbroers"_s;
    }
    // The possessive belongs to r(i) and leads on to the next word, as in "broer zijn dochter".
    QString Bz(int i) const
    {
        if (vol)
            return r(i) ? u"zuster haar"_s : u"broer zijn"_s;
        return r(i) ? u"halfzuster haar"_s : u"halfbroer zijn"_s;
    }
    QString R() const { return std::array{u"dochter"_s, u"zoon"_s, u"kind"_s}[s]; }
    QString Sib() const
    {
        if (vol)
            return std::array{u"zus"_s, u"broer"_s, u"broer of zus"_s}[s];
        return std::array{u"halfzus"_s, u"halfbroer"_s, u"halfbroer of halfzus"_s}[s];
    }
    // The last bit of X is the sex of the common ancestor, so this is the side on which the half
    // relationship runs and not the proband's own parent. With X = 6 and Y = 2 a man is "moeders
    // halfbroer van vaderskant".
    QString Kant() const { return (x & 1u) == 0 ? u"vaderskant"_s : u"moederskant"_s; }
    QString halfKant(const QString& tekst) const { return vol ? tekst : tekst + u" van "_s + Kant(); }
};

QString zin(const QStringList& delen)
{
    return delen.join(u' ');
}

// The names by sex (woman, man, unknown) of the classes (gX, gY).
std::array<QString, 3> namen(int gx, int gy, bool vol)
{
    using A = std::array<QString, 3>;
    const auto drie = [](const QString& vrouw, const QString& man) {
        return A{vrouw, man, man + u" of "_s + vrouw};
    };
    // The cousin classes: the same words, told apart by trailing blanks.
    const auto neef = [](const QString& blanks) {
        return A{u"nicht"_s + blanks, u"neef"_s + blanks, u"neef of nicht"_s + blanks};
    };
    const auto achterneef = [](const QString& blanks) {
        return A{u"achternicht"_s + blanks, u"achterneef"_s + blanks, u"achterneef of achternicht"_s + blanks};
    };
    // The tens are the steps up from the proband and the units the steps down to the relative, so
    // 21 is an uncle or aunt. The two cannot collide while gY stays below 10; the table stops at
    // 4.
    switch (gx * 10 + gy) {
    case 0: return A{u"proband"_s, u"proband"_s, QString()};
    case 10: return A{u"moeder"_s, u"vader"_s, QString()};
    case 20: return A{u"grootmoeder"_s, u"grootvader"_s, QString()};
    case 30: return A{u"overgrootmoeder"_s, u"overgrootvader"_s, QString()};
    case 40: return A{u"betovergrootmoeder"_s, u"betovergrootvader"_s, QString()};
    case 1: return A{u"dochter"_s, u"zoon"_s, u"kind"_s};
    case 2: return A{u"kleindochter"_s, u"kleinzoon"_s, u"kleinkind"_s};
    case 3: return A{u"achterkleindochter"_s, u"achterkleinzoon"_s, u"achterkleinkind"_s};
    case 4: return A{u"betachterkleindochter"_s, u"betachterkleinzoon"_s, u"betachterkleinkind"_s};
    case 11:
        if (vol)
            return A{u"zus"_s, u"broer"_s, u"broer of zus"_s};
        return A{u"[half] zus"_s, u"[half] broer"_s, u"[half] broer of -zus"_s};
    case 12: return neef(QString());
    case 13: return achterneef(QString());
    case 21: return drie(u"tante"_s, u"oom"_s);
    case 22: return neef(u" "_s);
    case 23: return achterneef(u" "_s);
    case 31: return drie(u"oudtante"_s, u"oudoom"_s);
    case 32: return achterneef(u" "_s);
    case 33: return achterneef(u"  "_s);
    case 41: return drie(u"overoudtante"_s, u"overoudoom"_s);
    case 42: return achterneef(u"   "_s);
    default: return A{};
    }
}

// Builds the path from the proband's parent upwards and then down to the relative, whose own word
// comes from s. X = 2, Y = 4 for a man gives "zoon van broer" when full and "zoon van halfbroer
// van vaderskant" when half. Parents, children and full brothers and sisters get no path text.
QString toelichting(const Woorden& w)
{
    switch (w.gx * 10 + w.gy) {
    case 20: return zin({w.Vs(1), w.V(2)});
    case 30: return zin({w.Vs(1), w.V(2), w.Zp(2), w.V(3)});
    case 40: return zin({w.V(4), u"van"_s, w.Vs(1), w.V(2), w.Zp(2), w.V(3)});
    case 2: return zin({w.R(), u"van"_s, w.K(1)});
    case 3: return zin({w.R(), u"van"_s, w.Ks(2), w.K(1)});
    case 4: return zin({w.R(), u"van"_s, w.Ks(3), w.K(2), w.Zr(2), w.K(1)});
    case 11:
        if (w.vol)
            return QString();
        return w.halfKant(std::array{u"halfzus"_s, u"halfbroer"_s, u"halfbroer of -zus"_s}[w.s]);
    case 12: return w.halfKant(zin({w.R(), u"van"_s, w.B(1)}));
    case 13: return zin({w.R(), u"van"_s, w.Bs(2), w.K(1)});
    case 21: return w.halfKant(zin({w.Vs(1), w.Sib()}));
    case 22: return zin({w.R(), u"van"_s, w.Vs(1), w.B(1)});
    case 23: return zin({w.R(), u"van"_s, w.Vs(1), w.Bz(2), w.K(1)});
    case 31: return zin({w.Vs(1), w.V(2), w.Zp(2), w.Sib()});
    case 32: return zin({w.R(), u"van"_s, w.Vs(1), w.V(2), w.Zp(2), w.B(1)});
    case 33: return zin({w.R(), u"van"_s, w.Vs(1), w.V(2), w.Zp(2), w.Bs(2), w.K(1)});
    case 41: return zin({w.Sib(), u"van"_s, w.Vs(1), w.V(2), w.Zp(2), w.V(3)});
    case 42: return zin({w.R(), u"van de"_s, w.B(1), u"van"_s, w.Vs(1), w.V(2), w.Zp(2), w.V(3)});
    default: return QString();
    }
}

// Stores a code twice, as half and as full, even for ancestors and descendants whose words do not
// differ, so that a lookup there succeeds whichever flag the caller passes.
void voegToe(std::vector<Verwantschapsbeschrijving>& lijst, uint64_t x, uint64_t y, int32_t s)
{
    const int gx = NsKwartier::Generatie(x);
    const int gy = NsKwartier::Generatie(y);
    for (const bool vol : {false, true}) {
        const Woorden w{x, y, gx, gy, s, vol};
        lijst.push_back({x, y, s, vol, namen(gx, gy, vol)[s], toelichting(w)});
    }
}

// The collateral classes (gX, gY) of the table.
constexpr std::array<std::pair<int, int>, 11> Zijlinies{
    {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}, {4, 1}, {4, 2}}};

// The sort and the binary search must both use this order. The tuple built in zoek has to list the
// same fields in the same sequence.
auto sleutel(const Verwantschapsbeschrijving& b)
{
    return std::tuple(b.VoorouderNummer, b.AfstammelingNummer, b.Geslacht, b.Volledig);
}

// An empty language setting counts as Dutch.
bool isNederlands()
{
    const QString& taal = Nsprogrammasettings::Layout.Main.Language;
    return taal.isEmpty() || Nsstringtool::EqualsText(taal, u"nederlands", Nsstringtool::IgnoreCase);
}

// Degree 3 in Dutch is "3de gr." for vorm 0 and "verwant in 3de graad" for the other forms. In
// another language the number follows the translated word.
QString graad(int d, int vorm)
{
    QString tekst;
    if (vorm != 0)
        tekst = Vertaal(u"verwant in"_s) + u' ';
    if (isNederlands()) {
        // The Dutch ordinal ending: 1ste, 2de, 8ste, 19de, 20ste.
        const bool ste = d == 1 || d == 8 || d >= 20;
        tekst += QString::number(d) + Vertaal(ste ? u"ste"_s : u"de"_s) + u' ' + Vertaal(vorm != 0 ? u"graad"_s : u"gr."_s);
    } else {
        tekst += vorm != 0 ? Vertaal(u"graad"_s) + u' ' : Vertaal(u"gr."_s);
        tekst += QString::number(d);
    }
    return tekst;
}

} // namespace

ClsVerwantschapsbeschrijvingslijst::ClsVerwantschapsbeschrijvingslijst()
{
    // 4 entries for the proband, 60 for ancestors, 180 for descendants and 876 for the collateral
    // classes, where a class adds 3 * 2^(gX + gY).
    m_beschrijvingen.reserve(1120);
    for (const int32_t s : {0, 1})
        voegToe(m_beschrijvingen, 1, 1, s);
    // An ancestor's sex follows from the number, odd for a woman, so only that sex is stored: X =
    // 5 exists for 0 but not for 1 or 2.
    for (uint64_t x = 2; x <= 31; ++x)
        voegToe(m_beschrijvingen, x, 1, (x & 1u) != 0 ? 0 : 1);
    // Y gives the sexes from the relative's parent up to the proband, but not that of the
    // relative, so each number is stored for all three values.
    for (uint64_t y = 2; y <= 31; ++y)
        for (const int32_t s : {0, 1, 2})
            voegToe(m_beschrijvingen, 1, y, s);
    // Both numbers end at the same common ancestor, so their last bits must agree; a pair such as
    // (4, 3) would make one person both man and woman.
    for (const auto& [gx, gy] : Zijlinies)
        for (uint64_t x = uint64_t(1) << gx; x < uint64_t(2) << gx; ++x)
            for (uint64_t y = uint64_t(1) << gy; y < uint64_t(2) << gy; ++y)
                if ((x & 1u) == (y & 1u))
                    for (const int32_t s : {0, 1, 2})
                        voegToe(m_beschrijvingen, x, y, s);
    std::sort(m_beschrijvingen.begin(), m_beschrijvingen.end(),
              [](const auto& a, const auto& b) { return sleutel(a) < sleutel(b); });
}

const ClsVerwantschapsbeschrijvingslijst& ClsVerwantschapsbeschrijvingslijst::Instantie()
{
    static const ClsVerwantschapsbeschrijvingslijst instantie;
    return instantie;
}

// Returns nullptr when the exact key is absent. The pointer leads into the table itself and stays
// valid because the single instance is not changed after construction.
const Verwantschapsbeschrijving* ClsVerwantschapsbeschrijvingslijst::zoek(uint64_t x, uint64_t y, int32_t geslacht,
                                                                          bool volledig) const
{
    const auto gezocht = std::tuple(x, y, geslacht, volledig);
    const auto it = std::lower_bound(m_beschrijvingen.begin(), m_beschrijvingen.end(), gezocht,
                                     [](const auto& b, const auto& k) { return sleutel(b) < k; });
    return it != m_beschrijvingen.end() && sleutel(*it) == gezocht ? &*it : nullptr;
}

QString ClsVerwantschapsbeschrijvingslijst::Omschrijving(uint64_t x, uint64_t y, int32_t geslacht, bool volledig, int vorm,
                                                         bool metGraad) const
{
    const int gx = NsKwartier::Generatie(x);
    const int gy = NsKwartier::Generatie(y);
    // Ancestors from the fifth generation up are named by rule, whatever vorm, volledig and
    // metGraad say. X = 32 has gx 5, so the prefix is asked for 6 levels and a man becomes
    // "oudvader".
    if (y == 1 && x >= 32) {
        const QString ouder = geslacht == 0 ? u"moeder"_s : (geslacht == 1 ? u"vader"_s : u"ouder"_s);
        return GeneratieVoorvoegsel(uint64_t(gx) + 1) + Vertaal(ouder);
    }
    if (const Verwantschapsbeschrijving* b = zoek(x, y, geslacht, volledig)) {
        switch (vorm) {
        case 0: return Vertaal(b->Benaming);
        case 1: return Vertaal(b->Toelichting);
        default:
            // Without a path text the brackets are left out, so a father is "vader" and not "vader
            // ()".
            if (b->Toelichting.isEmpty())
                return Vertaal(b->Benaming);
            return Vertaal(b->Benaming) + u" ("_s + Vertaal(b->Toelichting) + u')';
        }
    }
    // The degree is the number of steps up plus the steps down: (16, 8) gives 4 + 3 = 7. Last bits
    // that differ name no common ancestor and give an empty text, unless one number is 1 and the
    // line is a direct one.
    if (metGraad && ((x & 1u) == (y & 1u) || x == 1 || y == 1))
        return graad(gx + gy, vorm);
    return QString();
}

QString ClsVerwantschapsbeschrijvingslijst::Omschrijving0(uint64_t x, uint64_t y, int32_t geslacht, bool volledig,
                                                          bool metGraad) const
{
    return Omschrijving(x, y, geslacht, volledig, 0, metGraad);
}

QString ClsVerwantschapsbeschrijvingslijst::Omschrijving1(uint64_t x, uint64_t y, int32_t geslacht, bool volledig,
                                                          bool metGraad) const
{
    return Omschrijving(x, y, geslacht, volledig, 1, metGraad);
}

QString ClsVerwantschapsbeschrijvingslijst::Omschrijving2(uint64_t x, uint64_t y, int32_t geslacht, bool volledig,
                                                          bool metGraad) const
{
    return Omschrijving(x, y, geslacht, volledig, 2, metGraad);
}

// The number of levels above the parents is read as bits: the low two choose the ending and each
// higher bit puts its own word in front. For n = 13, k is 11, or 8 + 3, which gives
// "stambetovergroot".
QString ClsVerwantschapsbeschrijvingslijst::GeneratieVoorvoegsel(uint64_t n)
{
    if (n < 3 || n > 65)
        return QString();
    const uint64_t k = n - 2;
    QString woord;
    if (k & 32u)
        woord += u"voor"_s;
    if (k & 16u)
        woord += u"edel"_s;
    if (k & 8u)
        woord += u"stam"_s;
    if (k & 4u)
        woord += u"oud"_s;
    woord += std::array{QString(), u"groot"_s, u"overgroot"_s, u"betovergroot"_s}[k & 3u];
    // The composed prefix is translated as one word, so a translation needs an entry for the whole
    // combination and not for its parts.
    return Vertaal(woord);
}
