/*
 * Checks the texts and the make-up of the table that names a kinship. The key is a pair of
 * ancestor numbers, a sex and a full or half mark; from it come a name, a path and the two joined.
 * One table instance serves the tests through lijst(), while the language sits in a global
 * setting, so a test that depends on it holds a Taal object for as long as it needs the value.
 * Table entries, names built from a prefix for far ancestors, degrees for codes without an entry
 * and translated words each get their own test.
 */
#include "kinship/ClsVerwantschapsbeschrijvingslijst.h"

#include "platform/Dienstvervanging.h"
#include "kinship/NsKwartier.h"
#include "settings/ClsLayout.h"
#include "util/Vertaal.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

const ClsVerwantschapsbeschrijvingslijst& lijst()
{
    return ClsVerwantschapsbeschrijvingslijst::Instantie();
}

// The program language for the length of a test.
class Taal {
public:
    // The initialiser copies the old language before the body overwrites it, so the destructor has
    // the right value to put back.
    explicit Taal(const QString& taal) : m_vorige(Nsprogrammasettings::Layout.Main.Language)
    {
        Nsprogrammasettings::Layout.Main.Language = taal;
    }
    // Runs on every way out of the scope, also when a failed ASSERT returns early, so the next
    // test starts with the earlier language.
    ~Taal() { Nsprogrammasettings::Layout.Main.Language = m_vorige; }

private:
    QString m_vorige;
};

// x and y number the same shared ancestor, x counted from the proband and y from the relative: 1
// is the person, 2n the father of n and 2n + 1 the mother. s is the relative's sex: 0 female, 1
// male, 2 unknown.
struct Geval {
    uint64_t x, y;
    int32_t s;
    bool vol;
    const char16_t* naam;
    const char16_t* pad;
};

} // namespace

// One or more keys of every class, with every sex and both full and half.
TEST(ClsVerwantschapsbeschrijvingslijst, NameAndPathTextOfEveryClass)
{
    const Taal taal(u"Nederlands"_s);
    // To read a row, take {2, 10, 0, true}: 2 is the proband's father and 10 the relative's
    // father's mother's father. That man's daughter is the proband's sister and her son is the
    // relative's father, so the relative is "dochter van zusters zoon".
    const Geval gevallen[] = {
        {1, 1, 0, true, u"proband", u""},
        {1, 1, 1, false, u"proband", u""},
        {2, 1, 1, false, u"vader", u""},
        {3, 1, 0, true, u"moeder", u""},
        {5, 1, 0, false, u"grootmoeder", u"vaders moeder"},
        {12, 1, 1, true, u"overgrootvader", u"moeders vader zijn vader"},
        {31, 1, 0, false, u"betovergrootmoeder", u"moeder van moeders moeder haar moeder"},
        {22, 1, 1, true, u"betovergrootvader", u"vader van vaders moeder haar moeder"},
        {1, 2, 2, false, u"kind", u""},
        {1, 3, 0, true, u"dochter", u""},
        {1, 6, 1, true, u"kleinzoon", u"zoon van dochter"},
        {1, 10, 0, false, u"achterkleindochter", u"dochter van dochters zoon"},
        {1, 9, 2, true, u"achterkleinkind", u"kind van zoons zoon"},
        {1, 21, 1, false, u"betachterkleinzoon", u"zoon van zoons dochter haar zoon"},
        {2, 2, 1, true, u"broer", u""},
        {3, 3, 0, true, u"zus", u""},
        {2, 2, 2, true, u"broer of zus", u""},
        {2, 2, 1, false, u"[half] broer", u"halfbroer van vaderskant"},
        {3, 3, 0, false, u"[half] zus", u"halfzus van moederskant"},
        {3, 3, 2, false, u"[half] broer of -zus", u"halfbroer of -zus van moederskant"},
        {2, 4, 1, true, u"neef", u"zoon van broer"},
        {2, 4, 1, false, u"neef", u"zoon van halfbroer van vaderskant"},
        {3, 7, 0, false, u"nicht", u"dochter van halfzus van moederskant"},
        {2, 6, 2, true, u"neef of nicht", u"kind van zus"},
        {2, 10, 0, true, u"achternicht", u"dochter van zusters zoon"},
        {2, 10, 0, false, u"achternicht", u"dochter van halfzusters zoon"},
        {5, 3, 1, true, u"oom", u"vaders broer"},
        {5, 3, 1, false, u"oom", u"vaders halfbroer van moederskant"},
        {6, 2, 0, true, u"tante", u"moeders zus"},
        {4, 2, 2, false, u"oom of tante", u"vaders halfbroer of halfzus van vaderskant"},
        {4, 4, 1, true, u"neef ", u"zoon van vaders broer"},
        {6, 6, 0, false, u"nicht ", u"dochter van moeders halfzus"},
        {5, 7, 2, true, u"neef of nicht ", u"kind van vaders zus"},
        {4, 8, 1, true, u"achterneef ", u"zoon van vaders broer zijn zoon"},
        {7, 13, 0, false, u"achternicht ", u"dochter van moeders halfbroer zijn dochter"},
        {8, 2, 1, true, u"oudoom", u"vaders vader zijn broer"},
        {13, 3, 2, false, u"oudoom of oudtante", u"moeders vader zijn halfbroer of halfzus"},
        {8, 4, 0, true, u"achternicht ", u"dochter van vaders vader zijn broer"},
        {8, 8, 1, true, u"achterneef  ", u"zoon van vaders vader zijn broers zoon"},
        {10, 14, 2, false, u"achterneef of achternicht  ", u"kind van vaders moeder haar halfzusters dochter"},
        {16, 2, 2, false, u"overoudoom of overoudtante", u"halfbroer of halfzus van vaders vader zijn vader"},
        {17, 3, 0, true, u"overoudtante", u"zus van vaders vader zijn vader"},
        {16, 4, 1, true, u"achterneef   ", u"zoon van de broer van vaders vader zijn vader"},
        {30, 6, 0, false, u"achternicht   ", u"dochter van de halfzus van moeders moeder haar moeder"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(QStringLiteral("X %1 Y %2 S %3 %4").arg(g.x).arg(g.y).arg(g.s).arg(g.vol ? "vol" : "half").toStdString());
        // Blanks at the end of a name belong to it: (2,4) gives "neef", (4,4) "neef " and (8,8)
        // "achterneef  ". They keep apart relatives who share a Dutch word.
        const QString naam = QString::fromUtf16(g.naam);
        const QString pad = QString::fromUtf16(g.pad);
        // A key that is in the table must give the same text whether or not a degree is asked for;
        // the degree only stands in for a missing entry.
        for (const bool metGraad : {false, true}) {
            EXPECT_EQ(lijst().Omschrijving0(g.x, g.y, g.s, g.vol, metGraad), naam);
            EXPECT_EQ(lijst().Omschrijving1(g.x, g.y, g.s, g.vol, metGraad), pad);
            // Form 2 keeps the blanks of the name, so (4,4) for a full male cousin has two spaces
            // before the bracket. With an empty path there are no brackets.
            EXPECT_EQ(lijst().Omschrijving2(g.x, g.y, g.s, g.vol, metGraad),
                      pad.isEmpty() ? naam : naam + u" ("_s + pad + u')');
        }
    }
}

// One pass over the table checks order, uniqueness, the sex and parity rules and the count per
// pair of generations.
TEST(ClsVerwantschapsbeschrijvingslijst, HoldsExactlyTheKeysOfEachClassInKeyOrder)
{
    const auto& beschrijvingen = lijst().beschrijvingen();
    // 1120 is the sum of the counts per class at the end of this test; a change to one class has
    // to change both.
    ASSERT_EQ(beschrijvingen.size(), 1120u);
    std::map<std::pair<int, int>, int> perKlasse;
    std::set<std::tuple<uint64_t, uint64_t, int32_t, bool>> sleutels;
    // Lower than any key whose ancestor number is 1 or more, so the first entry passes the
    // comparison too.
    std::tuple<uint64_t, uint64_t, int32_t, bool> vorige{0, 0, 0, false};
    for (const Verwantschapsbeschrijving& b : beschrijvingen) {
        const auto sleutel = std::tuple(b.VoorouderNummer, b.AfstammelingNummer, b.Geslacht, b.Volledig);
        // Strictly less, so a duplicate fails as well as a wrong order. Within a pair of numbers
        // the sexes run 0, 1, 2, and half comes before full.
        EXPECT_LT(vorige, sleutel);
        vorige = sleutel;
        sleutels.insert(sleutel);
        ++perKlasse[{NsKwartier::Generatie(b.VoorouderNummer), NsKwartier::Generatie(b.AfstammelingNummer)}];
        EXPECT_FALSE(b.Benaming.isEmpty());
        // Direct ancestors only under the sex their number gives; the proband not as unknown.
        if (b.AfstammelingNummer == 1 && b.VoorouderNummer > 1) {
            // An even number is a father and an odd one a mother, so ancestor 12 is stored only as
            // male and 13 only as female.
            EXPECT_EQ(b.Geslacht, (b.VoorouderNummer & 1u) ? 0 : 1);
        }
        // Both numbers point at one ancestor, whose sex fixes the last bit of each. Number 1 is
        // the person at the start of the count and says nothing about sex, so pairs with a 1 are
        // left out.
        if (b.VoorouderNummer > 1 && b.AfstammelingNummer > 1) {
            EXPECT_EQ(b.VoorouderNummer & 1u, b.AfstammelingNummer & 1u);
        }
    }
    EXPECT_EQ(sleutels.size(), 1120u);
    // A proband of unknown sex has no entry, which is why the degree test below can use (1,1,2) as
    // a missing key.
    EXPECT_EQ(sleutels.count({1, 1, 2, false}), 0u);
    // Each count is number pairs times sexes times two for full and half. Class {2, 1} has 4 * 2 /
    // 2 = 4 pairs of equal parity, times 3 sexes, times 2, which is 24; {4, 0} has 16 ancestors
    // with one sex each, which is 32.
    const std::map<std::pair<int, int>, int> verwacht{
        {{0, 0}, 4},   {{1, 0}, 4},   {{2, 0}, 8},   {{3, 0}, 16},  {{4, 0}, 32},  {{0, 1}, 12},
        {{0, 2}, 24},  {{0, 3}, 48},  {{0, 4}, 96},  {{1, 1}, 12},  {{1, 2}, 24},  {{1, 3}, 48},
        {{2, 1}, 24},  {{2, 2}, 48},  {{2, 3}, 96},  {{3, 1}, 48},  {{3, 2}, 96},  {{3, 3}, 192},
        {{4, 1}, 96},  {{4, 2}, 192},
    };
    EXPECT_EQ(perKlasse, verwacht);
}

// The table stops at ancestor 31. From 32 on the name is a prefix joined to a base word, up to the
// largest 64-bit number.
TEST(ClsVerwantschapsbeschrijvingslijst, FarAncestorsAreNamedByTheirPrefixInEveryForm)
{
    const Taal taal(u"Nederlands"_s);
    struct Ver {
        uint64_t x;
        int32_t s;
        const char16_t* naam;
    };
    // The base word follows the sex that is passed in, not the parity of the number: 64 with sex 2
    // gives "oudgrootouder".
    const Ver gevallen[] = {
        {32, 1, u"oudvader"},
        {63, 0, u"oudmoeder"},
        {64, 2, u"oudgrootouder"},
        {uint64_t(1) << 63, 1, u"vooredelstamoudovergrootvader"},
        {~uint64_t(0), 0, u"vooredelstamoudovergrootmoeder"},
    };
    // A direct ancestor has no path text of its own here, so all three forms give the bare name.
    for (const Ver& g : gevallen)
        for (int vorm = 0; vorm <= 2; ++vorm)
            EXPECT_EQ(lijst().Omschrijving(g.x, 1, g.s, false, vorm, false), QString::fromUtf16(g.naam)) << g.x;
}

TEST(ClsVerwantschapsbeschrijvingslijst, GeneratieVoorvoegselForEveryCountFrom0To66)
{
    // The index is the generation plus one: ancestor 32, generation 5, uses entry 6. From 2 on, n
    // - 2 spells the word in binary: the low two bits choose nothing, "groot", "overgroot" or
    // "betovergroot", and 4, 8, 16 and 32 add "oud", "stam", "edel" and "voor". So 64 gives 62 =
    // 32 + 16 + 8 + 4 + 2, "vooredelstamoudovergroot".
    const QString verwacht[] = {
        u""_s, u""_s, u""_s, u"groot"_s, u"overgroot"_s, u"betovergroot"_s,
        u"oud"_s, u"oudgroot"_s, u"oudovergroot"_s, u"oudbetovergroot"_s, u"stam"_s, u"stamgroot"_s,
        u"stamovergroot"_s, u"stambetovergroot"_s, u"stamoud"_s, u"stamoudgroot"_s, u"stamoudovergroot"_s, u"stamoudbetovergroot"_s,
        u"edel"_s, u"edelgroot"_s, u"edelovergroot"_s, u"edelbetovergroot"_s, u"edeloud"_s, u"edeloudgroot"_s,
        u"edeloudovergroot"_s, u"edeloudbetovergroot"_s, u"edelstam"_s, u"edelstamgroot"_s, u"edelstamovergroot"_s, u"edelstambetovergroot"_s,
        u"edelstamoud"_s, u"edelstamoudgroot"_s, u"edelstamoudovergroot"_s, u"edelstamoudbetovergroot"_s, u"voor"_s, u"voorgroot"_s,
        u"voorovergroot"_s, u"voorbetovergroot"_s, u"vooroud"_s, u"vooroudgroot"_s, u"vooroudovergroot"_s, u"vooroudbetovergroot"_s,
        u"voorstam"_s, u"voorstamgroot"_s, u"voorstamovergroot"_s, u"voorstambetovergroot"_s, u"voorstamoud"_s, u"voorstamoudgroot"_s,
        u"voorstamoudovergroot"_s, u"voorstamoudbetovergroot"_s, u"vooredel"_s, u"vooredelgroot"_s, u"vooredelovergroot"_s, u"vooredelbetovergroot"_s,
        u"vooredeloud"_s, u"vooredeloudgroot"_s, u"vooredeloudovergroot"_s, u"vooredeloudbetovergroot"_s, u"vooredelstam"_s, u"vooredelstamgroot"_s,
        u"vooredelstamovergroot"_s, u"vooredelstambetovergroot"_s, u"vooredelstamoud"_s, u"vooredelstamoudgroot"_s, u"vooredelstamoudovergroot"_s, u"vooredelstamoudbetovergroot"_s,
        u""_s,
    };
    // 65 uses up all six bits; 66 lies past the last word and must give an empty text.
    for (uint64_t n = 0; n <= 66; ++n)
        EXPECT_EQ(ClsVerwantschapsbeschrijvingslijst::GeneratieVoorvoegsel(n), verwacht[n]) << n;
    EXPECT_EQ(ClsVerwantschapsbeschrijvingslijst::GeneratieVoorvoegsel(~uint64_t(0)), QString());
}

TEST(ClsVerwantschapsbeschrijvingslijst, CodesOutsideTheTableGiveTheirDegreeOnlyWhenAsked)
{
    // A key can be missing because the sex contradicts the number, as with ancestor 2 as a woman,
    // or because a generation lies beyond the table, as with descendant number 32.
    struct Graad {
        uint64_t x, y;
        int32_t s;
        int d;
    };
    // Keys that are not in the table, with their degree gX + gY.
    const Graad gevallen[] = {
        {1, 1, 2, 0}, {2, 1, 0, 1}, {4, 1, 0, 2}, {8, 1, 2, 3}, {16, 1, 0, 4}, {1, 32, 1, 5},
        {1, 256, 0, 8}, {1, 1u << 9, 1, 9}, {1, 1u << 19, 1, 19}, {1, 1u << 20, 1, 20}, {1, 1u << 21, 1, 21},
        {32, 32, 1, 10}, {uint64_t(1) << 63, 2, 1, 64},
    };
    for (const Graad& g : gevallen) {
        SCOPED_TRACE(g.d);
        // The Dutch ending is "ste" for 1, 8 and from 20 on, otherwise "de"; the rows 19, 20 and
        // 21 sit on both sides of that change.
        const bool ste = g.d == 1 || g.d == 8 || g.d >= 20;
        const QString d = QString::number(g.d);
        EXPECT_EQ(lijst().Omschrijving0(g.x, g.y, g.s, true, false), QString());
        {
            // The language setting is compared without case, as everywhere else.
            for (const QString& nl : {u"Nederlands"_s, u"nederlands"_s, u"NEDERLANDS"_s}) {
                // Lives for one pass of the loop, so each spelling is put back before the next is
                // set.
                const Taal taal(nl);
                EXPECT_EQ(lijst().Omschrijving0(g.x, g.y, g.s, true, true), d + (ste ? u"ste gr."_s : u"de gr."_s));
                EXPECT_EQ(lijst().Omschrijving1(g.x, g.y, g.s, true, true),
                          u"verwant in "_s + d + (ste ? u"ste graad"_s : u"de graad"_s));
                EXPECT_EQ(lijst().Omschrijving2(g.x, g.y, g.s, false, true),
                          u"verwant in "_s + d + (ste ? u"ste graad"_s : u"de graad"_s));
            }
        }
        // In another language the number follows the word, as in "gr.5" for degree 5, without an
        // ending.
        const Taal taal(u"English"_s);
        EXPECT_EQ(lijst().Omschrijving0(g.x, g.y, g.s, true, true), u"gr."_s + d);
        EXPECT_EQ(lijst().Omschrijving2(g.x, g.y, g.s, true, true), u"verwant in graad "_s + d);
    }
    // Different parity with neither number 1: no words at all.
    const Taal taal(u"Nederlands"_s);
    // By generations alone (6,3) would be degree 3 and (64,33) degree 11, but one ancestor cannot
    // be both father and mother, so even a request for the degree gives nothing.
    EXPECT_EQ(lijst().Omschrijving0(6, 3, 1, true, true), QString());
    EXPECT_EQ(lijst().Omschrijving2(64, 33, 1, true, true), QString());
}

namespace {

// Knows three texts and returns a null string for the rest; the caller then keeps the Dutch word.
QString proefvertaling(const QString& tekst)
{
    if (tekst == u"neef "_s)
        return u"cousin"_s;
    if (tekst == u"vaders broer"_s)
        return u"father's brother"_s;
    if (tekst == u"oud"_s)
        return u"great-great-great-"_s;
    return QString();
}

} // namespace

// Name, path and prefix are looked up separately and joined afterwards, so one part can be
// translated while the other stays Dutch.
TEST(ClsVerwantschapsbeschrijvingslijst, WordsPassThroughTheTranslationWithTheirTrailingBlanksAsKeys)
{
    const Taal taal(u"Nederlands"_s);
    const Dienstvervanging vertaling(&ClsDiensten::vertaling, &proefvertaling);
    // The key "neef " includes its blank, and the translation replaces it whole. The next check
    // asks for the nephew, "neef" without a blank, which has no translation.
    EXPECT_EQ(lijst().Omschrijving0(4, 4, 1, true, false), u"cousin"_s);
    EXPECT_EQ(lijst().Omschrijving0(2, 4, 1, true, false), u"neef"_s);
    EXPECT_EQ(lijst().Omschrijving0(8, 8, 1, true, false), u"achterneef  "_s);
    EXPECT_EQ(lijst().Omschrijving2(5, 3, 1, true, false), u"oom (father's brother)"_s);
    // Only the prefix "oud" is known to the translation, so it is put before the untranslated
    // "vader".
    EXPECT_EQ(lijst().Omschrijving0(32, 1, 1, true, false), u"great-great-great-vader"_s);
}
