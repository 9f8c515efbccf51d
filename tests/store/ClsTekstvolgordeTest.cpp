#include "store/ClsTekstvolgorde.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <optional>
#include <random>
#include <string>

using namespace Qt::StringLiterals;

TEST(TekstvolgordeTest, EqualTextsHaveOneHashAndCollationTiesAreBrokenByCodeUnits)
{
    struct Geval {
        QString a, b;
        bool negeer;
        bool gelijk;
    };
    const Geval gevallen[] = {
        {u"Van"_s, u"van"_s, true, true},
        {u"Van"_s, u"van"_s, false, false},
        {u"ÉÉN"_s, u"één"_s, true, true},
        {u"De Zwarte-Évêché 9"_s, u"de zWARTE-évÊché 9"_s, true, true},   // ASCII and beyond in one text
        // Runs of ASCII of every length around a character beyond it, folded in words of four.
        {u"AZaz@[`{ ABCDEFG Ñ HIJKLMNOPQ Ö R"_s, u"azAZ@[`{ abcdefg ñ hijklmnopq ö r"_s, true, true},
        {u"ABCDEFGH"_s, u"ABCDEFGI"_s, true, false},
        {u"Z@["_s, u"z@{"_s, true, false},             // only A-Z fold among ASCII
        {u"𐐀x"_s, u"𐐨X"_s, true, true},            // case folding beyond the first plane
        {u"ab"_s, u"a\u00ADb"_s, true, false},        // the collation ignores the soft hyphen
        {u"a01"_s, u"a1"_s, true, false},             // and, with digits as numbers, leading zeros
        {u"Straße"_s, u"STRASSE"_s, true, false},
        {u"een"_s, u"één"_s, true, false},
    };
    for (bool cijfers : {true, false}) {
        for (const Geval& g : gevallen) {
            const ClsTekstvolgorde v(g.negeer, cijfers);
            const std::string wat = (g.a + u" / "_s + g.b).toStdString() + (cijfers ? " #" : "");
            EXPECT_EQ(v.gelijk(g.a, g.b), g.gelijk) << wat;
            EXPECT_EQ(v.vergelijk(g.a, g.b) == 0, g.gelijk) << wat;
            EXPECT_EQ(v.vergelijk(g.a, g.b), -v.vergelijk(g.b, g.a)) << wat;
            if (g.gelijk) {
                EXPECT_EQ(v.hash(g.a), v.hash(g.b)) << wat;
            }
        }
    }
    // Digits as numbers or as characters, fixed when the order is made.
    EXPECT_LT(ClsTekstvolgorde(true, true).vergelijk(u"a9"_s, u"a10"_s), 0);
    EXPECT_GT(ClsTekstvolgorde(true, false).vergelijk(u"a9"_s, u"a10"_s), 0);
}

TEST(TekstvolgordeTest, TheQuickWayGivesTheCollatorsAnswerOnEveryKindOfText)
{
    // Letters with and without accents and case, digits, blanks and punctuation that take
    // the quick way, and characters that do not (æ, ß, ł, Ω, a soft hyphen, a combining
    // accent), mixed so that both ways meet in one comparison.
    const QString alfabet = u"aAbBeEéÉëiIjJnNoOöÖsSzZ  -'’.,09512\tæßłΩ\u00AD\u0301"_s;
    std::mt19937 toeval(11);
    auto willekeurig = [&](uint32_t maxLengte) {
        QString s;
        for (uint32_t n = toeval() % (maxLengte + 1); n > 0; --n)
            s += alfabet[qsizetype(toeval() % uint32_t(alfabet.size()))];
        return s;
    };
    for (bool negeer : {true, false}) {
        for (bool cijfers : {true, false}) {
            const ClsTekstvolgorde snel(negeer, cijfers);
            const ClsTekstvolgorde traag(negeer, cijfers, false);
            EXPECT_TRUE(snel.snelleWeg()) << negeer << cijfers;   // Dutch collation
            for (int i = 0; i < 20000; ++i) {
                QString a = willekeurig(12);
                QString b = willekeurig(12);
                if (i % 2 == 0) {
                    // Texts alike up to a late difference reach the lower levels.
                    b = a;
                    if (!b.isEmpty()) {
                        const qsizetype plek = qsizetype(toeval() % uint32_t(b.size()));
                        b[plek] = toeval() % 2 ? b[plek].toUpper() : alfabet[qsizetype(toeval() % uint32_t(alfabet.size()))];
                    }
                    if (toeval() % 4 == 0)
                        b += alfabet[qsizetype(toeval() % uint32_t(alfabet.size()))];
                }
                ASSERT_EQ(snel.vergelijk(a, b), traag.vergelijk(a, b))
                    << negeer << cijfers << " [" << a.toStdString() << "] [" << b.toStdString() << "]";
                ASSERT_EQ(snel.collatie(a, b), traag.collatie(a, b)) << a.toStdString() << " / " << b.toStdString();
            }
        }
    }
}

// The weights come from a cache file of the installation once an earlier process made and
// checked them: what the cache gives is what a fresh check gives, and a file that is cut,
// changed or made for another mode is not used.
TEST(TekstvolgordeTest, CachedWeightsAreTheCheckedOnesAndADamagedCacheIsNotUsed)
{
    for (const bool negeer : {false, true}) {
        for (const bool cijfers : {false, true}) {
            SCOPED_TRACE(std::to_string(negeer) + std::to_string(cijfers));
            // A comparison makes the process take its weights, and caches them.
            ClsTekstvolgorde(negeer, cijfers).vergelijk(u"Jansen", u"Janssen");
            const QByteArray vers = ClsTekstvolgorde::maakGewichtenbeeld(negeer, cijfers);
            ASSERT_FALSE(vers.isEmpty());
            EXPECT_EQ(ClsTekstvolgorde::leesGewichtenbeeld(ClsTekstvolgorde::gewichtenbestand(negeer, cijfers), negeer,
                                                           cijfers),
                      std::optional<QByteArray>(vers));

            QTemporaryDir map;
            const QString pad = map.filePath(QStringLiteral("tv.bin"));
            ASSERT_TRUE(ClsTekstvolgorde::schrijfGewichtenbeeld(pad, negeer, cijfers, vers));
            EXPECT_EQ(ClsTekstvolgorde::leesGewichtenbeeld(pad, negeer, cijfers), std::optional<QByteArray>(vers));
            EXPECT_EQ(ClsTekstvolgorde::leesGewichtenbeeld(pad, !negeer, cijfers), std::nullopt);
            QFile f(pad);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray inhoud = f.readAll();
            f.close();
            for (const QByteArray& kapot : {inhoud.first(inhoud.size() - 1), QByteArray(inhoud).replace(60, 1, "\x7f")}) {
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write(kapot);
                f.close();
                EXPECT_EQ(ClsTekstvolgorde::leesGewichtenbeeld(pad, negeer, cijfers), std::nullopt);
            }
        }
    }
}
