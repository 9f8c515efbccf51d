// The preprocessor: four passes over the template before it runs.

#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonParser.h"
#include "templates/SjabloonRekenen.h"

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// Warnings for tokens that are no longer processed, by name.
const std::map<int32_t, QString>& verouderdeTokens(const ClsSjabloonTokens& tokens)
{
    // Built once, on the first call, from the token list passed then; later calls get the same
    // table back and their argument is not used. Lookup is by id, so two names sharing an id share
    // one text.
    static const std::map<int32_t, QString> tabel = [&tokens] {
        std::map<int32_t, QString> t;
        // Finds each name's position in the token list and files the text under that entry's id,
        // so the table follows the list and holds no id numbers itself.
        auto voeg = [&](std::initializer_list<const char16_t*> namen, const QString& tekst) {
            for (const char16_t* naam : namen)
                t[tokens.Lijst().At(tokens.Lijst().Zoek(QStringView(naam))).Id] = tekst;
        };
        voeg({u"_SJABBEGI", u"_SJABINC"},
             QStringLiteral(" is verouderd en wordt niet meer verwerkt. Gebruik de mogelijkheden met sets (verzamelingen)."));
        voeg({u"_FACTDES2", u"_FACTDES3", u"_FACTDES4", u"_HIDENOTE", u"_METAINFO", u"_METAEND", u"_METAHOST",
              u"_METAHOSTID", u"_METAHOSTPW", u"_ON", u"_OFF"},
             QStringLiteral(" is verouderd en wordt niet meer verwerkt."));
        voeg({u"_CHILSORT", u"_RELASORT", u"_GROU", u"_PHOTPRIV", u"_ALLWAMOU", u"_ROLEBIRAMOU", u"_ROLEDERAMOU",
              u"_ROLEMARAMOU", u"_ROLEATBIRAMOU", u"_ROLEATDERAMOU", u"_ROLATEMARAMOU"},
             QStringLiteral(" wordt niet verwerkt."));
        return t;
    }();
    return tabel;
}

}

// Runs the four passes over the same template, rewinding it between them because each reads to its
// end: libraries, function definitions, the block and parameter check, and last the function
// calls, after the definitions have been gone through. One context serves all four. Fase and
// m_kladuitvoer are set before the first pass, and the pointer is cleared at the end because it
// refers to the caller's output. m_teDiep is reset before the main pass, which otherwise would
// return at its first check after a depth stop in the function pass.
void ClsSjabloonParser::VoerVoorbewerkingUit(ClsSjabloonBestand& sjabloon, ClsSjabloonBestand& uitvoer)
{
    Fase = 1;
    m_kladuitvoer = &uitvoer;
    ClsSjabloonBlokContext context;
    VoorbewerkingBibliotheken(sjabloon, uitvoer, context);
    sjabloon.NaarBegin();
    VoorbewerkingFuncties(sjabloon, uitvoer, context);
    sjabloon.NaarBegin();
    m_teDiep = false;
    VoorbewerkingHoofdpas(sjabloon, uitvoer, context);
    sjabloon.NaarBegin();
    ControleerFunctieaanroepen(sjabloon, uitvoer, context);
    m_kladuitvoer = nullptr;
}

// Only Uses tokens have their parameters read and handled here; other tokens are stepped over, and
// token 0 ends the pass.
void ClsSjabloonParser::VoorbewerkingBibliotheken(ClsSjabloonBestand& bron, ClsSjabloonBestand& uit,
                                                  ClsSjabloonBlokContext& context)
{
    int32_t index = 0;
    for (int32_t token = m_tokens.VolgendToken(bron, uit, index, context, true, false); token != 0;
         token = m_tokens.VolgendToken(bron, uit, index, context, true, false)) {
        if (token != Token::Uses)
            continue;
        ClsSjabloonParameters parameters;
        LeesExpressie(bron, parameters, nullptr, context);
        VerwerkUses(bron, uit, parameters, context);
    }
}

// Returns what ended this level: 0 for the end of the text or a depth stop, Funcend for the end of
// a function.
int32_t ClsSjabloonParser::VoorbewerkingFuncties(ClsSjabloonBestand& bron, ClsSjabloonBestand& uit,
                                                 ClsSjabloonBlokContext& context)
{
    const SjabloonRekenen::Diepte niveau(m_diepte);
    // A depth equal to MaximaleNesting is still accepted; the first value above it is reported and
    // ends the level.
    if (m_diepte > MaximaleNesting) {
        meldTeDiep(bron, context);
        return 0;
    }
    int32_t index = 0;
    for (;;) {
        const int32_t token = m_tokens.VolgendToken(bron, uit, index, context, true, false);
        if (token == 0 || token == Token::Funcend)
            return token;
        if (token == Token::Funcbegi) {
            ClsSjabloonParameters parameters;
            LeesExpressie(bron, parameters, nullptr, context);
            VerwerkFunctiedefinitie(bron, uit, context, parameters);
            if (m_teDiep)
                return 0;
        }
    }
}

// Calls itself for each block body and returns the token that ended that body, which the calling
// level compares with the end it expects. 0 means the end of the text or too deep a nesting, so
// callers look at m_teDiep first to keep a depth stop from also being reported as a missing end.
int32_t ClsSjabloonParser::VoorbewerkingHoofdpas(ClsSjabloonBestand& bron, ClsSjabloonBestand& uit,
                                                 ClsSjabloonBlokContext& context)
{
    const SjabloonRekenen::Diepte niveau(m_diepte);
    if (m_diepte > MaximaleNesting) {
        meldTeDiep(bron, context);
        return 0;
    }
    int32_t index = 0;
    for (;;) {
        if (m_teDiep)
            return 0;
        const int32_t token = m_tokens.VolgendToken(bron, uit, index, context, true, false);
        if (token == 0)
            return 0;
        // The entry the tokenizer found: for an id with two names, the name written.
        // The main pass adds no entries, so the reference stays valid.
        const ClsSjabloonIdentifier& item = m_tokens.Lijst().At(index);
        ClsSjabloonParameters parameters;
        if (token == Token::Testbegi && !StartSchakelaarActief) {
            fout(bron, context, QStringLiteral("Onbekende tag _TESTBEGI"));
            return token;
        }
        // These kinds go on BlokStapel when opened and come off at an end token. The new block is
        // already counted, so open is 2 when the same token was open once before. Only a token
        // listed in MagGenestWorden with false is refused then; one without an entry may nest.
        if (item.Soort == 7 || item.Soort == 8) {
            BlokStapel.emplace_back(token);
            const auto open = std::count_if(BlokStapel.begin(), BlokStapel.end(),
                                            [token](const ClsSjabloonOpenBlok& b) { return b.TokenId == token; });
            const auto genest = MagGenestWorden.find(token);
            if (open >= 2 && genest != MagGenestWorden.end() && !genest->second) {
                fout(bron, context, TokenNaam(token) + u" kan niet in een codeblok gedefinieerd worden"_s);
                return token;
            }
        }
        if (item.Vlaggen & TokenVlag::BlokEinde) {
            // Else leaves the stack alone, since its block stays open until the real end token.
            if (token == Token::Else)
                return token;
            // The innermost block is popped before the comparison, so a wrong end token also
            // closes it. With nothing open, begin stays 0 and the mismatch is reported with that.
            int32_t begin = 0;
            if (!BlokStapel.empty()) {
                begin = BlokStapel.back().TokenId;
                BlokStapel.pop_back();
            }
            const auto verwacht = EindNaarBegin.find(token);
            if (verwacht == EindNaarBegin.end() || verwacht->second != begin)
                MeldBeginEindMismatch(token, begin, 1, bron, context);
            return token;
        }
        if (!(item.Vlaggen & TokenVlag::GeenParameterlijst)) {
            LeesExpressie(bron, parameters, nullptr, context);
            if (m_teDiep)
                return 0;
            // Missing parameters are reported but do not stop the pass; the token still goes
            // through the checks below.
            if (parameters.empty() && (item.Vlaggen & TokenVlag::ParametersNodig))
                fout(bron, context, item.Naam + u": parameters ontbreken"_s);
        }
        // The recursive call consumes the body. If it returns the expected end, this level goes on
        // after the block; anything else, such as an Else or 0, is reported and handed to the
        // level above, which then tests it against its own expected end.
        const auto eind = BeginNaarEind.find(token);
        if (eind != BeginNaarEind.end()) {
            ControleerBlokParameters(bron, context, token, parameters);
            const int32_t einde = VoorbewerkingHoofdpas(bron, uit, context);
            if (m_teDiep)
                return 0;
            if (einde == eind->second) {
                ControleerTest(bron, uit, context, einde);
                continue;
            }
            Verwacht(eind->second, einde, 1, bron, context);
            return einde;
        }
        if (item.Soort == 3) {
            ControleerDatumParameters(bron, context, token, parameters);
            continue;
        }
        const auto& verouderd = verouderdeTokens(m_tokens);
        // An outdated token gets a message and nothing more of its parameters is checked.
        if (const auto v = verouderd.find(token); v != verouderd.end()) {
            Melding(TokenNaam(token) + v->second, 3, bron, context);
            ControleerTest(bron, uit, context, token);
            continue;
        }
        // Begi may have two bodies: the first call stops at Else, the second at End. A second Else
        // is therefore reported as a missing End. Unlike the table-driven blocks above, a wrong
        // end does not end this level.
        if (token == Token::Begi) {
            int32_t einde = VoorbewerkingHoofdpas(bron, uit, context);
            if (!m_teDiep && einde == Token::Else)
                einde = VoorbewerkingHoofdpas(bron, uit, context);
            if (m_teDiep)
                return 0;
            if (einde != Token::End)
                Verwacht(Token::End, einde, 1, bron, context);
            ControleerTest(bron, uit, context, einde);
            continue;
        }
        if (token == Token::Funcbegi) {
            const int32_t einde = VoorbewerkingHoofdpas(bron, uit, context);
            if (m_teDiep)
                return 0;
            if (einde != Token::Funcend)
                Verwacht(Token::Funcend, einde, 1, bron, context);
            ControleerTest(bron, uit, context, einde);
            continue;
        }
        // The last use of parameters in this round, so they can be moved; a new list is made for
        // the next token.
        if (ControleerTokenParameters(bron, context, token, std::move(parameters)))
            ControleerTest(bron, uit, context, token);
    }
}
