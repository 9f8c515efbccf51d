#pragma once
// Installing one plug-in package, safely. Nothing fetched from the network is installed
// unless it came over https and its SHA-256 equals the digest that its description,
// fetched over https, publishes; a package file that the user picked from disk is the
// user's own choice. The archive is tested whole (names, links, set-uid bits, sizes, CRCs)
// before anything old is touched; it is unpacked into a staging folder beside the target,
// which then takes the target's place by renames, so that any failure leaves the old
// version whole. Removing a plug-in deletes only a folder strictly below the plug-in
// folder, and never follows a link.
//
// Every step goes to the program log as a plain line; a refusal also sets the entry's
// installatiefout, the Dutch text the window shows.

#include "util/Nskestrumfolder.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>

class ClsPlugin;

namespace NsPakketinstallatie {

// The file of trusted certificates that KESTRUM_CA_BESTAND names (a private mirror, a
// test server); empty: the system's own.
QString StandaardCaBestand();

struct Instellingen {
    std::chrono::milliseconds timeout{120000};   // one download, connecting included
    QString caBestand = StandaardCaBestand();    // trusted certificates; empty: the system's
    int64_t maxPakket = int64_t(512) << 20;      // bytes of one package file
    uint64_t maxUitgepakt = uint64_t(2) << 30;   // bytes of all members together
    int64_t maxBeschrijving = 64 * 1024;         // bytes of a description
    // Where the help (type 1) and reports (type 2) packages go; the installation's own
    // folder is never written.
    QString gebruikersdatamap = Nskestrumfolder::UserDataFolder();
};

struct Voortgang {
    // Bytes received and announced; false cancels the download.
    std::function<bool(int64_t ontvangen, int64_t totaal)> download;
    // Members unpacked and their number.
    std::function<void(int64_t gedaan, int64_t aantal)> uitpakken;
};

// "https://" and "http://" (any case) are kept; an address without a scheme gets "https://".
QString MetSchema(const QString& adres);
bool IsHttps(const QString& adres);

// The lower-case hexadecimal SHA-256 of a file; empty when it cannot be read.
QString Sha256VanBestand(const QString& pad);

// Whether map is a real folder name strictly below pluginmap (not the plug-in folder
// itself, no "..", no link on the way).
bool IsOnderPluginmap(const QString& map, const QString& pluginmap);

// Installs plugin (type 3) into its map, which must lie strictly below pluginmap, or the
// help or reports package (types 1, 2) into its folder in instellingen.gebruikersdatamap,
// where it wins over the installation's copy while its version is the newer. The program
// itself (type 0) is refused. True only when the new version is in place.
bool Installeer(ClsPlugin& plugin, const QString& pluginmap, const Instellingen& instellingen,
                const Voortgang& voortgang);

// Removes an installed plug-in's folder: refused (false, reden) unless it lies strictly
// below pluginmap; links inside are removed as links.
bool VerwijderPlugin(const QString& map, const QString& pluginmap, QString& reden);

} // namespace NsPakketinstallatie
