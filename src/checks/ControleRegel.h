#pragma once
// One result row of a data check: the person, a second person (0 for a finding about one
// person), a value no window uses, and the text: the display names of the persons named
// first, then the message lines, separated by CR LF.

#include <QString>
#include <cstdint>

struct ControleRegel {
    int32_t persoon1 = 0;
    int32_t persoon2 = 0;
    int32_t waarde = 0;
    QString tekst;
};
