#pragma once
// Where each kind of file lives. Every folder handed out ends with "/". The writable
// program files (the preferences and the layout INI) live in the program folder: the
// executable's folder when it is writable, else the user's configuration folder. Read-only
// program data (templates) lies beside the executable or in the installation's data folder.

#include <QString>

namespace Nskestrumfolder {

// The six folders the user may configure. The settings own their values and hand them over
// with ZetInstelling when they are read or edited; an empty text means "not configured".
enum class Mapinstelling {
    FamilyTree,     // layout "Path" "FileNew"
    GedcomImport,   // layout "Path" "GedcomImport"
    GedcomExport,   // layout "Path" "GedcomExport"
    ReportOutput,   // preferences "PreferencesReportPath" "Report"
    Plugin,         // preferences "PreferencesReportPath" "ReportAndPlugin"
    Backup,         // preferences "PreferencesBackup" "BackupFolder"
};
QString Instelling(Mapinstelling instelling);
void ZetInstelling(Mapinstelling instelling, const QString& map);

// The user's documents folder without trailing "/": the home folder when it is unknown,
// and never the file-system root.
QString DocumentsFolder();

QString BaseFolder();
QString GedcomFolder();
QString GedcomImportFolder();
QString GedcomExportFolder();
QString FamilyTreeFolder();
QString BackupFolder();
QString ReportOutputFolder();
QString PluginFolder();
void DefaultBackupFolder();
void DefaultReportOutputFolder();
void DefaultPluginFolder();
QString WizardFolder();

// The running executable's full path.
QString ExecutablePath();
// The folder of the writable program files; a configuration folder chosen here is created.
QString ProgramFolder();
QString ProgramFolderVoor(const QString& programmapad);
// The folder of the read-only program data.
QString ProgramDataFolder();
QString ProgramDataFolderVoor(const QString& programmapad);

// The user's own data: packages of the help and the reports installed from the program.
QString UserDataFolder();

// The newer of the installation's templates and the user's copy.
QString TemplateFolder();
QString ReportFolder();
QString GraphicReportFolder();
QString TemplateWizardFolder();
QString BonusReportFolder();
QString LanguageFolder();

} // namespace Nskestrumfolder
