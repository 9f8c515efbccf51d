#pragma once
// One entry of the import's map from a record's cross-reference id to its line and to what
// the import made of the record.

#include <QStringView>
#include <cstdint>

class ClsGedcomXReference {
public:
    ClsGedcomXReference() = default;
    ClsGedcomXReference(QStringView id, int32_t lineIndex) : Id(id), LineIndex(lineIndex) {}

    // As read: upper case, with its at signs; a view into the file's text. Empty once the
    // map keeps its ids itself and finds this one by its number (ClsGedcomReferenties::HoudIdsZelf).
    QStringView Id;
    // Index of the record's line in the parser's Lines.
    int32_t LineIndex = 0;
    // The person id of an INDI record, the relation id of a FAM record; for the other
    // kinds 0 until the record has been converted (a source text id, a material id).
    int32_t Value = 0;
    // The tag code of the record's line (a GedcomRecord code), for the second pass, which may
    // have given that line back already; filled by ClsGedcomReferenties::NoteerSoorten.
    int32_t Tag = 0;
};
