// Phase 2: the run, the block interpreter with its skippers and value tests, template
// function calls and numeric operands.

#include "database/ClsDatabase.h"
#include "dates/ClsDatum.h"
#include "dates/ClsTijd.h"
#include "settings/Nsinstellingen.h"
#include "templates/ClsRapportRegeluitvoer.h"
#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonParser.h"
#include "templates/ClsSjabloonPersoonData.h"
#include "templates/ClsSjabloonSchrijfvenster.h"
#include "templates/ClsSjabloonSetContainer.h"
#include "templates/NsSjabloonTekens.h"
#include "templates/SjabloonDatums.h"
#include "templates/SjabloonGegevenstokens.h"
#include "templates/SjabloonRekenen.h"
#include "templates/SjabloonWaarden.h"
#include "util/NsGetal.h"
#include "util/Nsstringtool.h"

#include <algorithm>
#include <atomic>

using namespace Qt::StringLiterals;

namespace {


using SjabloonRekenen::Diepte;

// Leaves the reader on the first character that is not white space.
void slaWitruimteOver(ClsSjabloonBestand& bron)
{
    // The mark is needed for a text that ends in white space: there the skip finds no character to
    // step back over.
    const auto terug = ClsSjabloonBestandMarkeerpunt::VanBestand(bron);
    // SlaWitruimteOver gives back the character it stopped at and has already consumed it, so one
    // step back leaves the reader in front of it. A 0 means that nothing but white space was left;
    // the reader then goes from the mark to the end of the text.
    if (bron.SlaWitruimteOver() != 0) {
        bron.TerugTeken();
    } else {
        bron.NaarMarkeerpunt(terug);
        while (bron.Positie() < bron.Lengte())
            bron.LeesTeken();
    }
}

// The filters after a value and the escaping. A filter begins with a full stop, which most
// values lack: those are only escaped.
void filterEnEscape(ClsSjabloonParser& parser, ClsSjabloonBestand& bron, ClsSjabloonBestand& uit,
                    ClsSjabloonPersoonData& persoon, const ClsSjabloonBlokContext& context, QString& tekst, bool escape)
{
    if (bron.Huidig() == u'.')
        parser.PasFilterToe(bron, uit, persoon, context, tekst, escape);
    else if (escape)
        ClsSjabloonParser::SchrijfUitvoerTekst(tekst, parser.UitvoerbestandModus);
}

// Decides in VoerBlokUit whether the output of a template function counts as a value. One
// character that is not white space is enough.
bool heeftZichtbareTekens(const QString& tekst)
{
    for (const QChar c : tekst)
        if (!NsSjabloonTekens::IsWitruimte(c.unicode()))
            return true;
    return false;
}

// Alternative n of a ";"-separated list in which a backslash makes the next character
// literal; false when the list runs out first.
bool keuzeUitLijst(const QString& lijst, int32_t n, QString& waarde)
{
    // Counts from 0: in "a;b;c" n = 1 gives "b". An empty list has no alternatives at all, not one
    // empty one.
    if (n < 0 || lijst.isEmpty())
        return false;
    qsizetype i = 0;
    for (;;) {
        QString deel;
        while (i < lijst.size() && lijst[i] != u';') {
            // "a\;b;c" has the alternatives "a;b" and "c". A backslash at the very end of the list
            // has nothing to protect and stays in the text as itself.
            if (lijst[i] == u'\\' && i + 1 < lijst.size())
                ++i;
            deel += lijst[i];
            ++i;
        }
        if (n == 0) {
            waarde = deel;
            return true;
        }
        if (i >= lijst.size())
            return false;
        ++i;   // the ";"
        --n;
        // A list that ends in ";" has an empty last alternative. In "a;b;" n = 2 succeeds with an
        // empty text, while n = 3 runs out and gives false, so that the caller can tell an empty
        // choice from a missing one.
        if (n == 0 && i >= lijst.size()) {
            waarde.clear();
            return true;
        }
    }
}

}

// Ends the run because its step budget is used up. The writing window, where one is given, is
// closed before the message is made. The result is false in every case.
bool ClsSjabloonParser::budgetOp(ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context,
                                 ClsSjabloonSchrijfvenster* venster)
{
    if (venster)
        venster->Sluit();
    beeindig(bron, context,
             u"Het sjabloon heeft "_s + QString::number(m_budget)
                 + u" stappen gedaan; het rapport wordt afgebroken"_s);
    return false;
}

// Ends the run as a whole, unlike m_blokStop, which leaves the current blocks, and m_terugkeer,
// which leaves a function. Only the first cause gets a message: a later call finds m_afgebroken
// set and does nothing, so the errors that follow from an ended run do not pile up.
void ClsSjabloonParser::beeindig(ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context, const QString& tekst)
{
    if (m_afgebroken)
        return;
    Melding(tekst, 1, bron, context);
    m_afgebroken = true;
}

// Without a Draad there is nothing to wait for. A non-empty text from the wait is an error
// message, and it ends the run like any other fatal error.
void ClsSjabloonParser::wachtOpBestanden(ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context)
{
    if (!Draad)
        return;
    if (const QString fout = Draad->WachtOpBestanden(); !fout.isEmpty())
        beeindig(bron, context, fout);
}

bool ClsSjabloonParser::Run(ClsSjabloonBestand& sjabloon, ClsSjabloonBestand& uitvoer, const ClsPersoonRecord& huidige)
{
    // The parser object can be run more than once, so all state of an earlier run is cleared
    // before the first token is read. A flag such as m_terugkeer left standing would make the
    // first VoerBlokUit return at once.
    BlokStapel.clear();
    Fase = 2;
    m_meldingen = &uitvoer;
    m_blokStop = m_terugkeer = m_afgebroken = false;
    m_teDiep = false;
    m_gemaakteJobMap.clear();
    m_laatsteBestand.clear();
    m_naamcache = {};
    m_runStappen = 0;
    // The budget grows with the number of persons, so that a large tree may take more steps than a
    // small one. The factor is widened to 64 bits before the multiplication, and without a tree
    // only the fixed part counts.
    m_budget = MaximaleStappen + StappenPerPersoon * int64_t(Stamboom ? Stamboom->aantalPersonen() : 0);
    m_vormgang.rechteStop = Paswijze::Tekst;
    m_startpersoon = huidige.Id;
    ClsSjabloonSetContainer sets;
    ClsSjabloonSetContainer dialoogitems;
    ClsSjabloonSetContainer tabbladen;
    ClsSjabloonPersoonData persoon(huidige);
    sjabloon.NaarBegin();
    ClsSjabloonBlokContext context;
    // The context holds pointers to these local containers, not copies. Nested blocks and
    // functions that copy the context therefore share the same sets, and no pointer to them may
    // outlive this method.
    context.Sets = &sets;
    context.Dialoogitems = &dialoogitems;
    context.Tabbladen = &tabbladen;
    // Calls read from the template and its libraries run; calls in other text are names.
    m_functiebron = &sjabloon;
    // Also where the run ends by an exception (an output grown past its limit).
    const struct Teruggave {
        ClsSjabloonParser& parser;
        ~Teruggave() { parser.m_tikker.GeefTerug(); }
    } teruggave{*this};
    // The result is that of the template's outermost block. It is taken before the wait for the
    // files, so an error found there gives a message and ends the run but does not change what is
    // returned.
    const bool resultaat = VoerBlokUit(sjabloon, uitvoer, persoon, context, false);
    // The run is over once its files are.
    wachtOpBestanden(sjabloon, context);
    m_functiebron = nullptr;
    // The sets go with this run.
    LaatsteVerwantenset = nullptr;
    if (UitvoerbestandenGeschreven)
        UitvoerNaam = QStringLiteral("index.html");
    return resultaat;
}

// Gives the token that closes the block begun by the given one. A token that begins no block gives
// 0, the same value that stands for the end of the text in the results of the skippers.
int32_t ClsSjabloonParser::eindVan(int32_t begin) const
{
    if (begin == Token::Begi)
        return Token::End;
    if (begin == Token::Funcbegi)
        return Token::Funcend;
    const auto it = BeginNaarEind.find(begin);
    return it == BeginNaarEind.end() ? 0 : it->second;
}

// Passes over a whole block whose begin token has just been read. The return value is the token at
// which the pass stopped; callers compare it with eindVan(begin) to see whether the block was
// closed properly.
int32_t ClsSjabloonParser::slaBlokVanafOver(int32_t begin, ClsSjabloonBestand& bron, ClsSjabloonBestand& uit,
                                            const ClsSjabloonBlokContext& context)
{
    // A pass stops at the first block end of its own level, and _ELSE is one. A _BEGI block with
    // an _ELSE therefore takes two passes: one up to _ELSE and one from there to _END.
    int32_t gevonden = SlaBlokOver(bron, uit, context);
    if (begin == Token::Begi && gevonden == Token::Else)
        gevonden = SlaBlokOver(bron, uit, context);
    const int32_t eind = eindVan(begin);
    // After an ended run the pass stops early by design, so a missing end says nothing about the
    // template and gets no message.
    if (gevonden != eind && !beeindigd())
        Verwacht(eind, gevonden, 1, bron, context);
    return gevonden;
}

// Passes over the text up to the first block end of this level and returns that token, or 0 when
// there is none. Results are remembered by start position, so that a block skipped for every
// person in a loop is read once and then jumped over. The remembered end must leave the parser
// exactly as a real reading would: position, line, current token and the greatest depth.
int32_t ClsSjabloonParser::SlaBlokOver(ClsSjabloonBestand& bron, ClsSjabloonBestand& uit,
                                       const ClsSjabloonBlokContext& context)
{
    // Passing over has its own depth count, apart from m_nesting, since deeply nested blocks
    // recurse here even when none of them is run.
    if (m_slaOverDiepte >= MaximaleNesting) {
        beeindig(bron, context, u"Sjabloon te diep genest"_s);
        return 0;
    }
    // The peak is how an outer pass learns the depth its inner passes reached, including those
    // answered from memory.
    m_slaOverPiek = std::max(m_slaOverPiek, m_slaOverDiepte);
    // Only a pass whose writes are dropped leaves nothing but where it ended; only the run's
    // template is passed over again and again. A pass of an ended run stops at its first token.
    if (!uit.LaatAllesVallen() || &bron != m_functiebron || m_tokens.TeruggezetteIndex != -1 || m_afgebroken)
        return slaBlokOverGelezen(bron, uit, context);
    Overslaggeheugen& g = m_overslaggeheugen;
    const uint64_t tekst = bron.Tekstversie();
    const uint64_t lijst = m_tokens.Lijst().Versie();
    // The memory holds positions in the text and indexes in the token list, so a change of either
    // makes it worthless and it starts afresh.
    if (g.tekst != tekst || g.lijst != lijst) {
        g = {tekst, lijst, {}, {}};
        // One entry per position, plus one for the end of the text. An entry is 0 when nothing is
        // known, otherwise the index in overslagen plus one.
        g.plaats.assign(size_t(bron.Lengte()) + 1, 0);
    }
    const int32_t begin = bron.Positie();
    const int32_t regel = bron.Regel();
    if (begin < 0 || size_t(begin) >= g.plaats.size())
        return slaBlokOverGelezen(bron, uit, context);
    if (const int32_t plaats = g.plaats[size_t(begin)]; plaats != 0) {
        // The end line is stored as an absolute number, so it only holds for a pass that starts on
        // the same line number as the remembered one.
        const BekendeOverslag& b = g.overslagen[size_t(plaats - 1)];
        // Where an inner pass would now be too deep, the pass is read for its message.
        if (b.regel == regel && m_slaOverDiepte + b.diepte < MaximaleNesting) {
            m_slaOverPiek = std::max(m_slaOverPiek, m_slaOverDiepte + b.diepte);
            // The token index is restored too, because VoerTestUit and others look at the last
            // token after a block to see how it ended.
            bron.NaarMarkeerpunt({b.eind, b.regelEind});
            m_tokens.HuidigeIndex = b.index;
            return b.id;
        }
    }
    const int32_t piek = m_slaOverPiek;
    const int32_t start = m_slaOverDiepte;
    const int64_t vragen = m_meldingvragen;
    // The peak is lowered to the starting depth to measure this pass alone. Started at depth 2
    // with two levels of blocks inside, the peak becomes 4 and diepte 2; used again from depth 5
    // the same pass counts as reaching 7. Afterwards the higher of the old and the new peak is put
    // back for the pass around it.
    m_slaOverPiek = start;
    const int32_t gevonden = slaBlokOverGelezen(bron, uit, context);
    const int32_t diepte = m_slaOverPiek - start;
    m_slaOverPiek = std::max(piek, m_slaOverPiek);
    // Only a pass without side effects may be remembered. One that asked for a message, was cut
    // off, found no end or left a token pushed back would lose that effect if it were jumped over
    // next time.
    if (gevonden != 0 && vragen == m_meldingvragen && !beeindigd() && m_tokens.TeruggezetteIndex == -1) {
        const BekendeOverslag b{regel, bron.Positie(), bron.Regel(), m_tokens.HuidigeIndex, gevonden, diepte};
        // The place is an index and not a pointer, because the inner passes add to overslagen
        // while this one is reading and the vector may move. A known place that did not fit, by
        // its line or depth, is overwritten and not doubled.
        if (int32_t& plaats = g.plaats[size_t(begin)]; plaats != 0) {
            g.overslagen[size_t(plaats - 1)] = b;
        } else {
            g.overslagen.push_back(b);
            plaats = int32_t(g.overslagen.size());
        }
    }
    return gevonden;
}

// The real reading behind SlaBlokOver. Inner blocks go through slaBlokVanafOver, so that their
// _ELSE and end tokens are not taken for those of this level.
int32_t ClsSjabloonParser::slaBlokOverGelezen(ClsSjabloonBestand& bron, ClsSjabloonBestand& uit,
                                              const ClsSjabloonBlokContext& context)
{
    const Diepte diepte(m_slaOverDiepte);
    for (;;) {
        int32_t index = 0;
        const int32_t id = m_tokens.VolgendToken(bron, uit, index, context, true, false);
        if (id == 0 || m_afgebroken)
            return 0;
        if (m_tokens.Lijst().At(index).Vlaggen & TokenVlag::BlokEinde)
            return id;
        if (id == Token::Begi || BeginNaarEind.count(id)) {
            const int32_t gevonden = slaBlokVanafOver(id, bron, uit, context);
            // An inner block that ended on the wrong token is not repaired here. The token found
            // is handed up, so that each level around it can judge it against its own end.
            if (gevonden != eindVan(id))
                return gevonden;
        }
    }
}

// The output for text that is not wanted, made on first use and shared by the passes and by
// VoerBlokUit once a block has been stopped. Nobody reads anything back from it.
ClsSjabloonBestand& ClsSjabloonParser::klad()
{
    if (!m_klad) {
        m_klad = std::make_unique<ClsSjabloonBestand>(nullptr, static_cast<QString*>(nullptr));
        m_klad->Open(false);
    }
    return *m_klad;
}

// For a block that is given up: which token ended it is not looked at. With regeleinde set the
// line break after that token goes too, as it would after a block that was run.
void ClsSjabloonParser::SlaBlokRestOver(ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context,
                                        bool regeleinde)
{
    SlaBlokOver(bron, klad(), context);
    if (regeleinde)
        bron.SlaRegeleindeOver();
}

// Used for value alternatives that are passed over: their parameters are skipped as characters and
// not evaluated. Brackets inside double quotes do not count, so ("a)" (b)) is passed over as one
// list. Without a "(" the reader goes back to where it was, white space included; an unclosed list
// runs to the end of the text.
void ClsSjabloonParser::slaParameterlijstOver(ClsSjabloonBestand& bron)
{
    const auto terug = ClsSjabloonBestandMarkeerpunt::VanBestand(bron);
    if (bron.SlaWitruimteOver() != u'(') {
        bron.NaarMarkeerpunt(terug);
        return;
    }
    int diepte = 1;
    bool inString = false;
    for (char16_t c = bron.LeesTeken(); c != 0; c = bron.LeesTeken()) {
        if (c == u'"')
            inString = !inString;
        else if (!inString && c == u'(')
            ++diepte;
        else if (!inString && c == u')' && --diepte == 0)
            return;
    }
}

// Turns the typed value of a call into a.tekst, with the parameters as the format. Value types
// without a case leave the text as the token made it.
void ClsSjabloonParser::formatteer(Aanroep& a) const
{
    const bool metParameters = !a.parameters.empty();
    switch (a.waardetype) {
    case 0:
        // A text parameter is a list to choose from by number: with "no;yes" the value 1 gives
        // "yes". A value outside the list, such as 5, is printed as the number itself.
        if (metParameters && a.parameters.front().Soort == ClsSjabloonParameter::SoortString) {
            if (!keuzeUitLijst(a.parameters.front().Tekst, a.getal, a.tekst))
                NsGetal::ZetGetalTekst(a.tekst, a.getal);
        } else if (metParameters || a.getal != 0) {
            // A 0 is printed only when the token has parameters. Without them the text is left
            // alone, so a bare count of 0 can count as an empty value in VoerBlokUit and make a
            // bracket or a test fail.
            NsGetal::ZetGetalTekst(a.tekst, a.getal);
        }
        break;
    case 1:
        // Here the parameter already is the finished text, made by reading it with this date in
        // the context; otherwise it is a format for DatumTekst. Without parameters a date text
        // given by the token goes before the one built from the preferences.
        if (metParameters
            && (a.parameters.front().Soort == ClsSjabloonParameter::SoortToken || a.parameters.front().Index == 1))
            a.tekst = a.parameters.front().Tekst;
        else if (metParameters)
            a.tekst = DatumTekst(a.datum, a.parameters.front().Tekst, m_voorkeuren.PreferencesReportText.NameOfMonth,
                                 m_voorkeuren.PreferencesReportText.NameOfDay);
        else if (!a.datumtekst.isEmpty())
            a.tekst = a.datumtekst;
        else
            a.tekst = ClsDatum(a.datum).AlsTekst(m_voorkeuren.PreferencesReportText.NameOfMonth ? Woorden : Numeriek,
                                                 m_voorkeuren.PreferencesReportText.NameOfDay);
        break;
    case 2: a.tekst = ClsTijd(a.tijd).Tekst(1); break;
    case 4: a.tekst = ClsTijd(a.tijd).Tekst(2); break;
    case 5: a.tekst = ClsTijd(a.tijd).Tekst(3); break;
    default: break;
    }
}

// Runs one block from the reader's position to its end token, writing text and values to uit. At a
// block end the result is, in ModusEenWaarde, whether some value was given, and in the other modes
// whether no value was empty. The end of the text gives true, and a cancelled, ended or returning
// run gives false. Which token closed the block must be asked of m_tokens afterwards.
bool ClsSjabloonParser::VoerBlokUit(ClsSjabloonBestand& bron, ClsSjabloonBestand& uit, ClsSjabloonPersoonData& persoon,
                                    ClsSjabloonBlokContext& context, bool enkeleWaarde)
{
    if (beeindigd() || m_terugkeer)
        return false;
    // After a stop this block is not run, but the reader must still get past its end, or the
    // caller would read on in the middle of it.
    if (m_blokStop) {
        SlaBlokRestOver(bron, context, true);
        return false;
    }
    // The mode is changed in the caller's context. The demand that every value be present does not
    // carry over to a plain block inside a bracket: there one value is enough.
    if (enkeleWaarde)
        context.BlokModus = ClsSjabloonBlokContext::ModusAlles;
    else if (context.BlokModus == ClsSjabloonBlokContext::ModusAlles)
        context.BlokModus = ClsSjabloonBlokContext::ModusEenWaarde;
    if (m_nesting >= MaximaleNesting) {
        beeindig(bron, context, u"Sjabloon te diep genest"_s);
        return false;
    }
    const Diepte diepte(m_nesting);
    const int32_t modus = context.BlokModus;
    bool geenLegeWaarde = true;
    bool waardeGegeven = false;
    // m_nesting already includes this block here, so the bracket mode holds for the one level
    // named in the context and not for blocks deeper in the condition.
    const bool haakjesmodus = modus == ClsSjabloonBlokContext::ModusVoorwaarde && context.HaakNiveau == m_nesting;
    // Where in the template the last value written ended when it ends in a name prefix that
    // joins its surname without a blank ("d'"): the prefix itself or a bracket ending in it.
    // A "[&" bracket read right there, with no text between, drops its leading blank, so that
    // "_NAMEPREF[& _SURN&]" and "[& _NAMEPREF&][& _SURN&]" print "d'Avranches" as every other
    // display of the name; -1: no such place.
    int32_t sluitendVoorvoegselNa = -1;
    for (;;) {
        // After a cancel not even the literal text before the next token is written.
        if (!voorLezing())
            return false;
        int32_t index = 0;
        // Reading a token also writes the literal text in front of it. Once the block is stopped
        // that text must go to the scratch output.
        const int32_t id = m_tokens.VolgendToken(bron, m_blokStop ? klad() : uit, index, context, true, haakjesmodus);
        if (id == 0)
            return true;
        // A run ended or unwinding a _RETU reads no further; a cancel still marks the stop.
        if (m_afgebroken || m_terugkeer) {
            voorLezing();
            return false;
        }
        if (!naLezing(bron, context))
            return false;
        // Only the flag is set; the loop goes on to the end token with everything passed over, so
        // that the reader ends up behind the block.
        if (id == Token::Brk)
            m_blokStop = true;
        const ClsSjabloonIdentifier& item = m_tokens.Lijst().At(index);
        // The reader stands behind the token's name, so subtracting its length gives where it
        // began. In "_NAMEPREF[&" the prefix ends at 9 and the bracket is read up to 11; 11 - 2 =
        // 9, so the bracket joins on directly. One blank between them would give 10.
        const bool naSluitendVoorvoegsel =
            sluitendVoorvoegselNa >= 0 && bron.Positie() - item.Naam.size() == sluitendVoorvoegselNa;
        Aanroep a{bron, uit, persoon, context};
        const Lijstlening lening(m_lijstvoorraad, a.parameters);
        a.index = index;
        a.id = id;
        a.diepte = m_nesting;
        a.waardetype = item.Waardetype;
        a.soort = item.Soort;
        const int32_t vlaggen = item.Vlaggen;
        const bool eindeBlok = vlaggen & TokenVlag::BlokEinde;
        // In a bracket one empty value spoils the whole: nothing more is run, and the rest is
        // passed over up to its "&]". The false result tells the caller that the bracket failed.
        if (modus == ClsSjabloonBlokContext::ModusAlles && !geenLegeWaarde && !eindeBlok) {
            // A block that begins here is passed over whole before the rest of the bracket.
            const bool gevonden = MagGenestWorden.count(id)
                ? slaBlokVanafOver(id, bron, klad(), context) == eindVan(id)
                    && SlaBlokOver(bron, klad(), context) == Token::HaakCodeSluit
                : SlaBlokOver(bron, klad(), context) == Token::HaakCodeSluit;
            if (gevonden) {
                bron.SlaRegeleindeOver();
                return false;
            }
            if (beeindigd())
                return false;
            Melding(u"Geen &] gevonden"_s, 1, bron, context);
            return false;
        }
        // Tokens of kind 3 are left out because their parameters depend on the date the token
        // yields; they are read after VoerTokenUit.
        if (!(vlaggen & TokenVlag::GeenParameterlijst) && a.soort != 3)
            LeesExpressie(bron, a.parameters, &persoon, context);
        // Kinds 1 to 6 stand in running text, so a line break after them belongs to the output.
        // After the others it is only layout of the template and is dropped.
        if (a.soort < 1 || a.soort > 6)
            bron.SlaRegeleindeOver();
        if (eindeBlok) {
            // A message to the level above: this block runs inside VoerTokenUit for the "[&"
            // token, and the loop there picks the flag up as soon as that call returns.
            m_haakEindigtOpSluitendVoorvoegsel = id == Token::HaakCodeSluit && naSluitendVoorvoegsel;
            return modus == ClsSjabloonBlokContext::ModusEenWaarde ? waardeGegeven : geenLegeWaarde;
        }
        if (m_blokStop) {
            // Kinds 7 and 8 are followed by a body. It is passed over separately, otherwise its
            // end token would be taken for the end of this block.
            if (a.soort == 7 || a.soort == 8)
                SlaBlokOver(bron, klad(), context);
            continue;
        }
        if (id == Token::Functie) {
            if (&bron != m_functiebron) {
                uit.WriteText(item.Naam);
                continue;
            }
            QString tekst;
            {
                // The buffer lives in a scope of its own, so that it is gone before its text is
                // looked at.
                ClsSjabloonBestand buffer(nullptr, &tekst);
                buffer.Open(false);
                VoerFunctieUit(bron, buffer, index, persoon, context);
            }
            if (beeindigd())
                return false;
            // A function that writes nothing but blanks and line breaks counts as an empty value,
            // so that alternatives, tests and brackets work on it. Escaping is off because the
            // values in the text were escaped when the body wrote them.
            a.tekst = heeftZichtbareTekens(tekst) ? tekst : QString();
            a.escape = false;
        }
        // Cleared before the call and taken with exchange after it, so the flag can only come from
        // the bracket just run and not from an earlier one.
        m_haakEindigtOpSluitendVoorvoegsel = false;
        const int32_t resultaat = VoerTokenUit(a);
        if (beeindigd())
            return false;
        const bool haakEindigtOpSluitendVoorvoegsel =
            id == Token::HaakCodeOpen && std::exchange(m_haakEindigtOpSluitendVoorvoegsel, false);
        NotitieVoorHtml(id, a.tekst, UitvoerbestandModus);
        if (m_terugkeer) {
            // The value of _RETU is the function's last output.
            formatteer(a);
            uit.WriteText(a.tekst);
            return false;
        }
        // A result of -1 means that there is no value to judge: no text, no alternatives and no
        // mark as empty.
        if (resultaat == -1 || (a.soort == 10 && id != Token::Functie))
            continue;
        // The date is known only now, so the parameters are read here, in a copy of the context
        // that holds it. The context of the block keeps its own current date.
        if (a.soort == 3 || (id == Token::Setexp && a.waardetype == 1)) {
            ClsSjabloonBlokContext kopie = context;
            // A date without a year counts as the year 1 before Christ.
            kopie.HuidigeDatum = ClsDatum(a.datum).waarde();
            kopie.WaardeContext = 1;
            LeesExpressie(bron, a.parameters, &persoon, kopie);
        }
        formatteer(a);
        // A result of 1 or more counts as a value even when the text is empty, as for a bracket
        // that succeeded without printing anything.
        if (!a.tekst.isEmpty() || resultaat >= 1) {
            waardeGegeven = true;
            // Of value alternatives only the first with a value counts; the rest is passed over.
            // (Without white space or a "|" next there is none.)
            auto na = ClsSjabloonBestandMarkeerpunt::VanBestand(bron);
            const char16_t volgend = bron.Huidig();
            // In "_A | _B | _C" with a value for _A, each round passes over one alternative with
            // its block or parameter list. The mark na moves along, so that white space after the
            // last one is given back and still printed.
            while ((volgend == u'|' || NsSjabloonTekens::IsWitruimte(volgend)) && bron.SlaWitruimteOver() == u'|') {
                slaWitruimteOver(bron);
                int32_t altIndex = 0;
                const int32_t alternatief = m_tokens.VolgendTokenZonderContext(bron, klad(), altIndex);
                if (MagGenestWorden.count(alternatief))
                    slaBlokVanafOver(alternatief, bron, klad(), context);
                else if (!(m_tokens.Lijst().At(altIndex).Vlaggen & TokenVlag::GeenParameterlijst))
                    slaParameterlijstOver(bron);
                na = ClsSjabloonBestandMarkeerpunt::VanBestand(bron);
            }
            bron.NaarMarkeerpunt(na);
            if (id == Token::HaakCodeOpen && naSluitendVoorvoegsel && a.tekst.startsWith(u' '))
                a.tekst.remove(0, 1);
            // Judged on the prefix as stored; a filter may make of it what it likes.
            const bool sluitendVoorvoegsel = haakEindigtOpSluitendVoorvoegsel
                || (id == SjabloonGegevenstokens::Namepref && bron.Huidig() != u'.'
                    && Nsstringtool::TussenvoegselSluitAan(a.tekst));
            filterEnEscape(*this, bron, uit, persoon, context, a.tekst, a.escape);
            na = ClsSjabloonBestandMarkeerpunt::VanBestand(bron);
            const char16_t eerste = bron.LeesTeken();
            const char16_t tweede = bron.KijkTeken();
            // A "?" after a value begins a test, except when a "]" follows, where it is no test.
            // In a test the value itself is not printed; it only chooses the branch.
            if (eerste == u'?' && tweede != u']') {
                VoerTestUit(bron, uit, true, persoon, context);
                continue;
            }
            bron.NaarMarkeerpunt(na);
            uit.WriteText(a.tekst);
            sluitendVoorvoegselNa = sluitendVoorvoegsel ? bron.Positie() : -1;
        } else {
            auto na = ClsSjabloonBestandMarkeerpunt::VanBestand(bron);
            // An empty value with an alternative is not yet a failure. The reader is put in front
            // of the next alternative and the loop runs it as an ordinary token, with its own "|"
            // behind it.
            if (bron.SlaWitruimteOver() == u'|') {
                slaWitruimteOver(bron);
                continue;
            }
            bron.NaarMarkeerpunt(na);
            // Filters run on an empty value as well. There is nothing to escape at this point.
            filterEnEscape(*this, bron, uit, persoon, context, a.tekst, false);
            na = ClsSjabloonBestandMarkeerpunt::VanBestand(bron);
            const char16_t eerste = bron.LeesTeken();
            const char16_t tweede = bron.KijkTeken();
            if (eerste == u'?' && tweede != u']') {
                VoerTestUit(bron, uit, false, persoon, context);
                continue;
            }
            bron.NaarMarkeerpunt(na);
            // Reached only when there was neither an alternative nor a test to deal with the empty
            // value. This is what makes the bracket around it fail.
            geenLegeWaarde = false;
            uit.WriteText(a.tekst);
        }
    }
}

// Cuts a name pattern into pieces that voerNaampatroonUit can run without reading it again.
// Whatever could make the interpreter act differently from that short way makes the pattern
// unusable; then false is returned and the pieces are emptied, and the caller falls back on the
// interpreter.
bool ClsSjabloonParser::bereidNaampatroonVoor(const QString& patroon, std::vector<Naampatroonstuk>& stukken) const
{
    using NsSjabloonTekens::IsWitruimte;
    using NsSjabloonTekens::IsWoordteken;
    stukken.clear();
    const ClsSjabloonIdentifierlijst& lijst = m_tokens.Lijst();
    const int32_t open = lijst.Zoek(u"[&");
    const int32_t sluit = lijst.Zoek(u"&]");
    // The short way relies on these two names having their usual meaning, so both the names and
    // their ids must fit.
    if (open < 0 || sluit < 0 || lijst.At(open).Id != Token::HaakCodeOpen || lijst.At(sluit).Id != Token::HaakCodeSluit)
        return false;
    const auto woordEind = [&](qsizetype i) {
        while (i < patroon.size() && IsWoordteken(patroon[i].unicode()))
            ++i;
        return i;
    };
    const auto isOpen = [&](qsizetype i) {
        return i + 1 < patroon.size() && patroon[i] == u'[' && patroon[i + 1] == u'&';
    };
    const auto mislukt = [&] {
        stukken.clear();
        return false;
    };
    qsizetype i = 0;
    while (i < patroon.size()) {
        if (IsWoordteken(patroon[i].unicode())) {
            const qsizetype j = woordEind(i);
            const QStringView woord = QStringView(patroon).sliced(i, j - i);
            // A word longer than the limit is not looked up at all and counts as unknown, which
            // rules the pattern out.
            const int32_t index = woord.size() <= ClsSjabloonTokens::MaximaleWoordlengte ? lijst.Zoek(woord) : -1;
            if (index < 0)
                return mislukt();
            const ClsSjabloonIdentifier& item = lijst.At(index);
            using namespace SjabloonGegevenstokens;
            static const int32_t filemode = ClsSjabloonTokens::TokenVanNaam(u"_FILEMODE");
            const bool naamtoken = item.Id == Surn || item.Id == Namepref || item.Id == Name || item.Id == Codeinte
                || item.Id == filemode;
            if (!naamtoken || item.Soort < 1 || item.Soort > 6 || item.Soort == 3
                || (item.Vlaggen & TokenVlag::BlokEinde))
                return mislukt();
            // A token that may take a parameter list stands last, where none can follow; any
            // other is followed by a bracket or the end, so no filter, alternative or test.
            const bool last = j == patroon.size();
            if (!last && (!(item.Vlaggen & TokenVlag::GeenParameterlijst) || !isOpen(j)))
                return mislukt();
            // A sluitIndex of -1 marks a single token. For a bracket it holds the index of "&]".
            stukken.push_back({index, int32_t(j), -1, 0, {}});
            i = j;
            continue;
        }
        if (!isOpen(i))
            return mislukt();
        // Plain text up to "&]": no white space, nothing that begins a pair or a parameter
        // list, and no word the token list knows.
        qsizetype k = i + 2;
        while (k < patroon.size() && patroon[k] != u'&') {
            const char16_t c = patroon[k].unicode();
            if (IsWoordteken(c)) {
                const qsizetype j = woordEind(k);
                const QStringView woord = QStringView(patroon).sliced(k, j - k);
                if (woord.size() > ClsSjabloonTokens::MaximaleWoordlengte || lijst.Zoek(woord) >= 0)
                    return mislukt();
                k = j;
                continue;
            }
            if (c == 0 || IsWitruimte(c) || c == u'[' || c == u':' || c == u'?' || c == u'(' || c == u')'
                || c == u'"' || c == u'|' || c == u'$')
                return mislukt();
            ++k;
        }
        // The loop above stops at the first "&", so the text of a bracket cannot contain one. An
        // "&" without "]" after it, or the end of the pattern, makes it unusable.
        if (k + 1 >= patroon.size() || patroon[k + 1] != u']')
            return mislukt();
        const qsizetype na = k + 2;
        // After a bracket only the end, another bracket or a word may follow. Loose text would
        // need to be written by itself, and ".", "|" and "?" would need the filter, alternative or
        // test handling.
        if (na < patroon.size() && !isOpen(na) && !IsWoordteken(patroon[na].unicode()))
            return mislukt();
        // In "_SURN[&,&]_NAMEPREF" the bracket begins at 5 and k stands at 8. The piece gets 7 as
        // the place after "[&", 10 as the place after "&]" and one character of text, the comma.
        stukken.push_back({open, int32_t(i + 2), sluit, int32_t(na), patroon.mid(i + 2, k - i - 2)});
        i = na;
    }
    // An empty pattern has no pieces and is left to the interpreter.
    return !stukken.empty() || mislukt();
}

// Runs a name pattern for one person and returns its text. The pattern is prepared once and reused
// as long as it stays the same, which pays off when the same pattern is printed for many persons.
QString ClsSjabloonParser::voerNaampatroonUit(const QString& patroon, ClsSjabloonPersoonData& persoon,
                                              ClsSjabloonBlokContext& context)
{
    Voorbereidnaampatroon& v = m_voorbereidpatroon;
    // The pieces hold indexes into the token list, so a new version of the list makes them stale
    // even when the pattern has not changed. The reader is bound to v.patroon and not to the
    // argument, which need not live as long.
    if (v.lijstversie != m_tokens.Lijst().Versie() || v.patroon != patroon) {
        v.patroon = patroon;
        v.lijstversie = m_tokens.Lijst().Versie();
        v.bruikbaar = bereidNaampatroonVoor(patroon, v.stukken);
        v.lezer = std::make_unique<ClsSjabloonBestand>(nullptr, &v.patroon);
        v.lezer->Open(true);
    }
    // Where the interpreter would not run the pattern plainly from its first token, it runs it
    // (only the preprocessor pushes a token back, so none is pushed back during the run).
    if (!v.bruikbaar || m_voorbereidpatroonBezig || m_tokens.TeruggezetteIndex != -1 || beeindigd() || m_terugkeer
        || m_blokStop || m_nesting + 2 >= MaximaleNesting || context.BlokModus != ClsSjabloonBlokContext::ModusGewoon
        || !context.Parameters.empty())
        return voerTekstUit(patroon, persoon, context);
    m_voorbereidpatroonBezig = true;
    struct Vrijgave {
        bool& vlag;
        ~Vrijgave() { vlag = false; }
    } vrijgave{m_voorbereidpatroonBezig};

    // What follows is VoerBlokUit over the pattern (a plain block, and each bracket a block of
    // all values) with the reading of the pattern's tokens and texts taken from the stukken;
    // every check, step, token and filter call is made where it makes them, in its order.
    ClsSjabloonBestand& bron = *v.lezer;
    bron.NaarBegin();
    // Despite its name this is the caller's context itself, so whatever is changed in it must be
    // put back.
    ClsSjabloonBlokContext& kopie = context;
    QString uitkomst;
    ClsSjabloonBestand uit(nullptr, &uitkomst);
    uit.Open(false);
    const ClsSjabloonIdentifierlijst& lijst = m_tokens.Lijst();
    {
        const Diepte diepte(m_nesting);
        for (const Naampatroonstuk& stuk : v.stukken) {
            if (!voorLezing())
                return uitkomst;
            // Puts the reader where it would stand after reading this token, so that reading
            // parameters and making messages work as in a normal run.
            bron.NaarMarkeerpunt({stuk.eind, 1});
            m_tokens.HuidigeIndex = stuk.index;
            if (m_afgebroken || m_terugkeer) {
                voorLezing();
                return uitkomst;
            }
            if (!naLezing(bron, kopie))
                return uitkomst;
            const ClsSjabloonIdentifier& item = lijst.At(stuk.index);
            Aanroep a{bron, uit, persoon, kopie};
            a.index = stuk.index;
            a.id = item.Id;
            a.diepte = m_nesting;
            a.waardetype = item.Waardetype;
            a.soort = item.Soort;
            if (!(item.Vlaggen & TokenVlag::GeenParameterlijst) && a.soort != 3)
                LeesExpressie(bron, a.parameters, &persoon, kopie);
            if (a.soort < 1 || a.soort > 6)
                bron.SlaRegeleindeOver();
            // No block has to be left here: the remaining pieces are still gone through with their
            // checks and steps, but write nothing.
            if (m_blokStop) {
                if (a.soort == 7 || a.soort == 8)
                    SlaBlokOver(bron, klad(), kopie);
                continue;
            }
            int32_t resultaat = 0;
            if (stuk.sluitIndex < 0) {
                resultaat = VoerTokenUit(a);
            } else if (gestopt()) {
                resultaat = -1;
            } else {
                // voerHaakjeUit with the block of all values over the bracket's plain text.
                a.escape = false;
                const bool gelukt = [&] {
                    if (beeindigd() || m_terugkeer)
                        return false;
                    if (m_blokStop) {
                        SlaBlokRestOver(bron, kopie, true);
                        return false;
                    }
                    // The bracket's own context differs from the block's in its mode alone.
                    struct Haakmodus {
                        // Puts the mode back on each way out of the lambda, so that the next piece
                        // runs in the plain mode again.
                        ClsSjabloonBlokContext& c;
                        int32_t oud;
                        ~Haakmodus() { c.BlokModus = oud; }
                    } haakmodus{kopie, kopie.BlokModus};
                    kopie.BlokModus = ClsSjabloonBlokContext::ModusAlles;
                    const Diepte haakdiepte(m_nesting);
                    if (!voorLezing())
                        return false;
                    // The text is added before the closing token is dealt with, as the interpreter
                    // writes literal text while reading the token behind it. A stop after this
                    // point drops it again below.
                    a.tekst += stuk.tekst;
                    bron.NaarMarkeerpunt({stuk.sluitEind, 1});
                    m_tokens.HuidigeIndex = stuk.sluitIndex;
                    if (m_afgebroken || m_terugkeer) {
                        voorLezing();
                        return false;
                    }
                    if (!naLezing(bron, kopie))
                        return false;
                    bron.SlaRegeleindeOver();
                    return true;
                }();
                if (gelukt) {
                    // A completed bracket counts as a value even when it is empty, as with "[&&]".
                    resultaat = 1;
                } else {
                    a.tekst.clear();
                    resultaat = 0;
                }
            }
            if (beeindigd())
                return uitkomst;
            NotitieVoorHtml(a.id, a.tekst, UitvoerbestandModus);
            if (m_terugkeer) {
                formatteer(a);
                uit.WriteText(a.tekst);
                return uitkomst;
            }
            if (resultaat == -1 || a.soort == 10)
                continue;
            formatteer(a);
            // No "|", "?" or "." follows any stuk (bereidNaampatroonVoor), so the alternatives
            // and the test are never met; the filter call does the output's escaping.
            filterEnEscape(*this, bron, uit, persoon, kopie, a.tekst, (!a.tekst.isEmpty() || resultaat >= 1) && a.escape);
            uit.WriteText(a.tekst);
        }
        // Asked before the end of the text is handled, in the place where the interpreter would
        // make its check before one more read. The text made so far is kept.
        if (gestopt()) {
            m_blokStop = true;
            return uitkomst;
        }
    }
    // The read at the end of the text finds no token.
    m_tokens.HuidigeIndex = 0;
    return uitkomst;
}

// Runs "value?_BEGI ... _ELSE ... _END" from behind the "?": one half is run, the other passed
// over. In both cases the reader ends behind _END, with the line break after it dropped. The _ELSE
// half may be missing.
void ClsSjabloonParser::VoerTestUit(ClsSjabloonBestand& bron, ClsSjabloonBestand& uit, bool waar,
                                    ClsSjabloonPersoonData& persoon, ClsSjabloonBlokContext& context)
{
    ClsSjabloonBestand& klad = this->klad();
    const auto terug = ClsSjabloonBestandMarkeerpunt::VanBestand(bron);
    bron.SlaWitruimteOver();
    bron.NaarMarkeerpunt(terug);
    int32_t index = 0;
    // A missing _BEGI gives a message but does not stop the test; the text is then handled as if
    // the block had begun.
    if (m_tokens.VolgendTokenZonderContext(bron, klad, index) != Token::Begi)
        Melding(u"_BEGI verwacht"_s, 1, bron, context);
    bron.SlaRegeleindeOver();
    // After a cancel or a _RETU the block was left halfway, so that the end token was not reached
    // is no error of the template.
    auto foutTenzijGestopt = [&](const QString& tekst) {
        if (!beeindigd() && !m_terugkeer)
            Melding(tekst, 1, bron, context);
    };
    if (waar) {
        VoerBlokUit(bron, uit, persoon, context, false);
        if (beeindigd() || m_terugkeer)
            return;
        // VoerBlokUit only says whether there were values, so how the block ended is read from the
        // last token.
        const int32_t eind = m_tokens.LaatsteTokenId();
        if (eind == Token::Else) {
            if (SlaBlokOver(bron, klad, context) != Token::End)
                foutTenzijGestopt(u"_END verwacht"_s);
            bron.SlaRegeleindeOver();
        } else if (eind != Token::End) {
            foutTenzijGestopt(u"_END verwacht"_s);
        }
        return;
    }
    // The pass skips inner blocks together with their own _ELSE, so an _ELSE found here belongs to
    // this test.
    const int32_t eind = SlaBlokOver(bron, klad, context);
    if (eind == Token::Else) {
        bron.SlaRegeleindeOver();
        VoerBlokUit(bron, uit, persoon, context, false);
        if (!beeindigd() && !m_terugkeer && m_tokens.LaatsteTokenId() != Token::End)
            foutTenzijGestopt(u"_END verwacht"_s);
    } else if (eind == Token::End) {
        bron.SlaRegeleindeOver();
    } else {
        foutTenzijGestopt(u"_ELSE of _END verwacht"_s);
    }
}

// Calls a template function by moving the same reader to the function's definition, running the
// block there and moving it back. A function can therefore call others or itself, with the return
// places on Aanroepstapel.
void ClsSjabloonParser::VoerFunctieUit(ClsSjabloonBestand& bron, ClsSjabloonBestand& uit, int32_t index,
                                       ClsSjabloonPersoonData& persoon, const ClsSjabloonBlokContext& context)
{
    ClsSjabloonBlokContext kopie = context;
    // The body sees only its own parameters. Those of a calling function remain in the caller's
    // context, which is used to evaluate the arguments below.
    kopie.Parameters.clear();
    // A copy and not a reference, so that evaluating the arguments cannot change it through the
    // token list.
    const ClsSjabloonIdentifier functie = m_tokens.Lijst().At(index);
    if (!functie.Parameters.empty()) {
        LeesExpressie(bron, kopie.Parameters, &persoon, context);
        const size_t nodig = functie.Parameters.size();
        if (kopie.Parameters.size() != nodig)
            Melding(u"Functie "_s + functie.Naam + u" heeft "_s + QString::number(nodig) + u" parameter"_s
                        + (nodig == 1 ? QString() : u"s"_s) + u" nodig."_s,
                    1, bron, context);
        // A wrong number of arguments gives a message, but the call goes on. With three needed and
        // two given, the first two get their names and the third does not exist in the body.
        for (size_t i = 0; i < std::min(nodig, kopie.Parameters.size()); ++i)
            kopie.Parameters[i].Naam = functie.Parameters[i].Tekst;
    }
    // Stops endless recursion in a template. The check comes before the push, so the stack of
    // return places stays balanced.
    if (m_functiediepte >= MaximaleNesting) {
        beeindig(bron, context, u"Sjabloon te diep genest"_s);
        return;
    }
    // The return place is taken after the arguments were read, so the caller goes on behind its
    // parameter list.
    m_tokens.Aanroepstapel.push(ClsSjabloonBestandMarkeerpunt::VanBestand(bron));
    bron.NaarMarkeerpunt(functie.Definitie);
    {
        const Diepte diepte(m_functiediepte);
        VoerBlokUit(bron, uit, persoon, kopie, false);
    }
    // _RETU unwinds to here, whatever blocks of the body were open.
    m_terugkeer = false;
    VoortgangsTik();
    // The reader is put back also when the body was left by _RETU or by an ended run, because each
    // push must have its pop.
    bron.NaarMarkeerpunt(m_tokens.Aanroepstapel.top());
    m_tokens.Aanroepstapel.pop();
}

// Reads parameter i as a whole number. An empty result means no error and any other text is the
// message for the user. On an error, for an empty text and for a parameter that is neither number
// nor text, n keeps the value the caller gave it.
QString ClsSjabloonParser::NumeriekeOperand(const ClsSjabloonParameters& lijst, size_t i, int32_t& n) const
{
    if (i >= lijst.size())
        return u"Index moet kleiner zijn dan grootte van de vector sjabloonparameters"_s;
    const ClsSjabloonParameter& p = lijst[i];
    if (p.Soort == ClsSjabloonParameter::SoortGetal) {
        n = p.Getal;
        return {};
    }
    if (p.Soort != ClsSjabloonParameter::SoortString || p.Tekst.isEmpty())
        return {};
    // Only the digits 0 to 9 begin a number; isDigit alone would also accept digits of other
    // scripts. Everything else is taken as the name of a variable, so "12" is a number but "-5" is
    // looked up as a name.
    if (p.Tekst.front().isDigit() && p.Tekst.front().unicode() < 128) {
        const int32_t waarde = NsGetal::LeesGeheelGetal(p.Tekst);
        if (waarde == NsGetal::GeenGetal)
            return u"Operand '"_s + p.Tekst + u"' is niet numeriek."_s;
        n = waarde;
        return {};
    }
    const int32_t* waarde = m_variabelen.Waarde(p.Tekst);
    if (!waarde)
        return u"Variabele '"_s + p.Tekst + u"' onbekend."_s;
    n = *waarde;
    return {};
}
