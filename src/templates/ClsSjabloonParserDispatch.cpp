// The token dispatch and the structural tokens: template functions, the swap block, the
// three conditional brackets, the endless loop and the variable tokens; the dialog and
// tabbed dialog tokens are handed on whole.

#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonParser.h"
#include "templates/ClsSjabloonPersoonData.h"
#include "templates/SjabloonDialoogtokens.h"
#include "templates/SjabloonRekenen.h"
#include "templates/SjabloonWaarden.h"
#include "util/NsGetal.h"

#include <array>
#include <initializer_list>
#include <limits>
#include <memory>
#include <set>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

using namespace SjabloonDialoogtokens;

using namespace SjabloonRekenen;

// Each token call passes a fixed chain: the stop check, the tokens without a handler, the test
// tokens, the token groups, the switch, the data tokens and finally the lists of tokens that do
// nothing by themselves. The first link that claims a token decides its result, so moving a link
// changes behaviour. The swap block, the brackets and the ordinary loop passes run their body
// through VoerBlokUit with a copied context, which keeps their settings out of the caller's. Loops
// and returns signal each other through m_blokStop and m_terugkeer. Conditions are first written
// out as text and then judged by EvalueerVoorwaarde.
std::set<int32_t> ids(std::initializer_list<const char16_t*> namen)
{
    std::set<int32_t> uit;
    for (const char16_t* naam : namen)
        uit.insert(ClsSjabloonTokens::TokenVanNaam(QStringView(naam)));
    return uit;
}

// Options and filters that belong after a value.
const std::set<int32_t>& zelfstandigVerboden()
{
    static const std::set<int32_t> s = ids({
        u"_DESC", u"_ASCE", u"_FAMI", u"_PERS", u"_FAMIFILE", u"_FAMITREE", u"_QUOT", u"_UPPE", u"_ABBR", u"_SUBS",
        u"_ROMA", u"_LOWE", u"_SPAC", u"_FILL", u"_PATH", u"_SETDUPL", u"_DIALRADIO", u"_DIALCHECK", u"_DIALNEDI",
        u"_ASCECHIL", u"_ASCEFATH", u"_ASCEMOTH", u"_DESCSUBN", u"_DESCORDE", u"_DESCROMA", u"_GROUP",
        u"_GROUPNAMES", u"_PHOTNOPUB", u"_MATNOPUB", u"_DIALMEMO", u"_DIALIMG", u"_DIALMULTEDIT", u"_DISP", u"_POS",
        u"_LEN",
    });
    return s;
}

// Tokens whose meaning lies in the preprocessor, their bodies or the tokens reading them.
const std::set<int32_t>& zonderWerking()
{
    static const std::set<int32_t> s = ids({
        u"_RECO", u"_LIST", u"_LISTEND", u"_PERSBEGI", u"_PERSEND", u"_FACTDES2", u"_FACTDES3", u"_FACTDES4",
        u"_HIDENOTE", u"_METAINFO", u"_METAEND", u"_METAHOST", u"_METAHOSTID", u"_METAHOSTPW", u"_SJABBEGI",
        u"_SJABINC", u"_SJABFOR", u"_SJABEFOR", u"_ON", u"_OFF", u"_CHILSORT", u"_RELASORT", u"_GROU", u"_PHOTPRIV",
        u"_ALLWAMOU", u"_ROLEBIRAMOU", u"_ROLEDERAMOU", u"_ROLEMARAMOU", u"_ROLEATBIRAMOU", u"_ROLEATDERAMOU",
        u"_ROLATEMARAMOU",
    });
    return s;
}

// Tokens that have no behaviour of their own at run time.
const std::set<int32_t>& zonderHandler()
{
    static const std::set<int32_t> s = [] {
        std::set<int32_t> t = ids({
            u"_BRK", u"_DIALEDIT", u"_DIALCOLOR", u"_DESCGENE", u"_DESCBRAN", u"_SORTORDE", u"_SORTCASE", u"_SORTNOCA",
            u"_SORTNUM", u"_SORTDATE", u"_SORTTIME", u"_SJABEND", u"_BIRR", u"_BIRT", u"_DEAR", u"_PHOTEVNT",
            u"_CIRC", u"_CIRCSC", u"_CLERG", u"_FLDR", u"_GODP", u"_NTFR", u"_OFFIC", u"_SNDK", u"_NTRY",
        });
        // These are added by id, next to the ones looked up by name above.
        for (int32_t ongebruikt : {25, 26, 94, 214, 404, 405, 501, 502, 517, 527, 559, 561, 596, 599, 603, 637})
            t.insert(ongebruikt);
        return t;
    }();
    return s;
}

// The tokens of the test mode but _TESTBEGI, which opens its block, and _TESTMODE, which
// answers everywhere.
const std::set<int32_t>& testtokens()
{
    static const std::set<int32_t> s = [] {
        std::set<int32_t> t;
        for (int32_t id = 606; id <= 619; ++id)
            t.insert(id);
        t.erase(617);
        for (int32_t id : {621, 625, 626, 627, 628, 629, 630, 631, 632, 633, 634, 636, 639, 671, 672})
            t.insert(id);
        return t;
    }();
    return s;
}

// Per token id which of the lists above hold it, read once: the dispatch asks it of every
// step.
enum : uint8_t { InZonderHandler = 1, InTesttokens = 2, InZelfstandigVerboden = 4, InZonderWerking = 8 };

// One byte per token id, with a separate bit for each list, so a token may stand in several lists
// at once. The size is Token::Functie + 1 because that id itself must be a valid index.
const std::array<uint8_t, Token::Functie + 1>& dispatchlijsten()
{
    static const std::array<uint8_t, Token::Functie + 1> tabel = [] {
        std::array<uint8_t, Token::Functie + 1> t{};
        const auto zet = [&t](const std::set<int32_t>& lijst, uint8_t vlag) {
            // An id outside the table is passed over, so a list entry can never write beyond the
            // array.
            for (const int32_t id : lijst)
                if (id >= 0 && id <= Token::Functie)
                    t[size_t(id)] |= vlag;
        };
        zet(zonderHandler(), InZonderHandler);
        zet(testtokens(), InTesttokens);
        zet(zelfstandigVerboden(), InZelfstandigVerboden);
        zet(zonderWerking(), InZonderWerking);
        return t;
    }();
    return tabel;
}

}

int32_t ClsSjabloonParser::VoerTokenUit(Aanroep& a)
{
    // Once the run has stopped, the remaining calls end here without output or messages.
    if (gestopt())
        return -1;
    const int32_t id = a.id;
    // The range test comes first, so the table is never indexed with an id such as 0 or one above
    // Token::Functie; those are handled as tokens without a handler. The message takes its name
    // from a.index and so does not depend on the id.
    const uint8_t lijsten = id < 1 || id > Token::Functie ? uint8_t(InZonderHandler) : dispatchlijsten()[size_t(id)];
    if (lijsten & InZonderHandler) {
        Melding(m_tokens.Lijst().At(a.index).Naam + u" is niet geïmplementeerd."_s, 3, a.bron, a.context);
        return 0;
    }
    if (id == Token::Testbegi)
        return voerTestblokUit(a);
    if (lijsten & InTesttokens) {
        // The result is the token's value (the comparisons give 1 or 0).
        a.getal = VoerTestTokenUit(a);
        return 0;
    }
    // A true return means the group handled the token and resultaat is final; the switch sees only
    // what the groups left.
    if (int32_t resultaat = 0; voerTokengroepUit(a, resultaat))
        return resultaat;
    switch (id) {
    case Token::Begi:
    case Token::Else:
    case Token::End: return -1;
    case Token::Functie: a.escape = false; return 0;
    // Meeting a definition in the running text executes nothing of it; the body is passed over.
    case Token::Funcbegi: SlaBlokRestOver(a.bron, a.context, true); return 0;
    case Retu:
        if (!a.parameters.empty()) {
            // p refers into the parameter list, so the value must be copied out before the list is
            // cleared.
            const ClsSjabloonParameter& p = a.parameters.front();
            if (p.Soort == ClsSjabloonParameter::SoortString) {
                a.tekst = p.Tekst;
                a.waardetype = 3;
            } else {
                a.getal = p.Getal;
                a.waardetype = 0;
            }
            a.parameters.clear();
        }
        // Outside a function there is nothing to return from.
        if (m_functiediepte > 0)
            m_terugkeer = true;
        return 0;
    case Token::Swapbegi: {
        // Inside the block the owner becomes the person and the current person becomes the owner.
        // With person A and owner B the block runs for B with owner A, and a second swap inside it
        // runs for A again. Without an owner the person simply stays the same.
        ClsSjabloonBlokContext kopie = a.context;
        kopie.Eigenaar = &a.persoon;
        ClsSjabloonPersoonData* eigenaar = a.context.Eigenaar ? a.context.Eigenaar : &a.persoon;
        VoerBlokUit(a.bron, a.uit, *eigenaar, kopie, false);
        return -1;
    }
    case Token::HaakCodeOpen:
    case Token::HaakStilOpen:
    case Token::HaakTestOpen: return voerHaakjeUit(a);
    case Token::Loopbegi: return voerLusUit(a);
    case Token::Metapath:
    case Token::Metawindow:
    case Token::Cleapath:
    case Token::Delepath:
    case Token::Filepath:
    case Token::Gedcexppath:
    case Token::Gedcimppath:
    case Token::Fileexis: return voerPadUit(a);
    case Vardef:
    case Varadd:
    case Varsub:
    case Varmul:
    case Vardiv:
    case Varmod:
    case Varout:
    case Varin:
    case Vardel:
    case Varmin:
    case Varmax:
    case Varabs:
    case Varexis:
    case Varclrall: return voerVariabeleUit(a);
    case Dialdef:
    case Dialerr:
    case Dialadd:
    case Dialexp:
    case Dialclr:
    case Dialdel:
    case Dialinfo: return VoerDialoogTokenUit(a);
    case Formdef:
    case Formtab:
    case Formbox:
    case Formitem:
    case Formexp:
    case Formclr:
    case Formdel: return VoerFormulierTokenUit(a);
    default: break;
    }
    // Asked before the list of tokens that cannot stand alone, so a token on that list which is
    // handled here gives no message.
    if (int32_t resultaat = 0; voerGegevensTokenUit(a, resultaat))
        return resultaat;
    if (lijsten & InZelfstandigVerboden) {
        Melding(m_tokens.Lijst().At(a.index).Naam + u" kan niet zelfstandig gebruikt worden."_s, 3, a.bron, a.context);
        return -1;
    }
    if (lijsten & InZonderWerking)
        return 0;
    return voerNietGebouwdUit(a);
}

// The last resort of the dispatch, for a token that no handler and no list has claimed.
int32_t ClsSjabloonParser::voerNietGebouwdUit(Aanroep& a)
{
    Melding(m_tokens.Lijst().At(a.index).Naam + u" is in deze versie niet beschikbaar."_s, 1, a.bron, a.context);
    // A block of it is passed over, so that its end does not close the enclosing block.
    if (BeginNaarEind.count(a.id))
        SlaBlokRestOver(a.bron, a.context, true);
    return -1;
}

// The test bracket writes its block into a borrowed string and returns whether the condition
// holds. The other two write into a.tekst and return 1 when VoerBlokUit reports success; otherwise
// they return 0 with the text emptied.
int32_t ClsSjabloonParser::voerHaakjeUit(Aanroep& a)
{
    ClsSjabloonBlokContext kopie = a.context;
    a.escape = false;
    if (a.id == Token::HaakTestOpen) {
        kopie.WaardeContext = 3;
        kopie.BlokModus = ClsSjabloonBlokContext::ModusVoorwaarde;
        kopie.HaakNiveau = a.diepte + 1;
        // A condition's text is short and written in pieces: room made once, and kept for
        // the next condition (a loop tests one on every pass).
        struct Lening {
            // A reference to the parser's own pool: the destructor hands the string back there. A
            // condition nested in another borrows a second string, so the two never share a text.
            std::vector<QString>& voorraad;
            QString tekst;
            explicit Lening(std::vector<QString>& v) : voorraad(v)
            {
                if (voorraad.empty()) {
                    tekst.reserve(64);
                    return;
                }
                tekst = std::move(voorraad.back());
                voorraad.pop_back();
            }
            ~Lening()
            {
                // Emptied with its room kept.
                tekst.resize(0);
                // Strings that have grown past 4096 characters, or that find the pool full, are
                // freed, so one long condition does not hold its memory for the rest of the run.
                if (voorraad.size() < MaximaleLijstvoorraad && tekst.capacity() <= 4096)
                    voorraad.push_back(std::move(tekst));
            }
            // A copy would hand a string back a second time when it is destroyed.
            Lening(const Lening&) = delete;
            Lening& operator=(const Lening&) = delete;
        } lening(m_voorwaardeteksten);
        {
            // The buffer writes into lening.tekst through the pointer. Its scope closes before the
            // condition is evaluated, so the text is read after the buffer is gone.
            ClsSjabloonBestand buffer(nullptr, &lening.tekst);
            buffer.Open(false);
            VoerBlokUit(a.bron, buffer, a.persoon, kopie, false);
        }
        return EvalueerVoorwaarde(lening.tekst) ? 1 : 0;
    }
    const bool alles = a.id == Token::HaakCodeOpen;
    if (!alles)
        kopie.BlokModus = ClsSjabloonBlokContext::ModusEenWaarde;
    bool gelukt = false;
    {
        ClsSjabloonBestand buffer(nullptr, &a.tekst);
        buffer.Open(false);
        gelukt = VoerBlokUit(a.bron, buffer, a.persoon, kopie, alles);
    }
    if (gelukt)
        return 1;
    // Whatever a failed block had already written is dropped, so no partial text reaches the
    // output.
    a.tekst.clear();
    return 0;
}

// Repeats the block until a break, a return or the end of the run. Each pass starts from the same
// marker and goes either through the prepared form or through the ordinary block run.
int32_t ClsSjabloonParser::voerLusUit(Aanroep& a)
{
    // Taken before the first pass, because a pass moves the reading position forward.
    const auto begin = ClsSjabloonBestandMarkeerpunt::VanBestand(a.bron);
    const Lusvorm* vorm = lusvormVoor(a.bron, a.context, Token::Loopbegi);
    // A form with value tokens runs its passes in one context, as the text gives each pass.
    std::unique_ptr<ClsSjabloonBlokContext> vormcontext;
    std::vector<Vormwaarde> vormwaarden(vorm ? size_t(vorm->aantalWaarden) : 0);
    BlokStapel.emplace_back(Token::Loopbegi);
    for (int64_t doorgang = 0; !m_blokStop && !beeindigd() && !m_terugkeer; ++doorgang) {
        // With a limit of N, passes 0 to N - 1 run; reaching N ends the whole run, not just this
        // loop.
        if (doorgang >= MaximaleLusdoorgangen) {
            beeindig(a.bron, a.context,
                     u"_LOOPBEGI is "_s + QString::number(MaximaleLusdoorgangen)
                         + u" keer doorlopen zonder _BRK; het rapport wordt afgebroken"_s);
            break;
        }
        a.bron.NaarMarkeerpunt(begin);
        // Asked again on every pass, so one loop can mix form passes with ordinary ones.
        if (vorm && vormPasMogelijk(*vorm)) {
            ClsSjabloonBlokContext* pas = &a.context;
            if (vorm->waarden) {
                // Made at the first form pass that needs it and then reused; only the position and
                // the first-pass flag are set anew each time.
                if (!vormcontext) {
                    vormcontext = std::make_unique<ClsSjabloonBlokContext>(a.context);
                    if (vormcontext->BlokModus == ClsSjabloonBlokContext::ModusAlles)
                        vormcontext->BlokModus = ClsSjabloonBlokContext::ModusEenWaarde;
                }
                pas = vormcontext.get();
                // Counted from 1 and held at the largest int32_t, so the narrowing cannot
                // overflow: pass 0 gives position 1.
                pas->Positie = static_cast<int32_t>(std::min<int64_t>(doorgang + 1, std::numeric_limits<int32_t>::max()));
                pas->Eerste = doorgang == 0;
            }
            ++m_vormgang.passen;
            // The values of an enclosing loop are set aside and put back after the pass. Without
            // that, an outer loop would go on with the values of the inner one.
            std::vector<Vormwaarde>* const buiten = std::exchange(m_vormgang.waarden, &vormwaarden);
            voerVormblokUit(*vorm, vorm->blokken.back(), a.bron, a.uit, a.persoon, *pas);
            m_vormgang.waarden = buiten;
            continue;
        }
        // A fresh copy for each pass, so changes a block makes to its context do not carry over to
        // the next.
        ClsSjabloonBlokContext kopie = a.context;
        kopie.Positie = static_cast<int32_t>(std::min<int64_t>(doorgang + 1, std::numeric_limits<int32_t>::max()));
        kopie.Eerste = doorgang == 0;
        VoerBlokUit(a.bron, a.uit, a.persoon, kopie, false);
    }
    // A cancel keeps the stop; a _BRK ends only this loop.
    if (!gestopt())
        m_blokStop = false;
    if (!BlokStapel.empty())
        BlokStapel.pop_back();
    return -1;
}

// Gives a number as it is and evaluates a string. An empty or non-numeric string is reported and
// counts as 0; other parameter kinds count as 0 without a message.
int32_t ClsSjabloonParser::OperandWaarde(const ClsSjabloonParameter& p, const ClsSjabloonBestand& bron,
                                         const ClsSjabloonBlokContext& context)
{
    if (p.Soort == ClsSjabloonParameter::SoortGetal)
        return p.Getal;
    if (p.Soort != ClsSjabloonParameter::SoortString)
        return 0;
    if (p.Tekst.isEmpty()) {
        Melding(u"De parameter in '"_s + p.Tekst + u"' ontbreekt."_s, 1, bron, context);
        return 0;
    }
    int32_t n = 0;
    // The evaluation works on a list of its own, so the caller's parameter remains untouched.
    ClsSjabloonParameters een{p};
    if (!NumeriekeOperand(een, 0, n).isEmpty()) {
        Melding(u"De parameter in '"_s + p.Tekst + u"' moet een nummer zijn."_s, 1, bron, context);
        return 0;
    }
    return n;
}

// Expects the name first and the value second. An unknown name is reported and not created, and a
// missing value writes 0.
bool ClsSjabloonParser::ZetVariabele(const ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context,
                                     const ClsSjabloonParameters& lijst)
{
    const QString naam = lijst.empty() ? QString() : lijst.front().Tekst;
    if (!m_variabelen.Bestaat(naam)) {
        Melding(u"Variabele '"_s + naam + u"' onbekend."_s, 1, bron, context);
        return false;
    }
    m_variabelen.Schrijf(naam, lijst.size() > 1 ? OperandWaarde(lijst[1], bron, context) : 0);
    return true;
}

int32_t ClsSjabloonParser::voerVariabeleUit(Aanroep& a)
{
    // Handled before the test for parameters, since this token needs no name.
    if (a.id == Varclrall) {
        m_variabelen.AllesNul();
        return -1;
    }
    if (a.parameters.empty())
        return -1;
    const QString naam = a.parameters.front().Tekst;
    auto onbekend = [&] { Melding(u"Variabele '"_s + naam + u"' onbekend."_s, 1, a.bron, a.context); };
    // Found once: nothing below adds or removes a variable before it is written.
    int32_t* const waarde = m_variabelen.Waarde(naam);
    const bool bestaat = waarde != nullptr;
    switch (a.id) {
    case Vardef:
        // Must come before ZetVariabele, which refuses a name that does not exist yet. The pointer
        // fetched above is not used again on this path.
        m_variabelen.Definieer(naam);
        if (a.parameters.size() > 1)
            ZetVariabele(a.bron, a.context, a.parameters);
        return -1;
    case Varin: ZetVariabele(a.bron, a.context, a.parameters); return -1;
    case Vardel:
        if (m_variabelen.Verwijder(naam) != ClsSjabloonVariabelen::Verwijderd)
            Melding(u"Variabele '"_s + naam + u"' bestaat niet"_s, 3, a.bron, a.context);
        return -1;
    case Varout:
    case Varexis:
        // The name is this token's own; what follows it is the value's format.
        a.parameters.erase(a.parameters.begin());
        if (a.id == Varexis) {
            a.getal = bestaat ? 1 : 0;
            return 0;
        }
        if (!bestaat) {
            onbekend();
            return -1;
        }
        a.getal = *waarde;
        a.tekst = NsGetal::GetalTekst(*waarde);
        return 1;
    case Varabs:
        if (!bestaat) {
            onbekend();
            return -1;
        } else {
            // With a second parameter the variable receives the absolute value of that operand
            // instead of its own. The negation runs in unsigned arithmetic because negating the
            // smallest int32_t would overflow; that one value comes out unchanged, while -5
            // becomes 5.
            const int32_t x = a.parameters.size() > 1 ? OperandWaarde(a.parameters[1], a.bron, a.context) : *waarde;
            *waarde = x < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(x)) : x;
        }
        return -1;
    default: break;
    }
    if (!bestaat) {
        onbekend();
        return -1;
    }
    // For a variable holding 10, one operand 3 gives x = 10 and y = 3; two operands 8 and 3 give x
    // = 8 and y = 3, and the old value plays no part. Without an operand y stays 0, so Vardiv and
    // Varmod then end in the division message.
    int32_t x = *waarde;
    int32_t y = 0;
    if (a.parameters.size() >= 3) {
        x = OperandWaarde(a.parameters[1], a.bron, a.context);
        y = OperandWaarde(a.parameters[2], a.bron, a.context);
    } else if (a.parameters.size() == 2) {
        y = OperandWaarde(a.parameters[1], a.bron, a.context);
    }
    if ((a.id == Vardiv || a.id == Varmod) && y == 0) {
        // The variable keeps its value.
        Melding(u"Delen door 0"_s, 1, a.bron, a.context);
        return -1;
    }
    *waarde = Reken(a.id, x, y);
    return -1;
}

namespace {

// Where the pair a b first begins in the text, -1 when nowhere: a condition's text is short,
// and a search's setup costs more than the scan.
qsizetype paarIndex(QStringView tekst, char16_t a, char16_t b)
{
    // The bound i + 1 keeps the second character inside the text; texts of zero or one character
    // give -1 at once.
    for (qsizetype i = 0; i + 1 < tekst.size(); ++i)
        if (tekst[i] == a && tekst[i + 1] == b)
            return i;
    return -1;
}

}

// An empty text is false and a text without a comparison mark is true. Otherwise the operator
// between "[&" and "&]" compares the text before it with the text after it.
bool ClsSjabloonParser::EvalueerVoorwaarde(const QString& tekst)
{
    if (tekst.isEmpty())
        return false;
    const qsizetype haak = paarIndex(tekst, u'[', u'&');
    if (haak < 0)
        return true;
    const qsizetype op = haak + 2;
    // Too little follows the mark to hold an operator, so the text counts as plain, non-empty
    // text.
    if (op + 1 >= tekst.size())
        return true;
    const bool isGelijk = tekst[op + 1] == u'=';
    const int code = VergelijkCode(tekst[op].unicode(), isGelijk);
    // The sides are read in place; only a right side that holds bracket marks is copied.
    const QStringView links = QStringView(tekst).left(haak);
    // Skips the operator and the closing "&]". In "5[&>=&]3" op is 3 and the right side starts at
    // 3 + 1 + 3 = 7; in "5[&>&]3" it starts at 6. Both give "3".
    QStringView rechts = QStringView(tekst).mid(op + (isGelijk ? 1 : 0) + 3);
    // Declared outside the if because rechts goes on pointing into it during the comparison.
    QString zonderHaken;
    if (paarIndex(rechts, u'[', u'&') >= 0 || paarIndex(rechts, u'&', u']') >= 0) {
        zonderHaken = rechts.toString();
        // After a removal j stays where it is, since the next characters have moved into its
        // place; "[&a&]" becomes "a".
        for (qsizetype j = 0; j + 1 < zonderHaken.size();) {
            if ((zonderHaken[j] == u'[' && zonderHaken[j + 1] == u'&') || (zonderHaken[j] == u'&' && zonderHaken[j + 1] == u']'))
                zonderHaken.remove(j, 2);
            else
                ++j;
        }
        rechts = zonderHaken;
    }
    int32_t l = 0;
    int32_t r = 0;
    int32_t soortLinks = WaardeSoortVanTekst(l, links);
    int32_t soortRechts = WaardeSoortVanTekst(r, rechts);
    MaakWaardeSoortenGelijk(l, links, soortLinks, r, rechts, soortRechts);
    // The kinds were made equal just above, so testing the left one is enough to choose between
    // comparing numbers and comparing texts.
    if (soortLinks == WaardeSoortGetal)
        return Vergelijk(code, l, r);
    return Vergelijk(code, links, rechts);
}
