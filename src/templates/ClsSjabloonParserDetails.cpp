// The small facts about the current person and relation: times, registration dates,
// length and weight, sex, baptism and disposal kinds, the privacy test, secret notes, the
// relation record's dates and flags, the kinds a loop found, the value context and the
// file name of the person's page.

#include "database/ClsDatabase.h"
#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonParser.h"
#include "templates/ClsSjabloonPersoonData.h"
#include "templates/ClsSjabloonSetPersonen.h"
#include "templates/SjabloonFilters.h"
#include "util/Materiaalpaden.h"

using namespace Qt::StringLiterals;

namespace {

enum : int32_t {
    Birrdate = 2,
    Buritype = 6,
    Birtweig = 36,
    Birtleng = 37,
    Birttime = 39,
    Witntype = 43,
    Sex = 46,
    Chiltype = 53,
    Paretype = 54,
    Link = 60,
    Deattime = 78,
    Priv = 84,
    Relabegi = 90,
    Relatype = 95,
    Deardate = 114,
    Marl = 130,
    Marcdate = 131,
    Relacont = 134,
    Marwbegi = 137,
    Setbegi = 201,
    Marldate = 274,
    Marc = 277,
    Div = 278,
    Divspok = 281,
    Divreg = 282,
    Divdate = 283,
    Rere = 289,
    Reredate = 291,
    Redidate = 293,
    Contdate = 299,
    Codidate = 300,
    Otdidate = 304,
    Calltype = 393,
    Notesecret = 546,
    Birtnotesecret = 547,
    Relanotesecret = 548,
    Deatnotesecret = 549,
    Relachilless = 600,
    Divunkn = 641,
    Bapttype = 644,
};

// The number of a token among the tokens of a list; -1 when it is none of them.
int32_t plaatsIn(int32_t token, std::initializer_list<int32_t> lijst)
{
    int32_t i = 0;
    for (const int32_t t : lijst) {
        if (t == token)
            return i;
        ++i;
    }
    return -1;
}

// Puts the list in front of the parameters. Callers do this only when the template gave none, so a
// list written in the template wins.
void zetKeuzelijst(ClsSjabloonParameters& parameters, const QString& lijst)
{
    ClsSjabloonParameter p;
    p.ZetString(lijst);
    parameters.insert(parameters.begin(), p);
}

}

// Works in two stages. The first switch answers from the person and the context and returns; ids
// it does not handle, and Marl within a relation, go on to the second switch, which needs the
// current relation's record.
int32_t ClsSjabloonParser::voerDetailUit(Aanroep& a)
{
    const ClsPersoonRecord& p = a.persoon.persoon;
    const bool geheim = m_voorkeuren.PreferencesReportText.PublishSecretText;
    // Shared by the three person notes and the relation note. Id 0 means there is no note and
    // gives empty text, as does a missing database.
    const auto geheimeNotitie = [&](uint32_t id) {
        if (!Stamboom || id == 0)
            return QString();
        return ExpandMaterialPath(Stamboom->geefTekst(Teksttabel::Notitie, id, false), geheim ? 2 : 0, true,
                                  Materiaalmappen);
    };
    switch (a.id) {
    case Birttime: a.tijd = p.TijdstipGeboorte.waarde(); return 0;
    case Deattime: a.tijd = p.TijdstipOverlijden.waarde(); return 0;
    case Birrdate: a.datum = p.DatumGeboorteaangifte.waarde(); return 0;
    case Deardate: a.datum = p.DatumOverlijdenaangifte.waarde(); return 0;
    case Birtleng: a.tekst = QString::number(static_cast<uint32_t>(p.LengteBijGeboorte)); return 0;
    case Birtweig: a.tekst = QString::number(static_cast<uint32_t>(p.GewichtBijGeboorte)); return 0;
    case Sex:
        // The numbers follow the order of the default list: 0 is M, 1 is V and anything else is 2,
        // the question mark.
        a.getal = p.Geslacht == ClsPersoonRecord::Man ? 0 : p.Geslacht == ClsPersoonRecord::Vrouw ? 1 : 2;
        if (a.parameters.empty())
            zetKeuzelijst(a.parameters, u"M;V;?"_s);
        return 0;
    case Bapttype:
        // A date or a place is enough to count as an event; the flag then chooses 2 over 1. With
        // neither, getal keeps the value it came in with.
        if (!p.DatumDoop.isLeeg() || p.PlaatsIdDoop != 0)
            a.getal = p.vlag(ClsPersoonRecord::Geboorteritueel) ? 2 : 1;
        return 0;
    case Buritype:
        // The stored form is raised by one, so form 0 gives 1. For someone not marked as deceased
        // getal is left alone.
        if (p.vlag(ClsPersoonRecord::Overleden))
            a.getal = p.Lijkbezorgingvorm + 1;
        return 0;
    case Priv:
        // The low three bits, or no bits at all, make this a test of the exclusion flag; only when
        // they are all clear do bits 8, 16 and 32 make it a test for the living. With 8 a deceased
        // person gives 0, but with 9 the exclusion flag decides.
        if ((Privacywoord & (4 | 2 | 1)) || Privacywoord == 0)
            a.getal = p.vlag(ClsPersoonRecord::UitsluitenVanPublicatie) ? 1 : 0;
        else if (Privacywoord & (32 | 16 | 8))
            a.getal = p.vlag(ClsPersoonRecord::Overleden) ? 0 : 1;
        return 0;
    case Notesecret: a.tekst = geheimeNotitie(static_cast<uint32_t>(p.NotitieIdPersoon)); return 0;
    case Birtnotesecret: a.tekst = geheimeNotitie(static_cast<uint32_t>(p.NotitieIdGeboorte)); return 0;
    case Deatnotesecret: a.tekst = geheimeNotitie(static_cast<uint32_t>(p.NotitieIdOverlijden)); return 0;
    case Relatype:
        // The position in this list has to match the position in the word list below, and the ids
        // are not in numeric order: 128 gives 4, "geen relatie", and 127 gives 5, "onbekende
        // relatie". An id outside the list gives -1, which becomes 0.
        a.getal = std::max(0, plaatsIn(a.context.RelatieSoort, {123, 124, 125, 126, 128, 127}));
        // Inside a condition block no default words are added.
        if (a.parameters.empty() && a.context.BlokModus != ClsSjabloonBlokContext::ModusVoorwaarde)
            zetKeuzelijst(a.parameters, u"huwelijk;geregistreerd partnerschap;samenleven;relatie;geen relatie;onbekende relatie"_s);
        return 0;
    case Chiltype:
    // Here too the position counts: 122 gives 0, 120 gives 1 and 418 gives 4, while an unlisted
    // kind falls back to 0.
    case Paretype: a.getal = std::max(0, plaatsIn(a.context.KindRelatie, {122, 120, 121, 417, 418})); return 0;
    case Witntype:
        // Adding one turns the -1 of an unlisted event into 0, so 27 gives 1 and 487 gives 8.
        a.getal = plaatsIn(a.persoon.Verband().getuigeGebeurtenis, {27, 28, 29, 30, 31, 32, 33, 487}) + 1;
        return 0;
    case Calltype: a.getal = a.context.WaardeContext; return 0;
    case Link:
        // A test asks whether the person has a page among the last relatives set; without
        // such a set every person has one, and the file name answers.
        if (LaatsteVerwantenset && a.bron.KijkTeken() == u'?') {
            // Membership of the set comes first, and bits 1 and 8 can each only narrow it: with 9
            // a person must be in the set, not excluded from publication and deceased.
            bool pagina = LaatsteVerwantenset->Bevat(a.persoon);
            if (Privacywoord & 1)
                pagina = pagina && !p.vlag(ClsPersoonRecord::UitsluitenVanPublicatie);
            if (Privacywoord & 8)
                pagina = pagina && p.vlag(ClsPersoonRecord::Overleden);
            a.getal = pagina ? 1 : 0;
            return 0;
        }
        a.tekst = MaakBestandsnaam(PersoonsbestandPatroon, a.persoon, a.bron);
        return 0;
    case Marl:
        // In a Marwbegi block the token asks which kind of witness the pass is about. Elsewhere it
        // needs an open Relabegi or Setbegi block and leaves the switch to be answered from the
        // relation record.
        if (InOpenBlok(Marwbegi)) {
            a.getal = a.context.GetuigeSoort == Marl ? 1 : 0;
            return 0;
        }
        if (!InOpenBlok(Relabegi) && !InOpenBlok(Setbegi)) {
            Melding(u"_MARL kan niet zelfstandig gebruikt worden."_s, 1, a.bron, a.context);
            return -1;
        }
        break;
    default: break;
    }
    // The tokens of the current relation record; outside a relation they stay empty.
    if (!Stamboom || a.context.Relatiekoppeling.RelatieId == 0)
        return 0;
    const ClsRelatieRecord r = Stamboom->leesRelatie(a.context.Relatiekoppeling.RelatieId, true);
    // The id in the context can be set while the record read back is empty, so the record's own id
    // is tested as well.
    if (r.RelatieId == 0)
        return 0;
    switch (a.id) {
    case Rere:
    case Marl:
        // A date, a place or a source alone is enough for 1. Rere and Marl share these fields, as
        // Relacont and Marc share the next set.
        a.getal = !r.DatumOndertrouwOfAangifteRegistratie.isLeeg() || r.PlaatsIdOndertrouwOfAangifteRegistratie
                || r.BronIdOndertrouwOfAangifteRegistratie;
        break;
    case Marldate:
    case Reredate:
        a.datum = r.DatumOndertrouwOfAangifteRegistratie.waarde();
        zetRelatiedatumtekst(a, r);
        break;
    case Relacont:
    case Marc:
        a.getal = !r.DatumKerkelijkHuwelijkOfSamenlevingscontract.isLeeg()
                || r.PlaatsIdKerkelijkHuwelijkOfSamenlevingscontract || r.BronIdKerkelijkHuwelijkOfSamenlevingscontract;
        break;
    case Marcdate:
    case Contdate:
        a.datum = r.DatumKerkelijkHuwelijkOfSamenlevingscontract.waarde();
        zetRelatiedatumtekst(a, r);
        break;
    case Div: a.getal = r.Beeindigd() ? 1 : 0; break;
    // These three tokens split the ending by its type, 0, 1 or 2; for any other type they all give
    // 0.
    case Divunkn: a.getal = r.OntbintenisType() == 0 ? 1 : 0; break;
    case Divspok: a.getal = r.OntbintenisType() == 1 ? 1 : 0; break;
    case Divreg: a.getal = r.OntbintenisType() == 2 ? 1 : 0; break;
    case Divdate:
    case Redidate:
    case Codidate:
    case Otdidate:
        // The four end-date tokens all read this one field, whatever the kind of relation.
        a.datum = r.DatumOntbintenis.waarde();
        zetRelatiedatumtekst(a, r);
        break;
    case Relachilless: a.getal = r.Kinderloos() ? 1 : 0; break;
    case Relanotesecret: a.tekst = geheimeNotitie(r.NotitieIdRelatie); break;
    default: break;
    }
    return 0;
}
