/*
 * Walks the chosen folders on a worker thread and turns each recognised file into one row, which
 * reaches the window through synchroniseer. voerUit starts zoekInMap per root; zoekInMap sends the
 * files of a folder to the recognisers and then calls itself for the subfolders. Trees are
 * recognised by their first bytes, program files by name, and a backup by unpacking its tree and
 * reading that like a loose one. The set of seen folders and the row counter last for the whole
 * run, across all roots. A stop request is checked between roots, folders and files, so a file in
 * hand is finished first.
 */
#include "maintenance/ClsThreadStamboomzoeker.h"

#include "database/ClsContainerjournaal.h"
#include "maintenance/NsVeiligheidskopieUitpakken.h"

#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsZipArchief.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsLog.h"
#include "util/ClsTijdelijkeMap.h"
#include "util/ClsProgrammaVersie.h"
#include "util/Vertaal.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <exception>

namespace {

// The root counts as depth 0, so folders at depth 256 are still read and those below are passed
// over without a row or a log line.
constexpr int MaximaleDiepte = 256;

// The row keeps the file's date and folder, and also the version when the caller got far enough to
// know it; the person count is "-" because none was read.
Zoekrij foutrij(const QString& pad, const QString& map, const QString& versie = QStringLiteral("-"))
{
    return {QFileInfo(pad).fileName(), Vertaal(QStringLiteral("Fout")), versie, QStringLiteral("-"),
            ClsThreadStamboomzoeker::Bestandsdatum(pad), map};
}

// Both bounds are exclusive: 0xB7E4C300 up to and including 0xB7E50000 pass, as does the single
// value 999.
bool isStempel(uint32_t stempel)
{
    return stempel == 999 || (stempel > 0xB7E4C2FFu && stempel < 0xB7E50001u);
}

// The person table of an old tree: "Genealogie" beside the tree, in any case.
QString oudePersonentabel(const QString& boom, const QString& achtervoegsel)
{
    // completeBaseName drops just the last extension: "jansen.oud.kst" with ".sp" becomes
    // "jansen.oud.sp".
    const QFileInfo info(boom);
    const QString naam = info.completeBaseName() + achtervoegsel;
    // Where names differ by case, several folders can match; the search goes on to the next one
    // until a folder holds the table. Unlike the walk itself, it accepts a link to a folder here.
    for (const ClsMapItem& sub : MapInhoud(info.path(), Mapvolgorde::NaamZonderHoofdletters)) {
        if (!(sub.isMap || sub.isLinkNaarMap) || sub.naam.compare(QStringLiteral("genealogie"), Qt::CaseInsensitive) != 0)
            continue;
        const QString genealogie = QDir(info.path()).filePath(sub.naam);
        for (const ClsMapItem& bestand : MapInhoud(genealogie, Mapvolgorde::NaamZonderHoofdletters))
            if (bestand.isBestand && bestand.naam.compare(naam, Qt::CaseInsensitive) == 0)
                return QDir(genealogie).filePath(bestand.naam);
    }
    return QString();
}

} // namespace

ClsThreadStamboomzoeker::ClsThreadStamboomzoeker(Zoekopdracht opdracht, ClsStamboomzoekerVenster* venster)
    : m_opdracht(std::move(opdracht)), m_venster(venster)
{
    zetNaam(QStringLiteral("Stamboomzoeker"));
}

ClsThreadStamboomzoeker::~ClsThreadStamboomzoeker()
{
    // Called here because voerUit uses members of this class, which are already gone by the time
    // the base destructor runs.
    beeindig();
}

// The type must match exactly, case included. tmpfs, overlay and squashfs are not in this list:
// Koppelpunten leaves them out as places to offer, but zoekInMap does enter a chosen folder that
// lies on one.
bool ClsThreadStamboomzoeker::IsPseudoBestandssysteem(const QString& type)
{
    static const char* const namen[] = {"proc", "sysfs", "devtmpfs", "devpts", "cgroup", "cgroup2", "securityfs", "debugfs",
                                        "tracefs", "pstore", "bpf", "configfs", "fusectl", "mqueue", "hugetlbfs", "autofs",
                                        "binfmt_misc", "efivarfs", "nsfs", "rpc_pipefs", "selinuxfs", "ramfs"};
    for (const char* n : namen)
        if (type == QLatin1String(n))
            return true;
    return false;
}

std::vector<std::pair<QString, QString>> ClsThreadStamboomzoeker::Koppelpunten()
{
    std::vector<std::pair<QString, QString>> punten;
    for (const ClsVolume& v : Bestandsdiensten().volumes()) {
        const QString& type = v.type;
        if (IsPseudoBestandssysteem(type) || type == u"tmpfs" || type == u"overlay" || type == u"squashfs")
            continue;
        const QString& wortel = v.wortel;
        QString soort = QStringLiteral("Vaste schijf");
        // The type is tested before the place, so an nfs share mounted below /mnt/ is "Netwerk"
        // and not "Verwisselbaar".
        if (type.startsWith(u"nfs") || type == u"cifs" || type.startsWith(u"smb") || type.contains(u"sshfs") || type == u"davfs")
            soort = QStringLiteral("Netwerk");
        else if (type == u"iso9660" || type == u"udf")
            soort = QStringLiteral("CD-ROM/DVD");
        else if (wortel.startsWith(u"/media/") || wortel.startsWith(u"/run/media/") || wortel.startsWith(u"/mnt/"))
            soort = QStringLiteral("Verwisselbaar");
        // A mount point listed more than once keeps the kind of its first entry.
        bool dubbel = false;
        for (const auto& p : punten)
            dubbel = dubbel || p.first == wortel;
        if (!dubbel)
            punten.emplace_back(wortel, soort);
    }
    return punten;
}

QString ClsThreadStamboomzoeker::Bestandsdatum(const QString& pad)
{
    // A time that cannot be read gives "1899-12-30 00:00", so the column still holds a date in the
    // same format.
    const QDateTime tijd = Bestandsdiensten().gewijzigd(pad).value_or(QDateTime());
    return (tijd.isValid() ? tijd.toLocalTime() : QDateTime(QDate(1899, 12, 30), QTime(0, 0)))
        .toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

// There are three outcomes: nothing when the first bytes are not those of a tree, a "Fout" row
// when the file or its person count cannot be read, and otherwise a full row. Callers skip the
// first and report the other two alike.
std::optional<Zoekrij> ClsThreadStamboomzoeker::HerkenStamboom(const QString& pad, const QString& weergaveMap, bool inVeiligheidskopie,
                                                               const QString& geopendeStamboom)
{
    // Its size and counts are read only once an interrupted save beside it is complete.
    if (QString melding; !ClsContainerjournaal::VoltooiVoorLezen(pad, melding, geopendeStamboom)) {
        ClsLog::Instantie().Fout(QStringLiteral("Stamboomzoeker: ") + melding);
        return foutrij(pad, weergaveMap);
    }
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    QByteArray begin;
    if (!LeesBegin(pad, 1956, begin)) {
        ClsLog::Instantie().Fout(QStringLiteral("Stamboomzoeker: ") + pad + QStringLiteral(" niet te lezen: ") + diensten.laatsteFoutTekst());
        return foutrij(pad, weergaveMap);
    }
    // Bytes past the end of a short file count as zero.
    std::array<uint8_t, 1956> kop{};
    // This relies on LeesBegin handing over no more than the 1956 bytes asked for, the size of the
    // array.
    std::copy(begin.cbegin(), begin.cend(), kop.begin());
    const qint64 gelezen = begin.size();
    const qint64 grootte = qint64(diensten.grootte(pad).value_or(0));
    // The length test is needed because of the zero filling: a file of just the two bytes E7 03
    // would otherwise read as 999 and pass as a tree.
    if (gelezen < 4 || !isStempel(qFromLittleEndian<uint32_t>(kop.data())))
        return std::nullopt;
    ClsProgrammaVersie versie(pad);
    const QString versietekst = versie.alsTekst(QStringLiteral("-"));
    int64_t aantal = 0;
    int64_t telgrootte = 0;
    // The version decides where the person count is: from 11 at offset 32, from 3.5 up to 11 at
    // offset 1180, and before that in a separate table. 3.4 looks for "_sp.ksf"; older versions,
    // and a version that could not be read (status not 0), look for ".sp".
    const uint32_t hoofd = versie.hoofdnummer, sub = versie.subnummer;
    if (versie.status == 0 && hoofd >= 11) {
        aantal = qFromLittleEndian<int32_t>(kop.data() + 32);
        telgrootte = grootte;
    } else if (versie.status == 0 && (hoofd >= 4 || (hoofd == 3 && sub >= 5))) {
        aantal = qFromLittleEndian<int32_t>(kop.data() + 1180);
        telgrootte = grootte;
    } else {
        const bool drieVier = versie.status == 0 && hoofd == 3 && sub == 4;
        const QString tabel = oudePersonentabel(pad, drieVier ? QStringLiteral("_sp.ksf") : QStringLiteral(".sp"));
        QByteArray begin;
        if (!tabel.isEmpty() && LeesBegin(tabel, 20, begin)) {
            std::array<uint8_t, 20> header{};
            std::copy(begin.cbegin(), begin.cend(), header.begin());
            telgrootte = qint64(Bestandsdiensten().grootte(tabel).value_or(0));
            const uint32_t w = qFromLittleEndian<uint32_t>(header.data() + 8);
            // The count follows from the table's size: the 20 header bytes go off and the rest is
            // divided by the record size at offset 8. With 1020 bytes and records of 100 that is
            // 10 persons. A record size of 0 gives 0 and avoids the division.
            aantal = w == 0 ? 0 : int32_t((uint32_t(telgrootte) - 20u) / w);
        }
    }
    // telgrootte tells "no count available" apart from "no persons": it stays 0 when the old table
    // is missing, unreadable or empty, while a tree with a count of 0 still gets a normal row.
    if (telgrootte == 0)
        return foutrij(pad, weergaveMap, versietekst);
    const bool test = versie.isTestversie();
    const QString soort = inVeiligheidskopie ? (test ? QStringLiteral("TEST-Veiligh.Kopie") : QStringLiteral("Veiligh.Kopie"))
                                             : (test ? QStringLiteral("TEST-Stamboom") : QStringLiteral("Stamboom"));
    return Zoekrij{QFileInfo(pad).fileName(), Vertaal(soort), versietekst, QString::number(aantal), Bestandsdatum(pad), weergaveMap};
}

// Goes by the file name; the content is consulted just for the version of the program itself. The
// order of the tests matters: the fixed names are handled first, so what remains at the end can be
// an installer with a number in its name.
std::optional<Zoekrij> ClsThreadStamboomzoeker::HerkenProgrammabestand(const QString& pad)
{
    const QFileInfo info(pad);
    const QString naam = info.fileName();
    const QString klein = naam.toLower();
    if (!klein.startsWith(u"kestrum"))
        return std::nullopt;
    const qsizetype punt = naam.lastIndexOf(QLatin1Char('.'));
    const QString extensie = punt < 0 ? QString() : naam.mid(punt);
    Zoekrij rij{naam, QString(), QString(), QStringLiteral("-"), Bestandsdatum(pad), info.absolutePath()};
    // The program itself has no extension here; its other files keep theirs, exactly.
    if (klein == u"kestrum" || klein == u"kestrum.exe") {
        // Without an extension the name must be exactly "kestrum" and the file executable, which
        // keeps out a plain file of that name. With one, the base name may have any case but the
        // extension may not: "Kestrum.exe" passes, "kestrum.EXE" does not.
        if (klein == u"kestrum" ? !(naam == u"kestrum" && Bestandsdiensten().isUitvoerbaar(pad)) : extensie != u".exe")
            return std::nullopt;
        ClsProgrammaVersie versie;
        versie.bestand = pad;
        versie.leesVersieResource();
        rij.versie = versie.alsTekst(QStringLiteral("-"));
        rij.soort = Vertaal(versie.status == 0 && versie.isTestversie() ? QStringLiteral("TEST-Programma") : QStringLiteral("Programma"));
        return rij;
    }
    static const QStringList extensies = {QStringLiteral(".exe"), QStringLiteral(".chm"), QStringLiteral(".cfg"), QStringLiteral(".ini"),
                                          QStringLiteral(".iniprogram")};
    // Compared with case, so the tests on the lower-case name below see just files whose extension
    // was already in lower case.
    if (!extensies.contains(extensie))
        return std::nullopt;
    if (klein == u"kestrum.chm") {
        rij.soort = Vertaal(QStringLiteral("Helpbestand"));
        return rij;
    }
    if (klein == u"kestrum.cfg" || klein == u"kestrum.ini" || klein == u"kestrum.iniprogram") {
        rij.soort = Vertaal(QStringLiteral("Configuratie"));
        return rij;
    }
    // Takes off the 7 characters of "kestrum" and the 4 of an extension such as ".exe":
    // "kestrum52.exe" leaves "52", which becomes the version. "kestrum-setup.exe" leaves "-setup"
    // and is dropped, for being too long and for not starting with 0 to 5.
    QString rest = naam.mid(7);
    if (rest.size() > 4)
        rest.chop(4);
    if (rest.isEmpty() || rest.size() > 4 || rest[0] < u'0' || rest[0] > u'5')
        return std::nullopt;
    rij.soort = Vertaal(QStringLiteral("Installatie"));
    rij.versie = rest;
    return rij;
}

void ClsThreadStamboomzoeker::meld(const Zoekrij& rij)
{
    // Counted without a window too, and "Fout" rows count as well. The row is captured by
    // reference, so synchroniseer must not return before the window has taken it.
    ++m_gevonden;
    if (m_venster != nullptr)
        synchroniseer([this, &rij] { m_venster->voegRijToe(rij); });
}

void ClsThreadStamboomzoeker::status(const QString& tekst)
{
    if (m_venster != nullptr)
        synchroniseer([this, &tekst] { m_venster->toonStatus(tekst); });
}

// Unpacks the tree entry to a temporary folder and has HerkenStamboom read it there. The row shows
// the archive's path as its folder, since the temporary one means nothing to the user. An archive
// without a tree entry gives no row.
void ClsThreadStamboomzoeker::meldVeiligheidskopie(const QString& pad)
{
    ClsZipArchief zip;
    if (!zip.openLezen(pad)) {
        ClsLog::Instantie().Fout(QStringLiteral("Stamboomzoeker: ") + zip.foutTekst());
        meld(foutrij(pad, pad));
        return;
    }
    // The tree entry by what it holds, as the restore finds it: a media file named like a
    // tree is not the backup's tree.
    const int64_t boom = NsVeiligheidskopieUitpakken::DeelIn(zip).stamboom;
    if (boom < 0)
        return;
    const QString opgeslagen = zip.naam(boom);
    // Returns void, so a refusal can be written as one return statement; the entry's name goes to
    // the log, and the row names the archive.
    const auto weiger = [&](const QString& reden) {
        ClsLog::Instantie().Fout(QStringLiteral("Stamboomzoeker: ") + pad + QStringLiteral(": ") + opgeslagen + QStringLiteral(": ") + reden);
        meld(foutrij(pad, pad));
    };
    if (zip.isLink(boom) || !ClsZipArchief::VeiligeNaam(opgeslagen))
        return weiger(QStringLiteral("geweigerd"));
    // Must stay in scope until HerkenStamboom has returned, because the unpacked tree lives in it.
    const ClsTijdelijkeMap tijdelijk;
    if (!tijdelijk.isGeldig())
        return weiger(QStringLiteral("geen tijdelijke map"));
    const std::optional<uint64_t> vrij = Bestandsdiensten().vrijeRuimte(tijdelijk.pad());
    // When the free space is unknown the unpacking is tried anyway, and a failure then shows up in
    // pakUitNaar.
    if (vrij && zip.grootte(boom) > *vrij)
        return weiger(QStringLiteral("te weinig ruimte"));
    // A fixed name: what the archive calls it never chooses where it lands.
    const QString doel = tijdelijk.bestandspad(QStringLiteral("stamboom.") + QFileInfo(opgeslagen).suffix().toLower());
    if (zip.pakUitNaar(boom, doel) != Uitpakuitslag::Uitgepakt)
        return weiger(zip.foutTekst());
    zip.sluit();
    std::optional<Zoekrij> rij = HerkenStamboom(doel, pad, true, m_opdracht.geopendeStamboom);
    if (!rij)
        return;
    // Replaces the fixed temporary name with the stored one. The backslashes are turned first, as
    // QFileInfo does not split on them on Linux: "Bomen\jansen.kst" becomes "jansen.kst".
    rij->naam = QFileInfo(QString(opgeslagen).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    meld(*rij);
}

// Handles the files of one folder before its subfolders. weergaveMap is the path shown in the rows
// and grows along with map, except inside an archive, where it stays the same.
void ClsThreadStamboomzoeker::zoekInMap(const QString& map, const QString& weergaveMap, bool inArchief, int diepte)
{
    if (isStopGevraagd() || diepte > MaximaleDiepte)
        return;
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    const std::optional<ClsBestandsidentiteit> identiteit = diensten.identiteit(map);
    if (!identiteit || !identiteit->isMap)
        return;
    // Noted before the content is read and kept between roots: with both /home/jan and /home
    // chosen, the files in jan are reported once, under the root that came first.
    if (!m_gezien.insert({identiteit->apparaat, identiteit->inode}).second)
        return;
    // Tested per folder and not just per root, because a pseudo file system can be mounted
    // anywhere below one.
    if (IsPseudoBestandssysteem(diensten.bestandssysteemType(map)))
        return;
    if (m_venster != nullptr)
        synchroniseer([this, &map] { m_venster->toonMap(map); });
    // Read once and used for all passes below, so these see the same list even when the folder
    // changes meanwhile.
    const QList<ClsMapItem> inhoud = MapInhoud(map, Mapvolgorde::Naam);
    const QDir plaats(map);
    const auto bestanden = [&](auto&& doe) {
        for (const ClsMapItem& item : inhoud) {
            if (isStopGevraagd())
                return;
            // Files only, none through a link.
            if (item.isSymbolischeLink || !item.isBestand)
                continue;
            const QString pad = plaats.filePath(item.naam);
            // An exception costs one file: it gets a "Fout" row and the pass goes on. One thrown
            // outside this block, such as while listing a folder, reaches voerUit and ends the
            // walk with the remaining roots.
            try {
                doe(pad);
            } catch (const std::exception& fout) {
                ClsLog::Instantie().Fout(QStringLiteral("Stamboomzoeker: ") + pad + QStringLiteral(": ") + QString::fromUtf8(fout.what()));
                meld(foutrij(pad, weergaveMap));
            }
        }
    };
    if (m_opdracht.programma && !inArchief)
        bestanden([&](const QString& pad) {
            if (auto rij = HerkenProgrammabestand(pad))
                meld(*rij);
        });
    // Two passes, so that within a folder the .kst trees come before the .kstf ones; the suffix is
    // compared in lower case, so ".KST" counts too.
    if (m_opdracht.stambomen || m_inVeiligheidskopie)
        for (const char* extensie : {"kst", "kstf"})
            bestanden([&](const QString& pad) {
                if (QFileInfo(pad).suffix().toLower() != QLatin1String(extensie))
                    return;
                if (auto rij = HerkenStamboom(pad, weergaveMap, m_inVeiligheidskopie, m_opdracht.geopendeStamboom))
                    meld(*rij);
            });
    if (m_opdracht.veiligheidskopieen && !inArchief)
        bestanden([&](const QString& pad) {
            if (QFileInfo(pad).suffix().toLower() == u"ksx")
                meldVeiligheidskopie(pad);
        });
    for (const ClsMapItem& item : inhoud) {
        if (isStopGevraagd())
            return;
        // No folder link is followed (isMap is never set for one) and hidden folders are not entered.
        if (!item.isMap || item.naam.startsWith(QLatin1Char('.')))
            continue;
        const QString& naam = item.naam;
        // The root "/" already ends in a slash; without this test its subfolder would become
        // "//home".
        const QString sub = map.endsWith(QLatin1Char('/')) ? map + naam : map + QLatin1Char('/') + naam;
        const QString weergave = inArchief ? weergaveMap
                                           : (weergaveMap.endsWith(QLatin1Char('/')) ? weergaveMap + naam
                                                                                      : weergaveMap + QLatin1Char('/') + naam);
        zoekInMap(sub, weergave, inArchief, diepte + 1);
    }
}

void ClsThreadStamboomzoeker::voerUit()
{
    try {
        for (const QString& wortel : m_opdracht.wortels) {
            if (isStopGevraagd())
                break;
            status(Vertaal(QStringLiteral("Zoekt")));
            zoekInMap(wortel, wortel, false, 0);
        }
    } catch (const std::exception& fout) {
        ClsLog::Instantie().Fout(QStringLiteral("Stamboomzoeker: ") + QString::fromUtf8(fout.what()));
    }
    // The end comes after a stop or an error too.
    status(Vertaal(isStopGevraagd() ? QStringLiteral("Onderbroken") : QStringLiteral("Klaar")));
    // Made after the walk has ended, so the counter no longer changes; it is the same number that
    // zoekenKlaar receives.
    const QString telling = QString::number(m_gevonden) + QLatin1Char(' ') + Vertaal(QStringLiteral("bestanden gevonden."));
    if (m_venster != nullptr)
        synchroniseer([this, &telling] {
            m_venster->toonMap(telling);
            m_venster->zoekenKlaar(m_gevonden);
        });
}
