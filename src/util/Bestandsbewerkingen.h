#pragma once
// The file and folder operations the rest of the program calls instead of the operating
// system, all through Bestandsdiensten(). Setting attributes and deleting write their
// outcome to the program log; the others answer through their results. None raises.
//
// On disk the separator is "/"; the functions that take a path apart also accept "\", so
// that stored paths, which use backslashes, still split right. Folder walks never descend
// into a symbolic link: a link is an entry of its own, removed itself and never followed.

#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsDiensten.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class ClsZipArchief;

// Files.
bool ZetBestandAttribuut(const QString& pad, uint32_t attributen);
bool VerwijderBestand(const QString& pad);
bool KopieerBestand(const QString& bron, const QString& doel, bool nietOverschrijven);
// False with the make's error when it fails, EEXIST when the path is there.
bool MaakBestandAlsNietBestaat(const QString& pad);
// Never replaces an existing file.
bool HernoemBestand(const QString& oud, const QString& nieuw);
uint64_t BestandsGrootte(const QString& pad);
int64_t BestandsGrootteInEenheden(const QString& pad);   // kibibytes, rounded up
int64_t VrijeSchijfruimte(const QString& map);           // -1 when unknown
bool IsBestandInGebruik(const QString& pad);
// Whether the path names something that is there and is no folder (a link counts as its
// target); false too when the check failed. Where "no" decides a write, a replace or a "not
// found", ask isBestandZeker of the file services.
bool IsBestand(const QString& pad);
// At most aantal bytes from the start of the file (fewer when it is shorter); false when it
// cannot be opened or read.
bool LeesBegin(const QString& pad, int64_t aantal, QByteArray& inhoud);

// Folders.
// A folder's entries without "." and "..": in the order the system lists them, or by name
// (the texts compared as they are, or ignoring case); hidden ones (a name that starts with
// ".") only with verborgen. Each entry has its name and kind only (lijstMap of the file
// services). Empty when the folder cannot be listed.
enum class Mapvolgorde { Ongesorteerd, Naam, NaamZonderHoofdletters };
QList<ClsMapItem> MapInhoud(const QString& map, Mapvolgorde volgorde, bool verborgen = true);
bool KopieerMap(const QString& bron, const QString& doel);
bool IsMapInGebruik(const QString& map);
// Gives the folder, its files and its subfolders' (links left alone) the attributes; a file
// that reads as asked already is left alone. inhoud: the folder's listing with attributes,
// where the caller has one that still holds, so that the walk does not list it again.
bool WandelDoorMap(const QString& map, uint32_t attributen);
bool WandelDoorMap(const QString& map, uint32_t attributen, const QList<ClsMapItem>& inhoud);
// behouden: extensions with their dot, in lower case (".ksx").
void VerwijderBestandenUitMap(const QString& map, bool alleenBestanden, QStringList behouden);

// Through the folder chooser (ClsDiensten::mapkiezer). The program start installs the
// dialog; until then choosing fails.
bool KiesMap(QObject* eigenaar, QString& map);

// Path pieces; each returns a new text.
QString NormaliseerPad(const QString& pad);          // "\" becomes "/"
// Whether two paths name the same file (links and "\" taken into account); the texts compared
// when either cannot be resolved.
bool IsZelfdeBestand(const QString& a, const QString& b);
QString BestandsnaamUitPad(const QString& pad);
QString MapUitPad(const QString& pad);               // with its trailing "/"
QString PadZonderSlash(const QString& pad);
// The same pieces of a path the system or the user gave (the command line, a file dialog, a
// tree's own path, the recent files this program wrote): "/" is its one separator, and a
// backslash is a character of a name, as the system has it. The pieces above read a
// backslash as a separator too, for the paths stored in the program's own files.
QString MapVanSysteempad(const QString& pad);         // with its trailing "/"
QString NaamVanSysteempad(const QString& pad);
QString NormaliseerMapnaam(const QString& naam);
QString VolledigPad(const QString& pad);
QString EerstePadUitTekst(const QString& tekst);

// Why a file cannot be opened, for a message, from the error of the open that failed (fout,
// taken where it failed; the file is not asked again); omschrijving and map may be empty.
QString BestandNietTeOpenenMelding(const QString& pad, const QString& omschrijving,
                                   const QString& map, int fout);

// Why a write failed (fout: errno), as the user can act on it, in Dutch: "de schijf is vol",
// "er mag niet worden geschreven in de map <map>" (with ": de schijf mag alleen worden gelezen"
// for a read-only file system), "het pad van een bestand in de map is te lang voor het
// bestandssysteem", "de schijf gaf een fout (invoer-/uitvoerfout)" or, for another error,
// "de schijf gaf een fout (foutnummer <n>: <the system's text>)"; empty for 0. The one cause
// text of a disk error: every message about a failing file call takes its cause from here.
QString SchrijffoutOorzaak(int fout, const QString& map);
// The same for a write that may have met any of mappen (a save writes in the working folder
// and in the tree's folder): a refused write names the first of them that the file services
// say may not be written, or the first when they say every one may.
QString SchrijffoutOorzaak(int fout, const QStringList& mappen);
// Why an archive could not be read or written, in Dutch, from the file call that failed
// (ClsZipArchief::bestandsfout): "het bestand <pad> kan niet worden geschreven: <cause>" (the
// cause as SchrijffoutOorzaak gives it) or "... gelezen: <cause>"; the archive's own text when
// no file call failed (a damaged archive, a refused name).
QString ArchieffoutOorzaak(const ClsZipArchief& zip);
// Whether the failure is a full disk (or quota), which asks for room rather than a cure.
bool IsSchijfVol(int fout);
// Whether the failure is a refusal to write (permissions, a read-only file system).
bool IsSchrijfverbod(int fout);
// Whether the failure is a path longer than the file system takes (a folder too deep or
// with names too long for the names of the files a write makes in it).
bool IsPadTeLang(int fout);

// Packing and unpacking a family-tree container through its progress window
// (ClsDiensten::stamboompakker), which the program start installs; until then both fail.
bool PakStamboomIn(ClsDatabase* database, const QString& bronMap, const QString& stamboomNaam,
                   const QString& doelBestand);
bool PakStamboomUit(ClsDatabase* database, const QString& bronBestand,
                    const QString& stamboomNaam, const QString& doelMap);
