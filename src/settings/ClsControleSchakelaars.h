#pragma once
// The switches of the data check, section "Check" of the layout file: which rules a check
// runs and the limits it uses. They are held program-wide (Nsprogrammasettings::Check); a
// command that needs other values for one run sets them and puts them back afterwards.

#include <cstdint>

struct ClsControleSchakelaars {
    bool NoRelation{};
    bool Double{};
    bool Loop{};
    int32_t MinimalSimilarity = 85;
    bool Database{};
    bool Age{};
    bool Gender{};
    bool Stillborn{};
    bool DateOrder{};
    bool Person{};
    bool Partner{};
    bool Child{};
    bool Parent{};
    bool Fact{};
    bool Excluded{};
    bool Mark{};
    bool DoubleMaterial{};
    int32_t AgeLimit{};

    bool operator==(const ClsControleSchakelaars&) const = default;
};

namespace Nsprogrammasettings {
// Main thread only.
extern ClsControleSchakelaars Check;
}
