#pragma once
// The files of a family tree on disk: the working folder beside the tree file that holds
// the unpacked component files while a session has the tree open, the session lock file
// "ZL" in it, the fixed list of the 45 component files, the path-length rule for tree
// files, the ZIP test and the thinning of a tree's backup archives. Nothing here shows
// anything to the user. Paths may use "/" or "\"; paths formed here use "/".

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

class ClsStamboomgegevens;

// The marker before the tree name in the working folder's name, and the lock file in it.
inline constexpr char16_t Werkmapmarkering[] = u"_0xB7E4C350_";
// What a working folder set aside (after an unclean exit or a save that failed) has after
// its name, before the time.
inline constexpr char16_t OpzijGezetteWerkmap[] = u"_bewaard_";
// What a working folder set aside because a file of it is damaged has there instead: it is
// evidence, never offered as edits to go on with.
inline constexpr char16_t BeschadigdeWerkmap[] = u"_beschadigd_";
// What a working folder or edits set aside have there once their tree was replaced by
// another under its name: kept for the user, never offered at an open.
inline constexpr char16_t VervangenWerkmap[] = u"_vervangen_";
inline constexpr char16_t Slotbestandsnaam[] = u"ZL";
// In a working folder set aside: the id of the tree its edits were made on (32 hex digits),
// so that a tree made since under that name is never offered them.
inline constexpr char16_t Stamboomidbestandsnaam[] = u"ZI";
// In the working folder of a tree that an import is making: its files were written without
// flushes, so after a crash the folder is never taken up again; the tree file counts.
inline constexpr char16_t Onvoltooidbestandsnaam[] = u"ZV";

// The 44 table suffixes in the order in which the container receives the component files
// (alphabetical, except that "_grkp" comes before "_gr").
inline constexpr std::array<const char16_t*, 44> Componentachtervoegsels = {
    u"_aa", u"_an", u"_at", u"_bp", u"_br", u"_cd", u"_ci", u"_cii", u"_ct", u"_fu", u"_grkp",
    u"_gr", u"_gri", u"_gt", u"_hh", u"_kp", u"_ld", u"_ma", u"_makp", u"_mm", u"_mmi", u"_mt",
    u"_mu", u"_mv", u"_mvi", u"_nt", u"_ol", u"_op", u"_os", u"_oz", u"_pk", u"_pl", u"_rd",
    u"_rl", u"_sf", u"_sfkp", u"_sh", u"_sp", u"_st", u"_ti", u"_uz", u"_vn", u"_vv", u"_xhi",
};

struct StamboomBestandRecord {
    QString Naam;          // full path of the component file
    uint64_t Grootte = 0;  // the properties file's size on disk, or the size its table reports
};

// The working folder of the tree file: its folder, "_0xB7E4C350_" and the tree name (the
// file name without its last extension), trimmed of characters up to the space at both
// ends. "/data/familie.kstf" gives "/data/_0xB7E4C350_familie".
QString WerkmapVanStamboom(const QString& stamboompad);

// Whether another holder has the tree: its working folder exists and its "ZL" is held.
// Asked without taking the lock, so that asking never makes a session opening the tree fail.
bool IsStamboomInGebruik(const QString& stamboompad);
// Whether a file of the working folder other than "ZL" is open elsewhere (the holder of
// the lock may ask it of its own folder).
bool IsWerkmapInGebruikBuitenSlot(const QString& werkmap);
// Whether the working folder holds nothing but "ZL": made by a session that took the lock
// (or lost it to another) before anything else was written in it.
bool IsWerkmapAlleenSlot(const QString& werkmap);
// The same, but false for the tree file of the given database (compared exactly), so that
// the session's own open tree does not count as held by another.
bool IsStamboomInGebruikVoorDatabase(const ClsStamboomgegevens* database, const QString& stamboompad);

// Whether a working folder was left by a tree that an import was making when a crash broke
// it off: it carries the mark "ZV" and no session holds a file in it. Nothing in it is
// anyone's work (its files were never flushed).
bool IsWerkmapVanAfgebrokenImport(const QString& werkmap);
// Whether the tree file is the empty tree an earlier import made and a crash left beside
// such a working folder: its record counts no persons. Replacing it loses nothing.
bool IsStamboomVanAfgebrokenImport(const QString& stamboompad);
// Removes what that earlier import left: the working folder and the empty tree file;
// false (logged) when anything of it stays.
bool VerwijderAfgebrokenImport(const QString& stamboompad);

// Whether the path names a folder (a link to a folder counts).
bool MapBestaat(const QString& pad);

// The 45 component files of the tree named naam in map, in container order: naam + ".ini"
// first (Eigenschappengrootte), then naam + suffix + ".ksf" with the size the database's
// table reports. Without a database every size is 0 and none is read. With one, a size or
// existence that cannot be read raises ClsTabelFout with the failing call's error.
std::vector<StamboomBestandRecord> StamboomBestandenLijst(const ClsStamboomgegevens* database,
                                                          const QString& map, const QString& naam);
// The size of a tree's properties file at pad for the pack: 0 when it is not there; a check
// or size that cannot be read raises ClsTabelFout with its cause, as a table's does.
uint64_t Eigenschappengrootte(const QString& pad);
// Whether every file of that list exists (false too where a check fails).
bool AlleBestandenAanwezig(const QString& map, const QString& naam);
// The file names of that list that are missing (or are no plain file), in list order. A
// check that fails is no missing file: it is left out, and controlefout gets its error (the
// first; left as it is when every check answered).
QStringList OntbrekendeBestanden(const QString& map, const QString& naam, int& controlefout);

// The length rule that keeps a tree usable within the system's path limit (PATH_MAX): the
// path's length, plus the length of the file name of the path without its last extension
// and with ".kstf", plus 20, is below PATH_MAX.
bool IsStamboomPadKortGenoeg(const QString& stamboompad);

// Whether the file begins with the ZIP local-file-header signature (50 4B 03 04).
bool IsZipBestand(const QString& pad);

// Deletes the oldest backup archives of the tree (files naam + "_*.ksx" in backupmap whose
// name before its last underscore is naam, case aside) beyond aantalBehouden. Call it once
// the new archive is complete, counting that archive among the ones kept, so that a failed
// backup never costs an old one; nieuwArchief (a file name or path) is never deleted.
void BeperkAantalBackups(const QString& backupmap, const QString& naam, uint32_t aantalBehouden,
                         const QString& nieuwArchief = QString());
