// What the tokens about the tree share: the dispatch to their families, the field text
// of the tree's texts, the open-block tests and the report of a set operation.

#include "templates/ClsRapportRegeluitvoer.h"
#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonParser.h"
#include "templates/NsSjabloonPaden.h"
#include "templates/ClsUitvoerregister.h"
#include "templates/SjabloonGegevenstokens.h"

#include <unordered_map>

using namespace Qt::StringLiterals;

namespace {

// Sends each token about the tree to the method of its family and holds the helpers those families
// share. voerGegevensTokenUit looks the id up in a table built from the lists in
// SjabloonGegevenstokens and passes the Aanroep on, which also carries the value back. The
// position tokens are handled here: they read the loop's state from the context, and most of them
// first ask ControleerSetLoop whether a loop is open on BlokStapel. VeldTekst expands paths in
// texts and has files copied to the job folder.
enum class Familie { Persoon, Relatie, Feit, Lus, Luspositie, Set, Voorkeur, Media, Omgeving, Online, Aantekening };

const std::unordered_map<int32_t, Familie>& families()
{
    // Built once, on the first call. emplace keeps an existing entry, so an id that stands in two
    // lists belongs to the family added first.
    static const std::unordered_map<int32_t, Familie> tabel = [] {
        std::unordered_map<int32_t, Familie> t;
        for (const int32_t id : SjabloonGegevenstokens::Persoontokens)
            t.emplace(id, Familie::Persoon);
        for (const int32_t id : SjabloonGegevenstokens::Relatietokens)
            t.emplace(id, Familie::Relatie);
        for (const int32_t id : SjabloonGegevenstokens::Feittokens)
            t.emplace(id, Familie::Feit);
        for (const int32_t id : SjabloonGegevenstokens::Lustokens)
            t.emplace(id, Familie::Lus);
        for (const int32_t id : SjabloonGegevenstokens::Luspositietokens)
            t.emplace(id, Familie::Luspositie);
        for (const int32_t id : SjabloonGegevenstokens::Settokens)
            t.emplace(id, Familie::Set);
        for (const int32_t id : SjabloonGegevenstokens::Voorkeurtokens)
            t.emplace(id, Familie::Voorkeur);
        for (const int32_t id : SjabloonGegevenstokens::Mediatokens)
            t.emplace(id, Familie::Media);
        for (const int32_t id : SjabloonGegevenstokens::Omgevingtokens)
            t.emplace(id, Familie::Omgeving);
        for (const int32_t id : SjabloonGegevenstokens::Onlinetokens)
            t.emplace(id, Familie::Online);
        for (const int32_t id : SjabloonGegevenstokens::Aantekeningtokens)
            t.emplace(id, Familie::Aantekening);
        return t;
    }();
    return tabel;
}

// The begin tokens that count as a loop for the position tokens, in the order compared.
constexpr int32_t Lusbegintokens[] = {90, 51, 102, 66, 177, 183, 544, 201, 311, 108, 110, 137, 135, 116, 118, 139, 647, 655, 42};

}

// False means that the id belongs to no family here, and resultaat is then left untouched.
bool ClsSjabloonParser::voerGegevensTokenUit(Aanroep& a, int32_t& resultaat)
{
    const auto it = families().find(a.id);
    if (it == families().end())
        return false;
    // There is no default, so a new family needs its own case: without it the method would return
    // true with resultaat unchanged.
    switch (it->second) {
    case Familie::Persoon: resultaat = voerPersoonTokenUit(a); break;
    case Familie::Relatie: resultaat = voerRelatieTokenUit(a); break;
    case Familie::Feit: resultaat = voerFeitTokenUit(a); break;
    case Familie::Lus: resultaat = voerLusTokenUit(a); break;
    case Familie::Luspositie: resultaat = voerLuspositieUit(a); break;
    case Familie::Set: resultaat = voerSetTokenUit(a); break;
    case Familie::Voorkeur: resultaat = voerVoorkeurTokenUit(a); break;
    case Familie::Media: resultaat = voerMediaTokenUit(a); break;
    case Familie::Omgeving: resultaat = voerOmgevingTokenUit(a); break;
    case Familie::Online: resultaat = voerOnlineTokenUit(a); break;
    case Familie::Aantekening: resultaat = voerAantekeningTokenUit(a); break;
    }
    return true;
}

// The text returned is expanded from tekst itself; the copying before it changes files and
// records, not the text.
QString ClsSjabloonParser::VeldTekst(const QString& tekst, Aanroep* a)
{
    if (tekst.isEmpty())
        return {};
    // Without a job folder there is nowhere to copy to; nothing is copied.
    if (!JobMap.isEmpty() && tekst.contains(u'$')) {
        ClsUitvoerregister* reg = Draad ? Draad->Uitvoerregister() : nullptr;
        QStringList gekopieerd;
        // The list of copies is asked for only when there is a register. Without one gekopieerd
        // stays empty, so the loop below never uses a null reg.
        const QStringList geweigerd = NsSjabloonPaden::PadAliassen(tekst, JobMap, Materiaalmappen, reg ? &gekopieerd : nullptr);
        // The copies are published by this run: kept in its folder's record.
        for (const QString& kopie : std::as_const(gekopieerd))
            if (const QString opgelost = Padcontrole.Opgelost(kopie); !opgelost.isEmpty())
                reg->NoteerKopie(opgelost);
        // Reporting needs the source and context of a call, so without one refused files are
        // passed over in silence.
        if (a)
            for (const QString& pad : geweigerd)
                Melding(u"Het bestand '"_s + pad + u"' ligt buiten zijn materiaalmap en wordt niet gekopieerd"_s, 1,
                        a->bron, a->context);
    }
    return ExpandMaterialPath(tekst, m_voorkeuren.PreferencesReportText.PublishSecretText ? 1 : 0, true,
                              Materiaalmappen);
}

// Looks through the whole stack, so a block further out counts as well as the innermost one.
bool ClsSjabloonParser::InOpenBlok(int32_t begin) const
{
    for (const ClsSjabloonOpenBlok& blok : BlokStapel)
        if (blok.TokenId == begin)
            return true;
    return false;
}

bool ClsSjabloonParser::ControleerSetLoop(ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context,
                                          int32_t token)
{
    // A loop at any depth will do: a test block inside a loop does not hide it. Outside a loop the
    // message is given here, and the callers leave their value as it was.
    for (const ClsSjabloonOpenBlok& blok : BlokStapel)
        for (const int32_t begin : Lusbegintokens)
            if (blok.TokenId == begin)
                return true;
    Melding(TokenNaam(token) + u" kan alleen bij het doorlopen van een set gebruikt worden."_s, 1, bron, context);
    return false;
}

// Reports codes 1, 4 and 9 only; any other code, success included, passes without a message. The
// dialog tokens call this with an empty name.
void ClsSjabloonParser::MeldSetResultaat(ClsSjabloonBestand& bron, const ClsSjabloonBlokContext& context, int32_t code,
                                         const QString& naam)
{
    switch (code) {
    case 1: Melding(u"Het element bestaat niet in set "_s + naam, 3, bron, context); break;
    case 4: Melding(u"Het element niet toegevoegd aan set "_s + naam, 3, bron, context); break;
    case 9: Melding(u"Operatie geeft probleem met geheugen in set "_s + naam, 3, bron, context); break;
    default: break;
    }
}

int32_t ClsSjabloonParser::voerLuspositieUit(Aanroep& a)
{
    using namespace SjabloonGegevenstokens;
    switch (a.id) {
    case Numb:
        if (ControleerSetLoop(a.bron, a.context, a.id))
            a.getal = a.context.Positie;
        return 0;
    case Firs:
        if (ControleerSetLoop(a.bron, a.context, a.id))
            a.getal = a.context.Eerste ? 1 : 0;
        return 0;
    case Last:
        if (ControleerSetLoop(a.bron, a.context, a.id))
            a.getal = a.context.Laatste ? 1 : 0;
        return 0;
    // The count and the set date are given without a loop test, straight from the context.
    case Amou: a.getal = a.context.Aantal; return 0;
    case Setdate:
        a.datum = a.context.SetDatum;
        // Set together with datum, the one value here that is not placed in getal.
        a.waardetype = 1;
        return 0;
    default: return 0;
    }
}
