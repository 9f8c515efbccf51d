// The tokens about the current fact: its kind and its texts.

#include "database/ClsDatabase.h"
#include "templates/ClsSjabloonParser.h"
#include "templates/SjabloonGegevenstokens.h"
#include "util/Nskestrum.h"

using namespace SjabloonGegevenstokens;

namespace {

// Two tables drive the tokens about the current fact in the context: one links a token to the
// record field with a text id and the text table it belongs to, the other links a token to a fact
// kind. voerFeitTokenUit searches the kinds first and answers 1 or 0; any other token goes to
// FeitTekst, which answers with text. A fact with Id 0 counts as no fact, giving 0 or an empty
// text.
struct Feitveld {
    int32_t token;
    uint32_t ClsFeitRecord::*veld;
    Teksttabel tabel;
    bool volgLink;
};

// The same field serves several tables: WaardeId is looked up as a street, a title or an education
// depending on the token. volgLink is set only for the two sort tokens.
constexpr Feitveld Feitvelden[] = {
    {Factsour, &ClsFeitRecord::BronId, Teksttabel::Bron, false},
    {Factnote, &ClsFeitRecord::NotitieId, Teksttabel::Notitie, false},
    {Factdes1, &ClsFeitRecord::NotitieId, Teksttabel::Notitie, false},
    {Factstre, &ClsFeitRecord::WaardeId, Teksttabel::Straat, false},
    {Factstresort, &ClsFeitRecord::WaardeId, Teksttabel::Straat, true},
    {Factcity, &ClsFeitRecord::PlaatsId, Teksttabel::Plaats, false},
    {Factcitysort, &ClsFeitRecord::PlaatsId, Teksttabel::Plaats, true},
    {Factcoun, &ClsFeitRecord::LandId, Teksttabel::Land, false},
    {Factoccu, &ClsFeitRecord::BeroepId, Teksttabel::Beroep, false},
    {Factreli, &ClsFeitRecord::ReligieId, Teksttabel::Religie, false},
    {Facttitl, &ClsFeitRecord::WaardeId, Teksttabel::Titel, false},
    {Factprom, &ClsFeitRecord::WaardeId, Teksttabel::Onderscheiding, false},
    {Factpred, &ClsFeitRecord::WaardeId, Teksttabel::Predikaat, false},
    {Factment, &ClsFeitRecord::WaardeId, Teksttabel::Vermeld, false},
    {Facteduc, &ClsFeitRecord::WaardeId, Teksttabel::Opleiding, false},
    {Factsocf, &ClsFeitRecord::WaardeId, Teksttabel::Functie, false},
    {Factesta, &ClsFeitRecord::WaardeId, Teksttabel::Heerlijkheid, false},
    {Factcat, &ClsFeitRecord::WaardeId, Teksttabel::Categorie, false},
};

struct Feitsoort {
    int32_t token;
    int32_t soort;
};

constexpr Feitsoort Feitsoorten[] = {
    {Addr, ClsFeitRecord::Adres},          {Occu, ClsFeitRecord::Beroep},      {Misc, ClsFeitRecord::Categorie},
    {Socf, ClsFeitRecord::Functie},        {Esta, ClsFeitRecord::Heerlijkheid}, {Prom, ClsFeitRecord::Onderscheiding},
    {Educ, ClsFeitRecord::Opleiding},      {Pred, ClsFeitRecord::Predikaat},   {Titl, ClsFeitRecord::Titel},
    {Ment, ClsFeitRecord::Vermelding},
};

}

// Gives an empty text when no database is open, there is no current fact, the token has no row or
// the field holds 0.
QString ClsSjabloonParser::FeitTekst(const ClsSjabloonBlokContext& context, int32_t token, Aanroep* a)
{
    const ClsDatabase* boom = Nskestrum::OpenDatabase;
    if (!boom || context.HuidigFeit.Id == 0)
        return {};
    for (const Feitveld& f : Feitvelden) {
        if (f.token != token)
            continue;
        // The row's member pointer picks the field from the record.
        const uint32_t id = context.HuidigFeit.*f.veld;
        return id == 0 ? QString() : VeldTekst(boom->geefTekst(f.tabel, id, f.volgLink), a);
    }
    return {};
}

int32_t ClsSjabloonParser::voerFeitTokenUit(Aanroep& a)
{
    for (const Feitsoort& s : Feitsoorten) {
        if (s.token == a.id) {
            // The condition covers both tests, so without a current fact the answer is 0 whatever
            // Soort holds.
            a.getal = a.context.HuidigFeit.Id != 0 && a.context.HuidigFeit.Soort == s.soort ? 1 : 0;
            return 0;
        }
    }
    a.tekst = FeitTekst(a.context, a.id, &a);
    return 0;
}
