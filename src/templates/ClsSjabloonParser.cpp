/*
 * Sets up the template parser, reports its messages, reads parameter lists and starts the
 * preprocessing pass. The constructor builds the tables that pair begin and end tokens. Preprocess
 * sets the message target and clears the error count, runs the pass and judges the result by that
 * count. The reading of a parameter list can run or preprocess a block nested in it, so it calls
 * back into the block code; lists of plain values are remembered by their position in the text.
 */
#include "templates/ClsSjabloonParser.h"

#include "settings/Nseigenschappen.h"
#include "settings/Nsinstellingen.h"
#include "store/ClsPersoonRecord.h"
#include "templates/ClsSjabloonBestand.h"
#include "templates/NsSjabloonTekens.h"
#include "util/ClsLog.h"
#include "util/Nskestrumfolder.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace {

int32_t id(const ClsSjabloonTokens& tokens, const char16_t* naam)
{
    return tokens.Lijst().At(tokens.Lijst().Zoek(QStringView(naam))).Id;
}

// Begin token, end token, and whether a block of it may lie inside one of the same token.
struct Blokpaar {
    const char16_t* begin;
    const char16_t* eind;
    bool genest;
};

constexpr Blokpaar Blokparen[] = {
    {u"[&", u"&]", true}, {u"_ANNOBEGI", u"_ANNOEND", true}, {u"_BAPWBEGI", u"_BAPWEND", false},
    {u"_BIRWBEGI", u"_BIRWEND", false}, {u"_BURWBEGI", u"_BURWEND", false}, {u"_CHILBEGI", u"_CHILEND", true},
    {u"_DERWBEGI", u"_DERWEND", false}, {u"_FACTBEGI", u"_FACTEND", false}, {u"_FATHBEGI", u"_FATHEND", true},
    {u"_LIST", u"_LISTEND", false}, {u"_LOOPBEGI", u"_LOOPEND", true}, {u"_MARWBEGI", u"_MARWEND", false},
    {u"_MATBEGI", u"_MATEND", false}, {u"_MOTHBEGI", u"_MOTHEND", true}, {u"[:", u":]", true},
    {u"_PERSBEGI", u"_PERSEND", false}, {u"_PHOTBEGI", u"_PHOTEND", false}, {u"_RECO", u"_RECOEND", false},
    {u"_RELABEGI", u"_RELAEND", true}, {u"_RERWBEGI", u"_RERWEND", false},
    {u"_ROLEATBEGI", u"_ROLEATEND", true}, {u"_ROLEBEGI", u"_ROLEEND", true}, {u"_SETBEGI", u"_SETEND", true},
    {u"_SJABFOR", u"_SJABEFOR", false}, {u"_SWAPBEGI", u"_SWAPEND", true}, {u"_TESTBEGI", u"_TESTEND", false},
    {u"[?", u"?]", true}, {u"_WITNBEGI", u"_WITNEND", false}, {u"_WRITBEGI", u"_WRITEND", false},
};

QString laatsteDeel(const QString& pad)
{
    const qsizetype scheiding = std::max(pad.lastIndexOf(u'/'), pad.lastIndexOf(u'\\'));
    return scheiding < 0 ? pad : pad.mid(scheiding + 1);
}

}

// The step limit is at least one million, also for a setting of 0 or less, and is widened to 64
// bits before the multiplication so that a large setting does not overflow.
ClsSjabloonParser::ClsSjabloonParser()
    : PluginMap(Nskestrumfolder::PluginFolder()), SjabloonMap(Nskestrumfolder::TemplateFolder()),
      Uitvoermap(Nskestrumfolder::ReportOutputFolder()), GedcomExportMap(Nskestrumfolder::GedcomExportFolder()),
      GedcomImportMap(Nskestrumfolder::GedcomImportFolder()),
      Materiaalmappen{Nseigenschappen::MaterialFolder, Nseigenschappen::AliasFolder},
      MaximaleStappen(int64_t{std::max(1, Nsinstellingen::Mystery.TemplateStepMillions)} * 1'000'000),
      m_foutenAlsWaarschuwing(Nsinstellingen::Mystery.TreatParserErrorAsWarning),
      m_voorkeuren(Nsinstellingen::Voorkeuren)
{
    m_budget = MaximaleStappen;
    m_lijstvoorraad.reserve(MaximaleLijstvoorraad);
    for (const Blokpaar& paar : Blokparen) {
        const int32_t begin = id(m_tokens, paar.begin);
        const int32_t eind = id(m_tokens, paar.eind);
        BeginNaarEind[begin] = eind;
        EindNaarBegin[eind] = begin;
        MagGenestWorden[begin] = paar.genest;
    }
    // These two pairs are entered only from end to begin; BeginNaarEind gets no entry for them
    // here.
    EindNaarBegin[Token::End] = Token::Begi;
    EindNaarBegin[Token::Funcend] = Token::Funcbegi;
    MagGenestWorden[Token::Begi] = true;
    MagGenestWorden[Token::Funcbegi] = false;
}

// Returns the line number as text and puts the file name without its folders in *bestand, which
// must not be null. A regel of -1 stands for the current line of bron.
QString ClsSjabloonParser::plaats(const ClsSjabloonBestand& bron, int32_t regel, QString* bestand) const
{
    QString naam = bron.BestandsNaam();
    if (naam.isEmpty())
        naam = bron.Naam();
    *bestand = laatsteDeel(naam);
    int32_t r = regel == -1 ? bron.RegelNummer() : regel;
    if (bron.BufferEindigtOpLegeRegel())
        --r;
    return QString::number(r);
}

void ClsSjabloonParser::schrijfMelding(const QString& regel)
{
    if (m_meldingen)
        m_meldingen->WriteText(regel + u'\n');
}

void ClsSjabloonParser::Melding(const QString& tekst, int niveau, const ClsSjabloonBestand& bron,
                                const ClsSjabloonBlokContext&, int32_t regel)
{
    // Counted before the filter, so a message that is then suppressed still shows in this count.
    // Level 1 is an error, 2 information and 3 a warning; after a stop even errors are neither
    // counted nor written.
    ++m_meldingvragen;
    if (gestopt() || (niveau == 2 && !InformatieAan) || (niveau == 3 && !WaarschuwingenAan))
        return;
    QString bestand;
    const QString r = plaats(bron, regel, &bestand);
    const QString regeltekst = bestand + u" ["_s + r + u"]: "_s + tekst;
    if (niveau == 1) {
        ++m_foutAantal;
        if (m_eersteFout.isEmpty())
            m_eersteFout = regeltekst;
        ClsLog::Instantie().Fout(u"Rapport: "_s + regeltekst);
        schrijfMelding(u"Fout - "_s + regeltekst);
    } else {
        schrijfMelding((niveau == 2 ? u"Informatie - "_s : u"Waarschuwing - "_s) + regeltekst);
    }
}

void ClsSjabloonParser::Verwacht(int32_t verwacht, int32_t gevonden, int niveau, const ClsSjabloonBestand& bron,
                                 const ClsSjabloonBlokContext&)
{
    ++m_meldingvragen;
    if (gestopt() || (niveau == 2 && !InformatieAan) || (niveau == 3 && !WaarschuwingenAan))
        return;
    if (niveau == 1)
        ++m_foutAantal;
    QString bestand;
    const QString r = plaats(bron, -1, &bestand);
    QString tekst = u"Verwacht "_s + TokenNaam(verwacht);
    const QString gevondenNaam = TokenNaam(gevonden);
    if (!gevondenNaam.isEmpty())
        tekst += u" in plaats van "_s + gevondenNaam;
    tekst += u" op regel "_s + r + u" van "_s + bestand;
    if (niveau == 1 && m_eersteFout.isEmpty())
        m_eersteFout = tekst;
    // Unlike Melding, this goes to the log at each level that passes the filter, not for errors
    // only.
    ClsLog::Instantie().Fout(tekst);
    schrijfMelding(tekst);
}

void ClsSjabloonParser::MeldBeginEindMismatch(int32_t eind, int32_t begin, int, const ClsSjabloonBestand& bron,
                                              const ClsSjabloonBlokContext&)
{
    // No level and no stop test here: a mismatch counts as an error whenever it is reported.
    ++m_meldingvragen;
    ++m_foutAantal;
    QString bestand;
    const QString r = plaats(bron, -1, &bestand);
    const QString tekst = TokenNaam(eind) + u" matched niet met begintoken "_s + TokenNaam(begin) + u" op regel "_s + r
        + u" van "_s + bestand;
    if (m_eersteFout.isEmpty())
        m_eersteFout = tekst;
    ClsLog::Instantie().Fout(tekst);
    schrijfMelding(tekst);
}

void ClsSjabloonParser::meldTeDiep(ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context)
{
    // Reported once, since every enclosing level may run into the same limit while it unwinds. The
    // flag also makes LeesExpressie leave its loop.
    if (m_teDiep)
        return;
    m_teDiep = true;
    QString bestand;
    fout(bron, context, u"Sjabloon te diep genest op regel "_s + plaats(bron, -1, &bestand));
}

// Appends the parameters between "(" and ")" after a token to lijst. Without a "(" the source goes
// back to where it was and lijst stays as it is. "()" adds nothing, and a comma just before the
// ")" is accepted. After a complete list the source stands behind the ")".
void ClsSjabloonParser::LeesExpressie(ClsSjabloonBestand& bron, ClsSjabloonParameters& lijst,
                                      ClsSjabloonPersoonData* persoonData,
                                      const ClsSjabloonBlokContext& context)
{
    using NsSjabloonTekens::IsWoordteken;
    // Most tokens have no list: what follows them is neither white space nor "(".
    if (const char16_t c = bron.Huidig(); c != u'(' && !NsSjabloonTekens::IsWitruimte(c))
        return;
    const auto terug = ClsSjabloonBestandMarkeerpunt::VanBestand(bron);
    if (bron.SlaWitruimteOver() != u'(') {
        bron.NaarMarkeerpunt(terug);
        return;
    }
    // Inside a function call a word can stand for a parameter value, so the same text can read
    // differently per call; lists are remembered only where the context has no parameters.
    const bool onthouden = Fase == 2 && &bron == m_functiebron && context.Parameters.empty();
    if (onthouden) {
        if (const BekendeParameterlijst* bekend = bekendeParameterlijst(bron, terug)) {
            lijst.insert(lijst.end(), bekend->parameters.begin(), bekend->parameters.end());
            bron.NaarMarkeerpunt({bekend->eind, bekend->regelEind});
            return;
        }
    }
    // Only a list of plain values that gave no message reads the same the next time.
    bool eenvoudig = onthouden;
    // The caller's list may hold parameters already; only those from here on belong to this list
    // and are remembered.
    const size_t eerder = lijst.size();
    const int32_t haakRegel = bron.Regel();
    const int32_t haakIndex = m_tokens.HuidigeIndex;
    for (;;) {
        char16_t c = bron.SlaWitruimteOver();
        if (c == u')')
            break;
        ClsSjabloonParameter p;
        if (c == u'"') {
            // Taken before reading, so that the message names the line where the string opens and
            // not the end of the text. An unclosed string is still added.
            const int32_t regel = bron.RegelNummer();
            QString tekst;
            for (c = bron.LeesTeken(); c != 0 && c != u'"'; c = bron.LeesTeken())
                tekst += QChar(c);
            if (c == 0) {
                Melding(QStringLiteral("String niet afgesloten met een \""), 1, bron, context, regel);
                eenvoudig = false;
            }
            p.ZetString(tekst);
        } else if ((c >= u'0' && c <= u'9') || c == u'-') {
            const bool negatief = c == u'-';
            // Unsigned, so that too many digits wrap instead of overflowing a signed value. "-12"
            // builds 1, then 12, and 0 - 12 converts to -12; 2147483648 becomes -2147483648, and a
            // lone "-" gives 0.
            uint32_t waarde = 0;
            if (!negatief)
                waarde = c - u'0';
            for (c = bron.LeesTeken(); c >= u'0' && c <= u'9'; c = bron.LeesTeken())
                waarde = waarde * 10u + (c - u'0');
            bron.TerugTeken();
            p.ZetGetal(static_cast<int32_t>(negatief ? 0u - waarde : waarde));
        } else {
            QString naam(QChar{c});
            if (c == u'[') {
                naam += QChar(bron.LeesTeken());
            } else if (IsWoordteken(c)) {
                for (c = bron.LeesTeken(); IsWoordteken(c); c = bron.LeesTeken())
                    naam += QChar(c);
                bron.TerugTeken();
            } else {
                naam.clear();
                // The character goes back for the test after the parameter: a comma there goes on
                // with the next one, anything else ends the list.
                bron.TerugTeken();
            }
            const int32_t index = m_tokens.Lijst().Zoek(naam);
            if (index >= 0 && m_tokens.Lijst().At(index).Id == Token::HaakStilOpen) {
                eenvoudig = false;
                // A copy, as the changed modes hold for the nested block only and the next
                // parameter must start from the caller's context.
                ClsSjabloonBlokContext kopie = context;
                if (kopie.WaardeContext == 0)
                    kopie.WaardeContext = 4;
                else if (kopie.WaardeContext == 1)
                    kopie.BlokModus = 1;
                QString tekst;
                // With a person the block runs now and its output becomes the text of the
                // parameter. In phase 1 without a person it is only preprocessed, with its begin
                // token put on the stack first, and the text stays empty.
                if (persoonData) {
                    ClsSjabloonBestand buffer(nullptr, &tekst);
                    buffer.Open(false);
                    if (!VoerBlokUit(bron, buffer, *persoonData, kopie, false) && context.WaardeContext == 1)
                        tekst.clear();
                } else if (Fase == 1 && m_kladuitvoer) {
                    BlokStapel.emplace_back(Token::HaakStilOpen);
                    VoorbewerkingHoofdpas(bron, *m_kladuitvoer, kopie);
                }
                p.ZetString(tekst);
                // Set after ZetString, which puts Index back to 0.
                p.Index = 1;
            } else if (index >= 0) {
                const ClsSjabloonIdentifier& item = m_tokens.Lijst().At(index);
                p.ZetToken(index, item.Id, naam);
            } else {
                QString waarde;
                // A word that is no token becomes the value of the function parameter of that
                // name, or else its own text.
                p.ZetString(ClsSjabloonTokens::ZoekFunctieParameter(context.Parameters, naam, waarde) ? waarde : naam);
            }
        }
        lijst.push_back(std::move(p));
        if (m_teDiep)
            return;
        if (bron.SlaWitruimteOver() != u',')
            break;
    }
    // Both ways out of the loop have read one character too far or the ")" itself; it is put back
    // and read again, so one test serves both. Anything but ")" gives a warning and is left for
    // the caller.
    bron.TerugTeken();
    const char16_t c = bron.SlaWitruimteOver();
    if (c != u')') {
        Melding(u"Verwacht ) in plaats van "_s + (c ? QString(QChar(c)) : QString()) + u". Het openingshaakje staat op regel "_s
                    + QString::number(bron.Regelnummers().RegelInBestand(haakRegel)) + u" na token "_s + m_tokens.Lijst().At(haakIndex).Naam,
                3, bron, context);
        bron.TerugTeken();
        return;
    }
    if (eenvoudig && !beeindigd()) {
        BekendeParameterlijst bekend;
        bekend.regel = terug.Regel;
        bekend.eind = bron.Positie();
        bekend.regelEind = bron.Regel();
        bekend.parameters.assign(lijst.begin() + static_cast<std::ptrdiff_t>(eerder), lijst.end());
        onthoudParameterlijst(bron, terug, std::move(bekend));
    }
}

const ClsSjabloonParser::BekendeParameterlijst* ClsSjabloonParser::bekendeParameterlijst(
    const ClsSjabloonBestand& bron, const ClsSjabloonBestandMarkeerpunt& begin) const
{
    const Parameterlijstgeheugen& g = m_parametergeheugen;
    // Positions mean something only for the same text and the same token list. plaats holds the
    // index in lijsten plus one, so 0 means nothing remembered: the first list stored gets 1 and
    // is found at lijsten[0]. The pointer holds until the next list is stored, so the caller
    // copies at once.
    if (g.tekst != bron.Tekstversie() || g.lijst != m_tokens.Lijst().Versie() || begin.Positie < 0 || size_t(begin.Positie) >= g.plaats.size())
        return nullptr;
    const int32_t plaats = g.plaats[size_t(begin.Positie)];
    if (plaats == 0)
        return nullptr;
    const BekendeParameterlijst& bekend = g.lijsten[size_t(plaats - 1)];
    return bekend.regel == begin.Regel ? &bekend : nullptr;
}

void ClsSjabloonParser::onthoudParameterlijst(const ClsSjabloonBestand& bron, const ClsSjabloonBestandMarkeerpunt& begin,
                                              BekendeParameterlijst lijst)
{
    const QStringView tekst = bron.Buffer();
    if (begin.Positie < 0 || begin.Positie >= tekst.size())
        return;
    Parameterlijstgeheugen& g = m_parametergeheugen;
    if (g.tekst != bron.Tekstversie() || g.lijst != m_tokens.Lijst().Versie()) {
        // A new text or token list makes all remembered positions worthless, so the memory starts
        // again with one zero for each character of the text.
        g = {bron.Tekstversie(), m_tokens.Lijst().Versie(), {}, {}};
        g.plaats.assign(size_t(tekst.size()), 0);
    }
    int32_t& plaats = g.plaats[size_t(begin.Positie)];
    // A list that starts at the same position replaces the old one, which keeps the indexes of the
    // others valid.
    if (plaats != 0) {
        g.lijsten[size_t(plaats - 1)] = std::move(lijst);
        return;
    }
    g.lijsten.push_back(std::move(lijst));
    plaats = int32_t(g.lijsten.size());
}

bool ClsSjabloonParser::Preprocess(ClsSjabloonBestand& sjabloon, ClsSjabloonBestand& meldingen, ClsSjabloonBlokContext&)
{
    // Only the address is kept, also after the return, so meldingen must live as long as this
    // parser can write messages.
    m_meldingen = &meldingen;
    // A parser used again counts the errors of this template only.
    m_foutAantal = 0;
    m_eersteFout.clear();
    // The text between tokens is not needed here: a text stream without a target drops it.
    ClsSjabloonBestand kladuitvoer(nullptr, static_cast<QString*>(nullptr));
    kladuitvoer.Open(false);
    VoerVoorbewerkingUit(sjabloon, kladuitvoer);
    // With errors treated as warnings the template passes whatever the count; m_foutAantal and
    // m_eersteFout still tell what was found.
    return m_foutenAlsWaarschuwing || m_foutAantal == 0;
}
