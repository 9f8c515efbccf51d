// Libraries, template functions and the test after a token.

#include "platform/ClsBestandsdiensten.h"
#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonParser.h"
#include "util/Bestandsbewerkingen.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// The folders searched are the system's (the template's own, the program's): a backslash
// in them is a character of a name.
QString metScheiding(QString map)
{
    // Empty stays empty, since a slash alone would name the root folder.
    if (!map.isEmpty() && !map.endsWith(u'/'))
        map += u'/';
    return map;
}

// Whether the template uses the value of this _USES (a comparison, a test or a bracket's
// end follows it): such a template itself decides what a missing library means.
bool wordtGetoetst(char16_t volgend)
{
    // In _USES("x")=0 the character looked at is the equals sign, so the missing library is not
    // reported as an error.
    return volgend == u'=' || volgend == u'!' || volgend == u'<' || volgend == u'>' || volgend == u'?'
        || volgend == u']' || volgend == u'&';
}

// A library is named, not located: no folder, drive or way up.
bool isVeiligeNaam(const QString& naam)
{
    // Two full stops are refused anywhere in the name, so a..b fails too, while a.b passes. The
    // pattern catches a drive such as C: at the start.
    static const QRegularExpression schijf(QStringLiteral("^[A-Za-z]:"));
    return !naam.isEmpty() && !naam.contains(u'/') && !naam.contains(u'\\') && !naam.contains(u"..")
        && !schijf.match(naam).hasMatch();
}

}

namespace {

// Templates written where file names ignore case name their libraries in any case: the
// exact name first, else the one file of the folder whose name differs only in case.
QString zoekZonderHoofdletters(const QString& pad)
{
    const QFileInfo info(pad);
    // The file name goes to zoekInMap as a search pattern, so a name with a wildcard is returned
    // as it is; it could match a different file.
    if (IsBestand(pad) || info.fileName().contains(u'*') || info.fileName().contains(u'?'))
        return pad;
    // Only the file name is matched without regard to case, not the folder. LIB.KSJL finds
    // lib.ksjl; with no match the path comes back unchanged and the caller's IsBestand fails.
    for (const ClsMapItem& item : Bestandsdiensten().zoekInMap(info.path(), info.fileName()))
        if (!item.isMap && item.naam.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return info.path() + u'/' + item.naam;
    return pad;
}

}

// False means that the next candidate may be tried; true ends the search. True with gevonden at 0
// means that the source can take no more files.
bool ClsSjabloonParser::bibliotheekToevoegen(ClsSjabloonBestand& bron, const QString& gevraagd, int32_t code,
                                             int32_t& gevonden)
{
    const QString pad = zoekZonderHoofdletters(gevraagd);
    if (!IsBestand(pad))
        return false;
    // The path from echtPad is the key, so that paths it resolves to the same file join that file
    // once.
    const QString sleutel = Bestandsdiensten().echtPad(pad);
    if (m_bibliotheken.count(sleutel)) {
        // Joined before: its text and functions are there already.
        gevonden = code;
        return true;
    }
    if (!bron.KanBestandToevoegen()) {
        gevonden = 0;
        return true;
    }
    if (!bron.VoegBestandToe(pad))
        return false;
    // Recorded only after the file was joined, or a later _USES would count a failed one as
    // present.
    m_bibliotheken[sleutel] = code;
    gevonden = code;
    return true;
}

// Parameters are checked first, and each refusal returns before a result is stored. The name is
// tested before it becomes part of a path.
void ClsSjabloonParser::VerwerkUses(ClsSjabloonBestand& bron, ClsSjabloonBestand&, const ClsSjabloonParameters& parameters,
                                    const ClsSjabloonBlokContext& context)
{
    if (parameters.empty()) {
        fout(bron, context, QStringLiteral("_USES heeft minimaal één parameter nodig"));
        return;
    }
    if (parameters[0].Soort != ClsSjabloonParameter::SoortString) {
        fout(bron, context, QStringLiteral("De eerste parameter in _USES moet een string zijn"));
        return;
    }
    if (parameters.size() == 2 && parameters[1].Soort != ClsSjabloonParameter::SoortString) {
        fout(bron, context, QStringLiteral("De tweede parameter in _USES moet een string zijn"));
        return;
    }
    if (parameters.size() > 2) {
        fout(bron, context, QStringLiteral("_USES heeft minimaal één en maximaal twee parameters nodig"));
        return;
    }
    const QString n = parameters[0].Tekst;
    if (!isVeiligeNaam(n)) {
        fout(bron, context, u"De bibliotheeknaam '"_s + n + u"' in _USES mag geen map of schijf noemen"_s);
        return;
    }
    struct Kandidaat {
        QString pad;
        int32_t code;
    };
    std::vector<Kandidaat> kandidaten;
    // Put before the name without metScheiding, so this relies on MapVanSysteempad to end a folder
    // in a separator.
    const QString sjabloonMap = MapVanSysteempad(bron.Naam());
    // The order of the list is the order of preference, and the first file that can be joined
    // wins. The code tells which place it came from and does not follow that order: the job folder
    // gives 3 and is tried before the user library, which gives 2.
    kandidaten.push_back({sjabloonMap + n + u".ksjl"_s, 1});
    kandidaten.push_back({sjabloonMap + n + u".cfg"_s, 1});
    if (!JobBibliotheekMap.isEmpty())
        kandidaten.push_back({metScheiding(JobBibliotheekMap) + n + u".ksjl"_s, 3});
    if (!ZonderGebruikersbibliotheek && !PluginMap.isEmpty())
        kandidaten.push_back({metScheiding(PluginMap) + u"lib User/"_s + n + u".ksjl"_s, 2});
    if (!SjabloonMap.isEmpty())
        kandidaten.push_back({metScheiding(SjabloonMap) + u"lib Kestrum/"_s + n + u".ksjl"_s, 4});
    int32_t code = 0;
    bool gevonden = false;
    for (const Kandidaat& k : kandidaten) {
        if (!bibliotheekToevoegen(bron, k.pad, k.code, code))
            continue;
        gevonden = true;
        // A candidate that was found always carries a code of 1 or higher, so 0 here can only mean
        // that there was no room.
        if (code == 0)
            fout(bron, context, QStringLiteral("Te veel bibliotheken: een sjabloon gebruikt er ten hoogste 19"));
        break;
    }
    // A library that is nowhere would leave its calls as text in a report said to be made.
    // A second parameter is the template's own word for that case.
    if (!gevonden && parameters.size() == 1 && !wordtGetoetst(bron.KijkTeken())) {
        QStringList gezocht;
        for (const Kandidaat& k : kandidaten)
            gezocht << k.pad;
        fout(bron, context, u"De bibliotheek '"_s + n + u"' van _USES is niet gevonden (gezocht: "_s
                                + gezocht.join(u", "_s) + u')');
    }
    // Gets 0 both when nothing was found and when there was no room.
    BibliotheekResultaten.push_back(code);
}

void ClsSjabloonParser::VerwerkFunctiedefinitie(ClsSjabloonBestand& bron, ClsSjabloonBestand& uit,
                                                ClsSjabloonBlokContext& context, const ClsSjabloonParameters& parameters)
{
    if (parameters.empty()) {
        fout(bron, context, QStringLiteral(" Functie zonder naam."));
        return;
    }
    const QString naam = parameters[0].Tekst;
    // Must come before the mark is taken, so that the function's text starts after the line end
    // and not with it.
    bron.SlaRegeleindeOver();
    m_tokens.RegistreerFunctie(naam, ClsSjabloonBestandMarkeerpunt::VanBestand(bron));
    // The formal parameters go into a copy, so that they are known in the body and not in the text
    // after the function.
    ClsSjabloonBlokContext kopie = context;
    ClsSjabloonIdentifier& item = m_tokens.Lijst().AtVoorWijziging(m_tokens.Lijst().Zoek(naam));
    for (size_t i = 1; i < parameters.size(); ++i) {
        // Starts at 1 because parameter 0 is the function's name. The count stored here is what
        // ControleerFunctieaanroepen compares with a call.
        item.Parameters.push_back(parameters[i]);
        ClsSjabloonParameter formeel = parameters[i];
        // The text written in the definition becomes the name under which the body knows the
        // parameter.
        formeel.Naam = formeel.Tekst;
        kopie.Parameters.push_back(std::move(formeel));
    }
    const int32_t einde = VoorbewerkingFuncties(bron, uit, kopie);
    // No missing end is reported when m_teDiep is set, since reading may then have stopped before
    // reaching it.
    if (!m_teDiep && einde != Token::Funcend)
        Verwacht(Token::Funcend, einde, 1, bron, context);
}

void ClsSjabloonParser::ControleerFunctieaanroepen(ClsSjabloonBestand& bron, ClsSjabloonBestand& uit,
                                                   ClsSjabloonBlokContext& context)
{
    int32_t index = 0;
    // Token 0 marks the end of the source.
    for (int32_t token = m_tokens.VolgendToken(bron, uit, index, context, true, false); token != 0;
         token = m_tokens.VolgendToken(bron, uit, index, context, true, false)) {
        if (token != Token::Functie)
            continue;
        // A copy, so that reading the arguments cannot change the entry being compared.
        const ClsSjabloonIdentifier item = m_tokens.Lijst().At(index);
        // A name without a bracket is not checked, nor is a function without parameters. So k is
        // at least 1 below, and only 1 takes the singular.
        if (item.Parameters.empty() || bron.KijkTeken() != u'(')
            continue;
        ClsSjabloonParameters aanroep;
        LeesExpressie(bron, aanroep, nullptr, context);
        const size_t k = item.Parameters.size();
        if (aanroep.size() != k)
            fout(bron, context, u"Functie "_s + item.Naam + u" heeft "_s + QString::number(k) + u" parameter"_s
                                    + (k == 1 ? u""_s : u"s"_s) + u" nodig."_s);
    }
}

bool ClsSjabloonParser::ControleerTest(ClsSjabloonBestand& bron, ClsSjabloonBestand& uit, ClsSjabloonBlokContext& context,
                                       int32_t token)
{
    // Looks two characters ahead and puts both back, because ?] is no test and must be left for
    // the caller.
    const char16_t eerste = bron.LeesTeken();
    const char16_t tweede = bron.LeesTeken();
    bron.TerugTeken();
    bron.TerugTeken();
    const ClsSjabloonIdentifier& huidig = m_tokens.Lijst().At(m_tokens.HuidigeIndex);
    if ((huidig.Vlaggen & TokenVlag::GeenTest) && eerste == u'?' && tweede != u']') {
        fout(bron, context, TokenNaam(token) + u" kan niet gevolgd worden door een test."_s);
        return false;
    }
    if (eerste != u'?' || tweede == u']')
        return false;
    int32_t index = 0;
    // The token read here is not put back in the source; its index is kept in TeruggezetteIndex
    // instead. The result is true only when it is _BEGI.
    const int32_t volgend = m_tokens.VolgendToken(bron, uit, index, context, true, false);
    m_tokens.TeruggezetteIndex = index;
    if (volgend == Token::Begi)
        return true;
    fout(bron, context, QStringLiteral(" Geen _BEGI achter een test."));
    return false;
}
