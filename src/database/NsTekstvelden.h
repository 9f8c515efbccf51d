#pragma once
// Which record fields hold the ids of the texts of each shared text list: the persons',
// the relations' and the facts' fields, the media and the groups. Lists are named by their
// text table's number (3 surnames, 39 places, ...). The one table of it: the users of a
// text (NsTekstverwijzingen) and the open's check of what a damaged text table lost both
// read it.

#include "store/ClsFeitRecord.h"
#include "store/ClsPersoonRecord.h"
#include "store/ClsRelatieRecord.h"

#include <cstdint>
#include <vector>

namespace NsTekstvelden {

using P = ClsPersoonRecord;
using R = ClsRelatieRecord;
using F = ClsFeitRecord;

constexpr int Elk = -1;     // a fact of every kind
constexpr int Geen = -2;    // not looked at

struct Persoonveld {
    int32_t P::*veld;
    int32_t code;
};
struct Relatieveld {
    uint32_t R::*veld;
    int32_t code;
    bool alleenEerste = false;
};
// The search, the merge and the removal of unused texts all take a fact's field for the
// same kinds: a field the search would miss is a user a deletion would not see.
struct Feitveld {
    uint32_t F::*veld;
    int32_t code;
    int soort;   // the kind of fact whose field it is (Elk: every kind)
};

struct Lijstvelden {
    int32_t nummer;
    const char16_t* achtervoegsel;
    std::vector<Persoonveld> persoon = {};
    bool persoonViaId = false;   // rows through the privacy-filtered read
    std::vector<Relatieveld> relatie = {};
    std::vector<Feitveld> feit = {};
    bool materiaal = false;
    bool groep = false;
};

// Every list with its fields.
const std::vector<Lijstvelden>& Alle();
// The fields of the list with that table number, or nullptr.
const Lijstvelden* velden(int32_t nummer);
// Whether a fact field of soort is one of a fact of that kind.
bool past(int soort, int32_t feitsoort);

} // namespace NsTekstvelden
