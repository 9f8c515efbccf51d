/*
 * Turns a path, a web address or a search term into a URL and hands it to the desktop. The
 * searches run in two steps: an Adres function builds the address as text, empty for an empty
 * term, and openAdres passes on to RunProgram only what is not empty. The functions ending in Text
 * turn a null-terminated text into a QString first and then follow the same route.
 */
#include "util/BestandenOpenen.h"

#include "platform/NsShell.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

namespace {

// A path becomes a file address; a text with a scheme of its own (more than one letter, so
// that a drive letter is no scheme) is taken as the address it is.
QUrl naarAdres(const QString& doel)
{
    const QUrl adres(doel, QUrl::TolerantMode);
    if (adres.isValid() && adres.scheme().size() > 1)
        return adres;
    // A text without a scheme ends here, and so does a drive path. A relative path is completed
    // against the current folder first, because a file address needs an absolute path.
    return QUrl::fromLocalFile(QFileInfo(doel).absoluteFilePath());
}

// Each value is encoded as a whole, so that "&", "#", "=", "+" or "%" in a name can never
// add to or cut off the query around it. Spaces become "%20".
QString codeer(const QString& waarde)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(waarde));
}

QString naamMetVoorvoegsel(const QString& achternaam, const QString& voorvoegsel)
{
    if (voorvoegsel.isEmpty())
        return achternaam;
    // Only the prefix is put in lower case: "Van der" and "Berg" give "van der Berg".
    return voorvoegsel.toLower() + u' ' + achternaam;
}

QString tekst(const char16_t* t)
{
    return t == nullptr ? QString() : QString::fromUtf16(t);
}

void openAdres(const QString& adres)
{
    if (!adres.isEmpty())
        RunProgram(adres);
}

} // namespace

bool RunProgram(const QString& doel)
{
    if (doel.isEmpty())
        return false;
    return NsShell::open(naarAdres(doel));
}

bool OpenIfShiftHeld(const QString& pad)
{
    if (pad.isEmpty() || !NsShell::isShiftIngedrukt())
        return false;
    // The result is dropped: true tells the caller that Shift was held and the path was handed on,
    // not that something opened.
    RunProgram(pad);
    return true;
}

void RestartProgram()
{
    NsShell::zetToepassingstitel(QStringLiteral("Kestrum"));
    NsShell::start(QCoreApplication::applicationFilePath());
    // Comes after the start of the new copy. It only asks the event loop to end, so the caller's
    // code still runs on.
    QCoreApplication::quit();
}

QString AdresKaartzoektocht(const QString& plaats)
{
    if (plaats.isEmpty())
        return {};
    return QString::fromUtf16(KaartdienstAdres) + QStringLiteral("/maps/search/?api=1&query=") + codeer(plaats);
}

QString AdresArchiefzoektocht(const QString& achternaam, const QString& voorvoegsel)
{
    if (achternaam.isEmpty())
        return {};
    return QString::fromUtf16(ArchiefsiteAdres) + QStringLiteral("/#q=")
        + codeer(naamMetVoorvoegsel(achternaam, voorvoegsel));
}

QString AdresFamilienaam(const QString& achternaam, const QString& voorvoegsel)
{
    if (achternaam.isEmpty())
        return {};
    const QString naam = naamMetVoorvoegsel(achternaam, voorvoegsel);
    // The name goes in twice, in lower case and as written: "van%20der%20berg" and then
    // "van%20der%20Berg".
    return QString::fromUtf16(FamilienamenbankAdres) + QStringLiteral("/nfb/detail_naam.php?gba_lcnaam=")
        + codeer(naam.toLower()) + QStringLiteral("&gba_naam=") + codeer(naam) + QStringLiteral("&operator=eq");
}

QString AdresNaamverspreiding(const QString& voornaam)
{
    if (voornaam.isEmpty())
        return {};
    QString pad = voornaam;
    // Must come before the encoding, which would turn each space into "%20": "Anna Maria" has to
    // become "Anna-Maria" in the path.
    pad.replace(u' ', u'-');
    return QString::fromUtf16(VoornamenbankAdres) + QStringLiteral("/nvb/verspreiding/naam/") + codeer(pad);
}

void SearchPlaceOnMap(const QString& plaats)
{
    openAdres(AdresKaartzoektocht(plaats));
}

void SearchNameOnArchiveSite(const QString& achternaam, const QString& voorvoegsel)
{
    openAdres(AdresArchiefzoektocht(achternaam, voorvoegsel));
}

void SearchFamilyName(const QString& achternaam, const QString& voorvoegsel)
{
    openAdres(AdresFamilienaam(achternaam, voorvoegsel));
}

void SearchNameDistribution(const QString& voornaam)
{
    openAdres(AdresNaamverspreiding(voornaam));
}

void SearchPlaceOnMapText(const char16_t* plaats)
{
    SearchPlaceOnMap(tekst(plaats));
}

void SearchFamilyNameText(const char16_t* achternaam, const char16_t* voorvoegsel)
{
    SearchFamilyName(tekst(achternaam), tekst(voorvoegsel));
}

void SearchNameDistributionText(const char16_t* voornaam)
{
    SearchNameDistribution(tekst(voornaam));
}
