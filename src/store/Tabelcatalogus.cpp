/*
 * Keeps the fixed descriptions of a family tree's tables in one constant array and derives from a
 * row what is needed to open its table: alias, mode and component file. Callers walk the rows
 * through the span or find one by its suffix, and pass that row on to the other functions. There
 * is no state to set up, and no call depends on an earlier one. The order of the rows carries
 * meaning: PositieTabelmap counts into it, so index 9 has to stay "_oz" and index 10 "_sf" when a
 * row is added or moved.
 */
#include "store/Tabelcatalogus.h"

#include "util/Vertaal.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

using S = Tabelsoort;

// clang-format off
constexpr std::array<ClsTabelbeschrijving, 44> g_tabellen{{
    {u"aantekeningen",              u"_aa",   u"Aantekening",                 1,  S::Tekstrecords,           u"", 0},
    {u"aantekeningNodes",           u"_at",   u"AantekeningNodes",            2,  S::AantekeningNoderecords, u"", 0, false, false, 1},
    {u"achternamen",                u"_an",   u"Achternaam",                  3,  S::Tekstrecords,           u"", 0},
    {u"beroepen",                   u"_bp",   u"Beroep",                      4,  S::Tekstrecords,           u"", 0},
    {u"bronnen",                    u"_br",   u"Bron",                        5,  S::Tekstrecords,           u"", 0},
    {u"categorieen",                u"_ct",   u"Categorie",                   8,  S::Tekstrecords,           u"", 0},
    {u"codes",                      u"_cd",   u"Code",                        9,  S::Tekstrecords,           u"", 0},
    {u"condities",                  u"_ci",   u"Conditie",                    10, S::Datarecords,            u"ClsConditieRecord", 172},
    {u"conditieIndex",              u"_cii",  u"Conditie",                    11, S::Indexrecords,           u"ClsIndexRecord", 8, true},
    {u"oorzakenOverlijden",         u"_oz",   u"Oorzaak overlijden",          35, S::Tekstrecords,           u"", 0},
    {u"feiten",                     u"_sf",   u"Feit",                        12, S::GenericListRecords,     u"ClsFeitRecord", 64},
    {u"feitenkoppelingen",          u"_sfkp", u"Feitenkoppelingen",           13, S::Joinrecords,            u"ClsFeitJoinRecord", 16},
    {u"functies",                   u"_fu",   u"Functie",                     14, S::Tekstrecords,           u"", 0},
    {u"groepen",                    u"_gr",   u"Groep",                       17, S::Datarecords,            u"ClsGroepRecord", 20},
    {u"groepIndex",                 u"_gri",  u"Groep",                       19, S::Indexrecords,           u"ClsIndexRecord", 8, true},
    {u"groepkoppelingen",           u"_grkp", u"Groepkoppelingen",            20, S::Joinrecords,            u"ClsGroepJoinRecord", 16},
    {u"groepteksten",               u"_gt",   u"Groep",                       17, S::Tekstrecords,           u"", 0},
    {u"heerlijkheden",              u"_hh",   u"Heerlijkheid",                21, S::Tekstrecords,           u"", 0},
    {u"koppelingen",                u"_kp",   u"Koppelingen",                 22, S::Indexrecords,           u"ClsKoppelingRecord", 32, true},
    {u"landen",                     u"_ld",   u"Land",                        23, S::Tekstrecords,           u"", 0},
    {u"materialen",                 u"_ma",   u"Materiaal",                   29, S::GenericListRecords,     u"ClsMateriaalRecord", 24},
    {u"materiaalkoppelingen",       u"_makp", u"Materiaalkoppelingen",        30, S::Joinrecords,            u"ClsMateriaalJoinRecord", 36},
    {u"myHeritageMatches",          u"_mm",   u"MyHeritage Match",            24, S::Datarecords,            u"ClsMyHeritageMatchRecord", 124},
    {u"myHeritageMatchIndex",       u"_mmi",  u"MyHeritage Match",            25, S::Indexrecords,           u"ClsMyHeritageMatchIndexRecord", 12, true},
    {u"myHeritageMatchUrlPrefixen", u"_mu",   u"MyHeritage Match Url Prefix", 26, S::Tekstrecords,           u"", 0},
    {u"myHeritageValueAdds",        u"_mv",   u"MyHeritage Value Add",        27, S::Datarecords,            u"ClsMyHeritageValueAddRecord", 28},
    {u"myHeritageValueAddIndex",    u"_mvi",  u"MyHeritage Value Add",        28, S::Indexrecords,           u"ClsMyHeritageValueAddIndexRecord", 16, true},
    {u"notities",                   u"_nt",   u"Notitie",                     31, S::Tekstrecords,           u"", 0},
    {u"onderscheidingen",           u"_os",   u"Onderscheiding",              32, S::Tekstrecords,           u"", 0},
    {u"opleidingen",                u"_ol",   u"Opleiding",                   33, S::Tekstrecords,           u"", 0},
    {u"materiaalteksten",           u"_op",   u"Materiaal",                   34, S::Tekstrecords,           u"", 0},
    {u"personen",                   u"_sp",   u"Persoon",                     38, S::GenericListRecords,     u"ClsPersoonRecord", 272},
    {u"plaatsen",                   u"_pl",   u"Plaats",                      39, S::Tekstrecords,           u"", 0},
    {u"predikaten",                 u"_pk",   u"Predikaat",                   40, S::Tekstrecords,           u"", 0},
    {u"redenenScheiding",           u"_rd",   u"Reden scheiding",             41, S::Tekstrecords,           u"", 0},
    {u"relaties",                   u"_sh",   u"Relatie",                     42, S::Datarecords,            u"ClsRelatieRecord", 72},
    {u"relatieIndex",               u"_xhi",  u"Relatie",                     43, S::Indexrecords,           u"ClsRelatieIndexRecord", 20, true},
    {u"religies",                   u"_rl",   u"Religie",                     44, S::Tekstrecords,           u"", 0},
    {u"uitzoeken",                  u"_uz",   u"Uitzoeken",                   47, S::Tekstrecords,           u"", 0},
    {u"straten",                    u"_st",   u"Straat",                      45, S::Tekstrecords,           u"", 0},
    {u"titels",                     u"_ti",   u"Titel",                       46, S::Tekstrecords,           u"", 0},
    {u"vermeldingen",               u"_mt",   u"Vermeld",                     48, S::Tekstrecords,           u"", 0},
    {u"voornamen",                  u"_vn",   u"Voornaam",                    49, S::Tekstrecords,           u"", 0},
    {u"tussenvoegsels",             u"_vv",   u"Tussenvoegsel",               50, S::Tekstrecords,           u"", 0},
}};
// clang-format on

} // namespace

namespace NsTabelcatalogus {

// The span looks into an array with static storage, so it and the references taken from it stay
// valid for the whole run of the program.
std::span<const ClsTabelbeschrijving> Tabellen()
{
    return g_tabellen;
}

// The alias is no key: "Groep" is the source name of both "_gr" and "_gt", and "Materiaal" of both
// "_ma" and "_op", so these pairs get equal aliases. Use the suffix where a table must be told
// apart.
QString Alias(const ClsTabelbeschrijving& tabel)
{
    const QString naam = QString::fromUtf16(tabel.bronnaam);
    // Translated anew at each call, nothing is cached. The row "_at" has vertalen false and keeps
    // "AantekeningNodes" as it stands.
    QString alias = tabel.vertalen ? Vertaal(naam) : naam;
    // Appended after the translation, so the lookup gets the bare name. For "_gri" the name
    // "Groep" is translated first and then gets " index", which sets it apart from the alias of
    // "_gr".
    if (tabel.index)
        alias += u" index"_s;
    return alias;
}

// Lets a row overrule the mode of the database. Only "_at" does so, with 1; the other rows keep
// the default -1.
int32_t Modus(const ClsTabelbeschrijving& tabel, int32_t databasemodus)
{
    // The test is on zero or higher, so 0 would count as a fixed mode too and not as "none". With
    // a database mode of 0, "_at" gives 1 and "_aa" gives 0.
    return tabel.vasteModus >= 0 ? tabel.vasteModus : databasemodus;
}

// Plain joining, without a separator or a check of the path: a base path "/werk/boom" and the row
// "_kp" give "/werk/boom_kp.ksf". The underscore comes from the suffix itself.
QString Bestandsnaam(const QString& basisPad, const ClsTabelbeschrijving& tabel)
{
    return basisPad + QString::fromUtf16(tabel.achtervoegsel) + u".ksf"_s;
}

// The suffixes in the array differ from each other, so at most one row fits. The pointer refers to
// the array itself: the caller does not own it and it stays valid.
const ClsTabelbeschrijving* Zoek(QStringView achtervoegsel)
{
    // Whole suffixes are compared, with regard to case. That matters because some begin alike:
    // "_ci" does not find "_cii", and "_KP" finds nothing.
    for (const ClsTabelbeschrijving& tabel : g_tabellen)
        if (achtervoegsel == QStringView(tabel.achtervoegsel))
            return &tabel;
    // Also the answer for an empty suffix, since no row has one. Callers test for it before they
    // pass the row on by reference.
    return nullptr;
}

}
