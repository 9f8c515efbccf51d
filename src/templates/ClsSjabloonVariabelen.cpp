/*
 * Keeps variables by exact name in a map and answers each request with a status code; an unknown
 * name is reported and never created by Lees or Schrijf.
 */
#include "templates/ClsSjabloonVariabelen.h"

int32_t ClsSjabloonVariabelen::Definieer(const QString& naam)
{
    if (Bestaat(naam))
        return BestaatAl;
    // Starts at 0. Defining an existing name returns earlier and keeps its value.
    m_variabelen[naam] = ClsSjabloonVariabele{naam, 0};
    ++m_indeling;
    return Gedefinieerd;
}

int32_t ClsSjabloonVariabelen::Verwijder(const QString& naam)
{
    if (!m_variabelen.erase(naam))
        return Onbekend;
    // Tells holders of a pointer from Waarde to look it up again.
    ++m_indeling;
    return Verwijderd;
}

int32_t ClsSjabloonVariabelen::Lees(const QString& naam, ClsSjabloonVariabele& variabele) const
{
    const auto v = m_variabelen.find(naam);
    if (v == m_variabelen.end())
        return Onbekend;
    variabele = v->second;
    return Gelezen;
}

int32_t ClsSjabloonVariabelen::Schrijf(const QString& naam, int32_t waarde)
{
    const auto v = m_variabelen.find(naam);
    if (v == m_variabelen.end())
        return Onbekend;
    v->second.waarde = waarde;
    return Geschreven;
}

void ClsSjabloonVariabelen::AllesNul()
{
    for (auto& [naam, v] : m_variabelen)
        v.waarde = 0;
}
