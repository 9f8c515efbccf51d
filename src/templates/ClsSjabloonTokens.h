#pragma once
// A token table with the tokenizer that reads templates through it. Every interpreter has
// its own (template functions are added to it); one process-wide table answers name
// lookups outside report runs.

#include "templates/ClsSjabloonBestandMarkeerpunt.h"
#include "templates/ClsSjabloonIdentifierlijst.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <stack>

class ClsSjabloonBestand;
struct ClsSjabloonBlokContext;

namespace Token {
constexpr int32_t Else = 4;
constexpr int32_t Begi = 5;
constexpr int32_t End = 19;
constexpr int32_t Funcbegi = 180;
constexpr int32_t Funcend = 181;
constexpr int32_t Loopbegi = 183;
constexpr int32_t Brk = 185;
constexpr int32_t Setexp = 203;
constexpr int32_t Swapbegi = 225;
constexpr int32_t HaakCodeOpen = 227;    // "[&"
constexpr int32_t HaakCodeSluit = 228;   // "&]"
constexpr int32_t HaakStilOpen = 229;    // "[:"
constexpr int32_t HaakStilSluit = 230;   // ":]"
constexpr int32_t HaakTestOpen = 231;    // "[?"
constexpr int32_t HaakTestSluit = 232;   // "?]"
constexpr int32_t Uses = 371;
constexpr int32_t Metapath = 374;
constexpr int32_t Metawindow = 375;
constexpr int32_t Filepath = 469;
constexpr int32_t Gedcexppath = 562;
constexpr int32_t Gedcimppath = 563;
constexpr int32_t Cleapath = 583;
constexpr int32_t Delepath = 586;
constexpr int32_t Testbegi = 605;
constexpr int32_t Testend = 606;
constexpr int32_t Fileexis = 620;
constexpr int32_t Functie = 673;
}

class ClsSjabloonTokens {
public:
    // Names longer than this are never looked up: no token is that long.
    static constexpr int MaximaleWoordlengte = 499;

    ClsSjabloonTokens();

    ClsSjabloonIdentifierlijst& Lijst() { return m_lijst; }
    const ClsSjabloonIdentifierlijst& Lijst() const { return m_lijst; }

    int32_t HuidigeIndex = 0;
    int32_t TeruggezetteIndex = -1;
    std::stack<ClsSjabloonBestandMarkeerpunt> Aanroepstapel;

    // The id of a name in the process-wide table, also with one stray character behind it;
    // 0 when unknown.
    static int32_t TokenVanNaam(QStringView naam);
    static const ClsSjabloonTokens& Procesbreed();

    void RegistreerFunctie(const QString& naam, const ClsSjabloonBestandMarkeerpunt& markeerpunt);

    // The next token's id, 0 when there is none; index receives its entry's index.
    int32_t VolgendToken(ClsSjabloonBestand& bron, ClsSjabloonBestand& doel, int32_t& index,
                         const ClsSjabloonBlokContext& context, bool kopieer, bool haakjesmodus);
    int32_t VolgendTokenZonderContext(ClsSjabloonBestand& bron, ClsSjabloonBestand& doel, int32_t& index);
    int32_t LaatsteTokenId() const { return m_lijst.At(HuidigeIndex).Id; }
    static bool ZoekFunctieParameter(const ClsSjabloonParameters& parameters, QStringView naam, QString& waarde);

    // The first entry in name order with this id: its name ("" for 0, "onbekende token"
    // when none has it) and its kind (0 when none).
    QString TokenNaam(int32_t id) const;
    int32_t TokenSoort(int32_t id) const;

private:
    // A copying read not learned yet: read into a stretch, written and learned.
    int32_t leesNieuwStuk(ClsSjabloonBestand& bron, ClsSjabloonBestand& doel, int32_t& index,
                          const ClsSjabloonBlokContext& context, bool haakjesmodus, int32_t begin, int32_t regel,
                          int64_t rest);
    // The read itself, from the reader's position.
    int32_t leesToken(ClsSjabloonBestand& bron, ClsSjabloonBestand& doel, int32_t& index,
                      const ClsSjabloonBlokContext& context, bool kopieer, bool haakjesmodus);
    static void slaRegelcommentaarOver(ClsSjabloonBestand& bron);
    static void slaBlokcommentaarOver(ClsSjabloonBestand& bron);

    ClsSjabloonIdentifierlijst m_lijst;
};

// Kinds 1 to 6 carry a value; the others control the run.
constexpr bool IsBesturingsSoort(int32_t soort) { return soort < 1 || soort > 6; }
