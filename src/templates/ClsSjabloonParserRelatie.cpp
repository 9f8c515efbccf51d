// The tokens about the element a loop visits: the kind of its relation, child link or
// witnessed event, and the number, start date and texts of the current relation.

#include "database/ClsDatabase.h"
#include "store/NsBewaardeDatumtekst.h"
#include "templates/ClsSjabloonParser.h"
#include "templates/ClsSjabloonPersoonData.h"
#include "templates/SjabloonGegevenstokens.h"
#include "util/Nskestrum.h"

using namespace Qt::StringLiterals;
using namespace SjabloonGegevenstokens;

// Reads the relation from the database on each call and picks the text by token. The result is
// empty without an open tree, without a current relation, when the relation is not found, and for
// a token that is not listed.
QString ClsSjabloonParser::RelatieTekst(const ClsSjabloonBlokContext& context, int32_t token, Aanroep* a)
{
    ClsDatabase* boom = Nskestrum::OpenDatabase;
    if (!boom || context.Relatiekoppeling.RelatieId == 0)
        return {};
    const ClsRelatieRecord r = boom->leesRelatie(context.Relatiekoppeling.RelatieId, true);
    if (r.RelatieId == 0)
        return {};
    // Id 0 means that nothing was filled in and is answered without reading a text.
    const auto veld = [&](Teksttabel tabel, uint32_t id) {
        return id == 0 ? QString() : VeldTekst(boom->geefTekst(tabel, id, false), a);
    };
    switch (token) {
    case Relanote: return veld(Teksttabel::Notitie, r.NotitieIdRelatie);
    case Relaplac: return veld(Teksttabel::Plaats, r.PlaatsIdAanvangRelatie);
    case Relasour: return veld(Teksttabel::Bron, r.BronIdAanvangRelatie);
    // Tokens for different kinds of relation share a case because the record has one field for
    // both. The kind is not checked here, so either token gives the text whatever the relation is.
    case Marlplac:
    case Rereplac: return veld(Teksttabel::Plaats, r.PlaatsIdOndertrouwOfAangifteRegistratie);
    case Marlsour:
    case Reresour: return veld(Teksttabel::Bron, r.BronIdOndertrouwOfAangifteRegistratie);
    case Marcplac:
    case Contplac: return veld(Teksttabel::Plaats, r.PlaatsIdKerkelijkHuwelijkOfSamenlevingscontract);
    case Marcsour:
    case Contsour: return veld(Teksttabel::Bron, r.BronIdKerkelijkHuwelijkOfSamenlevingscontract);
    case Divplac:
    case Rediplac:
    case Codiplac:
    case Otdiplac: return veld(Teksttabel::Plaats, r.PlaatsIdOntbintenis);
    case Divreas:
    case Redireas:
    case Codireas:
    case Otdireas: return veld(Teksttabel::RedenScheiding, r.RedenIdOntbintenis);
    case Divsour:
    case Redisour:
    case Codisour:
    case Otdisour: return veld(Teksttabel::Bron, r.BronIdOntbintenis);
    default: return {};
    }
}

// Expects a.datum to be set already, as the stored wording is looked up by that date together with
// the note of the relation. With date 0 it leaves a.datumtekst alone.
void ClsSjabloonParser::zetRelatiedatumtekst(Aanroep& a, const ClsRelatieRecord& relatie) const
{
    if (Stamboom && a.datum != 0)
        a.datumtekst = NsBewaardeDatumtekst::VanRelatie(*Stamboom, int32_t(relatie.NotitieIdRelatie), ClsDatum(a.datum))
                           .value_or(QString());
}

int32_t ClsSjabloonParser::voerRelatieTokenUit(Aanroep& a)
{
    switch (a.id) {
    case Marr:
    case Regi:
    case Toge:
    case Othe:
    case Nore:
    // RelatieSoort holds the id of a token, so the token asked can be compared with it directly:
    // while it holds Marr, Marr answers 1 and Regi answers 0. KindRelatie below works in the same
    // way.
    case Unre: a.getal = a.context.RelatieSoort == a.id ? 1 : 0; return 0;
    case Biol:
    case Adop:
    case Fost:
    case Step:
    case Lega: a.getal = a.context.KindRelatie == a.id ? 1 : 0; return 0;
    case Civi:
        // Outside these two blocks the question is reported and a.getal is not touched.
        if (!InOpenBlok(Marwbegi) && !InOpenBlok(Setbegi)) {
            Melding(u"_CIVI kan alleen binnen een _MARWBEGI/END of _SETBEGI/END aangeroepen worden."_s, 1, a.bron,
                    a.context);
            return 0;
        }
        a.getal = a.context.GetuigeSoort == Civi ? 1 : 0;
        return 0;
    case Witnbirt:
    case Witnbapt:
    case Witncivi:
    case Witnreli:
    case Witnregi:
    case Witndeat:
    case Witnburi:
    // The witnessed event comes from the link data of the visited person, unlike _CIVI, which asks
    // the block context.
    case Witnmarl: a.getal = a.persoon.Verband().getuigeGebeurtenis == a.id ? 1 : 0; return 0;
    case Relainte: a.getal = static_cast<int32_t>(a.context.Relatiekoppeling.RelatieId); return 0;
    case Relastar:
        a.datum = a.persoon.Verband().relatieStartdatum;
        // The date comes from the person's link data, but its stored wording needs the relation
        // record. That record is read only when there is both a date and a relation.
        if (Stamboom && a.datum != 0 && a.context.Relatiekoppeling.RelatieId != 0)
            zetRelatiedatumtekst(a, Stamboom->leesRelatie(a.context.Relatiekoppeling.RelatieId, true));
        return 0;
    case Inrela: a.getal = RelatieDiepte; return 0;
    // Any other token is taken to ask for a text of the relation; RelatieTekst answers an unknown
    // one with an empty text.
    default: a.tekst = RelatieTekst(a.context, a.id, &a); return 0;
    }
}
