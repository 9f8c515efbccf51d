/*
 * Looks up names in two fixed tables through one shared lookup that checks the range.
 */
#include "util/Getuigen.h"

#include <QStringView>
#include <array>

namespace {

// The position is the meaning: number 1 is the first entry. Inserting or reordering entries
// changes what existing numbers name.
constexpr std::array<QStringView, 10> rollen{
    u"Getuige", u"Doper", u"Peetouder", u"Besnijder", u"Sandak",
    u"Ambtenaar", u"Aangever", u"Notaris", u"Voorganger", u"Uitvaartleider",
};

constexpr std::array<QStringView, 10> gebeurtenissen{
    u"Aangifte geboorte", u"Doop", u"Besnijdenis", u"Ondertrouw", u"Burgerlijk huwelijk",
    u"Kerkelijk huwelijk", u"Geregistreerd partnerschap", u"Samenleven", u"Aangifte overlijden", u"Lijkbezorging",
};

QString naamUit(const std::array<QStringView, 10>& tabel, int nummer)
{
    // Tested before the subtraction, as 0 would otherwise turn into a huge unsigned index.
    if (nummer < 1 || nummer > int(tabel.size()))
        return {};
    return tabel[std::size_t(nummer - 1)].toString();
}

}

QString WitnessRoleName(int nummer)
{
    return naamUit(rollen, nummer);
}

QString WitnessEventName(int nummer)
{
    return naamUit(gebeurtenissen, nummer);
}
