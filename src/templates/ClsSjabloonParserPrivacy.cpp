// The privacy state of the run and of the current person: the filter question's answer,
// the restrictions of _METAPRIVATE, the consent note, research marks and certainty.

#include "database/ClsDatabase.h"
#include "settings/PrivacyModusPerThread.h"
#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonParser.h"
#include "templates/ClsSjabloonPersoonData.h"
#include "util/Materiaalpaden.h"

using namespace Qt::StringLiterals;

namespace {

// These values are compared with a.id, so they must agree with the ids in the token list.
enum : int32_t {
    Quay = 129,
    Inqu = 251,
    Permnote = 263,
    Privfilt = 370,
    Metaprivate = 389,
    Permnotesecret = 551,
};

}

// Tokens that ask something leave their answer in a and return 0. What falls through the switch is
// handled as _METAPRIVATE, which sets or checks state and returns -1.
int32_t ClsSjabloonParser::voerPrivacyUit(Aanroep& a)
{
    const ClsPersoonRecord& p = a.persoon.persoon;
    const bool geheim = m_voorkeuren.PreferencesReportText.PublishSecretText;
    switch (a.id) {
    case Privfilt:
        a.getal = m_voorkeuren.PreferencesPrivacy.Active
                && PrivacyModusPerThread::HuidigeModus() != PrivacyModusPerThread::GeenControleLijst;
        return 0;
    case Inqu: {
        bool gemarkeerd = p.Check1Id || p.Check2Id || p.Check3Id;
        // The loop runs over the flag numbers themselves, so CheckGeboorte up to CheckAnders3 must
        // stay consecutive; a flag put between them would count as a research mark too.
        for (int bit = ClsPersoonRecord::CheckGeboorte; bit <= ClsPersoonRecord::CheckAnders3; ++bit)
            gemarkeerd = gemarkeerd || p.vlag(static_cast<ClsPersoonRecord::Vlag>(bit));
        a.getal = gemarkeerd;
        return 0;
    }
    case Quay: {
        a.getal = a.context.Zekerheid;
        const auto& v = m_voorkeuren.PreferencesReport;
        // Without a parameter of its own the token gets the four reliability texts as one list,
        // for example "a;b;c;d". In a condition nothing is added, so that the bare number is what
        // gets compared.
        if (a.parameters.empty() && a.context.BlokModus != ClsSjabloonBlokContext::ModusVoorwaarde) {
            ClsSjabloonParameter lijst;
            lijst.ZetString(v.ReliabilityText0 + u';' + v.ReliabilityText1 + u';' + v.ReliabilityText2 + u';'
                            + v.ReliabilityText3);
            a.parameters.push_back(lijst);
        }
        return 0;
    }
    case Permnote:
    case Permnotesecret: {
        // Set before the note is looked up, so that the consent itself is answered even when there
        // is no note or no tree.
        a.getal = p.vlag(ClsPersoonRecord::ToestemmingVoorPublicatie);
        if (!Stamboom || p.ToestemmingsnotitieId == 0)
            return 0;
        const QString notitie =
            Stamboom->geefTekst(Teksttabel::Notitie, static_cast<uint32_t>(p.ToestemmingsnotitieId), false);
        if (a.id == Permnotesecret) {
            a.tekst = ExpandMaterialPath(notitie, geheim ? 2 : 0, true, Materiaalmappen);
            return 0;
        }
        a.tekst = VeldTekst(notitie, &a);
        return 0;
    }
    default: break;
    }
    // _METAPRIVATE.
    const QString soort = a.parameters.empty() ? QString() : a.parameters[0].Tekst;
    if (soort == u"levend"_s || soort == u"priv"_s) {
        if (a.parameters.size() != 2) {
            Melding(u"Fout in parameters"_s, 1, a.bron, a.context);
            return -1;
        }
        // Each call replaces the whole word, so a later 'priv' undoes an earlier 'levend' and the
        // reverse. For example, 'levend' with "1" gives 8 and 'priv' with "2" gives 3; any other
        // value, an empty one included, gives 32 or 4.
        const QString waarde = a.parameters[1].Tekst;
        const bool levend = soort == u"levend"_s;
        if (waarde == u"1"_s)
            Privacywoord = levend ? 8 : 1;
        else if (waarde == u"2"_s)
            Privacywoord = levend ? 24 : 3;
        else
            Privacywoord = levend ? 32 : 4;
        return -1;
    }
    if (soort == u"filter"_s) {
        const uint32_t id = p.Id;
        // A record that comes back with Id 0 means that the tree has no such person. A valid
        // person passes without any effect.
        if (!Stamboom || Stamboom->leesPersoon(id).Id == 0) {
            beeindig(a.bron, a.context, u"Huidige persoon niet geldig ivm privacy"_s);
            // The report ends in the state of a run refused for privacy.
            m_foutAantal = -1;
            a.tekst = u"\n "_s;
        }
        return -1;
    }
    Melding(u"Geldige parameters: 'priv', 'levend' of 'filter'"_s, 1, a.bron, a.context);
    return -1;
}
