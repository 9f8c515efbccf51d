#include "maintenance/ClsThreadStamboomzoeker.h"

#include "database/ClsContainerjournaal.h"
#include "maintenance/NsVeiligheidskopieUitpakken.h"

#include "platform/ClsBestandsdiensten.h"
#include "platform/ClsZipArchief.h"
#include "util/ClsLog.h"
#include "util/ClsProgrammaVersie.h"
#include "util/Vertaal.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <sys/stat.h>

#include <array>
#include <exception>

namespace {

constexpr int MaximaleDiepte = 256;

Zoekrij foutrij(const QString& pad, const QString& map, const QString& versie = QStringLiteral("-"))
{
    return {QFileInfo(pad).fileName(), Vertaal(QStringLiteral("Fout")), versie, QStringLiteral("-"),
            ClsThreadStamboomzoeker::Bestandsdatum(pad), map};
}

bool isStempel(uint32_t stempel)
{
    return stempel == 999 || (stempel > 0xB7E4C2FFu && stempel < 0xB7E50001u);
}

// The person table of an old tree: "Genealogie" beside the tree, in any case.
QString oudePersonentabel(const QString& boom, const QString& achtervoegsel)
{
    const QFileInfo info(boom);
    const QString naam = info.completeBaseName() + achtervoegsel;
    const QDir map = info.dir();
    for (const QString& sub : map.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (sub.compare(QStringLiteral("genealogie"), Qt::CaseInsensitive) != 0)
            continue;
        const QDir genealogie(map.filePath(sub));
        for (const QString& bestand : genealogie.entryList(QDir::Files | QDir::Hidden))
            if (bestand.compare(naam, Qt::CaseInsensitive) == 0)
                return genealogie.filePath(bestand);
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
    beeindig();
}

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
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady())
            continue;
        const QString type = QString::fromLatin1(v.fileSystemType());
        if (IsPseudoBestandssysteem(type) || type == u"tmpfs" || type == u"overlay" || type == u"squashfs")
            continue;
        const QString wortel = v.rootPath();
        QString soort = QStringLiteral("Vaste schijf");
        if (type.startsWith(u"nfs") || type == u"cifs" || type.startsWith(u"smb") || type.contains(u"sshfs") || type == u"davfs")
            soort = QStringLiteral("Netwerk");
        else if (type == u"iso9660" || type == u"udf")
            soort = QStringLiteral("CD-ROM/DVD");
        else if (wortel.startsWith(u"/media/") || wortel.startsWith(u"/run/media/") || wortel.startsWith(u"/mnt/"))
            soort = QStringLiteral("Verwisselbaar");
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
    const QDateTime tijd = Bestandsdiensten().gewijzigd(pad).value_or(QDateTime());
    return (tijd.isValid() ? tijd : QDateTime(QDate(1899, 12, 30), QTime(0, 0))).toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

std::optional<Zoekrij> ClsThreadStamboomzoeker::HerkenStamboom(const QString& pad, const QString& weergaveMap, bool inVeiligheidskopie,
                                                               const QString& geopendeStamboom)
{
    // Its size and counts are read only once an interrupted save beside it is complete.
    if (QString melding; !ClsContainerjournaal::VoltooiVoorLezen(pad, melding, geopendeStamboom)) {
        ClsLog::Instantie().Fout(QStringLiteral("Stamboomzoeker: ") + melding);
        return foutrij(pad, weergaveMap);
    }
    QFile bestand(pad);
    if (!bestand.open(QIODevice::ReadOnly)) {
        ClsLog::Instantie().Fout(QStringLiteral("Stamboomzoeker: ") + pad + QStringLiteral(" niet te lezen: ") + bestand.errorString());
        return foutrij(pad, weergaveMap);
    }
    // Bytes past the end of a short file count as zero.
    std::array<uint8_t, 1956> kop{};
    const qint64 gelezen = bestand.read(reinterpret_cast<char*>(kop.data()), qint64(kop.size()));
    const qint64 grootte = bestand.size();
    bestand.close();
    if (gelezen < 4 || !isStempel(qFromLittleEndian<uint32_t>(kop.data())))
        return std::nullopt;
    ClsProgrammaVersie versie(pad);
    const QString versietekst = versie.alsTekst(QStringLiteral("-"));
    int64_t aantal = 0;
    int64_t telgrootte = 0;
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
        QFile t(tabel);
        if (!tabel.isEmpty() && t.open(QIODevice::ReadOnly)) {
            std::array<uint8_t, 20> header{};
            t.read(reinterpret_cast<char*>(header.data()), 20);
            telgrootte = t.size();
            const uint32_t w = qFromLittleEndian<uint32_t>(header.data() + 8);
            aantal = w == 0 ? 0 : int32_t((uint32_t(telgrootte) - 20u) / w);
        }
    }
    if (telgrootte == 0)
        return foutrij(pad, weergaveMap, versietekst);
    const bool test = versie.isTestversie();
    const QString soort = inVeiligheidskopie ? (test ? QStringLiteral("TEST-Veiligh.Kopie") : QStringLiteral("Veiligh.Kopie"))
                                             : (test ? QStringLiteral("TEST-Stamboom") : QStringLiteral("Stamboom"));
    return Zoekrij{QFileInfo(pad).fileName(), Vertaal(soort), versietekst, QString::number(aantal), Bestandsdatum(pad), weergaveMap};
}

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
        if (klein == u"kestrum" ? !(info.isExecutable() && naam == u"kestrum") : extensie != u".exe")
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
    ++m_gevonden;
    if (m_venster != nullptr)
        synchroniseer([this, &rij] { m_venster->voegRijToe(rij); });
}

void ClsThreadStamboomzoeker::status(const QString& tekst)
{
    if (m_venster != nullptr)
        synchroniseer([this, &tekst] { m_venster->toonStatus(tekst); });
}

void ClsThreadStamboomzoeker::meldVeiligheidskopie(const QString& pad)
{
    ClsZipArchief zip;
    if (!zip.openLezen(pad)) {
        ClsLog::Instantie().Fout(QStringLiteral("Stamboomzoeker: ") + zip.foutTekst());
        meld(foutrij(pad, pad));
        return;
    }
    // The tree entry by its place, as the restore finds it: a media file named like a tree is
    // not the backup's tree.
    const int64_t boom = NsVeiligheidskopieUitpakken::DeelIn(zip).stamboom;
    if (boom < 0)
        return;
    const QString opgeslagen = zip.naam(boom);
    const auto weiger = [&](const QString& reden) {
        ClsLog::Instantie().Fout(QStringLiteral("Stamboomzoeker: ") + pad + QStringLiteral(": ") + opgeslagen + QStringLiteral(": ") + reden);
        meld(foutrij(pad, pad));
    };
    if (zip.isLink(boom) || !ClsZipArchief::VeiligeNaam(opgeslagen))
        return weiger(QStringLiteral("geweigerd"));
    QTemporaryDir tijdelijk;
    if (!tijdelijk.isValid())
        return weiger(QStringLiteral("geen tijdelijke map"));
    const std::optional<uint64_t> vrij = Bestandsdiensten().vrijeRuimte(tijdelijk.path());
    if (vrij && zip.grootte(boom) > *vrij)
        return weiger(QStringLiteral("te weinig ruimte"));
    // A fixed name: what the archive calls it never chooses where it lands.
    const QString doel = tijdelijk.filePath(QStringLiteral("stamboom.") + QFileInfo(opgeslagen).suffix().toLower());
    if (zip.pakUitNaar(boom, doel) != Uitpakuitslag::Uitgepakt)
        return weiger(zip.foutTekst());
    zip.sluit();
    std::optional<Zoekrij> rij = HerkenStamboom(doel, pad, true, m_opdracht.geopendeStamboom);
    if (!rij)
        return;
    rij->naam = QFileInfo(QString(opgeslagen).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    meld(*rij);
}

void ClsThreadStamboomzoeker::zoekInMap(const QString& map, const QString& weergaveMap, bool inArchief, int diepte)
{
    if (isStopGevraagd() || diepte > MaximaleDiepte)
        return;
    struct stat st {};
    if (::stat(QFile::encodeName(map).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return;
    if (!m_gezien.insert({uint64_t(st.st_dev), uint64_t(st.st_ino)}).second)
        return;
    if (IsPseudoBestandssysteem(QString::fromLatin1(QStorageInfo(map).fileSystemType())))
        return;
    if (m_venster != nullptr)
        synchroniseer([this, &map] { m_venster->toonMap(map); });
    const QFileInfoList inhoud =
        QDir(map).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    const auto bestanden = [&](auto&& doe) {
        for (const QFileInfo& f : inhoud) {
            if (isStopGevraagd())
                return;
            if (f.isSymLink() || !f.isFile())
                continue;
            try {
                doe(f);
            } catch (const std::exception& fout) {
                ClsLog::Instantie().Fout(QStringLiteral("Stamboomzoeker: ") + f.filePath() + QStringLiteral(": ") + QString::fromUtf8(fout.what()));
                meld(foutrij(f.filePath(), weergaveMap));
            }
        }
    };
    if (m_opdracht.programma && !inArchief)
        bestanden([&](const QFileInfo& f) {
            if (auto rij = HerkenProgrammabestand(f.filePath()))
                meld(*rij);
        });
    if (m_opdracht.stambomen || m_inVeiligheidskopie)
        for (const char* extensie : {"kst", "kstf"})
            bestanden([&](const QFileInfo& f) {
                if (f.suffix().toLower() != QLatin1String(extensie))
                    return;
                if (auto rij = HerkenStamboom(f.filePath(), weergaveMap, m_inVeiligheidskopie, m_opdracht.geopendeStamboom))
                    meld(*rij);
            });
    if (m_opdracht.veiligheidskopieen && !inArchief)
        bestanden([&](const QFileInfo& f) {
            if (f.suffix().toLower() == u"ksx")
                meldVeiligheidskopie(f.filePath());
        });
    for (const QFileInfo& f : inhoud) {
        if (isStopGevraagd())
            return;
        // No folder link is followed and hidden folders are not entered.
        if (f.isSymLink() || !f.isDir() || f.fileName().startsWith(QLatin1Char('.')))
            continue;
        const QString sub = map.endsWith(QLatin1Char('/')) ? map + f.fileName() : map + QLatin1Char('/') + f.fileName();
        const QString weergave = inArchief ? weergaveMap
                                           : (weergaveMap.endsWith(QLatin1Char('/')) ? weergaveMap + f.fileName()
                                                                                      : weergaveMap + QLatin1Char('/') + f.fileName());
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
    const QString telling = QString::number(m_gevonden) + QLatin1Char(' ') + Vertaal(QStringLiteral("bestanden gevonden."));
    if (m_venster != nullptr)
        synchroniseer([this, &telling] {
            m_venster->toonMap(telling);
            m_venster->zoekenKlaar(m_gevonden);
        });
}
