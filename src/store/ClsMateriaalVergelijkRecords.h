#pragma once
// The order of the material list by up to nine user-chosen keys (a list column number plus
// one, read up to the first 0; unknown keys are skipped), with the Id last:
//
//   1 Id (decides at once)   2 extension   3 folder part   4 file name   5 description
//   6 public before not      7 missing file before existing   8 number of links
//   9 file size in whole kilobytes
//
// The file facts and link counts of keys 7-9 are taken once (neemOp) before a sort and
// shared by the comparator's copies, so that a file changing on disk during the sort cannot
// break it; a material not taken in counts as missing, empty and unlinked.

#include "store/ClsMateriaalRecord.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class ClsStamboomContext;

class ClsMateriaalVergelijkRecords {
public:
    using Sleutels = std::array<int32_t, 9>;

    ClsMateriaalVergelijkRecords(const Sleutels& sleutels, const ClsStamboomContext* context);

    // The facts of a material's file that keys 7 and 9 compare, with the path they were read
    // for: kept by the tree between its orders (by material id), so that an add or a delete
    // reads the file of none but the material it adds.
    struct Bestandsfeit {
        uint32_t padId = 0;
        bool bestaat = false;
        int64_t kilobytes = 0;
    };
    using Bestandsfeiten = std::unordered_map<uint32_t, Bestandsfeit>;

    // Takes the file facts and link count of keys 7-9 (nothing when no key needs them, or
    // when the material was taken already).
    void neemOp(const ClsMateriaalRecord& materiaal);
    // The same, the file facts taken from bewaard where it holds them for the material's
    // path; those read anew are put there.
    void neemOp(const ClsMateriaalRecord& materiaal, Bestandsfeiten& bewaard);
    // Whether neemOp takes anything: a key among 7-9 and a context to read them of.
    bool neemtOp() const;
    bool Vergelijk(const ClsMateriaalRecord& a, const ClsMateriaalRecord& b) const;
    // The positions of rijen in the order of Vergelijk, for a sort of many materials: each
    // row's keys are taken once (texts as ranks), so a comparison compares numbers only.
    // Keys 7-9 read what neemOp took.
    std::vector<uint32_t> Sorteervolgorde(const std::vector<ClsMateriaalRecord>& rijen) const;
    bool operator()(const ClsMateriaalRecord& a, const ClsMateriaalRecord& b) const { return Vergelijk(a, b); }

private:
    struct Bestandswaarden {
        bool bestaat = false;
        int64_t kilobytes = 0;
        uint32_t koppelingen = 0;
    };

    Bestandswaarden waarden(uint32_t materiaalId) const;
    void neemOp(const ClsMateriaalRecord& materiaal, Bestandsfeiten* bewaard);
    QString tekst(uint32_t id) const;

    Sleutels m_sleutels;
    const ClsStamboomContext* m_context;
    std::shared_ptr<std::unordered_map<uint32_t, Bestandswaarden>> m_waarden;
};
