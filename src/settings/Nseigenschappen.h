#pragma once
// The properties of a family tree, kept in a small INI file among the tree's component
// files (the tree's base path with ".ini") and packed into the tree container with them:
// generation limits, the material folder and the folder material was last added from,
// four alias folders, the reference person and the bookmarks.
//
// The file travels with the tree to other machines and readers, so it is written in
// Windows-1252 when every character fits, else in UTF-16LE with a byte-order mark.
// Each operation reads the file once and writes it once (one crash-safe save). A refused
// save raises std::runtime_error naming the file; the file stays as it was.

#include <QList>
#include <QString>
#include <array>
#include <cstdint>

// One bookmark: a tab of the main window for a person.
struct Bladwijzer {
    // The system window-text colour, as the file stores it.
    static constexpr int32_t StandaardKleur = int32_t(0xFF000008u);

    int32_t persoonId = 0;
    QString beschrijving;
    int32_t kleur = StandaardKleur;     // an RGB value, or a system colour (high byte 0xFF)
    bool nietVerwijderen = false;       // survives the command that removes all bookmarks
    bool isNaamregel = true;            // the caption is the person's name line

    friend bool operator==(const Bladwijzer&, const Bladwijzer&) = default;
};

struct ClsEigenschappen {
    int32_t MaxMainScreen = 0;              // generations of the relatives on the main window
    int32_t MaxRelationScreen = 0;          // generations of the kinship window
    QString MaterialFolder;                 // stands for "$MATERIAAL" in stored paths
    QString RecentMaterialFolder;
    std::array<QString, 4> AliasFolder;     // 1 to 4 at index 0 to 3: "$AliasKestrum<n>map"
    int32_t ReferencePerson = 0;            // a person id; 0 = none
    QList<Bladwijzer> Bookmarks;
    bool Changed = false;                   // not stored; the tree counts as changed
};

namespace Nseigenschappen {

// More bookmarks than this in a file are taken as damage (each one is a tab).
inline constexpr int32_t MaximumAantalBladwijzers = 1000;

// The properties of the open tree.
extern ClsEigenschappen Eigenschappen;
inline int32_t& MaxMainScreen = Eigenschappen.MaxMainScreen;
inline int32_t& MaxRelationScreen = Eigenschappen.MaxRelationScreen;
inline QString& MaterialFolder = Eigenschappen.MaterialFolder;
inline QString& RecentMaterialFolder = Eigenschappen.RecentMaterialFolder;
inline std::array<QString, 4>& AliasFolder = Eigenschappen.AliasFolder;
inline int32_t& ReferencePerson = Eigenschappen.ReferencePerson;
inline QList<Bladwijzer>& Bookmarks = Eigenschappen.Bookmarks;
inline bool& Changed = Eigenschappen.Changed;

// Generation limits 3, folders empty, no reference person, no bookmarks; the recent
// material folder and Changed stay as they are.
void SetDefaults(ClsEigenschappen& eigenschappen);
// Every key from the values; keys already in the file and not written stay.
void Write(const QString& pad, const ClsEigenschappen& eigenschappen);
// Every key with its default; a missing file reads as one without keys. A bookmark count
// above the maximum is logged, capped, and the bookmarks past the last one stored dropped.
void Read(const QString& pad, ClsEigenschappen& eigenschappen);
// Writes the file with exactly the current bookmarks (no stale numbered keys are left)
// and leaves it read-only on disk; a read-only file is made writable for the save.
void Save(const QString& pad, const ClsEigenschappen& eigenschappen);
// Read, then the generation limits as opening a tree corrects them: below 1 becomes 3,
// above 62 becomes 62.
void Load(const QString& pad, ClsEigenschappen& eigenschappen);

void SetDefaults();
void Write(const QString& pad);
void Read(const QString& pad);
void Save(const QString& pad);
void Load(const QString& pad);

} // namespace Nseigenschappen
