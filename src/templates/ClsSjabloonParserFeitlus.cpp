// The fact loop over the current person's facts (of one kind or all), the fact tests and
// counts, the current fact's dates, postcode and secret note, and the religion test.

#include "database/ClsDatabase.h"
#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonParser.h"
#include "templates/ClsSjabloonPersoonData.h"
#include "util/Materiaalpaden.h"

using namespace Qt::StringLiterals;

namespace {

enum : int32_t {
    Marwbegi = 137,
    Factbegi = 139,
    Factstar = 141,
    Factstop = 142,
    Factzip = 146,
    Factamou = 149,
    Fact = 164,
    Reli = 166,
    Setbegi = 201,
    Factnotesecret = 550,
};

// The fact kind of an option token; -1 for an option that is no fact kind.
int32_t feitsoort(int32_t optie)
{
    switch (optie) {
    case 168: return 0;    // _ADDR
    case 165: return 1;    // _OCCU
    case 166: return 2;    // _RELI
    case 176: return 3;    // _MISC
    case 173: return 4;    // _SOCF
    case 174: return 5;    // _ESTA
    case 170: return 6;    // _PROM
    case 172: return 7;    // _EDUC
    case 171: return 8;    // _PRED
    case 169: return 9;    // _TITL
    case 175: return 10;   // _MENT
    default: return -1;
    }
}

}

int32_t ClsSjabloonParser::voerFeitUit(Aanroep& a)
{
    const ClsFeitRecord& feit = a.context.HuidigFeit;
    switch (a.id) {
    case Factstar:
        if (feit.Id)
            a.datum = feit.DatumBegin.waarde();
        return 0;
    case Factstop:
        if (feit.Id)
            a.datum = feit.DatumEind.waarde();
        return 0;
    case Factzip:
        if (feit.Id)
            a.tekst = ExpandMaterialPath(feit.postcodeTekst(),
                                         m_voorkeuren.PreferencesReportText.PublishSecretText ? 1 : 0, true,
                                         Materiaalmappen);
        return 0;
    case Factnotesecret:
        if (feit.Id && Stamboom && feit.NotitieId)
            a.tekst = ExpandMaterialPath(Stamboom->geefTekst(Teksttabel::Notitie, feit.NotitieId, false),
                                         m_voorkeuren.PreferencesReportText.PublishSecretText ? 2 : 0, true,
                                         Materiaalmappen);
        return 0;
    case Reli: {
        if (feit.Id) {
            a.getal = feit.Soort == ClsFeitRecord::Religie ? 1 : 0;
            return 0;
        }
        if (!InOpenBlok(Marwbegi) && !InOpenBlok(Setbegi)) {
            Melding(u"_RELI kan alleen binnen een _FACTBEGI/END, _MARWBEGI/END of _SETBEGI/END aangeroepen worden."_s, 1,
                    a.bron, a.context);
            return -1;
        }
        a.getal = a.context.GetuigeSoort == Reli ? 1 : 0;
        return 0;
    }
    default: break;
    }
    // _FACTBEGI, _FACT and _FACTAMOU: the person's facts, of the kind of an option or all.
    std::vector<ClsFeitRecord> feiten;
    const uint32_t persoonId = a.persoon.persoon.Id();
    if (!a.parameters.empty() && a.parameters.front().Soort == ClsSjabloonParameter::SoortToken) {
        const int32_t soort = feitsoort(a.parameters.front().TokenId);
        if (soort >= 0 && Stamboom && persoonId)
            feiten = Stamboom->feitenVanPersoon(persoonId, 1, soort, true);
        a.parameters.erase(a.parameters.begin());
    } else if (Stamboom && persoonId) {
        feiten = Stamboom->feitenVanPersoon(persoonId, 1, -1, true);
    }
    if (a.id == Fact) {
        a.getal = feiten.empty() ? 0 : 1;
        return 0;
    }
    if (a.id == Factamou) {
        a.getal = static_cast<int32_t>(feiten.size());
        return 0;
    }
    if (feiten.empty()) {
        SlaBlokRestOver(a.bron, a.context, true);
        return -1;
    }
    const auto begin = ClsSjabloonBestandMarkeerpunt::VanBestand(a.bron);
    BlokStapel.emplace_back(Factbegi);
    for (size_t i = 0; i < feiten.size(); ++i) {
        ClsSjabloonBlokContext pass = a.context;
        pass.HuidigFeit = feiten[i];
        pass.Eerste = i == 0;
        pass.Laatste = i + 1 == feiten.size();
        pass.Positie = static_cast<int32_t>(i + 1);
        a.bron.NaarMarkeerpunt(begin);
        VoerBlokUit(a.bron, a.uit, a.persoon, pass, false);
        if (m_blokStop || m_terugkeer || beeindigd())
            break;
    }
    // A _BRK ends only this loop; a cancel keeps the stop.
    if (m_blokStop && !gestopt())
        m_blokStop = false;
    if (!BlokStapel.empty())
        BlokStapel.pop_back();
    return -1;
}
