/*
 * Composes the menu texts and questions for unlinking persons, linking a child and linking a
 * burial or cremation role. The fixed words pass through Vertaal one by one and are joined with
 * the names, which are inserted untranslated. Nothing is stored and nothing is asked here; the
 * caller shows the text.
 */
#include "app/tabs/NsPaneelteksten.h"

#include "database/NsKoppelingrollen.h"
#include "store/ClsPersoonRecord.h"
#include "util/Getuigen.h"
#include "util/Vertaal.h"

using namespace Qt::StringLiterals;

namespace NsPaneelteksten {

QString OntkoppelMenuTekst(int rol, uint8_t geslacht, const QString& naam)
{
    QString woord;
    // Parent and child need the sex for their word. If it is neither Man nor Vrouw, or the role is
    // another one, the word is left out: a female child X gives "Dochter X ontkoppelen...",
    // otherwise just "X ontkoppelen...".
    if (rol == RolOuder) {
        if (geslacht == ClsPersoonRecord::Vrouw)
            woord = Vertaal(u"Moeder"_s);
        else if (geslacht == ClsPersoonRecord::Man)
            woord = Vertaal(u"Vader"_s);
    } else if (rol == RolPartner) {
        woord = Vertaal(u"Partner"_s);
    } else if (rol == RolKind) {
        if (geslacht == ClsPersoonRecord::Vrouw)
            woord = Vertaal(u"Dochter"_s);
        else if (geslacht == ClsPersoonRecord::Man)
            woord = Vertaal(u"Zoon"_s);
    }
    if (!woord.isEmpty())
        woord += u' ';
    return woord + naam + u' ' + Vertaal(u"ontkoppelen"_s) + u"..."_s;
}

QString PartnerOntkoppelVraag(const QString& naam)
{
    return Vertaal(u"Koppeling opheffen met partner"_s) + u' ' + naam + u" ?"_s;
}

QString BetrokkeneOntkoppelVraag(int rol, std::span<const int> rollenMetWoord, const QString& naam)
{
    QString woord;
    // A role gets its word only if it is in the caller's list and also in the table. The word is
    // put in lower case before it goes to Vertaal, so the lower-case form is what gets looked up.
    if (NsKoppelingrollen::bevat(rollenMetWoord, rol)) {
        const auto& tabel = NsKoppelingrollen::RolBetekenisMap();
        if (const auto gevonden = tabel.find(rol); gevonden != tabel.end())
            woord = WitnessRoleName(gevonden->second.first).toLower();
    }
    return Vertaal(u"Koppeling opheffen met"_s) + u' ' + Vertaal(woord) + u' ' + naam + u" ?"_s;
}

QString KinderloosVraag(const QString& partnerNaam, bool partnerKinderloos, bool relatieKinderloos,
                        const QString& persoonNaam)
{
    QString tekst;
    if (partnerKinderloos)
        tekst = partnerNaam + u' ' + Vertaal(u"is kinderloos"_s) + u".\r\n"_s;
    else if (relatieKinderloos)
        tekst = Vertaal(u"De relatie met "_s) + partnerNaam + u' ' + Vertaal(u"is kinderloos"_s) + u".\r\n"_s;
    // An empty result means there is nothing to ask. When both flags are set, only the sentence
    // about the partner is used.
    if (tekst.isEmpty())
        return tekst;
    return tekst + Vertaal(u"Kind alleen koppelen aan"_s) + u' ' + persoonNaam + u'?';
}

QString LijkbezorgingNaam(uint8_t vorm)
{
    // A temporary record does the lookup, so the names stay defined in ClsPersoonRecord alone.
    ClsPersoonRecord p;
    p.Lijkbezorgingvorm = vorm;
    return p.LijkbezorgingNaam();
}

QString LijkbezorgingKoppelenTekst(uint8_t vorm)
{
    return Vertaal(LijkbezorgingNaam(vorm)) + u" - "_s + Vertaal(u"koppelen"_s);
}

QString LijkbezorgingRolTekst(const QString& rolwoord, uint8_t vorm)
{
    // Here the lower case comes after the translation, unlike in BetrokkeneOntkoppelVraag, so
    // Vertaal receives the name as the record spells it.
    return Vertaal(rolwoord) + u' ' + Vertaal(LijkbezorgingNaam(vorm)).toLower();
}

} // namespace NsPaneelteksten
