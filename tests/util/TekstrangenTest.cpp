#include "util/Tekstrangen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace Qt::StringLiterals;

namespace {

// The ranks a string sort gives: equal texts one rank, in code unit order.
std::vector<uint32_t> doorVergelijken(const std::vector<QString>& teksten)
{
    std::vector<uint32_t> volgorde(teksten.size());
    for (uint32_t i = 0; i < volgorde.size(); ++i)
        volgorde[i] = i;
    std::stable_sort(volgorde.begin(), volgorde.end(), [&](uint32_t a, uint32_t b) {
        return QStringView(teksten[a]).compare(QStringView(teksten[b]), Qt::CaseSensitive) < 0;
    });
    std::vector<uint32_t> rang(teksten.size());
    uint32_t huidig = 0;
    for (size_t i = 0; i < volgorde.size(); ++i) {
        if (i > 0 && teksten[volgorde[i]] != teksten[volgorde[i - 1]])
            ++huidig;
        rang[volgorde[i]] = huidig;
    }
    return rang;
}

} // namespace

TEST(Tekstrangen, RanksTextsAsAStringSortDoesWithPrefixesEndsAndHighCodeUnits)
{
    // Enough texts that the groups are sorted by their keys, not only by comparing.
    std::vector<QString> teksten{u""_s,
                                 u""_s,
                                 u"a"_s,
                                 u"ab"_s,
                                 u"abc"_s,
                                 u"abcd"_s,
                                 u"abcde"_s,
                                 u"abcd"_s,
                                 u"ab"_s + QChar(0) + u"c"_s,
                                 u"abcd"_s + QChar(0),
                                 u"Voornaam 12 van Achternaam 7, 45"_s,
                                 u"Voornaam 12 van Achternaam 7, 45"_s,
                                 u"Voornaam 12 van Achternaam 7"_s,
                                 u"Voornaam 1 van Achternaam 7"_s,
                                 u"Zoë"_s,
                                 u"Zoe"_s,
                                 u"zoe"_s,
                                 QString(QChar(0xFFFF)),
                                 QString(QChar(0x8000)) + u"a"_s,
                                 QString(QChar(0x7FFF)),
                                 u"😀 emoji"_s,
                                 QString(QChar(0xE000))};
    // Long shared stretches with differences far in, and many equal names.
    std::mt19937 toeval(7);
    for (int i = 0; i < 3000; ++i) {
        QString t = u"Voornaam "_s + QString::number(toeval() % 40) + u" van Achternaam "_s + QString::number(toeval() % 30);
        if (toeval() % 3 != 0)
            t += u", "_s + QString::number(toeval() % 100) + u", 1"_s + QString::number(800 + toeval() % 150);
        teksten.push_back(t);
    }
    for (int i = 0; i < 500; ++i) {
        QString t;
        for (uint32_t n = toeval() % 7; n > 0; --n)
            t += QChar(char16_t(u"aAb\u00e9\uffff\u8000"[toeval() % 6]));
        teksten.push_back(t);
    }
    EXPECT_EQ(Tekstrangen(teksten), doorVergelijken(teksten));
    EXPECT_TRUE(Tekstrangen({}).empty());
    EXPECT_EQ(Tekstrangen({u"b"_s, u"a"_s, u"b"_s}), (std::vector<uint32_t>{1, 0, 1}));
}

TEST(Tekstrangen, RanksALongListSpreadOverTheCoresAsAStringSortDoes)
{
    // Past the length from which the first level is split over threads: many texts share
    // their first twelve code units (one group of keys), others differ early, and equal
    // texts lie far apart.
    std::vector<QString> teksten;
    std::mt19937 toeval(11);
    for (int i = 0; i < 90000; ++i) {
        QString t;
        switch (toeval() % 4) {
        case 0: t = u"Voornaam van Achternaam "_s + QString::number(toeval() % 5000); break;
        case 1: t = u"Voornaam van Achternaam"_s; break;
        case 2: t = QString::number(toeval() % 20000); break;
        default:
            for (uint32_t n = toeval() % 15; n > 0; --n)
                t += QChar(char16_t(u"aAb\u00e9\uffff\u8000 "[toeval() % 7]));
            break;
        }
        teksten.push_back(t);
    }
    EXPECT_EQ(Tekstrangen(teksten), doorVergelijken(teksten));
}

TEST(Tekstrangen, RanksALongListFromBeginningsMadeBeforehandAsAStringSortDoes)
{
    // Most texts share their first twelve code units (one key: the bulk of the list in one
    // part of the work), texts that differ only in a trailing zero code unit (equal keys,
    // different texts), and equal texts spread over the whole list, so that they meet parts
    // of the work split at keys drawn from the list.
    std::vector<QString> teksten;
    std::mt19937 toeval(5);
    for (int i = 0; i < 100000; ++i) {
        QString t;
        switch (toeval() % 6) {
        case 0:
        case 1:
        case 2: t = u"Voornaam 7 van Achternaam "_s + QString::number(toeval() % 3000); break;
        case 3: t = u"ab"_s + QString(qsizetype(toeval() % 3), QChar(0)); break;
        case 4: t = QString::number(toeval() % 50000); break;
        default: t = u"Voornaam "_s + QString::number(toeval() % 300); break;
        }
        teksten.push_back(t);
    }
    std::vector<Tekstbegin> beginnen;
    for (const QString& t : teksten)
        beginnen.push_back(TekstbeginVan(t));
    const std::vector<uint32_t> verwacht = doorVergelijken(teksten);
    EXPECT_EQ(Tekstrangen(teksten, beginnen), verwacht);
    EXPECT_EQ(Tekstrangen(teksten), verwacht);
}

TEST(Tekstrangen, TellsApartDifferentTextsWhoseFingerprintsAgree)
{
    // Every beginning with one fingerprint, as if all texts collided: copies of a text and
    // different texts of one length and first key then meet in one run, short and long list.
    for (const int aantal : {3000, 80000}) {
        std::vector<QString> teksten;
        std::mt19937 toeval(3);
        for (int i = 0; i < aantal; ++i) {
            switch (toeval() % 3) {
            case 0: teksten.push_back(u"Voornaam 7 van Achternaam "_s + QString::number(toeval() % 500)); break;
            case 1: teksten.push_back(u"Voornaam 7 van Achternaam 1"_s + QChar(char16_t(u"ab\u00e9\uffff"[toeval() % 4]))); break;
            default: teksten.push_back(QString::number(toeval() % 1000)); break;
            }
        }
        std::vector<Tekstbegin> beginnen;
        for (const QString& t : teksten)
            beginnen.push_back({TekstbeginVan(t).sleutel, 0});
        EXPECT_EQ(Tekstrangen(teksten, beginnen), doorVergelijken(teksten)) << aantal;
    }
}
