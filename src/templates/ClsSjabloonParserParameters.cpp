// The generic parameter rules: counts, types and token kinds, as data per token.

#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonParser.h"
#include "templates/SjabloonWoorden.h"

#include <initializer_list>
#include <unordered_map>

using namespace Qt::StringLiterals;

namespace {

// A position's requirement; Datum is a token of the date kind.
enum class Eis { T, S, N, SN, ST, NT, A, Datum };

// The rule for one token in the form the checks use. Both bounds are inclusive, and types and
// soorten are keyed by position counted from 0. A position missing from types may hold anything.
struct Regel {
    uint32_t minimum = 0;
    uint32_t maximum = 0;
    ParameterTypes types;
    // Filled for date positions only. Whether it is empty decides which of the two checks
    // ControleerTokenParameters runs.
    ParameterSoorten soorten;
};

// The written form of a rule, shared by all the names it lists. eisen may be shorter than maximum;
// the positions after it are then counted but not checked for type. The lists do not own their
// elements, which works here because the table they are written in lives as long as the program.
struct Regeldefinitie {
    std::initializer_list<const char16_t*> namen;
    uint32_t minimum;
    uint32_t maximum;
    std::initializer_list<Eis> eisen;   // positions 1, 2, ...
};

// Translates a requirement to the type the general check knows. Datum becomes an ordinary token
// here; that it must be a date is tested separately, through soorten.
ParameterType typeVan(Eis eis)
{
    switch (eis) {
    case Eis::T:
    case Eis::Datum: return PtToken;
    case Eis::S: return PtString;
    case Eis::N: return PtNummer;
    case Eis::SN: return PtStringOfNummer;
    case Eis::ST: return PtStringOfToken;
    case Eis::NT: return PtNummerOfToken;
    case Eis::A: return PtAlles;
    }
    // Reached only by a value outside the enumeration, which then sets no limit on the type.
    return PtAlles;
}

// Tokens with one optional string parameter.
constexpr const char16_t* EenString[] = {
    u"_BURITYPE", u"_BURI", u"_CREM", u"_BAPT", u"_PHOTHEIG", u"_PHOTWIDT", u"_SEX", u"_LAST", u"_CHILLESS",
    u"_RELALESS", u"_FEMA", u"_DEAT", u"_MALE", u"_PRIV", u"_PREFPROT", u"_RELATYPE", u"_STIL", u"_SCIE", u"_LOST",
    u"_ADOP", u"_FOST", u"_BIOL", u"_MARR", u"_REGI", u"_TOGE", u"_OTHE", u"_UNRE", u"_NORE", u"_QUAY", u"_MARL",
    u"_RELACONT", u"_OCCU", u"_RELI", u"_CIVI", u"_ADDR", u"_TITL", u"_PROM", u"_PRED", u"_EDUC", u"_SOCF", u"_ESTA",
    u"_MENT", u"_MISC", u"_NUMB", u"_LEVL", u"_GENENUM", u"_INQU", u"_INQUBIRT", u"_INQURELA", u"_INQUCHIL",
    u"_INQUDEAT", u"_INQUVAR1", u"_INQUVAR2", u"_INQUVAR3", u"_PERMCHCK", u"_BIRWAMOU", u"_BAPW", u"_BAPWAMOU",
    u"_DERW", u"_DERWAMOU", u"_BURW", u"_BURWAMOU", u"_MARC", u"_DIV", u"_DIVSPOK", u"_DIVREG", u"_RERE", u"_AMOU",
    u"_ANNO", u"_ANNOAMOU", u"_PREFMALE", u"_PREFFEMA", u"_PREFDESCSUBN", u"_PREFDESCORDE", u"_PREFDESCROMA",
    u"_PREFDESCGENE", u"_PREFDESCBRAN", u"_PREFNOTEPERS", u"_PREFNOTEBIRT", u"_PREFNOTERELA", u"_PREFNOTEDEAT",
    u"_PREFFACTADDR", u"_PREFFACTRELI", u"_PREFFACTOCCU", u"_PREFFACTMISC", u"_PREFWITN", u"_PREFSOUR", u"_PREFCHIL",
    u"_PREFPHOT", u"_PREFDAYNAME", u"_PREFMONTNAME", u"_PREFDEAT", u"_PREFDEATAGE", u"_PREFDEATTEXT", u"_PREFQUAY",
    u"_CURRDATE", u"_CREADATE", u"_MODIDATE", u"_PRIVFILT", u"_PREFPRIVFILT", u"_PROGRESS", u"_PREFNOTEPERM",
    u"_PREFFACTSOCF", u"_PREFFACTTITL", u"_PREFFACTPROM", u"_PREFFACTPRED", u"_PREFFACTEDUC", u"_PREFFACTESTA",
    u"_PREFFACTMENT", u"_PREFASCEASCE", u"_PREFASCEDESC", u"_PREFPHOTPART", u"_STEP", u"_LEGA", u"_PREFKINSDEGR",
    u"_PREFGEDCFACTADDR", u"_PREFGEDCFACTOCCU", u"_PREFGEDCFACTSOCF", u"_PREFGEDCFACTESTA", u"_PREFGEDCFACTPROM",
    u"_PREFGEDCFACTEDUC", u"_PREFGEDCFACTPRED", u"_PREFGEDCFACTRELI", u"_PREFGEDCFACTTITL", u"_PREFGEDCFACTMENT",
    u"_PREFGEDCFACTMISC", u"_PREFGEDCPROT", u"_PREFGEDCSOUR", u"_PREFGEDCCODE", u"_PREFGEDCWITN", u"_PREFGEDCCHIL",
    u"_PREFGEDCPHOT", u"_PREFGEDCNOTEPERM", u"_PREFGEDCNOTEBIRT", u"_PREFGEDCNOTEDEAT", u"_PREFGEDCNOTEPERS",
    u"_PREFGEDCNOTERELA", u"_PREFGEDCEXT", u"_EXCLVERI", u"_PERSBOLD", u"_PERSITAL", u"_PERSUNDE", u"_PERSCOLO",
    u"_UNBU", u"_PREFNGRDESCGENA", u"_PREFNGRASCEGENA", u"_PREFGRAPWIDT", u"_PREFASCEREGI", u"_PREFREPE",
    u"_PREFNUMB", u"_PREFSEX", u"_PREFGNDX", u"_PREFDATA", u"_PREFTEXTREPE", u"_SEXUN", u"_EXCLPUBL",
    u"_PREFPRIVBIRT", u"_PREFPRIVRELA", u"_PREFPRIVDEAT", u"_PREFPRIVEXCL", u"_PREFPRIVINDI", u"_PREFPRIVINDITEXT",
    u"_PREFPRIVNAME", u"_MHSRCH", u"_MHSRCHERR", u"_PERSUSECOLO", u"_RETU", u"_WWWCNCT", u"_RELACHILLESS", u"_RESO",
    u"_PREFDESCCOLL", u"_KINSCOLO", u"_DIVUNKN", u"_PREFPRIVNAMEBIRTDATE", u"_BAPTTYPE", u"_ROLEAT", u"_ROLEATAMOU",
    u"_ROLEATTYPE", u"_EVNTATTYPE", u"_CIRCSC", u"_CLERG", u"_FLDR", u"_GODP", u"_NTFR", u"_OFFIC", u"_SNDK",
    u"_NTRY",
};

using enum Eis;

// Read an entry as names, minimum, maximum, then the requirement per position. _SETADD, for
// example, takes one to three parameters: a string, then anything, then a date token. _SETFILL
// takes two to five, of which only the first must be a string. A token found neither here nor in
// EenString is left to tokenlijstRoutine.
const Regeldefinitie Regeldefinities[] = {
    {{u"_WITNTYPE", u"_RERW", u"_RERWAMOU"}, 0, 1, {ST}},
    {{u"_SUBS"}, 1, 2, {SN, SN}},
    {{u"_SETDEL", u"_SETCLR"}, 1, 1, {S}},
    {{u"_SETADD"}, 1, 3, {S, A, Datum}},
    {{u"_SETSUB", u"_SETTRUNPREV", u"_SETTRUNNEXT"}, 1, 3, {S, SN, Datum}},
    {{u"_SETEXP"}, 3, 3, {S, SN, T}},
    {{u"_SETAMOU"}, 1, 2, {S, S}},
    {{u"_SETSORT", u"_SETREVSORT"}, 2, 4, {S, T, NT, NT}},
    {{u"_SETFILL", u"_SETSPLICE"}, 2, 5, {S}},
    {{u"_SETORDE", u"_SETORDESORT"}, 1, 3, {S, S, S}},
    {{u"_SETEXIS"}, 1, 2, {S, S}},
    {{u"_SETIN"}, 3, 3, {S, SN, SN}},
    {{u"_SETSIZE"}, 2, 3, {S, SN, SN}},
    {{u"_SETFILLCNT"}, 3, 3, {S, S, SN}},
    {{u"_DIALERR", u"_DIALINFO", u"_CLEAPATH", u"_POS"}, 1, 1, {S}},
    {{u"_DIALADD"}, 1, 3, {S, SN, SN}},
    {{u"_DIALEXP"}, 1, 3, {S, SN}},
    {{u"_DIALCLR", u"_DIALDEL", u"_TESTEXECGEDCIMPO"}, 1, 1, {S}},
    {{u"_FORMDEF"}, 1, 3, {S}},
    {{u"_FORMTAB"}, 1, 4, {S}},
    {{u"_FORMBOX"}, 5, 6, {S, SN, SN, SN, T, S}},
    {{u"_FORMITEM"}, 6, 8, {S}},
    {{u"_FORMEXP"}, 4, 6, {S}},
    {{u"_FORMCLR", u"_FORMDEL"}, 1, 1, {S}},
    {{u"_TRAN", u"_CALLTYPE"}, 1, 1, {S}},
    {{u"_METAPATH"}, 1, 2, {S, S}},
    {{u"_METALINK"}, 1, 1, {ST}},
    {{u"_METAPRIVATE"}, 2, 2, {S, S}},
    {{u"_FILEMODE"}, 0, 2, {S, S}},
    {{u"_FILENAME"}, 0, 1, {ST}},
    {{u"_FILECOPY", u"_FILECOPYBACK", u"_TESTSHOWSCRNSTRU"}, 2, 2, {S, S}},
    {{u"_FILEEXIS"}, 1, 2, {S}},
    {{u"_DIFFDATE"}, 1, 1, {Datum}},
    {{u"_KINCODE", u"_KINSDEGRCIVI", u"_KINSDEGRCANO"}, 2, 3, {S, S, S}},
    {{u"_VARDEF"}, 1, 2, {S, SN}},
    {{u"_VARADD", u"_VARSUB", u"_VARMUL", u"_VARDIV", u"_VARMOD", u"_VARMIN", u"_VARMAX"}, 2, 3, {S}},
    {{u"_VAROUT", u"_VARABS", u"_VAREXIS"}, 1, 2, {S}},
    {{u"_VARIN"}, 2, 3, {SN, SN, SN}},
    {{u"_VARDEL"}, 1, 1, {S}},
    {{u"_UNICODE"}, 1, 1, {N}},
    {{u"_ROLETYPE"}, 1, 2, {T}},
    {{u"_TESTAPPR"}, 2, 4, {T, ST, ST, ST}},
    {{u"_TESTCHK"}, 2, 2, {T, S}},
    {{u"_TESTFILEAPPR"}, 1, 2, {ST, ST}},
    {{u"_TESTGOTOPERS", u"_TESTAANTALGENERATIESINLEVENSLOOP"}, 1, 1, {A}},
    {{u"_TESTGEDCOMVERSIE", u"_TESTGEDCOMTUSSENVOEGSELAPART"}, 1, 1, {S}},
    {{u"_TESTEXECFILESAVEAS", u"_TESTEXECGEDCEXPO", u"_TESTSHOWCALE", u"_TESTSHOWCHRO", u"_TESTSHOWFILESTRU",
      u"_TESTSHOWGROU", u"_TESTSHOWGROUPERS", u"_TESTSHOWKINS", u"_TESTSHOWMAT", u"_TESTSHOWMATUNCH",
      u"_TESTSHOWPERSLIST", u"_TESTSHOWHOLI"},
     1, 1, {ST}},
};

// Spreads the requirements over the two maps, numbering positions from 0. For S, A, Datum the
// types become 0 string, 1 anything and 2 token, while soorten gets a single entry for position 2.
Regel maakRegel(uint32_t minimum, uint32_t maximum, std::initializer_list<Eis> eisen)
{
    Regel r;
    r.minimum = minimum;
    r.maximum = maximum;
    uint32_t positie = 0;
    for (Eis eis : eisen) {
        r.types[positie] = typeVan(eis);
        // 3 is the date kind as TokenSoort returns it; ControleerParametersMetSoort compares the
        // two.
        if (eis == Datum)
            r.soorten[positie] = 3;
        ++positie;
    }
    return r;
}

// Gives the rules by token id. The table is built on the first call and only read after that; the
// language makes sure that threads arriving together build it once and wait for it. The reference
// stays valid for the rest of the run.
const std::unordered_map<int32_t, Regel>& regels()
{
    static const std::unordered_map<int32_t, Regel> tabel = [] {
        const ClsSjabloonTokens& tokens = ClsSjabloonTokens::Procesbreed();
        // The tables are written in names, and this turns a name into its id through the
        // process-wide token list. A name must therefore be spelled as in that list, underscore
        // included.
        auto idVan = [&](const char16_t* naam) { return tokens.Lijst().At(tokens.Lijst().Zoek(QStringView(naam))).Id; };
        std::unordered_map<int32_t, Regel> t;
        for (const char16_t* naam : EenString)
            t[idVan(naam)] = maakRegel(0, 1, {S});
        // Comes after EenString and assigns, so a name that stands in both tables, or twice in
        // this one, keeps the rule written last.
        for (const Regeldefinitie& d : Regeldefinities)
            for (const char16_t* naam : d.namen)
                t[idVan(naam)] = maakRegel(d.minimum, d.maximum, d.eisen);
        return t;
    }();
    return tabel;
}

// Tells whether a parameter's Soort fits the required type. The numbers are 0 for a token, 1 for a
// string and 2 for a number, so PtStringOfNummer takes 1 and 2 and refuses 0.
bool accepteert(ParameterType type, int32_t soort)
{
    switch (type) {
    case PtToken: return soort == 0;
    case PtString: return soort == 1;
    case PtNummer: return soort == 2;
    case PtStringOfNummer: return soort == 1 || soort == 2;
    case PtStringOfToken: return soort == 1 || soort == 0;
    case PtNummerOfToken: return soort == 2 || soort == 0;
    case PtAlles: return true;
    }
    return true;
}

// The first parameter in quotes, to show in a message which use of the token is meant. The spaces
// around it are part of the text; without parameters nothing is added.
QString citaat(const ClsSjabloonParameters& lijst)
{
    return lijst.empty() ? QString() : u" '"_s + lijst.front().Tekst + u"' "_s;
}

}

// Checks the number of parameters and then their types. It does not stop at the first error: each
// one is reported through fout, so a single call can give several messages, and the result is
// false if there was at least one.
bool ClsSjabloonParser::ControleerParameters(ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context,
                                             const ClsSjabloonParameters& lijst, const ParameterTypes& types,
                                             int32_t token, uint32_t minimum, uint32_t maximum)
{
    bool goed = true;
    const QString t = TokenNaam(token) + citaat(lijst);
    const auto n = static_cast<uint32_t>(lijst.size());
    if (n < minimum || n > maximum) {
        // Equal bounds get the short message with one number, with a plural "s" from two up;
        // otherwise both bounds are named.
        if (minimum == maximum)
            fout(bron, context, t + u" heeft "_s + NummerWoord(minimum) + u" parameter"_s + (minimum >= 2 ? u"s"_s : u""_s)
                                    + u" nodig."_s);
        else
            fout(bron, context, t + u" heeft minimaal "_s + NummerWoord(minimum) + u" en maximaal "_s + NummerWoord(maximum)
                                    + u" parameters nodig."_s);
        goed = false;
    }
    for (const auto& [positie, type] : types) {
        // Positions without a parameter are not checked for type: with one parameter given, a rule
        // for position 1 is passed over, and a shortage is already reported by the count. Stopping
        // here rather than skipping relies on types running in ascending order of position.
        if (positie >= n)
            break;
        const int32_t soort = lijst[positie].Soort;
        // A Soort outside 0 to 2 is let through here, since accepteert would refuse it for every
        // type except PtAlles.
        if (soort >= 0 && soort <= 2 && !accepteert(type, soort)) {
            // Positions count from 0 and the message from one, so position 0 is named as the
            // first.
            fout(bron, context, u" De "_s + RangtelwoordWoord(positie + 1) + u" parameter in "_s + t + u" moet een "_s
                                    + ParameterTypeNaam(type) + u" zijn."_s);
            goed = false;
        }
    }
    return goed;
}

// Adds the token kinds to the general check. That check runs first and its outcome is kept, so the
// messages of both appear and the result is true only when both found nothing.
bool ClsSjabloonParser::ControleerParametersMetSoort(ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context,
                                                     const ClsSjabloonParameters& lijst, const ParameterTypes& types,
                                                     const ParameterSoorten& soorten, int32_t token, uint32_t minimum,
                                                     uint32_t maximum)
{
    bool goed = ControleerParameters(bron, context, lijst, types, token, minimum, maximum);
    const QString t = TokenNaam(token) + citaat(lijst);
    const auto n = static_cast<uint32_t>(lijst.size());
    for (const auto& [positie, soort] : soorten) {
        if (positie >= n)
            break;
        // The kind is also tested for a parameter that already failed on its type, so one
        // parameter can give two messages.
        if (TokenSoort(lijst[positie].TokenId) != soort) {
            fout(bron, context, u" De "_s + RangtelwoordWoord(positie + 1) + u" parameter in "_s + t + u" moet van het type "_s
                                    + TokenSoortNaam(soort) + u" zijn."_s);
            goed = false;
        }
    }
    return goed;
}

// Applies one fixed rule, at most one parameter and that a string, without consulting the table.
// The result is dropped, so an error shows only in the messages.
void ClsSjabloonParser::ControleerDatumParameters(ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context,
                                                  int32_t token, const ClsSjabloonParameters& lijst)
{
    ControleerParameters(bron, context, lijst, {{0, PtString}}, token, 0, 1);
}

// The result tells whether the token was dealt with, not whether its parameters are right: a token
// from the table gives true even after errors were reported. The list comes in by value, so the
// caller's own parameters do not change.
bool ClsSjabloonParser::ControleerTokenParameters(ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context,
                                                  int32_t token, ClsSjabloonParameters lijst)
{
    // Ids outside 5 to 672, both bounds included, are turned away before the table or
    // tokenlijstRoutine is consulted.
    if (token < 5 || token > 672)
        return false;
    const auto& tabel = regels();
    if (const auto r = tabel.find(token); r != tabel.end()) {
        if (r->second.soorten.empty())
            ControleerParameters(bron, context, lijst, r->second.types, token, r->second.minimum, r->second.maximum);
        else
            ControleerParametersMetSoort(bron, context, lijst, r->second.types, r->second.soorten, token,
                                         r->second.minimum, r->second.maximum);
        // The outcome of the check is left out on purpose of the return value; fout has already
        // been called for each error.
        return true;
    }
    // Tokens without an entry in the table end up here, and this routine's answer becomes the
    // result.
    return tokenlijstRoutine(bron, context, token, lijst);
}
