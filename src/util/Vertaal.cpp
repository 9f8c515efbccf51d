#include "util/Vertaal.h"

#include <atomic>

namespace {
std::atomic<Vertaalfunctie> vertaalfunctie{nullptr};
}

void ZetVertaalfunctie(Vertaalfunctie functie)
{
    vertaalfunctie.store(functie);
}

QString Vertaal(const QString& tekst, bool vertaal)
{
    if (!vertaal || tekst.isEmpty())
        return tekst;
    const Vertaalfunctie functie = vertaalfunctie.load();
    if (functie == nullptr)
        return tekst;
    QString vertaling = functie(tekst);
    return vertaling.isEmpty() ? tekst : vertaling;
}

int32_t TekstLengte(const QString& tekst)
{
    return static_cast<int32_t>(tekst.size());
}
