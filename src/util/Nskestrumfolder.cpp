/*
 * Works out folder paths on request; the only state kept here is the table of configured folders,
 * which a mutex guards. User folders are built in steps: a usable documents location, then a
 * subfolder chosen by the build flags, then a configured path or a default name below it. The
 * build flags must therefore be set before these paths are first used. Program folders start from
 * the executable's path instead and probe the disk on each call, so their answer can change when
 * permissions or folders change.
 */
#include "util/Nskestrumfolder.h"

#include "platform/ClsBestandsdiensten.h"
#include "util/Nskestrum.h"
#include "util/NsStandaardpakketten.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <array>
#include <mutex>

using namespace Qt::StringLiterals;

namespace Nskestrumfolder {

namespace {

// Worker threads read the settings while the settings dialog may change them.
std::mutex instellingenMutex;
// Indexed by the numeric value of Mapinstelling, without a range check; a new enumerator needs a
// larger array here.
std::array<QString, 6> instellingen;

QString metScheidingsteken(QString map)
{
    if (!map.endsWith(u'/'))
        map += u'/';
    return map;
}

// Reads the setting once into a copy, so the emptiness test and the result agree even if another
// thread changes it in between. Unconfigured, "Gedcom" in a normal build gives
// "<documents>/Kestrum/Gedcom/".
QString ingesteldOfStandaard(Mapinstelling instelling, const char16_t* standaardnaam)
{
    const QString ingesteld = Instelling(instelling);
    if (!ingesteld.isEmpty())
        return metScheidingsteken(ingesteld);
    return metScheidingsteken(BaseFolder() + QString::fromUtf16(standaardnaam));
}

// The empty test comes first because QDir treats an empty path as the current directory.
bool isBruikbaar(const QString& map)
{
    return !map.isEmpty() && !QDir(map).isRoot();
}

// Keeps the last slash: "/opt/app/prog" gives "/opt/app/". Without a slash lastIndexOf returns -1,
// so zero characters are kept and the result is empty.
QString mapVan(const QString& pad)
{
    return pad.left(pad.lastIndexOf(u'/') + 1);
}

constexpr char16_t Sjablonen[] = u"Kestrum-sjablonen/";

} // namespace

QString Instelling(Mapinstelling instelling)
{
    const std::lock_guard grendel(instellingenMutex);
    return instellingen[static_cast<size_t>(instelling)];
}

void ZetInstelling(Mapinstelling instelling, const QString& map)
{
    const std::lock_guard grendel(instellingenMutex);
    instellingen[static_cast<size_t>(instelling)] = map;
}

QString DocumentsFolder()
{
    // A base folder directly under "/" cannot be written, so the root never counts.
    QString map = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (!isBruikbaar(map))
        map = QDir::cleanPath(QDir::homePath());
    if (!isBruikbaar(map))
        map = QDir::cleanPath(QDir::tempPath());
    return map;
}

QString BaseFolder()
{
    const char16_t* achtervoegsel = u"/Kestrum/";
    // The flags are read on every call, and the test build wins if both are set.
    if (Nskestrum::BetaBuild)
        achtervoegsel = u"/Kestrum beta/";
    else if (Nskestrum::RcBuild)
        achtervoegsel = u"/Kestrum RC/";
    return DocumentsFolder() + QString::fromUtf16(achtervoegsel);
}

QString GedcomFolder() { return BaseFolder() + u"Gedcom/"_s; }
QString GedcomImportFolder() { return ingesteldOfStandaard(Mapinstelling::GedcomImport, u"Gedcom"); }
QString GedcomExportFolder() { return ingesteldOfStandaard(Mapinstelling::GedcomExport, u"Gedcom"); }
QString FamilyTreeFolder() { return ingesteldOfStandaard(Mapinstelling::FamilyTree, u"Stambomen"); }
QString BackupFolder() { return ingesteldOfStandaard(Mapinstelling::Backup, u"Veiligheidskopieën"); }
QString ReportOutputFolder() { return ingesteldOfStandaard(Mapinstelling::ReportOutput, u"Rapportuitvoer"); }
QString PluginFolder() { return ingesteldOfStandaard(Mapinstelling::Plugin, u"Invoegtoepassingen"); }

// These three store a full path as the setting. Unlike an empty setting, which is worked out anew
// at each call, the stored path stays when the build flags change later.
void DefaultBackupFolder() { ZetInstelling(Mapinstelling::Backup, BaseFolder() + u"Veiligheidskopieën"_s); }
void DefaultReportOutputFolder() { ZetInstelling(Mapinstelling::ReportOutput, BaseFolder() + u"Rapportuitvoer"_s); }
void DefaultPluginFolder() { ZetInstelling(Mapinstelling::Plugin, BaseFolder() + u"Invoegtoepassingen"_s); }

QString WizardFolder() { return metScheidingsteken(ReportOutputFolder() + u"Wizard"_s); }

QString ExecutablePath()
{
    // applicationFilePath needs an existing application object; before that, the link the kernel
    // keeps to the running executable is resolved instead.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return Bestandsdiensten().echtPad(QStringLiteral("/proc/self/exe"));
}

QString ProgramFolderVoor(const QString& programmapad)
{
    const QString exeMap = mapVan(programmapad);
    if (!exeMap.isEmpty() && Bestandsdiensten().isSchrijfbaar(exeMap))
        return exeMap;
    // An installed program cannot write beside itself; its INI files go to the user.
    const QString configMap = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // Without a usable configuration folder the executable's folder is the last resort, even
    // though it did not pass the write test, so callers must still expect a failing write.
    if (!isBruikbaar(configMap))
        return exeMap;
    Bestandsdiensten().maakMap(configMap);
    return metScheidingsteken(configMap);
}

QString ProgramFolder() { return ProgramFolderVoor(ExecutablePath()); }

// Templates beside the executable win over the shared folder. For "/usr/bin/kestrum" the second
// candidate is "/usr/share/kestrum/"; if neither exists, the executable's folder is returned.
QString ProgramDataFolderVoor(const QString& programmapad)
{
    const QString exeMap = mapVan(programmapad);
    if (Bestandsdiensten().bestaat(exeMap + QString::fromUtf16(Sjablonen)))
        return exeMap;
    // An installation in a prefix keeps its data in <prefix>/share/kestrum.
    const QString gedeeld = QDir::cleanPath(exeMap + u"../share/kestrum"_s) + u'/';
    if (Bestandsdiensten().isMap(gedeeld))
        return gedeeld;
    return exeMap;
}

QString ProgramDataFolder() { return ProgramDataFolderVoor(ExecutablePath()); }

QString UserDataFolder()
{
    const QString map = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Empty means there is no usable location; test for it before appending a name, or the path
    // becomes relative.
    return isBruikbaar(map) ? metScheidingsteken(map) : QString();
}

QString TemplateFolder()
{
    using namespace NsStandaardpakketten;
    return Gekozen(Pakket::Rapporten) + Inhoudsmap(Pakket::Rapporten);
}
QString ReportFolder() { return TemplateFolder() + u"Kestrum-rapporten/"_s; }
QString GraphicReportFolder() { return TemplateFolder() + u"Grafische rapporten/"_s; }
QString TemplateWizardFolder() { return TemplateFolder() + u"Wizard/"_s; }
QString BonusReportFolder() { return PluginFolder() + u"Bonus rapporten/"_s; }
QString LanguageFolder() { return BonusReportFolder() + u"Language Kestrum/"_s; }

} // namespace Nskestrumfolder
