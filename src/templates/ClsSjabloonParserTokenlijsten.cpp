// The parameter checks of tokens whose parameters are tokens out of fixed lists.

#include "database/NsKoppelingrollen.h"
#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonParser.h"

#include <initializer_list>
#include <set>

using namespace Qt::StringLiterals;

namespace {

// Turns a token name into its numeric Id through the process-wide token list. The index from Zoek
// goes straight into At, so the name must be one the list knows; a new name in the lists below has
// to be registered there first.
int32_t idVan(const char16_t* naam)
{
    const ClsSjabloonTokens& tokens = ClsSjabloonTokens::Procesbreed();
    return tokens.Lijst().At(tokens.Lijst().Zoek(QStringView(naam))).Id;
}

// Resolves a row of names to a set of Ids. Each name costs a search in the token list, which is
// why the results are kept in static sets and not rebuilt for each check.
std::set<int32_t> lijst(std::initializer_list<const char16_t*> namen)
{
    std::set<int32_t> s;
    for (const char16_t* naam : namen)
        s.insert(idVan(naam));
    return s;
}

// Joins the sets into one; an Id that occurs in several parts ends up in the result once.
std::set<int32_t> samen(std::initializer_list<std::set<int32_t>> delen)
{
    std::set<int32_t> s;
    for (const auto& deel : delen)
        s.insert(deel.begin(), deel.end());
    return s;
}

// The sets and single Ids that the checks below compare with. Members are initialised in the order
// of their declaration, and materiaal and foto are built from persoonGebeurtenissen and
// relatieGebeurtenissen, so those two must stay above them; moved below, they would be read before
// they exist.
struct Lijsten {
    std::set<int32_t> huwelijksgetuigen = lijst({u"_MARL", u"_RELI", u"_CIVI"});
    std::set<int32_t> getuigen = lijst({u"_WITNBIRT", u"_WITNBAPT", u"_WITNCIVI", u"_WITNRELI", u"_WITNREGI",
                                        u"_WITNDEAT", u"_WITNBURI", u"_WITNMARL"});
    std::set<int32_t> feiten = lijst({u"_FACT", u"_OCCU", u"_RELI", u"_ADDR", u"_TITL", u"_PROM", u"_PRED", u"_EDUC",
                                      u"_SOCF", u"_ESTA", u"_MENT", u"_MISC"});
    // The same kinds as feiten but without _FACT. It serves _FACT, _FACTAMOU and _FACTBEGI, which
    // therefore refuse _FACT as their own parameter, while _PHOTBEGI and _MATBEGI use feiten and
    // accept it.
    std::set<int32_t> feitenZonderFact = lijst({u"_OCCU", u"_RELI", u"_ADDR", u"_TITL", u"_PROM", u"_PRED", u"_EDUC",
                                                u"_SOCF", u"_ESTA", u"_MENT", u"_MISC"});
    std::set<int32_t> kindrelaties = lijst({u"_ADOP", u"_FOST", u"_BIOL", u"_STEP", u"_LEGA"});
    std::set<int32_t> relaties = lijst({u"_MARR", u"_REGI", u"_TOGE", u"_OTHE", u"_UNRE", u"_NORE"});
    std::set<int32_t> persoonGebeurtenissen = lijst({u"_BAPT", u"_DEAT", u"_PERS", u"_BIRR", u"_BIRT", u"_DEAR", u"_DISP"});
    std::set<int32_t> relatieGebeurtenissen = lijst({u"_MARR", u"_MARL", u"_MARC", u"_DIV"});
    // _MATNOPUB is an ordinary member here, so _MATAMOU accepts it through the plain list check.
    std::set<int32_t> materiaal = samen({persoonGebeurtenissen, relatieGebeurtenissen, lijst({u"_FACT", u"_MATNOPUB"})});
    // _PHOTNOPUB is left out on purpose of the position rule in _PHOTAMOU: as a member it would be
    // accepted at any place there, not just as the first parameter.
    std::set<int32_t> foto = samen({persoonGebeurtenissen, relatieGebeurtenissen, lijst({u"_FACT"})});
    std::set<int32_t> dialoogsoorten = lijst({u"_DIALRADIO", u"_DIALCHECK", u"_DIALEDIT", u"_DIALNEDI"});
    int32_t fact = idVan(u"_FACT");
    int32_t photnopub = idVan(u"_PHOTNOPUB");
    int32_t matnopub = idVan(u"_MATNOPUB");
    int32_t setdupl = idVan(u"_SETDUPL");
    int32_t matbegi = idVan(u"_MATBEGI");
    int32_t photbegi = idVan(u"_PHOTBEGI");
};

// Builds the lists at the first call and hands out the same object afterwards. The token list must
// be filled by then, because the Ids are looked up that one time; C++ makes the initialisation of
// a local static run once even when threads arrive together.
const Lijsten& lijsten()
{
    static const Lijsten l;
    return l;
}

bool isToken(const ClsSjabloonParameter& p) { return p.Soort == ClsSjabloonParameter::SoortToken; }
bool isString(const ClsSjabloonParameter& p) { return p.Soort == ClsSjabloonParameter::SoortString; }
bool isGetal(const ClsSjabloonParameter& p) { return p.Soort == ClsSjabloonParameter::SoortGetal; }

// Tells whether the role belongs to the event by walking the event's pairs and comparing their
// first half. An event that the map does not hold gives false, so a false answer alone does not
// tell which of the two tokens is wrong; callers ask isGebeurtenis for that.
bool isRolVan(int32_t gebeurtenis, int32_t rol)
{
    const auto& kaart = NsKoppelingrollen::GebeurtenisRollenMap();
    const auto g = kaart.find(gebeurtenis);
    if (g == kaart.end())
        return false;
    for (const auto& [rolToken, koppelrol] : g->second)
        if (rolToken == rol)
            return true;
    return false;
}

bool isGebeurtenis(int32_t token) { return NsKoppelingrollen::GebeurtenisRollenMap().count(token) != 0; }

}

// Reports the parameter when its TokenId is not in the given set. It does not look at Soort, so
// the kind of the parameter is for the caller to settle. An empty set refuses every token, which
// the role checks use to get this same message after a test of their own.
void ClsSjabloonParser::controleerLijst(ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context,
                                        const QString& t, const ClsSjabloonParameter& p, const std::set<int32_t>& lijst)
{
    if (!lijst.count(p.TokenId))
        fout(bron, context, u"Ongeldige parameter "_s + TokenNaam(p.TokenId) + u" in "_s + t + u"."_s);
}

// Returns 0, the index of the token to look up, only when the list holds a single token. Every
// other outcome gives -1, both for input that is accepted as it is and for input that was just
// reported, so -1 must not be read as an error.
int32_t ClsSjabloonParser::ControleerTokenOfString(ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context,
                                                   int32_t token, const ClsSjabloonParameters& lijst)
{
    const QString t = TokenNaam(token);
    switch (lijst.size()) {
    case 0: return -1;
    case 1:
        if (isToken(lijst[0]))
            return 0;
        if (!isString(lijst[0]))
            fout(bron, context, t + u": de parameter moet een token of een string zijn."_s);
        return -1;
    case 2:
        if (!isToken(lijst[0]) || !isString(lijst[1]))
            fout(bron, context, t + u": de eerste parameter moet een token zijn en de tweede parameter een string."_s);
        return -1;
    default: fout(bron, context, t + u" gebruikt maximaal twee parameters."_s); return -1;
    }
}

// Checks a row of tokens that may end in one string and returns the index of the last token. It
// returns -1 when there is no token to look at or when an error was reported. The maximum counts
// the closing string too.
int32_t ClsSjabloonParser::ControleerTokenReeks(ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context,
                                                int32_t token, const ClsSjabloonParameters& lijst, int32_t maximum)
{
    const auto n = static_cast<int32_t>(lijst.size());
    if (n == 0)
        return -1;
    if (n > maximum) {
        fout(bron, context, TokenNaam(token) + u" gebruikt maximaal "_s + QString::number(maximum) + u" parameters."_s);
        return -1;
    }
    // A closing string is left out of the row: token, token, string has n = 3 and gives 1, while
    // three tokens give 2. A lone string gives -1, so the loop is skipped and -1 is returned
    // without a message.
    const int32_t laatste = isString(lijst.back()) ? n - 2 : n - 1;
    for (int32_t i = 0; i <= laatste; ++i) {
        if (!isToken(lijst[static_cast<size_t>(i)])) {
            fout(bron, context,
                 TokenNaam(token) + u": de parameters moeten een token zijn, eventuel gevolgd door een string."_s);
            return -1;
        }
    }
    return laatste;
}

// Returns whether the token has a check of its own here, not whether its parameters were right:
// true also follows after a reported error. Errors reach the user only through fout.
bool ClsSjabloonParser::tokenlijstRoutine(ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context, int32_t token,
                                          ClsSjabloonParameters& p)
{
    // Most tokens have no routine; they leave at once.
    static const std::set<int32_t> metRoutine =
        lijst({u"_MARW", u"_MARWAMOU", u"_WITN", u"_WITNAMOU", u"_FACT", u"_FACTAMOU", u"_CHIL", u"_CHILAMOU", u"_MOTH",
               u"_MOTHAMOU", u"_FATH", u"_FATHAMOU", u"_RELA", u"_RELAAMOU", u"_MATAMOU", u"_CHILTYPE", u"_PARETYPE",
               u"_PHOTAMOU", u"_DIALDEF", u"_SETDEF", u"_FILL", u"_ROLE", u"_ROLEAMOU"});
    // This set works as a gate for the chain of branches below. A token that gets a new branch
    // must be added to the set as well, or its branch is never reached.
    if (!metRoutine.count(token))
        return false;
    const Lijsten& l = lijsten();
    const QString t = TokenNaam(token);
    // Only the result 0 leads to the list check, which also guarantees that p[0] exists and is a
    // token.
    auto tokenOfString = [&](const std::set<int32_t>& toegestaan, const QString& in) {
        if (ControleerTokenOfString(bron, context, token, p) == 0)
            controleerLijst(bron, context, in, p[0], toegestaan);
    };
    auto is = [&](std::initializer_list<const char16_t*> namen) {
        for (const char16_t* n : namen)
            if (idVan(n) == token)
                return true;
        return false;
    };
    if (is({u"_MARW", u"_MARWAMOU"})) {
        tokenOfString(l.huwelijksgetuigen, t);
    } else if (is({u"_WITN", u"_WITNAMOU"})) {
        tokenOfString(l.getuigen, t);
    } else if (is({u"_FACT", u"_FACTAMOU"})) {
        tokenOfString(l.feitenZonderFact, t);
    } else if (is({u"_CHIL", u"_CHILAMOU", u"_MOTH", u"_MOTHAMOU", u"_FATH", u"_FATHAMOU"})) {
        tokenOfString(l.kindrelaties, t);
    } else if (is({u"_RELA", u"_RELAAMOU"})) {
        tokenOfString(l.relaties, t);
    } else if (is({u"_MATAMOU"})) {
        tokenOfString(l.materiaal, QStringLiteral("_MATAMOU"));
    } else if (is({u"_CHILTYPE", u"_PARETYPE"})) {
        // No parameter and a single string both pass without a message; a single token must be one
        // of kindrelaties.
        if (p.size() > 1)
            fout(bron, context, t + u" gebruikt maximaal één parameter."_s);
        else if (p.size() == 1 && isGetal(p[0]))
            fout(bron, context, t + u" gebruikt een string of token als parameter."_s);
        else if (p.size() == 1 && isToken(p[0]))
            controleerLijst(bron, context, t, p[0], l.kindrelaties);
    } else if (is({u"_PHOTAMOU"})) {
        // Handles the empty list first, because the code after it reads p[0] directly.
        if (p.empty() || (p.size() == 1 && isString(p[0])))
            return true;
        size_t i = 0;
        if (isToken(p[0]) && p[0].TokenId == l.photnopub)
            ++i;
        // The loop stops at the first parameter that is not a token, with i on that place. A wrong
        // token is reported without ending the loop, so several wrong tokens each get their
        // message.
        for (; i < p.size() && isToken(p[i]); ++i) {
            if (l.foto.count(p[i].TokenId))
                continue;
            if (p[i].TokenId == l.photnopub)
                fout(bron, context, QStringLiteral("_PHOTNOPUB moet de eerste parameter zijn in _PHOTAMOU."));
            else
                fout(bron, context, TokenNaam(p[i].TokenId) + u" is geen geldige parameter in _PHOTAMOU."_s);
        }
        // What is left from i on may be at most one string. For _PHOTNOPUB, _BIRT, string the
        // index ends at 2 and 3 - 2 = 1 string remains, which passes; two strings leave 2 - 0 = 2
        // and are refused.
        if (p.size() - i > 1 || (p.size() - i == 1 && !isString(p[i])))
            fout(bron, context, QStringLiteral("Ongeldige parameters in _PHOTAMOU."));
    } else if (is({u"_DIALDEF"})) {
        // The tests form one chain, so just the first error is reported. The order also protects
        // the indexing: p[0] and p[1] are read only after the size test, and each later parameter
        // only behind its own test.
        if (p.size() < 2)
            fout(bron, context, QStringLiteral("_DIALDEF heeft minimaal twee parameters nodig."));
        else if (!isString(p[0]))
            fout(bron, context, QStringLiteral("De eerste parameter van _DIALDEF moet een string zijn."));
        else if (!isToken(p[1]))
            fout(bron, context, QStringLiteral("De tweede parameter van _DIALDEF moet een token zijn."));
        else if (!l.dialoogsoorten.count(p[1].TokenId))
            controleerLijst(bron, context, QStringLiteral("_DIALDEF"), p[1], l.dialoogsoorten);
        else if (p.size() > 2 && !isString(p[2]))
            fout(bron, context, QStringLiteral("De derde parameter van _DIALDEF moet een string zijn."));
        else if (p.size() > 3 && !isString(p[3]))
            fout(bron, context, QStringLiteral("De vierde parameter van _DIALDEF moet een string zijn."));
        else if (p.size() > 4 && !isString(p[4]) && !isGetal(p[4]))
            fout(bron, context, QStringLiteral("De vijfde parameter van _DIALDEF moet een nummer zijn."));
        else if (p.size() > 5)
            fout(bron, context, QStringLiteral("_DIALDEF heeft maximaal vijf parameters nodig."));
    } else if (is({u"_SETDEF"})) {
        if (p.empty()) {
            fout(bron, context, QStringLiteral("_SETDEF heeft minimaal één parameter nodig."));
            return true;
        }
        if (!isString(p[0]) && !isGetal(p[0])) {
            fout(bron, context, QStringLiteral("De eerste parameter van _SETDEF moet een string of getal zijn."));
            return true;
        }
        // The name serves the messages only; when the first parameter is a number, the quotes in
        // them stay empty.
        const QString set = isString(p[0]) ? p[0].Tekst : QString();
        size_t i = 1;
        int d = 0;
        if (i < p.size() && isToken(p[i])) {
            // A token in second place can only be _SETDUPL. It is skipped by moving i, and d
            // remembers the shift for the numbering in the messages.
            if (p[i].TokenId != l.setdupl) {
                fout(bron, context, u"De tweede parameter van _SETDEF '"_s + set + u"' moet _SETDUPL zijn."_s);
                return true;
            }
            ++i;
            d = 1;
        }
        // Reports every wrong value with its place counted from 1. With "a", _SETDUPL, 5, token, i
        // is 2 and d is 1; the token is found at j = 1 and named as parameter 1 + 2 + 1 = 4.
        // Without _SETDUPL, d is 0 and the first value is parameter 2.
        for (size_t j = 0; i + j < p.size(); ++j)
            if (!isString(p[i + j]) && !isGetal(p[i + j]))
                fout(bron, context, u"De "_s + QString::number(j + 2 + static_cast<size_t>(d)) + u"e parameter van _SETDEF '"_s
                                        + set + u"' moet een string of getal zijn."_s);
    } else if (is({u"_FILL"})) {
        // The kind of the first parameter decides what the second must be: a number after a
        // string, a string after a number.
        if (p.size() != 2)
            fout(bron, context, QStringLiteral("_FILL heeft twee parameters nodig."));
        else if (isString(p[0]) && !isGetal(p[1]))
            fout(bron, context, QStringLiteral("_FILL: de tweede parameter moet een nummer zijn."));
        else if (isGetal(p[0]) && !isString(p[1]))
            fout(bron, context, QStringLiteral("_FILL: de tweede parameter moet een string zijn."));
    } else if (is({u"_ROLE", u"_ROLEAMOU"})) {
        // Room for an event, a role and a closing string. The result 0 means an event alone and 1
        // an event with a role; -1 matches neither test below, so p is not indexed for an empty
        // list.
        const int32_t laatste = ControleerTokenReeks(bron, context, token, p, 3);
        // The tests use the role map, so the empty set passed on only serves to produce the
        // message. For a wrong pair the role is named if the event is known, otherwise the event
        // itself.
        if (laatste == 0 && !isGebeurtenis(p[0].TokenId))
            controleerLijst(bron, context, t, p[0], {});
        else if (laatste == 1 && !isRolVan(p[0].TokenId, p[1].TokenId))
            controleerLijst(bron, context, t, isGebeurtenis(p[0].TokenId) ? p[1] : p[0], {});
    } else {
        return false;
    }
    return true;
}

// Checks the parameters of block openers. It returns nothing: errors show only as messages, and p
// is its own copy, so the caller's list is left as it was.
void ClsSjabloonParser::ControleerBlokParameters(ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context,
                                                 int32_t token, ClsSjabloonParameters p)
{
    static const std::set<int32_t> metRegel =
        lijst({u"_SETBEGI", u"_WITNBEGI", u"_CHILBEGI", u"_MOTHBEGI", u"_FATHBEGI", u"_RELABEGI", u"_MARWBEGI",
               u"_FACTBEGI", u"_PHOTBEGI", u"_MATBEGI", u"_ROLEBEGI"});
    // As in tokenlijstRoutine, a token must be in this set before a branch below can serve it.
    if (!metRegel.count(token))
        return;
    const Lijsten& l = lijsten();
    const QString t = TokenNaam(token);
    auto is = [&](std::initializer_list<const char16_t*> namen) {
        for (const char16_t* n : namen)
            if (idVan(n) == token)
                return true;
        return false;
    };
    // One token out of a list, with the messages of the block opener.
    auto eenToken = [&](const std::set<int32_t>& toegestaan, const QString& maximaal, const QString& soort,
                        const QString& in) {
        // An empty list passes, since the parameter is optional. The size is tested before the
        // kind, so p[0] is read only when it is the single parameter.
        if (p.size() > 1)
            fout(bron, context, maximaal);
        else if (p.size() == 1 && !isToken(p[0]))
            fout(bron, context, soort);
        else if (p.size() == 1)
            controleerLijst(bron, context, in, p[0], toegestaan);
    };
    if (is({u"_SETBEGI"})) {
        ControleerParameters(bron, context, p, {{0, PtString}}, token, 1, 1);
    } else if (is({u"_WITNBEGI"})) {
        ControleerParameters(bron, context, p, {{0, PtToken}}, token, 0, 1);
    } else if (is({u"_CHILBEGI", u"_MOTHBEGI", u"_FATHBEGI"})) {
        eenToken(l.kindrelaties, t + u" gebruikt maximaal één parameter."_s, t + u" gebruikt een token-parameter."_s, t);
    } else if (is({u"_RELABEGI"})) {
        eenToken(l.relaties, QStringLiteral("_RELABEGI gebruikt maximaal één parameter."),
                 QStringLiteral("_RELABEGI gebruikt een token als parameter."), QStringLiteral("_RELABEGI"));
    } else if (is({u"_MARWBEGI"})) {
        eenToken(l.huwelijksgetuigen, QStringLiteral("_MARWBEGI gebruikt maximaal één parameter."),
                 QStringLiteral("_MARWBEGI gebruikt een token als parameter."), QStringLiteral("_MARWBEGI"));
    } else if (is({u"_FACTBEGI"})) {
        eenToken(l.feitenZonderFact, QStringLiteral("_FACTBEGI gebruikt maximaal één parameter."),
                 QStringLiteral("_FACTBEGI gebruikt een token als parameter."), QStringLiteral("_FACTBEGI"));
    } else if (is({u"_PHOTBEGI", u"_MATBEGI"})) {
        if (p.empty())
            return;
        // Each of the two openers refuses the other's marker before the skip below, which accepts
        // either one. After these two tests a marker in first place is the opener's own.
        if (isToken(p[0]) && p[0].TokenId == l.photnopub && token == l.matbegi) {
            fout(bron, context, QStringLiteral("_PHOTNOPUB kan niet in _MATBEGI gebruikt worden."));
            return;
        }
        if (isToken(p[0]) && p[0].TokenId == l.matnopub && token == l.photbegi) {
            fout(bron, context, QStringLiteral("_MATNOPUB kan niet in _PHOTBEGI gebruikt worden."));
            return;
        }
        size_t i = 0;
        if (isToken(p[0]) && (p[0].TokenId == l.photnopub || p[0].TokenId == l.matnopub))
            i = 1;
        // The family checks look at every parameter after the first marker.
        auto familie = [&](const std::set<int32_t>& toegestaan) {
            // Starts again at i and not at the current place, so parameters that were already
            // passed are held against the family too. In _BIRT, _OCCU the first is skipped as a
            // person event, then _OCCU selects feiten and _BIRT is reported.
            for (size_t j = i; j < p.size(); ++j)
                controleerLijst(bron, context, t, p[j], toegestaan);
        };
        // Person events may be followed by more of them. The first fact or relation event fixes
        // the family for the whole list and ends the check, so a list cannot mix the kinds.
        for (size_t j = i; j < p.size(); ++j) {
            const ClsSjabloonParameter& q = p[j];
            if (!isToken(q)) {
                fout(bron, context, t + u" kan alleen tokens als parameter hebben."_s);
                return;
            }
            if (l.persoonGebeurtenissen.count(q.TokenId))
                continue;
            if (l.feiten.count(q.TokenId)) {
                familie(l.feiten);
                return;
            }
            if (l.relatieGebeurtenissen.count(q.TokenId)) {
                familie(l.relatieGebeurtenissen);
                return;
            }
            // A marker found here stands after the first place or is repeated. It gets its
            // message, but the loop goes on to the parameters behind it, while an unknown token
            // ends the check.
            if (q.TokenId == l.photnopub)
                fout(bron, context, u"_PHOTNOPUB moet de eerste parameter zijn in "_s + t + u"."_s);
            else if (q.TokenId == l.matnopub)
                fout(bron, context, u"_MATNOPUB moet de eerste parameter zijn in "_s + t + u"."_s);
            else {
                fout(bron, context, TokenNaam(q.TokenId) + u" is geen geldige parameter in "_s + t + u"."_s);
                return;
            }
        }
    } else if (is({u"_ROLEBEGI"})) {
        // One parameter must be an event from the role map, two must be an event and one of its
        // roles. An empty list matches no test and passes. The size is compared first in each
        // test, which keeps p[0] and p[1] within the list.
        if (p.size() >= 3)
            fout(bron, context, t + u" gebruikt maximaal twee parameters."_s);
        else if (p.size() == 1 && !isGebeurtenis(p[0].TokenId))
            controleerLijst(bron, context, t, p[0], {});
        else if (p.size() == 2 && !isRolVan(p[0].TokenId, p[1].TokenId))
            controleerLijst(bron, context, t, isGebeurtenis(p[0].TokenId) ? p[1] : p[0], {});
    }
}
