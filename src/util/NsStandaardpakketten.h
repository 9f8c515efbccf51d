#pragma once
// Where the help and the standard reports are read from. The installation's copy is the
// system package manager's; a newer version that the user installs from the program lands
// in the user's data folder, because the installation folder is not the user's to write.
// Per package the newer of the two wins, by the version its description names, so that a
// user copy never hides newer files that an upgrade of the installation brought.

#include <QString>

#include <cstdint>

namespace NsStandaardpakketten {

enum class Pakket : int32_t { Help = 1, Rapporten = 2 };

// "help.kplg" or "rapporten.kplg": the description the package's folder holds.
QString Beschrijvingsnaam(Pakket pakket);

// The folder inside the package's folder that the program reads: "Kestrum-sjablonen/" for
// the reports, "<program name>.help/" for the help.
QString Inhoudsmap(Pakket pakket);

// The user's copy of the package: "help/" or "rapporten/" in datamap (ending "/").
QString Gebruikersmap(Pakket pakket, const QString& datamap);

// The folder whose files are used: the user's copy when its description names a version
// newer than the installation's description does, else installatiemap. A missing,
// oversized or unreadable description counts as no version at all.
QString Gekozen(Pakket pakket, const QString& installatiemap, const QString& installatiebeschrijving,
                const QString& datamap);

// The same with the program's own folders: the installation's data folder, its description
// beside the program file (else in the data folder), and the user's data folder.
QString Gekozen(Pakket pakket);

} // namespace NsStandaardpakketten
