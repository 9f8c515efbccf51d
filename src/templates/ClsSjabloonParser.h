#pragma once
// The template interpreter object: the members that the front end works on (messages,
// block tables and stack, the parameter-list reader) and the preprocessor that checks a
// template before it runs. The execution phase builds on the same object.

#include "templates/ClsSjabloonBlokContext.h"
#include "templates/ClsSjabloonOpenBlok.h"
#include "templates/ClsSjabloonParameter.h"
#include "templates/ClsSjabloonTokens.h"

#include <QString>
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <set>

class ClsSjabloonBestand;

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

class ClsSjabloonParser {
public:
    // Blocks and "[:" sections nest at most this deep while preprocessing.
    static constexpr int MaximaleNesting = 200;

    ClsSjabloonParser();

    // Phase 1: runs the preprocessor over the template; true when the run may start.
    bool Preprocess(ClsSjabloonBestand& sjabloon, ClsSjabloonBestand& meldingen, ClsSjabloonBlokContext& context);
    int32_t AantalFouten() const { return m_foutenAlsWaarschuwing ? 0 : m_foutAantal; }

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

    // Reads a parenthesised parameter list, when one follows.
    void LeesExpressie(ClsSjabloonBestand& bron, ClsSjabloonParameters& lijst, const void* persoonData,
                       const ClsSjabloonBlokContext& context);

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

private:
    bool gestopt() const { return Stopvlag && Stopvlag->load(); }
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

    ClsSjabloonTokens m_tokens;
    int32_t m_foutAantal = 0;
    bool m_foutenAlsWaarschuwing = false;
    ClsSjabloonBestand* m_meldingen = nullptr;
    ClsSjabloonBestand* m_kladuitvoer = nullptr;
    int m_diepte = 0;
    bool m_teDiep = false;
    // Libraries joined so far (resolved paths) with the code each was found under.
    std::map<QString, int32_t> m_bibliotheken;
};
