/*
 * Looks up the number of a template token by name. The constant table is turned into a hash at the
 * first lookup, which both public methods then share; TokenVanNaam adds a second try with a
 * shortened name on top of Token.
 */
#include "util/ClsSjabloonTokens.h"

#include <QHash>

namespace {

// One row of the table. Numbers need not be unique: _DIVDATE and _RELADIV both give 283, so a
// number does not lead back to one name. Names must be, since a later row would replace an earlier
// one in the hash.
struct Tokenregel {
    const char16_t* naam;
    int32_t id;
};

// Name and number, grouped as the person window uses them.
constexpr Tokenregel Tokens[] = {
    // grids of the person window
    {u"_WITN", 40}, {u"_CHIL", 49}, {u"_FAMI", 80}, {u"_RELA", 86}, {u"_FATH", 100}, {u"_FACT", 164},
    {u"_BIRW", 265}, {u"_DERW", 269}, {u"_MARW", 287}, {u"_GROU", 466},
    // text fields of the person
    {u"_SURN", 3}, {u"_NAMEPREF", 104}, {u"_NAMEFIRS", 105}, {u"_NAMENICK", 96}, {u"_CODE", 106},
    {u"_INQUVAR1CAT", 259}, {u"_INQUVAR2CAT", 260}, {u"_INQUVAR3CAT", 261}, {u"_NOTE", 69}, {u"_PERMNOTE", 263},
    {u"_BIRTNOTE", 70}, {u"_BIRTPLAC", 38}, {u"_BIRTSOUR", 34}, {u"_BIRRSOUR", 1}, {u"_BAPTPLAC", 18},
    {u"_BAPTSOUR", 16}, {u"_DEATPLAC", 77}, {u"_DEATCAUS", 76}, {u"_DEATSOUR", 74}, {u"_DEARSOUR", 115},
    {u"_BURIPLAC", 10}, {u"_BURISOUR", 8}, {u"_DEATNOTE", 72}, {u"_BIRTDATE", 35}, {u"_BIRRDATE", 2},
    {u"_BAPTDATE", 17}, {u"_DEATDATE", 75}, {u"_DEARDATE", 114}, {u"_BURIDATE", 9}, {u"_BIRTTIME", 39},
    {u"_DEATTIME", 78}, {u"_BIRTLENG", 37}, {u"_BIRTWEIG", 36}, {u"_SEX", 46}, {u"_MHVLAD", 503},
    {u"_CODEINTE", 179}, {u"_AGE", 57}, {u"_PRIVREAS", 463}, {u"_PHOTTITL", 21},
    // text fields of the current relation
    {u"_MARLDATE", 274}, {u"_MARLPLAC", 275}, {u"_MARLSOUR", 276}, {u"_RELASTAR", 89}, {u"_RELAPLAC", 93},
    {u"_RELASOUR", 273}, {u"_MARCDATE", 131}, {u"_MARCPLAC", 132}, {u"_MARCSOUR", 133}, {u"_DIVDATE", 283},
    {u"_RELADIV", 283}, {u"_DIVPLAC", 284}, {u"_DIVREAS", 279}, {u"_DIVSOUR", 280}, {u"_RELANOTE", 71},
    // integer fields
    {u"_PERSCOLO", 462}, {u"_MHALL", 504}, {u"_PHOTEVNT", 593},
    // flags and choices of the person
    {u"_PERSBOLD", 459}, {u"_PERSITAL", 460}, {u"_PERSUNDE", 461}, {u"_INQUBIRT", 252}, {u"_INQURELA", 253},
    {u"_INQUCHIL", 254}, {u"_INQUDEAT", 255}, {u"_INQUVAR1", 256}, {u"_INQUVAR2", 257}, {u"_INQUVAR3", 258},
    {u"_PRIV", 84}, {u"_EXCLVERI", 458}, {u"_PERMCHCK", 262}, {u"_RELASORT", 465}, {u"_CHILSORT", 464},
    {u"_MHSRCH", 499}, {u"_MHSRCHERR", 500}, {u"_CHILLESS", 61}, {u"_RELALESS", 62}, {u"_STIL", 107},
    {u"_DEAT", 73}, {u"_FEMA", 63}, {u"_MALE", 79}, {u"_SEXUN", 490}, {u"_CREM", 14}, {u"_BURI", 7},
    {u"_SCIE", 112}, {u"_LOST", 113}, {u"_UNBU", 468}, {u"_RESO", 601}, {u"_BAPT", 15}, {u"_CIRC", 643},
    // choices of the current relation
    {u"_MARR", 123}, {u"_REGI", 124}, {u"_TOGE", 125}, {u"_OTHE", 126}, {u"_NORE", 128}, {u"_UNRE", 127},
    {u"_DIV", 278}, {u"_DIVUNKN", 641}, {u"_DIVSPOK", 281}, {u"_DIVREG", 282}, {u"_RELACHILLESS", 600},
    // media link
    {u"_PHOTPRIV", 467},
};

// Built once and only read afterwards; the language makes the first call's construction
// thread-safe.
const QHash<QString, int32_t>& tabel()
{
    static const QHash<QString, int32_t> kaart = [] {
        QHash<QString, int32_t> k;
        for (const Tokenregel& r : Tokens)
            k.insert(QString::fromUtf16(r.naam), r.id);
        return k;
    }();
    return kaart;
}

} // namespace

// Case counts. 0 can stand for "no token" because no row uses it, and a new row must not either.
int32_t ClsSjabloonTokens::Token(const QString& naam)
{
    return tabel().value(naam, 0);
}

int32_t ClsSjabloonTokens::TokenVanNaam(const QString& naam)
{
    // The full name goes first because some tokens end in a digit themselves: _INQUVAR1 is 256,
    // while _INQUVAR is no token.
    if (const int32_t id = Token(naam))
        return id;
    if (naam.isEmpty())
        return 0;
    // Drops one character, whatever it is: "_NOTE2" gives 69 through "_NOTE", but "_NOTE12"
    // becomes "_NOTE1" and gives 0.
    return Token(naam.left(naam.size() - 1));
}
