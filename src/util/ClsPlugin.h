#pragma once
// One plug-in package as the program knows it: its name, the versions involved, its
// folder and the addresses it comes from, filled from a description of key=value lines.

#include "util/ClsProgrammaVersie.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class ClsPlugin {
public:
    // kestrumversion starts as the running program's version, so that a description
    // without that key never blocks.
    ClsPlugin(const QString& naam = QString(), const QString& map = QString());

    // Applies the lines in order and answers true, or false (record unchanged) when there
    // is no list, it is empty or its first line has no known key. A version value that is
    // not a version text makes that version 0.0.0.0; nothing is thrown.
    bool LeesBeschrijving(const QStringList* regels);
    bool LeesBeschrijving(const QStringList& regels) { return LeesBeschrijving(&regels); }

    QString pluginname;
    ClsProgrammaVersie version;          // 0.0.0.0 with testOrdening until read
    ClsProgrammaVersie currentversion;   // the newest published version
    ClsProgrammaVersie kestrumversion;   // the lowest program version the plug-in needs
    QString map;
    QString download;
    QString info;
    QString versionfile;
    QString author;
    // The SHA-256 of the package file, in hexadecimal ("sha256"); a package fetched from the
    // network installs only when it has this digest and the description came over https.
    QString sha256;
    // 0 the program, 1 the help, 2 the standard reports, 3 any other plug-in.
    int32_t type = 3;
    bool inGebruik = false;
    bool nieuwsteOnbekend = true;
    bool checkautoupdate = false;
    // The package named by download is a file the user picked, installed without a digest.
    bool doorGebruikerGekozen = false;
    // Why the installation left this entry uninstalled (a Dutch text); empty after success.
    QString installatiefout;
    // The server that could not be reached when the published description was read (no
    // network, no such host, no answer); empty when it answered.
    QString geenVerbinding;
};
