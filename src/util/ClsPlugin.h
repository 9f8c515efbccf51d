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
    // 0 the program, 1 the help, 2 the standard reports, 3 any other plug-in.
    int32_t type = 3;
    bool inGebruik = false;
    bool nieuwsteOnbekend = true;
    bool checkautoupdate = false;
};
