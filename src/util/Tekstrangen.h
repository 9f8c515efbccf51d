#pragma once
// The rank of each text of a list in the order of its UTF-16 code units (the order of
// QStringView::compare with Qt::CaseSensitive): equal texts share a rank, ranks run from 0
// without gaps. Sorting rows by the rank of their text gives the order a string sort gives,
// at the cost of one sort of the distinct texts, read a few code units at a time.

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

std::vector<uint32_t> Tekstrangen(const std::vector<QString>& teksten);

// The first code units of a text as the ranking reads them first, and a fingerprint of the
// whole text that brings equal texts together before any is read. Made where a text is at
// hand (as it is made), they spare the ranking of a long list a read of every text and a
// sort of every copy of a text.
struct Tekstbegin {
    std::array<uint64_t, 3> sleutel;
    uint64_t vingerafdruk;
};
Tekstbegin TekstbeginVan(QStringView tekst);
// As above, with beginnen[i] == TekstbeginVan(teksten[i]) for each text. The ranks do not
// count on different texts having different fingerprints: texts that share one are compared.
std::vector<uint32_t> Tekstrangen(const std::vector<QString>& teksten, const std::vector<Tekstbegin>& beginnen);
