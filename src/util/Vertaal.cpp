/*
 * Passes a text through the installed lookup; without one, or when it answers empty, the text
 * itself comes back.
 */
#include "util/Vertaal.h"

QString Vertaal(const QString& tekst, bool vertaal)
{
    if (!vertaal || tekst.isEmpty())
        return tekst;
    // Read once into a local, so that the null test and the call use the same function even when
    // another thread replaces it in between.
    const Vertaalfunctie functie = geinstalleerdeVertaling();
    if (functie == nullptr)
        return tekst;
    QString vertaling = functie(tekst);
    return vertaling.isEmpty() ? tekst : vertaling;
}

int32_t TekstLengte(const QString& tekst)
{
    return static_cast<int32_t>(tekst.size());
}
