#pragma once
// The HTML lists that need no template: holidays, anniversaries, persons, material,
// unlinked files and excluded duplicate pairs. Each writes one ClsRapportIntern document:
// a heading with the tree's name, one table, then the document is finished (to the given
// file, or shown in a preview when the name is empty). Every text from the tree is
// escaped. With metVoortgang the user services' progress is shown, stepped at most every
// 100 ms; no events are processed during an export, so no command can change the tree
// while it runs.

#include "reports/KalenderItem.h"
#include "reports/UitgeslotenPaar.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class ClsStamboomlezer;
class ClsMateriaalRecord;

namespace Nsrapporthelper {

// The translated name of an event (0 to 8) or relation (9 to 14) type; empty above 14.
QString EventTypeName(uint32_t soort);

void HolidaysHtml(const QList<int32_t>& jaren, bool metVoortgang,
                  const QString& bestandsnaam);
void CalendarHtml(ClsStamboomlezer& database, const std::vector<KalenderItem>& items, bool metVoortgang,
                  const QString& bestandsnaam);
// The ids in row order, with the person list's visible columns.
void PersonsListHtml(ClsStamboomlezer& database, const QList<int32_t>& ids, bool metVoortgang,
                     const QString& bestandsnaam);
void MaterialListHtml(ClsStamboomlezer& database, const std::vector<ClsMateriaalRecord>& materialen,
                      bool metVoortgang, const QString& bestandsnaam);
// Names relative to the material folder, in the stored "\" form.
void UnlinkedMaterialHtml(ClsStamboomlezer& database, const QStringList& namen, bool metVoortgang,
                          const QString& bestandsnaam);
void ExcludedDuplicatesHtml(ClsStamboomlezer& database, const std::vector<UitgeslotenPaar>& paren,
                            bool metVoortgang, const QString& bestandsnaam);

// ---- The recent reports (the settings' ten RecentReports, most recent first; an empty
// entry ends the list) and the paths of reports by name.
// Puts the path at the top; an entry equal but for the case of A to Z moves up instead.
void AddRecentReport(const QString& pad);
void RemoveRecentReport(int positie);
bool IsRepeatedRecentReport(const QString& pad, int positie);

// Location kinds of a relative report path (a menu item's or overview node's).
inline constexpr int SoortSjabloonmap = 0, SoortGrafisch = 1, SoortPlugin = 2, SoortSnelkoppeling = 3,
                     SoortKlnk = 4, SoortRecent = 6;
// The full path of a report: the relative path (with "\" or "/") in its location kind; a
// recent entry by its position. Links resolved (a ".lnk" gives an empty path).
QString ReportFileName(const QString& relatief, int soort, int recentPositie);
// The template a name stands for, as the command line takes it: an existing template file;
// else a path below the template, graphic or plug-in folder as a menu spells it
// ("Kestrum-rapporten\\Kwartierstaat", with or without ".ksj"); else a report's name as the
// menus show it ("Kwartierstaat"), found below the template folder and then the plug-in
// folder, the folders the menus leave out skipped. Empty when it names no template.
QString ReportByName(const QString& naam);
// The library folder of the plug-in package holding the file ("Lib" beside the nearest
// ".kplg" above it, below the plug-in folder's root), else empty.
QString PluginLibFolder(const QString& bestand);

// The cells of a holidays row: year, the weekday of 1 January, Good Friday, Easter,
// Ascension, Whit Sunday, the weekdays of 25 and 31 December.
QStringList Feestdagen(int32_t jaar);

} // namespace Nsrapporthelper
