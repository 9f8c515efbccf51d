/*
 * Puts a person scope into translated words: beschrijving names one scope and, when a kin choice
 * is set, appends what familieBeschrijving lists. Both read only the choice bits, plus Graad for
 * the relatives. The bits for partners of kin and parents of partners refine a kin choice and add
 * nothing to the text without it.
 */
#include "store/ClsConditiePersoon.h"

#include "util/Vertaal.h"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// " (plus partners en ouders van partners)" and its shorter forms, for brothers and
// sisters or for children.
QString toevoegingen(bool partners, bool oudersVanPartners)
{
    if (!partners && !oudersVanPartners)
        return QString();
    QString tekst = u" ("_s;
    if (partners)
        tekst += Vertaal(u"plus partners"_s);
    if (oudersVanPartners) {
        // "plus" appears once either way: the second flag alone gives " (plus ouders van
        // partners)", while after partners it is joined with "en".
        tekst += partners ? u' ' + Vertaal(u"en"_s) + u' ' : Vertaal(u"plus"_s) + u' ';
        tekst += Vertaal(u"ouders van partners"_s);
    }
    return tekst + u')';
}

} // namespace

QString ClsConditiePersoon::beschrijving() const
{
    QString tekst;
    // The person bit hides every wider scope: a Samenstelling of 3 (bits 0 and 1) reads as
    // "persoon".
    if (heeft(KeuzePersoon)) {
        tekst = Vertaal(u"persoon"_s);
    } else {
        // The order is the precedence: with Voorgeslacht and Genealogie both set, the first match
        // gives "voorgeslacht" and the loop stops.
        static constexpr std::array<std::pair<Keuze, const char16_t*>, 7> bereiken{{
            {Voorgeslacht, u"voorgeslacht"},
            {VoorEnNageslacht, u"voor- en nageslacht"},
            {Nageslacht, u"nageslacht"},
            {Stamreeks, u"stamreeks"},
            {MatrilineaireReeks, u"matrilineaire reeks"},
            {Genealogie, u"genealogie"},
            {NageslachtVrouwelijkeLijn, u"nageslacht vrouwelijke lijn"},
        }};
        for (const auto& [keuze, woord] : bereiken) {
            if (heeft(keuze)) {
                tekst = Vertaal(QString::fromUtf16(woord));
                break;
            }
        }
        // Considered only after the table gave nothing; degree 3 gives "verwanten graad 3".
        if (tekst.isEmpty() && heeft(Verwanten))
            tekst = Vertaal(u"verwanten"_s) + u" graad "_s + QString::number(Graad);
    }
    if (heeft(Ouders) || heeft(BroersEnZusters) || heeft(Partners) || heeft(Kinderen) || heeft(Getuigen)
        || heeft(KoppelingenInclusief))
        tekst += u' ' + Vertaal(u"inclusief"_s) + u' ' + familieBeschrijving();
    return tekst;
}

QString ClsConditiePersoon::familieBeschrijving() const
{
    QString lijst;
    const auto volgende = [&lijst](const QString& woord) {
        if (!lijst.isEmpty())
            lijst += u", "_s;
        lijst += woord;
    };
    if (heeft(Ouders))
        lijst = Vertaal(u"ouders"_s);
    if (heeft(BroersEnZusters)) {
        volgende(Vertaal(u"broers en zusters"_s));
        lijst += toevoegingen(heeft(PartnersBroersEnZusters), heeft(OudersPartnersBroersEnZusters));
    }
    if (heeft(Partners)) {
        volgende(Vertaal(u"partners"_s));
        if (heeft(OudersPartners))
            lijst += u" ("_s + Vertaal(u"plus ouders"_s) + u')';
    }
    if (heeft(Kinderen)) {
        volgende(Vertaal(u"kinderen"_s));
        lijst += toevoegingen(heeft(PartnersKinderen), heeft(OudersPartnersKinderen));
    }
    if (heeft(Getuigen))
        volgende(Vertaal(u"getuigen"_s));
    if (heeft(KoppelingenInclusief)) {
        // The last item is joined with "en" instead of a comma, as in "ouders, kinderen en
        // koppelingen van gekoppelde personen"; alone it gets neither.
        if (!lijst.isEmpty())
            lijst += u' ' + Vertaal(u"en"_s) + u' ';
        lijst += Vertaal(u"koppelingen van gekoppelde personen"_s);
    }
    return lijst;
}
