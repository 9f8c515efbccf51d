/*
 * Fills a version of four numbers from a file, a packed number or a text, and orders, packs and
 * prints such versions. The file-name constructor sets status 1 and calls leesBestand, which picks
 * a reader by path first and by extension second; that reader leaves status 0, or 2 when no
 * version could be determined. Tree files pass their stored number on to uitGetal, the counterpart
 * of alsGetal. Ordering goes through drieweg, where testOrdening, which some readers switch off,
 * decides how final and test builds rank.
 */
#include "util/ClsProgrammaVersie.h"

#include "platform/ClsBestandsdiensten.h"
#include "util/ClsPlugin.h"
#include "util/LeesRegelsInLijst.h"
#include "util/Stamboomrecord.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QtEndian>

#include <array>
#include <vector>

#if !defined(KESTRUM_VERSIE_HOOFD) || !defined(KESTRUM_VERSIE_SUB) || !defined(KESTRUM_VERSIE_RC) \
    || !defined(KESTRUM_VERSIE_TEST)
#error "the build gives the program version"
#endif

namespace {

// Everything 3.0.1.0 and below was numbered with one digit per part.
const ClsProgrammaVersie& referentie()
{
    static const ClsProgrammaVersie versie(3, 0, 1, 0);
    return versie;
}

// Accepts ASCII digits alone: an empty piece, a sign, a space or a digit of another script throws
// ClsConversieFout.
uint32_t alsGeheelGetal(const QString& stuk)
{
    bool goed = !stuk.isEmpty();
    uint64_t waarde = 0;
    for (QChar c : stuk) {
        if (c < u'0' || c > u'9') {
            goed = false;
            break;
        }
        waarde = waarde * 10 + uint64_t(c.unicode() - u'0');
        // Tested after each digit, so waarde is at most 4294967295 before the next multiplication
        // and the 64-bit sum cannot overflow, however long the text is.
        if (waarde > 0xFFFFFFFFu) {
            goed = false;
            break;
        }
    }
    if (!goed)
        throw ClsConversieFout(QStringLiteral("'%1' is geen geldig geheel getal").arg(stuk).toStdString());
    return uint32_t(waarde);
}

// Reads exactly aantal bytes, or fails.
bool leesPrecies(ClsBestandsdiensten& fs, int handle, void* buffer, int64_t aantal)
{
    return fs.lees(handle, buffer, aantal) == aantal;
}

// The caller sees to it that four bytes follow positie; in the 820-byte block below, 816 is the
// last position that fits.
uint32_t woordOp(const std::vector<uint8_t>& blok, size_t positie)
{
    return qFromLittleEndian<uint32_t>(blok.data() + positie);
}

// The stored version number in a tree file's header; 0 when it cannot be read.
uint32_t versiegetalUitKop(ClsBestandsdiensten& fs, int handle, uint32_t stempel)
{
    // The handle must stand at the start of the file, since the lengths below count the stamp as
    // part of the layout.
    if (Stamboomrecord::isHuidigeIndeling(stempel)) {
        std::array<uint8_t, Stamboomrecord::Grootte> bytes{};
        if (!leesPrecies(fs, handle, bytes.data(), int64_t(bytes.size())))
            return 0;
        return Stamboomrecord::uitBytes(bytes).programmaversie;
    }
    // The stamp chooses the block length, but the version word sits at offset 916 in both lengths.
    if (stempel >= 0xB7E4C300u) {
        const size_t lengte = stempel >= 0xB7E4C400u ? 1956 : 1964;
        std::vector<uint8_t> blok(lengte);
        if (!leesPrecies(fs, handle, blok.data(), int64_t(lengte)))
            return 0;
        return woordOp(blok, 916);
    }
    // Lower stamps have three pieces in a row, so the word at 816 of the last piece is at file
    // offset 20 + 4 + 816 = 840.
    std::vector<uint8_t> kop(20), extra(4), blok(820);
    if (!leesPrecies(fs, handle, kop.data(), 20) || !leesPrecies(fs, handle, extra.data(), 4)
        || !leesPrecies(fs, handle, blok.data(), 820))
        return 0;
    return woordOp(blok, 816);
}

// Falls back on the path as given when it cannot be resolved, so that two paths can still be
// compared.
QString canoniek(const QString& pad)
{
    const QString c = Bestandsdiensten().echtPad(pad);
    return c.isEmpty() ? pad : c;
}

} // namespace

ClsProgrammaVersie::ClsProgrammaVersie() = default;

ClsProgrammaVersie::ClsProgrammaVersie(uint32_t hoofd, uint32_t sub, uint32_t rc, uint32_t test)
{
    init(hoofd, sub, rc, test);
}

ClsProgrammaVersie::ClsProgrammaVersie(const QString& bestandsnaam)
    : testOrdening(true), bestand(bestandsnaam), status(1)
{
    leesBestand();
}

ClsProgrammaVersie ClsProgrammaVersie::ditProgramma()
{
    return ClsProgrammaVersie(eigenProgrammapad());
}

QString ClsProgrammaVersie::eigenProgrammapad()
{
    // Once: worker threads ask for it too, and the path does not change while we run.
    static const QString pad = [] {
        // The first call settles the path for the whole process. Without an application object Qt
        // cannot give the path, so the system's link to the running executable is followed
        // instead.
        if (QCoreApplication::instance())
            return canoniek(QCoreApplication::applicationFilePath());
        return Bestandsdiensten().echtPad(QStringLiteral("/proc/self/exe"));
    }();
    return pad;
}

// Clears bestand as well, so a later leesBestand on this object gives status 2 rather than reading
// an earlier file again.
void ClsProgrammaVersie::init(uint32_t hoofd, uint32_t sub, uint32_t rc, uint32_t test)
{
    hoofdnummer = hoofd;
    subnummer = sub;
    rcNummer = rc;
    testNummer = test;
    testOrdening = true;
    bestand.clear();
    status = 0;
}

void ClsProgrammaVersie::leesBestand()
{
    if (bestand.isEmpty() || !Bestandsdiensten().bestaat(bestand)) {
        status = 2;
        return;
    }
    // Executables carry no version of their own here: ours is known at build time.
    const QString eigen = eigenProgrammapad();
    // Tested before the extension: an executable without one would otherwise end up with its file
    // date as version.
    if (!eigen.isEmpty() && canoniek(bestand) == eigen) {
        leesVersieResource();
        return;
    }
    const QString naam = QFileInfo(bestand).fileName();
    const qsizetype punt = naam.lastIndexOf(u'.');
    // Lower case makes "Boom.KST" a tree file too; a name without a dot gets an empty extension
    // and is read by date.
    const QString extensie = punt < 0 ? QString() : naam.mid(punt).toLower();
    if (extensie == u".exe")
        leesVersieResource();
    else if (extensie == u".kst" || extensie == u".kstf")
        leesStamboomBestand();
    else if (extensie == u".kplg")
        leesPluginBestand();
    else
        leesBestandsdatum();
}

void ClsProgrammaVersie::leesVersieResource()
{
    // The path is compared here again because leesBestand also comes here for any name ending in
    // .exe, and the build's numbers hold for our own executable alone.
    const QString eigen = eigenProgrammapad();
    if (eigen.isEmpty() || canoniek(bestand) != eigen) {
        // No other program's version information can be read on this system.
        status = 2;
        return;
    }
    hoofdnummer = KESTRUM_VERSIE_HOOFD;
    subnummer = KESTRUM_VERSIE_SUB;
    rcNummer = KESTRUM_VERSIE_RC;
    testNummer = KESTRUM_VERSIE_TEST;
    status = 0;
}

void ClsProgrammaVersie::leesStamboomBestand()
{
    // Stays 0 when opening, reading or seeking fails, which uitGetal turns into status 2.
    uint32_t getal = 0;
    ClsBestandsdiensten& fs = Bestandsdiensten();
    const int handle = fs.open(bestand, Openmodus::LezenDeelLezen);
    if (handle != -1) {
        std::array<uint8_t, 4> stempel{};
        // Every layout is read from the start, its stamp included.
        if (leesPrecies(fs, handle, stempel.data(), 4) && fs.zoekPositie(handle, 0))
            getal = versiegetalUitKop(fs, handle, qFromLittleEndian<uint32_t>(stempel.data()));
        fs.sluit(handle);
    }
    uitGetal(getal);
}

void ClsProgrammaVersie::leesPluginBestand()
{
    QStringList regels;
    LeesRegelsInLijst(bestand, regels);
    ClsPlugin plugin{QString(), QString()};
    plugin.LeesBeschrijving(&regels);
    hoofdnummer = plugin.version.hoofdnummer;
    subnummer = plugin.version.subnummer;
    rcNummer = plugin.version.rcNummer;
    testNummer = plugin.version.testNummer;
    // A final plug-in version does not ask for the ranking of final above test builds itself;
    // drieweg still applies it when the other side has the flag.
    testOrdening = testNummer != 0;
    status = 0;
}

// Uses the day of last change as the version: a file changed on 15 March 2024 local time becomes
// 2024.3.15.0. testOrdening goes off because these numbers are no builds.
void ClsProgrammaVersie::leesBestandsdatum()
{
    ClsBestandsdiensten& fs = Bestandsdiensten();
    // Opened just to find out whether the file can be read; the date is asked by path.
    const int handle = fs.open(bestand, Openmodus::LezenDeelLezen);
    if (handle == -1) {
        status = 2;
        return;
    }
    const QDate datum = fs.gewijzigd(bestand).value_or(QDateTime()).toLocalTime().date();
    fs.sluit(handle);
    if (!datum.isValid()) {
        status = 2;
        return;
    }
    hoofdnummer = uint32_t(datum.year());
    subnummer = uint32_t(datum.month());
    rcNummer = uint32_t(datum.day());
    testNummer = 0;
    testOrdening = false;
    status = 0;
}

void ClsProgrammaVersie::uitGetal(uint32_t n)
{
    if (n == 0) {
        status = 2;
        return;
    }
    if (n >= 10000) {
        hoofdnummer = (n / 1000000) % 100;
        subnummer = (n / 10000) % 100;
        rcNummer = (n / 100) % 100;
        testNummer = n % 100;
    } else {
        hoofdnummer = (n / 1000) % 10;
        subnummer = (n / 100) % 10;
        rcNummer = (n / 10) % 10;
        testNummer = n % 10;
    }
    status = 0;
}

void ClsProgrammaVersie::uitTekst(const QString& tekst)
{
    hoofdnummer = subnummer = rcNummer = testNummer = 0;
    QString rest = tekst;
    for (uint32_t* deel : {&hoofdnummer, &subnummer, &rcNummer}) {
        if (rest.isEmpty()) {
            status = 0;
            return;
        }
        const qsizetype punt = rest.indexOf(u'.');
        *deel = alsGeheelGetal(punt < 0 ? rest : rest.left(punt));
        rest = punt < 0 ? QString() : rest.mid(punt + 1);
    }
    // What follows the third dot is taken whole, so a fifth part, as in "1.2.3.4.5", throws on
    // "4.5".
    if (!rest.isEmpty())
        testNummer = alsGeheelGetal(rest);
    status = 0;
}

uint32_t ClsProgrammaVersie::alsGetal() const
{
    if (vergelijk(referentie()))
        return hoofdnummer * 1000000u + subnummer * 10000u + rcNummer * 100u + testNummer;
    return hoofdnummer * 1000u + subnummer * 100u + rcNummer * 10u + testNummer;
}

QString ClsProgrammaVersie::alsTekst(const QString& standaard) const
{
    if (status != 0)
        return standaard;
    QString tekst = QString::number(hoofdnummer) + u'.' + QString::number(subnummer);
    if (rcNummer != 0)
        tekst += QStringLiteral(" RC ") + FormatUnsigned(rcNummer);
    else if (isTestversie())
        tekst += QStringLiteral(".0.") + FormatUnsigned(testNummer) + QStringLiteral(" (Beta)");
    return tekst;
}

QString ClsProgrammaVersie::alsKorteTekst() const
{
    if (status != 0)
        return QString();
    QString tekst;
    if (testNummer != 0)
        tekst = u'.' + FormatUnsigned(testNummer);
    if (rcNummer != 0 || !tekst.isEmpty())
        tekst = u'.' + FormatUnsigned(rcNummer) + tekst;
    if (subnummer != 0 || !tekst.isEmpty())
        tekst = u'.' + FormatUnsigned(subnummer) + tekst;
    return FormatUnsigned(hoofdnummer) + tekst;
}

bool ClsProgrammaVersie::isTestversie() const
{
    return testOrdening && (testNummer != 0 || rcNummer != 0) && groterOfGelijk(referentie());
}

int ClsProgrammaVersie::drieweg(const ClsProgrammaVersie& a, const ClsProgrammaVersie& b)
{
    for (auto deel : {&ClsProgrammaVersie::hoofdnummer, &ClsProgrammaVersie::subnummer,
                      &ClsProgrammaVersie::rcNummer}) {
        if (a.*deel != b.*deel)
            return a.*deel > b.*deel ? 1 : -1;
    }
    // A final build ranks above its own test builds.
    if ((a.testOrdening || b.testOrdening) && ((a.testNummer == 0) != (b.testNummer == 0)))
        return a.testNummer == 0 ? 1 : -1;
    if (a.testNummer != b.testNummer)
        return a.testNummer > b.testNummer ? 1 : -1;
    return 0;
}

bool ClsProgrammaVersie::vergelijk(const ClsProgrammaVersie& ander) const
{
    return drieweg(*this, ander) > 0;
}

bool ClsProgrammaVersie::kleinerDan(const ClsProgrammaVersie& ander) const
{
    return drieweg(*this, ander) < 0;
}

// Agrees with drieweg giving 0, whatever the flags; status is not looked at, so two undetermined
// versions with the same numbers are equal.
bool ClsProgrammaVersie::gelijk(const ClsProgrammaVersie& ander) const
{
    return hoofdnummer == ander.hoofdnummer && subnummer == ander.subnummer
           && rcNummer == ander.rcNummer && testNummer == ander.testNummer;
}

QString FormatUnsigned(uint32_t getal)
{
    return QString::number(getal);
}

QString FormatUnsignedShort(uint16_t getal)
{
    return QString::number(getal);
}
