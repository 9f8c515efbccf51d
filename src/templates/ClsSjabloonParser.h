#pragma once
// The template interpreter object: the members that the front end works on (messages,
// block tables and stack, the parameter-list reader) and the preprocessor that checks a
// template before it runs. The execution phase builds on the same object.

#include "settings/ClsVoorkeuren.h"
#include "templates/ClsSjabloonBlokContext.h"
#include "templates/ClsSjabloonLaatstUitgegevenVolgnummerVanGeneratie.h"
#include "templates/DefinitieLocatie.h"
#include "templates/ClsSjabloonOpenBlok.h"
#include "templates/ClsSjabloonPadcontrole.h"
#include "templates/ClsSjabloonParameter.h"
#include "templates/ClsSjabloonTekstgeheugen.h"
#include "templates/ClsSjabloonTikker.h"
#include "templates/ClsSjabloonTokens.h"
#include "templates/ClsSjabloonVariabelen.h"
#include "templates/SjabloonKosten.h"
#include "templates/Sjabloonversie.h"
#include "util/Materiaalpaden.h"

#include <QHash>
#include <QString>
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

class ClsDatabase;
class ClsSjabloonSetDialoogitems;
class ClsPersoonRecord;
class ClsRelatieRecord;
class ClsRapportRegeluitvoer;
enum class Teksttabel : int32_t;
class ClsSjabloonBestand;
class ClsSjabloonSchrijfvenster;
class ClsSjabloonSetBasis;
class ClsSjabloonSetPersonen;
struct ClsSjabloonPersoonData;

// What a generic parameter rule asks at one position.
enum ParameterType : int32_t {
    PtToken = 0,
    PtString = 1,
    PtNummer = 2,
    PtStringOfNummer = 3,
    PtStringOfToken = 4,
    PtNummerOfToken = 5,
    PtAlles = 6,
};
using ParameterTypes = std::map<uint32_t, ParameterType>;
using ParameterSoorten = std::map<uint32_t, int32_t>;

// One folder of the tree's free notes: its note text, its name, its first child and the
// next folder beside it (indexes into the folder array, -1 for none).
struct AantekeningKnoop {
    int32_t notitieId = 0;
    QString naam;
    int32_t eersteKind = -1;
    int32_t volgende = -1;
};

class ClsSjabloonParser {
public:
    // Blocks and "[:" sections nest at most this deep while preprocessing.
    static constexpr int MaximaleNesting = 200;

    ClsSjabloonParser();
    // Ends a test block this object began and left open, and puts back what it changed.
    ~ClsSjabloonParser();
    ClsSjabloonParser(const ClsSjabloonParser&) = delete;
    ClsSjabloonParser& operator=(const ClsSjabloonParser&) = delete;

    // Phase 1: runs the preprocessor over the template; true when the run may start.
    bool Preprocess(ClsSjabloonBestand& sjabloon, ClsSjabloonBestand& meldingen, ClsSjabloonBlokContext& context);
    int32_t AantalFouten() const { return m_foutenAlsWaarschuwing ? 0 : m_foutAantal; }
    // The first error of this template ("<file> [<line>]: <text>"), the reason a failed run
    // gives; empty when there was none.
    const QString& EersteFout() const { return m_eersteFout; }

    // Reporting. Level 1 error (counted, also logged), 2 information, 3 warning; regel -1
    // takes the reader's line.
    void Melding(const QString& tekst, int niveau, const ClsSjabloonBestand& bron,
                 const ClsSjabloonBlokContext& context, int32_t regel = -1);
    void MeldingTekst(const QString& tekst, int niveau, const ClsSjabloonBestand& bron,
                      const ClsSjabloonBlokContext& context, int32_t regel = -1)
    {
        Melding(tekst, niveau, bron, context, regel);
    }
    void Verwacht(int32_t verwacht, int32_t gevonden, int niveau, const ClsSjabloonBestand& bron,
                  const ClsSjabloonBlokContext& context);
    void MeldBeginEindMismatch(int32_t eind, int32_t begin, int niveau, const ClsSjabloonBestand& bron,
                               const ClsSjabloonBlokContext& context);
    QString TokenNaam(int32_t id) const { return m_tokens.TokenNaam(id); }
    int32_t TokenSoort(int32_t id) const { return m_tokens.TokenSoort(id); }

    // Reads a parenthesised parameter list, when one follows. With person data (while
    // running) a "[:" bracket runs its body into the parameter's text.
    void LeesExpressie(ClsSjabloonBestand& bron, ClsSjabloonParameters& lijst, ClsSjabloonPersoonData* persoonData,
                       const ClsSjabloonBlokContext& context);

    // Phase 2: runs the template for one person; the result of the outermost block.
    bool Run(ClsSjabloonBestand& sjabloon, ClsSjabloonBestand& uitvoer, const ClsPersoonRecord& huidige);

    // What every token handler works on; the handler writes its value through it.
    struct Aanroep {
        Aanroep(ClsSjabloonBestand& b, ClsSjabloonBestand& u, ClsSjabloonPersoonData& p, ClsSjabloonBlokContext& c)
            : bron(b), uit(u), persoon(p), context(c)
        {
        }
        ClsSjabloonBestand& bron;
        ClsSjabloonBestand& uit;
        ClsSjabloonPersoonData& persoon;
        ClsSjabloonBlokContext& context;
        int32_t index = 0;
        int32_t id = 0;
        int32_t diepte = 0;
        int32_t waardetype = 3;
        int32_t soort = 0;
        QString tekst;
        uint32_t datum = 0;
        // The text the file wrote for the date, shown for the date without a pattern.
        QString datumtekst;
        int32_t getal = 0;
        uint32_t tijd = 0;
        ClsSjabloonParameters parameters;
        bool escape = true;
    };

    // The block interpreter and its skippers.
    bool VoerBlokUit(ClsSjabloonBestand& bron, ClsSjabloonBestand& uit, ClsSjabloonPersoonData& persoon,
                     ClsSjabloonBlokContext& context, bool enkeleWaarde);
    int32_t SlaBlokOver(ClsSjabloonBestand& bron, ClsSjabloonBestand& uit, const ClsSjabloonBlokContext& context);
    void SlaBlokRestOver(ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context, bool regeleinde);
    void VoerTestUit(ClsSjabloonBestand& bron, ClsSjabloonBestand& uit, bool waar, ClsSjabloonPersoonData& persoon,
                     ClsSjabloonBlokContext& context);
    void VoerFunctieUit(ClsSjabloonBestand& bron, ClsSjabloonBestand& uit, int32_t index,
                        ClsSjabloonPersoonData& persoon, const ClsSjabloonBlokContext& context);
    // Executes one token: -1 nothing to write, 0 write when not empty, 1 or more a value.
    int32_t VoerTokenUit(Aanroep& a);

    // Operands. Empty on success, else the message for the caller to report.
    QString NumeriekeOperand(const ClsSjabloonParameters& lijst, size_t i, int32_t& n) const;
    QString EvalueerParameters(const ClsSjabloonParameters& lijst, int32_t& n) const
    {
        return NumeriekeOperand(lijst, 0, n);
    }
    int32_t OperandWaarde(const ClsSjabloonParameter& p, const ClsSjabloonBestand& bron,
                          const ClsSjabloonBlokContext& context);
    bool ZetVariabele(const ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context,
                      const ClsSjabloonParameters& lijst);
    bool VariabeleBestaat(const QString& naam) const { return m_variabelen.Bestaat(naam); }
    // The truth of a "[?" bracket's text.
    static bool EvalueerVoorwaarde(const QString& tekst);

    // One execution step; the report thread's progress moves once per 5000 steps of the process
    // (ClsSjabloonTikker).
    void VoortgangsTik()
    {
        if (!GeenVoortgang)
            m_tikker.Tik(Draad);
    }
    // The steps of the process, with the blocks taken and not yet used.
    static uint64_t Stappen() { return ClsSjabloonTikker::Stappen(); }

    // The preprocessor.
    void VoerVoorbewerkingUit(ClsSjabloonBestand& sjabloon, ClsSjabloonBestand& uitvoer);
    void VoorbewerkingBibliotheken(ClsSjabloonBestand& bron, ClsSjabloonBestand& uit, ClsSjabloonBlokContext& context);
    int32_t VoorbewerkingFuncties(ClsSjabloonBestand& bron, ClsSjabloonBestand& uit, ClsSjabloonBlokContext& context);
    int32_t VoorbewerkingHoofdpas(ClsSjabloonBestand& bron, ClsSjabloonBestand& uit, ClsSjabloonBlokContext& context);

    // Libraries, template functions and tests.
    void VerwerkUses(ClsSjabloonBestand& bron, ClsSjabloonBestand& uit, const ClsSjabloonParameters& parameters,
                     const ClsSjabloonBlokContext& context);
    void VerwerkFunctiedefinitie(ClsSjabloonBestand& bron, ClsSjabloonBestand& uit, ClsSjabloonBlokContext& context,
                                 const ClsSjabloonParameters& parameters);
    void ControleerFunctieaanroepen(ClsSjabloonBestand& bron, ClsSjabloonBestand& uit, ClsSjabloonBlokContext& context);
    bool ControleerTest(ClsSjabloonBestand& bron, ClsSjabloonBestand& uit, ClsSjabloonBlokContext& context, int32_t token);

    // Parameter checks.
    bool ControleerParameters(ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context,
                              const ClsSjabloonParameters& lijst, const ParameterTypes& types, int32_t token,
                              uint32_t minimum, uint32_t maximum);
    bool ControleerParametersMetSoort(ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context,
                                      const ClsSjabloonParameters& lijst, const ParameterTypes& types,
                                      const ParameterSoorten& soorten, int32_t token, uint32_t minimum,
                                      uint32_t maximum);
    // The rule of a token that stands on its own (false: it has none) and of a block opener.
    bool ControleerTokenParameters(ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context, int32_t token,
                                   ClsSjabloonParameters lijst);
    void ControleerBlokParameters(ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context, int32_t token,
                                  ClsSjabloonParameters lijst);
    void ControleerDatumParameters(ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context, int32_t token,
                                   const ClsSjabloonParameters& lijst);

    // Token-list checks.
    int32_t ControleerTokenOfString(ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context, int32_t token,
                                    const ClsSjabloonParameters& lijst);
    int32_t ControleerTokenReeks(ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context, int32_t token,
                                 const ClsSjabloonParameters& lijst, int32_t maximum);

    // Members the front end and the run share.
    int32_t Fase = 0;
    ClsSjabloonTokens& Tokens() { return m_tokens; }
    const ClsSjabloonTokens& Tokens() const { return m_tokens; }
    std::deque<ClsSjabloonOpenBlok> BlokStapel;
    std::map<int32_t, int32_t> BeginNaarEind;
    std::map<int32_t, int32_t> EindNaarBegin;
    std::map<int32_t, bool> MagGenestWorden;
    bool InformatieAan = true;
    bool WaarschuwingenAan = true;
    // The stop flag of the run's job; none in runs without a job.
    const std::atomic<bool>* Stopvlag = nullptr;
    // The codes of the libraries found by _USES, in the order of the tokens.
    std::deque<int32_t> BibliotheekResultaten;

    // What the library search reads of the run: the job's flag that skips the user
    // library folder, the job's own library folder, and the two program folders.
    bool ZonderGebruikersbibliotheek = false;
    QString JobBibliotheekMap;
    QString PluginMap;
    QString SjabloonMap;
    // The start-up switch that admits test blocks.
    bool StartSchakelaarActief = false;

    // The run's report thread (none in headless runs) and what the run tells its job.
    ClsRapportRegeluitvoer* Draad = nullptr;
    bool GeenVoortgang = false;
    bool UitvoerbestandenGeschreven = false;
    QString UitvoerNaam = QStringLiteral("KestrumTmp");
    int32_t FunctieDiepte() const { return m_functiediepte; }
    // The folders a run may write in (each ending in "/"), and the folder of its further
    // files, set by _METAPATH.
    QString Uitvoermap;
    QString GedcomExportMap;
    QString JobMap;
    QString GedcomImportMap;
    // The tree's material folders, as they were when the run began.
    MateriaalMappen Materiaalmappen;
    // The check of every path the run writes or reads, its folders resolved once.
    ClsSjabloonPadcontrole Padcontrole;
    // Passes of one _LOOPBEGI before the run is ended.
    int64_t MaximaleLusdoorgangen = 10'000'000;
    // One budget for the whole run, counted in steps of what a token costs (about 0.01 us
    // here): every token and loop pass one step, and work that costs more by what it costs
    // (SjabloonKosten.h: the persons a fill takes, the output files). MaximaleStappen (the setting
    // TemplateStepMillions) and StappenPerPersoon for each person of the run's tree, since a
    // report over the whole tree (a website) makes work in proportion to it.
    int64_t MaximaleStappen = 0;
    int64_t StappenPerPersoon = SjabloonKosten::StappenPerPersoon;
    // The budget of the run that runs or ran last.
    int64_t Budget() const { return m_budget; }
    int64_t RunStappen() const { return m_runStappen; }
    // The ways a pass of a loop or of a walk over a set of persons runs. Snelst, as the program
    // runs: a body of the plain kinds the compact form holds runs from that form, and a walk's
    // pass whose steps are all made from the element's record runs straight, counting its steps
    // at its end where no progress tick and no end of the budget falls inside it. The others
    // force one way for tests, which run one template every way and compare: Tekst every pass
    // over the text, Vorm from the compact form but never straight, Recht straight but counting
    // each step as it is made.
    enum class Paswijze : uint8_t { Snelst, Tekst, Vorm, Recht };
    Paswijze Passen = Paswijze::Snelst;
    // The passes run from a compact form since this object was made.
    int64_t CompactePassen() const { return m_vormgang.passen; }
    // The straight pass that saw the last run's cancel: Recht where it counted each step,
    // Snelst where it counted at its end; Tekst where none did (for tests of the cancel).
    Paswijze RechteStop() const { return m_vormgang.rechteStop; }

    // ---- Dialog tokens
    // _DIALDEF ... _DIALINFO: the result of the token switch (-1 also when the user cancelled
    // a dialog, which ends the run).
    int32_t VoerDialoogTokenUit(Aanroep& a);
    // The answer of a shown dialog-item set as the token's value, the index in the next
    // parameter when one is left (1..n from the front, 0 and below from the back, else the
    // first); without one, the position of the first item with a number.
    void LeesDialoogantwoord(Aanroep& a, const ClsSjabloonSetDialoogitems& set, const QString& naam, bool tekstsoort);
    // _FORMDEF ... _FORMDEL, with the same results.
    int32_t VoerFormulierTokenUit(Aanroep& a);

    // ---- Test mode: the test block, approvals, test actions and dumps
    // Every test token but _TESTMODE; the token's value.
    int32_t VoerTestTokenUit(Aanroep& a);
    // The base folder of the last _TESTAPPR (ending in "/") and the person sub-runs start from.
    QString GoedkeuringsMap;
    int32_t TestPersoon = 0;
    // Runs the template at sjabloonpad with its output at testpad and its messages in the
    // message file beside it.
    void TestSjabloonDraaien(const QString& sjabloonpad, const QString& testpad);
    // Whether two files read as texts (each by its own encoding) are equal; a file that
    // cannot be read raises.
    static bool TekstenGelijk(const QString& a, const QString& b);
    // Everything before the last "." of the whole text; the text itself without one or
    // with "." as its last character.
    static QString ZonderLaatsteExtensie(const QString& tekst);

    // ---- Person, relation, fact and loop tokens
    // A text from the tree's text tables as a value: the material files it names copied
    // into the job folder (refused names reported when a frame is given), secret passages
    // dropped or kept by PublishSecretText, folder aliases removed.
    QString VeldTekst(const QString& tekst, Aanroep* a = nullptr);
    // Whether an open block of that begin token is on the block stack.
    bool InOpenBlok(int32_t begin) const;
    // True inside a loop; else the error that the token belongs in one.
    bool ControleerSetLoop(ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context, int32_t token);
    // Runs the block that follows once per element, the element as the current person.
    // nummeren: the walk numbers the set's elements by their place (lusPositie) as it goes,
    // each before its pass and all that are left before a pass not from the compact form and
    // at the end, so that the set is numbered whole before anything else can read it.
    void VoerBlokUitPerElement(ClsSjabloonBestand& bron, ClsSjabloonBestand& uit, const ClsSjabloonBlokContext& context,
                               ClsSjabloonSetPersonen& set, ClsSjabloonPersoonData& eigenaar, bool laatsteVerwantenset,
                               bool nummeren = false);
    // Reports the code of a set operation that did not succeed.
    class Wandeling;
    void MeldSetResultaat(ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context, int32_t code,
                          const QString& naam);
    QString GeboorteBronTekst(const ClsPersoonRecord& persoon, int32_t token);
    QString OverlijdensbronTekst(const ClsPersoonRecord& persoon, int32_t token);
    // A text of the current relation (the context's partner link) or of the current fact.
    QString RelatieTekst(const ClsSjabloonBlokContext& context, int32_t token, Aanroep* a = nullptr);
    QString FeitTekst(const ClsSjabloonBlokContext& context, int32_t token, Aanroep* a = nullptr);
    // The interface language number (_LANG), set by the report thread from the translation table.
    int32_t Taalnummer = 3;
    // Depth of the running relation loops.
    int32_t RelatieDiepte = 0;
    // The last set filled with relatives (its numbers show in loops); not owned.
    ClsSjabloonSetPersonen* LaatsteVerwantenset = nullptr;

private:
    // Evaluates the front parameter as a number into n and removes it; false when there was
    // none. The evaluation's message goes to fout (n unchanged then).
    bool neemGetal(ClsSjabloonParameters& p, int32_t& n, QString* fout = nullptr) const;
    // Takes a box position (name, tab, column, row) from the parameters; gives the box's name.
    QString leesVakpositie(Aanroep& a, QString& naam, int32_t& tab, int32_t& kolom, int32_t& rij) const;
    // A tabbed dialog was shown by _FORMEXP in this run.
    bool m_formulierGetoond = false;
    bool gestopt() const { return Stopvlag && Stopvlag->load(); }
    // Nothing more runs: cancelled, or a limit ended the run.
    bool beeindigd() const { return m_afgebroken || gestopt(); }
    // The contract of a step, the same whichever way its pass runs (over the text in
    // VoerBlokUit, from the compact form in vormlees, straight in voerRechtUit, a name pattern
    // in voerNaampatroonUit): a cancel is looked for before the step's read (voorLezing) and
    // after it, once the reader and the current token stand after the step; then progress
    // ticks and the step counts against the budget (naLezing). False where the run stops:
    // a cancel (the block's stop set) or the budget spent (its message written). A pass over
    // the text also stops at a run ended by another limit or unwinding a _RETU, which no pass
    // from the compact form can meet.
    bool voorLezing()
    {
        if (!gestopt()) [[likely]]
            return true;
        m_blokStop = true;
        return false;
    }
    // With a window open on the output, it is closed before the budget's message is written.
    bool naLezing(ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context,
                  ClsSjabloonSchrijfvenster* venster = nullptr)
    {
        if (!voorLezing())
            return false;
        VoortgangsTik();
        return ++m_runStappen <= m_budget || budgetOp(bron, context, venster);
    }
    // naLezing for n steps made at once, where none of them may move progress or end the
    // budget (a straight pass that counts at its end): checked in debug builds.
    void telAchteraf(int64_t n)
    {
        m_runStappen += n;
        Q_ASSERT(m_runStappen <= m_budget);
        if (!GeenVoortgang)
            m_tikker.TelVooruit(uint64_t(n));
    }
    // Counts n steps of the run; false (and the run ended with its message) once the budget
    // is spent.
    bool telStappen(int64_t n, ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context)
    {
        m_runStappen += n;
        return m_runStappen <= m_budget || budgetOp(bron, context);
    }
    // The run ended for its spent budget, with its message (venster, open on the output,
    // closed first); false.
    bool budgetOp(ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context,
                  ClsSjabloonSchrijfvenster* venster = nullptr);
    void beeindig(ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context, const QString& tekst);
    // Waits until the files of the run are written (the report thread may write them beside
    // the run); the first failure ends the run. Before anything reads what the run wrote.
    void wachtOpBestanden(ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context);
    int32_t eindVan(int32_t begin) const;
    int32_t slaBlokVanafOver(int32_t begin, ClsSjabloonBestand& bron, ClsSjabloonBestand& uit,
                             const ClsSjabloonBlokContext& context);
    void slaParameterlijstOver(ClsSjabloonBestand& bron);
    void formatteer(Aanroep& a) const;
    int32_t voerVariabeleUit(Aanroep& a);
    int32_t voerHaakjeUit(Aanroep& a);
    int32_t voerLusUit(Aanroep& a);

    // ---- The compact form of a loop or walk body: every token read of it decoded once (what it writes
    // before the token, the entry it finds, where it leaves the reader), the variables as slots,
    // the conditions pre-read, the passes over untaken branches as jumps. A pass runs from it
    // only where it does what the text would (no message can come, the budget and the nesting
    // leave room); any other pass runs over the text. Kept for one version of one text under
    // one version of the token list.
    struct Vormlezing {
        int32_t begin = 0;
        int32_t regel = 0;
        int32_t index = 0;
        int32_t na = 0;        // after the token, its parameter list and (control kinds) the line end
        int32_t regelNa = 0;
        QString tekst;         // what the read writes before the token
    };
    struct Vormoperand {
        int32_t slot = -1;     // a variable; -1: the number
        int32_t getal = 0;
    };
    struct Vormsprong {
        int32_t id = 0;
        int32_t index = 0;
        int32_t na = 0;        // after the token found and the line end
        int32_t regelNa = 0;
    };
    struct Vormstap {
        enum Soort : uint8_t { Rekenen, Waarde, Uitvoer, Voorwaarde, Breek };
        Soort soort = Rekenen;
        Vormlezing lezing;
        int32_t id = 0;
        // Rekenen: the variable and the operands as the variable tokens read them.
        int32_t slot = -1;
        int32_t aantal = 0;
        Vormoperand x, y;
        // Voorwaarde: the reads inside "[?" (the last is "?]"), each with the variable it writes
        // (-1: none); when the text is one comparison of two numbers, its sides and code.
        std::vector<Vormlezing> binnen;
        std::vector<int32_t> binnenSlots;
        bool snel = false;
        Vormoperand links, rechts;
        int32_t code = 0;
        int32_t beginIndex = 0;
        int32_t dan = -1;
        int32_t anders = -1;
        Vormsprong overslag;       // the pass over the true branch
        Vormsprong danOverslag;    // after a true branch ending in _ELSE, the pass to _END
        int32_t waardeNummer = -1; // Waarde: its place among the loop's remembered values
        // Waarde of a date: its pattern list, read after the token's value as the run reads it,
        // and where the reader stands after it (-1: the token takes no list here).
        ClsSjabloonParameters lijst;
        int32_t lijstNa = -1;
        int32_t regelLijstNa = 0;
        // Waarde of a date whose one pattern is "YYYY": written as its year's digits.
        bool jaartal = false;
        // Waarde of a text of the person's own or the year of one of his dates: made from the
        // record alone where the memo holds the text as the output writes it.
        bool recht = false;
    };
    // A name token's value in one loop over one person: what the first pass wrote.
    struct Vormwaarde {
        bool bekend = false;
        bool schrijven = false;
        QString tekst;
    };
    struct Vormblok {
        std::vector<Vormstap> stappen;
        Vormlezing einde;
        // Every step recht: a pass needs the element's record and nothing else of it.
        bool recht = false;
    };
    struct Lusvorm {
        uint64_t nummer = NieuweSjabloonversie();
        int32_t regel = 0;
        int32_t eind = 0;                // the token that ends the body
        bool bruikbaar = false;
        std::vector<Vormblok> blokken;   // the body last
        std::vector<QString> variabelen;
        int64_t maxStappen = 0;
        int32_t diepte = 0;
        bool waarden = false;
        int32_t aantalWaarden = 0;
    };
    struct Lusvormgeheugen {
        uint64_t tekst = 0;
        uint64_t lijst = 0;
        std::map<int32_t, std::unique_ptr<Lusvorm>> vormen;
    };
    Lusvormgeheugen m_lusvormen;
    // What the passes from a compact form work with, and what they did.
    struct Vormgang {
        int64_t passen = 0;
        Paswijze rechteStop = Paswijze::Tekst;
        // The values of the loop whose pass runs from its form (none: each is asked anew).
        std::vector<Vormwaarde>* waarden = nullptr;
        // The variables of the form's slots, of the form numbered vakkenVan, found under that
        // arrangement of them.
        std::vector<int32_t*> vakken;
        uint64_t vakkenVan = 0;
        uint64_t vakkenIndeling = 0;
        QString tekst;
        // The record the passes of a walk read a parked element into, where the walk read none ahead.
        std::unique_ptr<ClsPersoonRecord> record;
    };
    Vormgang m_vormgang;
    ClsSjabloonTikker m_tikker;
    const Lusvorm* lusvorm(ClsSjabloonBestand& bron, int32_t eind);
    // The compact form of the loop or walk body that follows the reader (begin: the block's
    // token), where its passes may run from one; none otherwise.
    const Lusvorm* lusvormVoor(ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context, int32_t begin);
    bool bouwLusvorm(Lusvorm& v, ClsSjabloonBestand& bron);
    int32_t dekodeerVormblok(Lusvorm& v, ClsSjabloonBestand& bron, int32_t diepte, bool lus, bool& breekt);
    bool dekodeerVoorwaarde(Lusvorm& v, ClsSjabloonBestand& bron, int32_t diepte, Vormstap& s, bool& breekt);
    bool leesVorm(ClsSjabloonBestand& bron, Vormlezing& l, bool haakjesmodus, ClsSjabloonParameters& lijst);
    bool vormOperand(Lusvorm& v, const ClsSjabloonParameter& p, Vormoperand& o);
    int32_t vormSlot(Lusvorm& v, const QString& naam);
    int32_t simuleerOverslag(ClsSjabloonBestand& bron, int32_t diepte, int32_t& index);
    bool vormSprong(ClsSjabloonBestand& bron, Vormsprong& s);
    // Asked before every pass of a loop or walk: in line.
    bool vormPasMogelijk(const Lusvorm& v)
    {
        if (m_runStappen > m_budget - v.maxStappen || m_nesting + v.diepte + 2 >= MaximaleNesting
            || m_slaOverDiepte != 0 || m_tokens.TeruggezetteIndex != -1)
            return false;
        return (m_vormgang.vakkenVan == v.nummer && m_vormgang.vakkenIndeling == m_variabelen.Indelingsversie()) || zetVormslots(v);
    }
    // The variables of the form's slots, looked up; false where one is missing.
    bool zetVormslots(const Lusvorm& v);
    // What the form's values will read of this person's texts, asked of memory: for a pass a
    // few elements on.
    void vraagVormwaardenVooruit(const Lusvorm& v, const ClsPersoonRecord& p) const;
    bool vormlees(const Vormlezing& l, ClsSjabloonBestand& bron, ClsSjabloonBestand* doel,
                  const ClsSjabloonBlokContext& context, bool haakjesmodus);
    // From step vanaf on (b.stappen.size(): the end's read alone).
    bool voerVormblokUit(const Lusvorm& v, const Vormblok& b, ClsSjabloonBestand& bron, ClsSjabloonBestand& uit,
                         ClsSjabloonPersoonData& persoon, ClsSjabloonBlokContext& context, size_t vanaf = 0);
    // What a run of straight passes asks once for many of them.
    struct Rechtegang {
        // The flag gestopt asks, or one never set.
        const std::atomic<bool>* stopvlag;
        int64_t bronlengte;
        // geldigTekstgeheugen's answer, which nothing of a straight pass changes.
        ClsSjabloonTekstgeheugen* geheugen;
        // The pass reaches neither a step that moves progress nor the budget's end, and counts
        // its steps at its end: voerRechtUit<true> makes it.
        bool achteraf;
    };
    // The steps of a block whose steps are all recht, made from the person's record as
    // voerVormblokUit makes them, up to the first it cannot make so. Gives how many it made
    // (b.stappen.size() + 1: the end's read too), or -1 where voerVormblokUit gives false.
    // Its writes go through the walk's window on the output; the texts of verder, a later
    // pass's person, are asked of memory meanwhile. Achteraf (gang.achteraf): the pass
    // reaches neither a step that moves progress nor the budget's end, and holds the reader's
    // place, the window's place and its count itself, written where it ends (telAchteraf);
    // else each step keeps the contract of a step as it is made (naLezing).
    template <bool Achteraf>
    int64_t voerRechtUit(const Vormblok& b, ClsSjabloonBestand& bron, ClsSjabloonSchrijfvenster& venster,
                         const ClsPersoonRecord& p, const ClsPersoonRecord* verder,
                         const ClsSjabloonBlokContext& context, const Rechtegang& gang);
    // The text that a straight step of one of p's texts writes, where it can be made so; none
    // otherwise. The text a later pass's person (verder) writes there is asked of memory meanwhile.
    const QString* rechteTekst(const Vormstap& s, const ClsPersoonRecord& p, const ClsPersoonRecord* verder,
                               ClsSjabloonTekstgeheugen* geheugen);
    int32_t vormWaarde(const Vormoperand& o) const { return o.slot < 0 ? o.getal : *m_vormgang.vakken[size_t(o.slot)]; }
    int32_t voerNietGebouwdUit(Aanroep& a);
    int32_t voerPadUit(Aanroep& a);
    // Person, relation, fact and loop tokens: false when the token is not one of them.
    bool voerGegevensTokenUit(Aanroep& a, int32_t& resultaat);
    int32_t voerPersoonTokenUit(Aanroep& a);
    int32_t voerRelatieTokenUit(Aanroep& a);
    // The text the file wrote for a date of the relation, shown as the windows show it.
    void zetRelatiedatumtekst(Aanroep& a, const ClsRelatieRecord& relatie) const;
    int32_t voerFeitTokenUit(Aanroep& a);
    int32_t voerLusTokenUit(Aanroep& a);
    int32_t voerLuspositieUit(Aanroep& a);
    int32_t voerSetTokenUit(Aanroep& a);
    int32_t voerVoorkeurTokenUit(Aanroep& a);
    int32_t voerMediaTokenUit(Aanroep& a);
    int32_t voerOmgevingTokenUit(Aanroep& a);
    int32_t voerOnlineTokenUit(Aanroep& a);
    int32_t voerAantekeningTokenUit(Aanroep& a);
    // Runs the block that follows once per pass, aantal of them (none: the block is skipped),
    // with blok open; pasContext(i) gives pass i's context, whose place in the list is set
    // here. Gives -1, as a loop token does.
    int32_t voerBlokUitPerPas(Aanroep& a, const ClsSjabloonOpenBlok& blok, int32_t aantal,
                              const std::function<ClsSjabloonBlokContext(int32_t i)>& pasContext);
    // The folders of the tree's free notes, read at the first annotation token that finds
    // none (a failed read is tried again); false without them.
    bool laadAantekeningen();
    std::vector<AantekeningKnoop> m_aantekeningen;
    // Sets by name: of the kind asked (an empty set of another kind takes it), or any kind.
    ClsSjabloonSetBasis* zoekSet(Aanroep& a, const QString& naam, int32_t soort);
    ClsSjabloonSetBasis* setMetNaam(const ClsSjabloonBlokContext& context, const QString& naam) const;
    void definieerSetMelding(Aanroep& a, int32_t soort, const QString& naam, int32_t code, const DefinitieLocatie& eerder);
    bool voegToeAanSet(Aanroep& a, const ClsSjabloonParameters& lijst);
    uint32_t datumVanToken(Aanroep& a, const ClsSjabloonParameter& p);
    bool voerSetFillUit(Aanroep& a);
    // The fill with relatives and its two walkers.
    void vulSetMetVerwanten(Aanroep& a, ClsSjabloonSetPersonen& set, const ClsSjabloonParameters& lijst);
    bool magInSet(const ClsPersoonRecord& persoon) const;
    QString plaats(const ClsSjabloonBestand& bron, int32_t regel, QString* bestand) const;
    void schrijfMelding(const QString& regel);
    void meldTeDiep(ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context);
    void fout(ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context, const QString& tekst)
    {
        Melding(tekst, 1, bron, context);
    }
    bool bibliotheekToevoegen(ClsSjabloonBestand& bron, const QString& pad, int32_t code, int32_t& gevonden);
    void controleerLijst(ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context, const QString& t,
                         const ClsSjabloonParameter& p, const std::set<int32_t>& lijst);
    // Runs the token-list routine of the token; false when it has none.
    bool tokenlijstRoutine(ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context, int32_t token,
                           ClsSjabloonParameters& lijst);

    // The test block: what its begin found, put back at its end or when this object goes.
    struct Testblokstand {
        bool geopend = false;           // this object began the block that runs
        bool privacyfilter = false;
        int32_t threadmodus = 0;
        bool instellingenBewaard = false;   // the test actions' settings, kept once per run
        int32_t exportVersion = 0;
        bool useSpfx = false;
        int32_t maxMainScreen = 0;
    };
    Testblokstand m_testblok;
    uint32_t m_startpersoon = 0;
    void beginTestblok();
    void eindigTestblok();
    void herstelTestinstellingen();
    void bewaarTestinstellingen();
    int32_t testGoedkeuren(Aanroep& a);
    int32_t testBestandGoedkeuren(Aanroep& a);
    int32_t testActie(Aanroep& a);
    int32_t testDump(Aanroep& a);
    // Hands the token to the installed test service on the main thread and waits; false when
    // no service serves it.
    bool testdienst(Aanroep& a, const QString& bestand);
    int32_t voerTestblokUit(Aanroep& a);

    ClsSjabloonTokens m_tokens;
    int32_t m_foutAantal = 0;
    QString m_eersteFout;
    bool m_foutenAlsWaarschuwing = false;
    ClsSjabloonBestand* m_meldingen = nullptr;
    ClsSjabloonBestand* m_kladuitvoer = nullptr;
    // Where a run writes what it passes over: a stream without a target, which drops every
    // write uncounted and so carries nothing from one use to the next; one serves every
    // skip of this object (made at its first).
    std::unique_ptr<ClsSjabloonBestand> m_klad;
    ClsSjabloonBestand& klad();
    // Emptied condition texts that keep their room, as the parameter lists.
    std::vector<QString> m_voorwaardeteksten;
    // Whether the bracket block that ended last ended directly after a name prefix that
    // joins its surname without a blank (VoerBlokUit).
    bool m_haakEindigtOpSluitendVoorvoegsel = false;
    int32_t m_diepte = 0;
    bool m_teDiep = false;
    // The run: the reader whose template functions may run, the _BRK stop, the unwinding of
    // _RETU, a limit that ended the run, and the depths.
    ClsSjabloonBestand* m_functiebron = nullptr;
    bool m_blokStop = false;
    bool m_terugkeer = false;
    bool m_afgebroken = false;
    int64_t m_runStappen = 0;
    int64_t m_budget = 0;
    int32_t m_nesting = 0;
    int32_t m_slaOverDiepte = 0;
    // The deepest m_slaOverDiepte a skip of blocks has met since it began.
    int32_t m_slaOverPiek = 0;
    // Every message asked for, shown or not: a pass that asked for none may be replayed.
    int64_t m_meldingvragen = 0;
    // What a pass over a block of the run's template into a stream that drops its writes
    // found from a position (at a line): where it ended, the end token's entry and id, and
    // how much deeper than its start its inner passes went. The text and the token list
    // alone decide it, so a loop's passes and a website's pages skip the same blocks
    // without reading them again. Kept for passes that asked for no message, for one
    // version of one text under one version of the token list, as the parameter lists.
    struct BekendeOverslag {
        int32_t regel = 0;
        int32_t eind = 0;
        int32_t regelEind = 0;
        int32_t index = 0;
        int32_t id = 0;
        int32_t diepte = 0;
    };
    struct Overslaggeheugen {
        uint64_t tekst = 0;
        uint64_t lijst = 0;
        std::vector<int32_t> plaats;   // per position the place in overslagen plus one (0: none)
        std::vector<BekendeOverslag> overslagen;
    };
    Overslaggeheugen m_overslaggeheugen;
    int32_t slaBlokOverGelezen(ClsSjabloonBestand& bron, ClsSjabloonBestand& uit, const ClsSjabloonBlokContext& context);
    int32_t m_functiediepte = 0;
    ClsSjabloonVariabelen m_variabelen;
    // The parameter lists read from the run's template, by the position the read began at:
    // what was read, the lines it began and ended on and where it ended. A template's loops
    // read the same lists on every pass. Only lists of plain strings, numbers and names that
    // gave no message are kept, read outside template functions; kept for one version of
    // one text under one version of the token list.
    struct BekendeParameterlijst {
        int32_t regel = 0;
        int32_t eind = 0;
        int32_t regelEind = 0;
        ClsSjabloonParameters parameters;
    };
    struct Parameterlijstgeheugen {
        uint64_t tekst = 0;
        uint64_t lijst = 0;
        std::vector<int32_t> plaats;   // per position the place in lijsten plus one (0: none)
        std::vector<BekendeParameterlijst> lijsten;
    };
    Parameterlijstgeheugen m_parametergeheugen;
    // Emptied parameter lists that keep their memory: every step reads a list into one, so
    // that a loop's steps need no allocation for it. At most MaximaleLijstvoorraad, room
    // for which is made at the start.
    static constexpr size_t MaximaleLijstvoorraad = 64;
    std::vector<ClsSjabloonParameters> m_lijstvoorraad;
    struct Lijstlening {
        std::vector<ClsSjabloonParameters>& voorraad;
        ClsSjabloonParameters& lijst;
        Lijstlening(std::vector<ClsSjabloonParameters>& v, ClsSjabloonParameters& l) : voorraad(v), lijst(l)
        {
            if (!voorraad.empty()) {
                lijst = std::move(voorraad.back());
                voorraad.pop_back();
            }
        }
        ~Lijstlening()
        {
            lijst.clear();
            if (lijst.capacity() != 0 && voorraad.size() < MaximaleLijstvoorraad)
                voorraad.push_back(std::move(lijst));
        }
        Lijstlening(const Lijstlening&) = delete;
        Lijstlening& operator=(const Lijstlening&) = delete;
    };
    using Tekstgeheugen = ClsSjabloonTekstgeheugen;
    std::unique_ptr<Tekstgeheugen> m_tekstgeheugen;
    // The memo's place holding the text, read into it where it held another; Plekken for no text.
    size_t tekstplek(Teksttabel tabel, int32_t id, bool volgLink);
    // The key's places asked of memory, for a read of them a little later.
    void vraagTekstplekVooruit(Teksttabel tabel, int32_t id, bool volgLink) const
    {
        if (m_tekstgeheugen && id != 0)
            m_tekstgeheugen->VraagVooruit(tabel, id, volgLink);
    }
    QString tekstUit(Teksttabel tabel, int32_t id, bool volgLink = false);
    // VeldTekst of tekstUit.
    QString veldUit(Teksttabel tabel, int32_t id, bool volgLink, Aanroep* a);
    // The memo's text at plek where a value writes it as it is: neither VeldTekst nor the
    // escaping of the output format changes it; else null.
    const QString* onbewerkteTekst(size_t plek);
    // The text of that id as a write writes it whole, from the memo (read into it where it is
    // not held): none where its text or the output format has anything to change in it.
    const QString* geschrevenTekst(Teksttabel tabel, int32_t id, bool volgLink);
    // The memo where it holds the open tree's texts as they are now, for the output's mode;
    // none otherwise. For a run of look-ups (ClsSjabloonTekstgeheugen::Tekst) that nothing
    // between can change.
    Tekstgeheugen* geldigTekstgeheugen();
    const BekendeParameterlijst* bekendeParameterlijst(const ClsSjabloonBestand& bron,
                                                       const ClsSjabloonBestandMarkeerpunt& begin) const;
    void onthoudParameterlijst(const ClsSjabloonBestand& bron, const ClsSjabloonBestandMarkeerpunt& begin,
                               BekendeParameterlijst lijst);
    // The preferences as they were when the run began: the settings dialog may change them.
    ClsVoorkeuren m_voorkeuren;
    // Libraries joined so far (resolved paths) with the code each was found under.
    std::map<QString, int32_t> m_bibliotheken;

    // ---- Output files and copies, filters and escaping, dates, person and relation
    // details, numbering and kinship, the fact loop, privacy, progress and libraries.
public:
    // The open tree the run reads; none in runs without a tree. Not owned.
    ClsDatabase* Stamboom = nullptr;
    // The job's own folder (the report output folder, a number and "/"), which the job
    // record hands over and _WRITBEGI gives back; empty: the report output folder serves.
    QString RapportMap;
    QString RapportExtensie;
    // The next output file's name (template text), the write mode of files, the output
    // format (also the escaping and the default extension) and the pattern of person pages.
    QString UitvoerbestandNaam;
    int32_t Schrijfmodus = 1;   // "ifNewer"
    QString UitvoerbestandModus;
    QString PersoonsbestandPatroon = QStringLiteral("[&_NAMEPREF &]_SURN[&_&]_NAME[&_&]_CODEINTE[&.&]_FILEMODE");
    // The restrictions of _METAPRIVATE (bits 1, 2, 8 and 16; 64 at the start: none).
    int32_t Privacywoord = 64;
    // The units of _PROGRESS and how many were counted.
    int32_t VoortgangMaximum = 1000;
    int32_t VoortgangPositie = 0;
    // Per generation the numbers the descendant fill gave out.
    ClsSjabloonLaatstUitgegevenVolgnummerVanGeneratie Generatietellers;

    static int32_t KopieerModus(const QString& tekst);
    // The pattern run as template text for the person (value context 2), as a file name.
    QString MaakBestandsnaam(const QString& patroon, ClsSjabloonPersoonData& persoon, ClsSjabloonBestand& bron);
    // Whether a file name pattern reads nothing but the person's names, number and the file
    // mode (and holds one of them), so that its name may be kept for the run.
    bool IsNaampatroon(const QString& patroon) const;
    // A person's page name made safe to write: never hidden (no leading dot) and, when too
    // long, the first part of the name with the person's number, keeping its extension.
    static QString BegrensPaginanaam(const QString& naam, uint32_t id);
    static constexpr qsizetype MaximalePaginanaam = 120;
    // The folder of further files, created; empty when it cannot be had.
    QString ZorgVoorJobMap();
    void KopieerSjabloonBestand(ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context, int32_t id,
                                ClsSjabloonParameters& parameters);
    // The filters after a value, then the escaping of the output format.
    void PasFilterToe(ClsSjabloonBestand& bron, ClsSjabloonBestand& uit, ClsSjabloonPersoonData& persoon,
                      const ClsSjabloonBlokContext& context, QString& tekst, bool escape);
    static void SchrijfUitvoerTekst(QString& tekst, const QString& modus);
    static void NotitieVoorHtml(int32_t id, QString& tekst, const QString& modus);

private:
    // The folder ZorgVoorJobMap last checked and made in this run.
    QString m_gemaakteJobMap;
    // The output file this run wrote last.
    QString m_laatsteBestand;
    // The file names MaakBestandsnaam made this run from one name pattern under one file
    // mode and the settings names are made with, by the person's number and name fields.
    struct Naamsleutel {
        uint32_t id = 0;
        int32_t achternaam = 0;
        int32_t roepnaam = 0;
        int32_t voornaam = 0;
        int32_t tussenvoegsel = 0;
        friend bool operator==(const Naamsleutel&, const Naamsleutel&) = default;
        friend size_t qHash(const Naamsleutel& s, size_t seed = 0)
        {
            return qHashMulti(seed, s.id, s.achternaam, s.roepnaam, s.voornaam, s.tussenvoegsel);
        }
    };
    struct Naamcache {
        QString patroon;
        QString modus;
        bool geheim = false;
        QString vervanging;
        QHash<Naamsleutel, QString> namen;
    };
    Naamcache m_naamcache;
    // IsNaampatroon's answer for the last pattern it was asked, under a version of the token list.
    struct Naampatroontoets {
        QString patroon;
        uint64_t lijstversie = 0;
        bool naampatroon = false;
        bool persoonsnaam = false;
    };
    Naampatroontoets m_naampatroontoets;
    // A name pattern of one plain form, read once: name tokens (_SURN, _NAMEPREF, _NAME, _CODEINTE, and
    // _FILEMODE as the last), each followed by the end or a bracket "[&...&]" of plain text.
    // Each person's name then runs the tokens and steps the interpreter would, without reading
    // the pattern again. Kept for one pattern under one version of the token list.
    struct Naampatroonstuk {
        int32_t index = 0;        // the token's entry, or that of "[&"
        int32_t eind = 0;         // the position after the token or the "[&"
        int32_t sluitIndex = -1;  // the entry of "&]"; -1 for a token
        int32_t sluitEind = 0;    // the position after "&]"
        QString tekst;            // the bracket's text
    };
    struct Voorbereidnaampatroon {
        QString patroon;
        uint64_t lijstversie = 0;
        bool bruikbaar = false;
        std::vector<Naampatroonstuk> stukken;
        std::unique_ptr<ClsSjabloonBestand> lezer;
    };
    Voorbereidnaampatroon m_voorbereidpatroon;
    bool m_voorbereidpatroonBezig = false;
    // The stukken of a pattern of the plain form; false (and none) for any other pattern.
    bool bereidNaampatroonVoor(const QString& patroon, std::vector<Naampatroonstuk>& stukken) const;
    // The name pattern run for the person as voerTekstUit runs it (the prepared form where it
    // applies, else the interpreter over the text); the prepared form runs in context itself.
    QString voerNaampatroonUit(const QString& patroon, ClsSjabloonPersoonData& persoon,
                               ClsSjabloonBlokContext& context);
    // The token families above; false when the token is none of theirs.
    bool voerTokengroepUit(Aanroep& a, int32_t& resultaat);
    int32_t voerUitvoerbestandUit(Aanroep& a);
    int32_t voerDatumUit(Aanroep& a);
    int32_t voerDetailUit(Aanroep& a);
    int32_t voerNummeringUit(Aanroep& a);
    int32_t voerFeitUit(Aanroep& a);
    int32_t voerPrivacyUit(Aanroep& a);
    int32_t voerVoortgangUit(Aanroep& a);
    int32_t voerBibliotheekUit(Aanroep& a);
    // A template text run into a text, with calls written as names.
    QString voerTekstUit(const QString& sjabloontekst, ClsSjabloonPersoonData& persoon,
                         const ClsSjabloonBlokContext& context);
};
