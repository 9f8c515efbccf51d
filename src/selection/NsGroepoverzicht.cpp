/*
 * Builds the HTML of a groups report by appending to one string, in the order in which it is read.
 * GroepPersonenHtml first has GroepenOverzichtHtml write a closed table of groups and rules, then
 * adds a second table with the heading from Kop and one row per person. The operation number only
 * picks the heading here: the persons must already be the result of that operation.
 */
#include "selection/NsGroepoverzicht.h"

#include "database/ClsDatabase.h"
#include "selection/ConditieBeschrijving.h"
#include "util/Nsstringtool.h"
#include "util/Vertaal.h"

using namespace Qt::StringLiterals;

namespace NsGroepoverzicht {

void GroepenOverzichtHtml(ClsDatabase& database, const std::vector<ClsGroepRecord>& groepen, QString& uit)
{
    uit += u"<table>"_s;
    uit += u"<tr><td colspan=\"2\">"_s;
    uit += u"<b>"_s;
    uit += Vertaal(groepen.size() == 1 ? u"Groep"_s : u"Groepen"_s);
    uit += u"</b>"_s;
    uit += u"</td></tr>"_s;
    for (const ClsGroepRecord& groep : groepen) {
        uit += u"<tr><td colspan=\"2\" bgcolor=\"#F0F0F0\">"_s;
        uit += Nsstringtool::TextToHtml(database.groepteksten.geefTekst(groep.NaamId));
        // Counts the joins stored under the group, without looking at the persons or their
        // privacy, so it can be higher than the number of names GroepPersonenHtml lists.
        uit += u" ("_s + QString::number(database.groepkoppelingen.aantalMetSleutel(groep.Id, Joinsoort::Groep)) + u")"_s;
        uit += u"</td></tr>"_s;
        uit += u"<tr><td valign=\"top\">"_s + Vertaal(u"selectie"_s) + u":</td><td align=\"left\">"_s;
        const std::vector<ClsConditieRecord> regels = database.groepLijstQuery(groep.Id);
        for (size_t i = 0; i < regels.size(); ++i) {
            const ClsConditieRecord& regel = regels[i];
            if (regel.PersoonId != 0) {
                // The number is the rule's place among all rules of the group, counted from 1; a
                // single rule gets none.
                if (regels.size() > 1)
                    uit += QString::number(i + 1) + u".&nbsp;"_s;
                const ClsPersoonRecord persoon = database.leesPersoon(uint32_t(regel.PersoonId));
                uit += Nsstringtool::TextToHtml(database.persoonWeergavenaam(persoon, false, false)) + u": "_s;
            }
            uit += Nsstringtool::TextToHtml(ConditieBeschrijving(regel));
            uit += u"</br >"_s;
        }
        uit += u"</br >"_s;
        uit += u"</td></tr>"_s;
    }
    uit += u"</table>"_s;
}

QString Kop(size_t aantalGroepen, int32_t bewerking)
{
    // Operations 1 and 2 compare groups with each other, so they have a heading only from two
    // groups on: Kop(2, 1) gives a text, Kop(1, 1) an empty one.
    if (aantalGroepen >= 2) {
        switch (bewerking) {
        case 3: return u"Alle personen in bovenstaande groepen:"_s;
        case 2: return u"Personen die slechts in één van de bovenstaande groepen voorkomen:"_s;
        case 1: return u"Personen die in elk van de bovenstaande groepen voorkomen:"_s;
        case 0: return u"Personen die in geen van de bovenstaande groepen voorkomen:"_s;
        default: return QString();
        }
    }
    switch (bewerking) {
    case 3: return u"Alle personen:"_s;
    case 0: return u"Personen die niet in de bovenstaand groep voorkomen:"_s;
    default: return QString();
    }
}

void GroepPersonenHtml(ClsDatabase& database, const std::vector<ClsGroepRecord>& groepen,
                       const std::vector<uint32_t>& personen, int32_t bewerking, QString& uit,
                       const std::function<void(int)>& stap)
{
    GroepenOverzichtHtml(database, groepen, uit);
    uit += u"<table><tr><td colspan=\"2\">"_s;
    uit += u"<br /><i>"_s;
    const QString kop = Kop(groepen.size(), bewerking);
    if (!kop.isEmpty())
        uit += Vertaal(kop);
    uit += u"</i>"_s;
    uit += u"</td></tr>"_s;
    int geschreven = 0;
    for (const uint32_t id : personen) {
        ClsPersoonRecord persoon = database.kopieerPersoon(id);
        // A person who is gone or hidden by privacy gets no row and no step: five ids with one
        // hidden call stap with 1 to 4, so the count may end below personen.size().
        if (persoon.Id == 0 || !database.privacyToegestaan(persoon, false))
            continue;
        uit += u"<tr><td colspan=\"2\">"_s + Nsstringtool::TextToHtml(database.persoonWeergavenaam(persoon, true, false))
            + u"</td></tr>"_s;
        if (stap)
            stap(++geschreven);
    }
    uit += u"</table>"_s;
}

} // namespace NsGroepoverzicht
