#pragma once
// What a person token writes straight from the person's record: a text of one of its text
// tables, or one of its own dates. In line: a walk asks it for every value of every person.

#include "dates/ClsDatum.h"
#include "store/ClsPersoonRecord.h"
#include "store/ClsStamboomContext.h"
#include "templates/SjabloonGegevenstokens.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace SjabloonPersoonsvelden {

// The table text a person token writes as its field: its table, id and whether the text's
// link is followed; false for a token that writes no such text of the person.
inline bool Persoonsveld(int32_t token, const ClsPersoonRecord& p, Teksttabel& tabel, int32_t& id, bool& volgLink)
{
    using namespace SjabloonGegevenstokens;
    const auto veld = [&](Teksttabel t, int32_t i, bool link = false) {
        tabel = t;
        id = i;
        volgLink = link;
        return true;
    };
    switch (token) {
    // A surname hidden by privacy writes the text to publish.
    case Surn: return p.AchternaamId != -1 && veld(Teksttabel::Achternaam, p.AchternaamId);
    case Namepref: return veld(Teksttabel::Tussenvoegsel, p.TussenvoegselId);
    case Namefirs: return veld(Teksttabel::Voornaam, p.VoornaamId);
    case Namenick: return veld(Teksttabel::Voornaam, p.RoepnaamId);
    case Name: return veld(Teksttabel::Voornaam, p.RoepnaamId != 0 ? p.RoepnaamId : p.VoornaamId);
    case Namesort: return veld(Teksttabel::Achternaam, p.AchternaamId, true);
    case Code: return veld(Teksttabel::Code, p.CodeId);
    case Note: return veld(Teksttabel::Notitie, p.NotitieIdPersoon);
    case Birtplac: return veld(Teksttabel::Plaats, p.PlaatsIdGeboorte);
    case Birtnote: return veld(Teksttabel::Notitie, p.NotitieIdGeboorte);
    case Baptplac: return veld(Teksttabel::Plaats, p.PlaatsIdDoop);
    case Deatplac: return veld(Teksttabel::Plaats, p.PlaatsIdOverlijden);
    case Deatnote: return veld(Teksttabel::Notitie, p.NotitieIdOverlijden);
    case Buriplac:
    case Cremplac: return veld(Teksttabel::Plaats, p.PlaatsIdLijkbezorging);
    case Inquvar1cat: return veld(Teksttabel::Uitzoeken, p.Check1Id);
    case Inquvar2cat: return veld(Teksttabel::Uitzoeken, p.Check2Id);
    case Inquvar3cat: return veld(Teksttabel::Uitzoeken, p.Check3Id);
    default: return false;
    }
}

// The date a person token gives as its value where it is one of the person's own dates;
// false for any other token.
inline bool Persoonsdatum(int32_t token, const ClsPersoonRecord& p, uint32_t& datum)
{
    using namespace SjabloonGegevenstokens;
    switch (token) {
    case Birtdate: datum = p.DatumGeboorte.waarde(); return true;
    case Baptdate: datum = p.DatumDoop.waarde(); return true;
    case Deatdate: datum = p.d_datumOverlijden.waarde(); return true;
    case Buridate:
    case Cremdate: datum = p.DatumLijkbezorging.waarde(); return true;
    default: return false;
    }
}

// The year of a date as the pattern "YYYY" gives it: nothing for no date or an unknown
// year, else its digits with zeros before them to four. The digits read the same in every
// output format. Gives the number of characters, put at tekens, which has room for five.
inline int Jaartekst(uint32_t datum, char16_t* tekens)
{
    const int jaar = ClsDatum(datum, true).jaar();
    if (datum == 0 || jaar >= ClsDatum::OnbekendJaar)
        return 0;
    if (jaar > 9999) {
        int rest = jaar;
        for (int i = 4; i >= 0; --i, rest /= 10)
            tekens[i] = char16_t(u'0' + rest % 10);
        return 5;
    }
    // The two digits of each number below a hundred.
    static constexpr auto paren = [] {
        std::array<char16_t, 200> t{};
        for (int i = 0; i < 100; ++i) {
            t[size_t(2 * i)] = char16_t(u'0' + i / 10);
            t[size_t(2 * i + 1)] = char16_t(u'0' + i % 10);
        }
        return t;
    }();
    std::memcpy(tekens, &paren[size_t(2 * (jaar / 100))], 2 * sizeof(char16_t));
    std::memcpy(tekens + 2, &paren[size_t(2 * (jaar % 100))], 2 * sizeof(char16_t));
    return 4;
}

}
