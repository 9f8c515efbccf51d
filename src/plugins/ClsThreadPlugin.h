#pragma once
// The worker thread of the plug-ins ("Invoegtoepassing"). Modes 0 to 2 collect the packages
// on disk into the list and read, for each entry that takes part in the automatic check,
// the description that its maker publishes over https; mode 3 installs every entry of the
// list (NsPakketinstallatie); mode 4 reads the published descriptions of the entries the
// list already holds, collecting nothing (the offer of a package that is not installed
// yet). Any other mode does nothing.
//
// The list belongs to the starter, which does not touch it until the thread has ended.
// The reporters, when given, are called on this thread and move their bars on the main one.

#include "platform/ClsThreadBasis.h"
#include "plugins/NsPakketinstallatie.h"
#include "plugins/PluginInfoList.h"

#include <QString>
#include <functional>

class ClsPluginCallback;

class ClsThreadPlugin : public ClsThreadBasis {
    Q_OBJECT
public:
    // Where the packages are looked for; by default beside the program file and in the
    // plug-in folder.
    struct Mappen {
        QString programmamap;   // the standard packages "kestrum.kplg", "help.kplg", "rapporten.kplg"
        QString pluginmap;
        static Mappen Standaard();
    };

    ClsThreadPlugin(PluginInfoList* lijst, int32_t mode, ClsPluginCallback* download, ClsPluginCallback* unzip,
                    ClsPluginCallback* totaal, Mappen mappen = Mappen::Standaard(),
                    NsPakketinstallatie::Instellingen instellingen = {});
    ~ClsThreadPlugin() override;

    // Shows the package being installed; called on the main thread.
    std::function<void(const QString&)> statusLabel;

    // The parts of the body, for the tests; each runs on the calling thread.
    void CollectPackages();
    void ScanPluginFolder(const QString& map);
    void ReadLocalPackage(const QString& pad, ClsPlugin& plugin);
    void ReadDescription(ClsPlugin& plugin);
    void Install();

    // What the user is told after a run whose published descriptions could not all be
    // fetched: "Er is geen verbinding met " and the servers that gave no answer, each once;
    // empty when every server answered.
    static QString GeenVerbindingMelding(const PluginInfoList& lijst);

protected:
    void voerUit() override;

private:
    void meld(ClsPluginCallback* reporter, int64_t positie, int64_t maximum);

    PluginInfoList* m_lijst;
    int32_t m_mode;
    ClsPluginCallback* m_download;
    ClsPluginCallback* m_unzip;
    ClsPluginCallback* m_totaal;
    Mappen m_mappen;
    NsPakketinstallatie::Instellingen m_instellingen;
};
