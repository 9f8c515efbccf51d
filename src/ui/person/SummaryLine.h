#pragma once
// One painted row of a person summary, and the styles a row can have. Row i of the list
// is painted at y = i × line height.

#include <QString>
#include <cstdint>
#include <vector>

enum SummaryStyle : int32_t {
    StylePerson = 0,       // the summarised person's name and life events
    StyleRelative = 1,     // a partner, child, parent or family member
    StyleEmpty = 2,
    StyleHeading = 3,      // bold, at the left margin
    StylePlain = 4,
    StyleRule = 5,
    StyleDoubleRule = 6,
};

struct SummaryLine {
    // The person's sex as stored; SexLifeEvent on the summarised person's event rows.
    static constexpr int32_t SexLifeEvent = 101;

    int32_t sexCode = 0;
    int32_t personId = 0;
    QString text;
    int32_t style = StyleEmpty;
    int32_t certainty = 0;
    int32_t colour = 0;   // a stored colour value; 0 is black

    friend bool operator==(const SummaryLine&, const SummaryLine&) = default;
};

using SummaryLines = std::vector<SummaryLine>;
