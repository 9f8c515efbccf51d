/*
 * Turns actions into object names and back through one table, expanded from the same list as the
 * enum, so that an action's value is its index in the table.
 */
#include "app/ActieId.h"

#include <QHash>
#include <array>

namespace {

constexpr std::array<const char16_t*, AantalActies> Namen = {
#define KESTRUM_ACTIE_NAAM(naam) u"" #naam,
    KESTRUM_ACTIES(KESTRUM_ACTIE_NAAM)
#undef KESTRUM_ACTIE_NAAM
};

} // namespace

QString Actienaam(ActieId actie) { return QString::fromUtf16(Namen[size_t(actie)]); }

std::optional<ActieId> ActieVoorNaam(QStringView naam)
{
    // Built once, on the first call; a name must match exactly, case included.
    static const QHash<QString, ActieId> index = [] {
        QHash<QString, ActieId> h;
        for (int i = 0; i < AantalActies; ++i)
            h.insert(QString::fromUtf16(Namen[size_t(i)]), ActieId(i));
        return h;
    }();
    const auto gevonden = index.constFind(naam.toString());
    if (gevonden == index.constEnd())
        return std::nullopt;
    return *gevonden;
}

ActieId Onderhoudsactie(int lijst) { return ActieId(int(ActieId::MenuItemStamboomOnderhoudCode) + lijst); }

// A difference of 23 spans 24 items: Onderhoudsactie(23) gives MenuItemStamboomOnderhoudGroepen.
static_assert(int(ActieId::MenuItemStamboomOnderhoudGroepen) - int(ActieId::MenuItemStamboomOnderhoudCode) == 23,
              "the maintenance items stay together in the order of the text lists");
