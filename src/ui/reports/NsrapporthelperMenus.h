#pragma once
// The report menus built from the template folders and the recent reports, and the one way
// to run a report by its template's path (Nsrapporthelper::RunReport): the part of the
// report helper that needs windows. A menu item carries its location kind (data "Tag"),
// for a recent entry its position ("HelpContext"), and the path as its status tip.

#include "store/ClsPersoonRecord.h"

#include <QString>
#include <functional>

class QAction;
class QMenu;
class QObject;

namespace Nsrapporthelper {

using Menuklik = std::function<void(QAction& item)>;

// Build modes of BuildReportMenu.
inline constexpr int ModusTekst = 0, ModusGrafisch = 1, ModusOverig = 2, ModusInMap = 5;

// Empties the menu (except in mode 1, which pours a folder into the menu) and fills it from
// the folder: non-empty subfolders first, then ".ksj", ".lnk" and ".klnk" files, each part
// sorted by caption with A to Z lower-cased. Names beginning with "-", "lib Kestrum" and
// "lib User" are left out; directory links are never followed.
void BuildReportMenu(QMenu& menu, const Menuklik& klik, const QString& map, int modus);
// The recent reports, dropping repeated, vanished and foreign entries from the list.
void BuildRecentReportsMenu(QMenu& menu, const Menuklik& klik);

// The relative path an item and its submenus spell ("Kestrum-rapporten\\Kwartierstaat").
QString ReportMenuPath(const QAction& item);
// Runs the report of a clicked item for a copy of the person, with the key states now.
void ReportMenuItemClick(QObject* eigenaar, const ClsPersoonRecord& persoon, QAction& item);

// The report of the template for the person. ctrl: wait for OK at the end; shift: the
// report settings first; ctrl+shift: open the template file instead; alt: without the
// user's libraries; wachten: wait for the run to end (the command line). False when
// nothing was started.
bool RunReport(QObject* eigenaar, const ClsPersoonRecord& persoon, const QString& sjabloon, bool ctrl, bool shift,
               bool alt, bool wachten);

// The item's properties.
inline constexpr const char* TagEigenschap = "Tag";
inline constexpr const char* HelpContextEigenschap = "HelpContext";

} // namespace Nsrapporthelper
