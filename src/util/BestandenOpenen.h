#pragma once
// Handing files, folders and web addresses to the desktop, which opens them with the
// program the user associated with them, and the four web searches built on it. Nothing
// is shown or logged when opening fails.

#include <QString>

// Opens a path or an address ("https://...", "mailto:..."); true when it was accepted.
bool RunProgram(const QString& doel);
// Opens the path when Shift is held at this moment and the path is not empty.
bool OpenIfShiftHeld(const QString& pad);
// Starts a new copy of the program and asks this one to end.
void RestartProgram();

// The base addresses of the search services; the paths and query keys follow them.
inline constexpr char16_t KaartdienstAdres[] = u"https://www.google.com";
inline constexpr char16_t ArchiefsiteAdres[] = u"https://www.openarchieven.nl";
inline constexpr char16_t FamilienamenbankAdres[] = u"https://www.cbgfamilienamen.nl";
inline constexpr char16_t VoornamenbankAdres[] = u"https://www.meertens.knaw.nl";

// Each does nothing for an empty name or place. The prefix is the part of a Dutch
// surname written before it ("van der").
void SearchPlaceOnMap(const QString& plaats);
void SearchNameOnArchiveSite(const QString& achternaam, const QString& voorvoegsel);
void SearchFamilyName(const QString& achternaam, const QString& voorvoegsel);
void SearchNameDistribution(const QString& voornaam);

// The same for null-terminated texts; a null pointer is an empty text.
void SearchPlaceOnMapText(const char16_t* plaats);
void SearchFamilyNameText(const char16_t* achternaam, const char16_t* voorvoegsel);
void SearchNameDistributionText(const char16_t* voornaam);

// The addresses the searches open; empty for an empty name or place.
QString AdresKaartzoektocht(const QString& plaats);
QString AdresArchiefzoektocht(const QString& achternaam, const QString& voorvoegsel);
QString AdresFamilienaam(const QString& achternaam, const QString& voorvoegsel);
QString AdresNaamverspreiding(const QString& voornaam);
