/*
 * Supplies the lookup table from month words to the month field values of ClsDatum. It is built on
 * the first call and handed out by reference, so later calls share it.
 */
#include "dates/MaandNaamMap.h"

#include "dates/ClsDatum.h"

using namespace Qt::StringLiterals;

const QHash<QString, int>& MaandNaamMap()
{
    // Several spellings share a value: "3", "03", "mrt" and "march" all give 3. Not every value is
    // a calendar month: 0, 13 (OnbekendeMaand) and 14 (GeenMaand) occur too, so code that needs
    // 1-12 must check the range itself.
    static const QHash<QString, int> tabel{
        {u"0"_s, 0}, {u"00"_s, 0},
        {u"1"_s, 1}, {u"01"_s, 1}, {u"jan"_s, 1}, {u"januari"_s, 1}, {u"january"_s, 1},
        {u"2"_s, 2}, {u"02"_s, 2}, {u"feb"_s, 2}, {u"februari"_s, 2}, {u"february"_s, 2},
        {u"3"_s, 3}, {u"03"_s, 3}, {u"maa"_s, 3}, {u"maart"_s, 3}, {u"mar"_s, 3},
        {u"mrt"_s, 3}, {u"march"_s, 3},
        {u"4"_s, 4}, {u"04"_s, 4}, {u"apr"_s, 4}, {u"april"_s, 4},
        {u"5"_s, 5}, {u"05"_s, 5}, {u"mei"_s, 5}, {u"may"_s, 5},
        {u"6"_s, 6}, {u"06"_s, 6}, {u"jun"_s, 6}, {u"june"_s, 6}, {u"juni"_s, 6},
        {u"7"_s, 7}, {u"07"_s, 7}, {u"jul"_s, 7}, {u"juli"_s, 7}, {u"july"_s, 7},
        {u"8"_s, 8}, {u"08"_s, 8}, {u"aug"_s, 8}, {u"august"_s, 8}, {u"augustus"_s, 8},
        {u"9"_s, 9}, {u"09"_s, 9}, {u"sep"_s, 9}, {u"september"_s, 9},
        {u"10"_s, 10}, {u"oct"_s, 10}, {u"october"_s, 10}, {u"okt"_s, 10},
        {u"oktober"_s, 10},
        {u"11"_s, 11}, {u"nov"_s, 11}, {u"november"_s, 11},
        {u"12"_s, 12}, {u"dec"_s, 12}, {u"december"_s, 12},
        {u"?"_s, ClsDatum::OnbekendeMaand}, {u"unknown"_s, ClsDatum::OnbekendeMaand},
        {QString(), ClsDatum::GeenMaand}, {u"empty"_s, ClsDatum::GeenMaand},
    };
    return tabel;
}
