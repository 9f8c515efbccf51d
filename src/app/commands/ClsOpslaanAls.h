#pragma once
// Saving the open tree under another name (the whole tree, which then becomes the open
// one), or writing a selection of its persons as a new tree (the open tree stays open).
// Both check the target's name, whether its folder may be written and the free space first.

#include "store/ClsPersoonRecord.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class ClsDatabase;
class ClsStamboomvenster;

class ClsOpslaanAls {
public:
    explicit ClsOpslaanAls(ClsStamboomvenster& venster) : m_venster(venster) {}

    // The target as it is written: ".kstf" appended unless it ends in exactly ".kstf";
    // empty for a ".sqlite3" target, which is not written.
    static QString Doelnaam(const QString& doel);
    // Whether the target's length is within the system's path limit.
    static bool IsPadKortGenoeg(const QString& doel);
    // The free-space check for a tree file of grootte bytes at doel: an error when it does
    // not fit, a question when it fits but could not be opened there again; true: go on.
    static bool RuimteControle(int64_t grootte, const QString& doel);
    // Whether the target's folder may be written, asked before the free space: a refusal is
    // said (melding followed by its cause) and gives false; a folder the services cannot
    // answer for goes on, and the write says what fails.
    static bool SchrijfControle(const QString& doel, const QString& melding);

    void StamboomOpslaanAls(const QString& doel, const QString& materiaalmap, std::vector<ClsPersoonRecord>& selectie,
                            bool alsNieuweStamboom);

    // The open tree written whole as the target, with the checks above; the open tree stays
    // the open one (a running report goes on reading it). False, said to the user, when not written.
    bool SchrijfKopie(const QString& doel);

private:
    bool pakIn(ClsDatabase& database, const QString& doel);
    // The size of the open tree's file for the room check: 0 while it has none (a tree an
    // import made, before its first save). A size or existence that cannot be read is said
    // (melding followed by its cause) and gives nullopt: no room check on a guess.
    static std::optional<int64_t> Stamboomgrootte(const ClsDatabase& database, const QString& melding);

    ClsStamboomvenster& m_venster;
};
