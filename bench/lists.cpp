// The material list, the unlinked-file scan and the calendar over generated trees: the
// time to fill the material list (its own sorted rows) and paint a screen, to re-sort it
// by name, folder and size, to collect the unlinked files of a folder tree and fill their
// list, and to collect the anniversaries; at two sizes ten times apart, per item.
//
// The tree holds what the lists show: media in nested folders with names of every case,
// descriptions, public and private media with 0 to 3 links, records whose file is missing;
// the folder holds linked and unlinked files, hidden files, an empty folder and a link
// that leads back up. Persons carry full, partial and unknown dates and every disposal.

#include "Benchhulp.h"
#include "database/ClsBulkinvoer.h"
#include "database/ClsDatabase.h"
#include "database/ClsNietGekoppeldMateriaal.h"
#include "reports/NsKalender.h"
#include "settings/Lijstindelingen.h"
#include "settings/Nseigenschappen.h"
#include "ui/lists/TCmpMateriaallijst.h"
#include "ui/lists/TCmpNietGekoppeldMateriaallijst.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// The stored name of material i: a folder of depth 0 to 3, a name of mixed case.
QString naamVan(uint32_t i)
{
    static const QString mappen[] = {QString(), u"2020\\"_s, u"Familie\\Zomer\\"_s, u"oud\\scans\\1900\\"_s};
    static const QString soorten[] = {u".jpg"_s, u".JPG"_s, u".png"_s, u".pdf"_s, u".mp4"_s, u".tif"_s};
    return mappen[meng(i) % 4] + (i % 3 == 0 ? u"Foto "_s : u"scan_"_s) + QString::number(i) +
           soorten[meng(i + 7) % 6];
}

void schrijf(const QString& pad, int grootte)
{
    QFile f(pad);
    if (f.open(QIODevice::WriteOnly))
        f.write(QByteArray(grootte, 'x'));
}

// Materials and their files: 9 in 10 records have a file; 3 files in 10 have no record.
void bouw(ClsDatabase& db, uint32_t aantal, const QString& map)
{
    const uint32_t personen = aantal / 4 + 1;
    for (uint32_t id = 1; id <= personen; ++id) {
        ClsPersoonRecord p;
        p.Id = id;
        p.Geslacht = uint8_t(id % 2);
        p.AchternaamId = int32_t(db.achternamen.tekstId(u"Naam"_s + QString::number(id % 500), true));
        const uint64_t m = meng(id);
        if (m % 5 != 0)
            p.DatumGeboorte = ClsDatum::Maak(int(1 + m % 28), int(1 + m % 12), int(1800 + m % 200));
        else if (m % 10 == 0)
            p.DatumDoop = ClsDatum::Maak(int(1 + m % 28), int(1 + (m >> 8) % 12), int(1800 + m % 200));
        else
            p.DatumGeboorte = ClsDatum::Maak(0, int(1 + m % 12), int(1800 + m % 200));   // no day
        if (m % 3 == 0)
            p.d_datumOverlijden = ClsDatum::Maak(int(1 + (m >> 4) % 28), int(1 + (m >> 12) % 12), 1900);
        else if (m % 3 == 1)
            p.DatumLijkbezorging = ClsDatum::Maak(int(1 + (m >> 4) % 28), 5, 1950);
        p.Lijkbezorgingvorm = uint8_t(m % 6);
        voegPersoonAchteraanToe(db, p);
    }
    const uint32_t omschrijvingen[] = {db.materiaalteksten.tekstId(u"Portret"_s, true),
                                       db.materiaalteksten.tekstId(u"Akte & <scan>"_s, true), 0};
    for (const QString& sub : {u"2020"_s, u"Familie/Zomer"_s, u"oud/scans/1900"_s, u"leeg"_s, u".verborgen"_s})
        QDir().mkpath(map + sub);
    symlink(QFile::encodeName(map).constData(), QFile::encodeName(map + u"oud/terug"_s).constData());
    ClsBulkinvoer bulk(db);
    db.materiaalkoppelingen.beginBulkinvoer();
    for (uint32_t i = 1; i <= aantal; ++i) {
        const QString naam = naamVan(i);
        const uint64_t m = meng(i * 31);
        if (m % 10 != 0)
            schrijf(map + QString(naam).replace(u'\\', u'/'), int(m % 5000));
        ClsMateriaalRecord r;
        r.Id = r.PadId = db.materiaalteksten.tekstId(naam.toLower().startsWith(u"2020"_s) ? naam.toUpper() : naam, true);
        r.OmschrijvingId = omschrijvingen[m % 3];
        r.Publiek = uint8_t(m % 4 != 0);
        for (uint32_t k = 0; k < 1 + m % 3; ++k) {
            ClsMateriaalJoinRecord j;
            j.Volgorde = int32_t(k + 1);
            j.Publiek = uint8_t(k % 2);
            j.MateriaalGebeurtenis = ClsMateriaalHoofdvenster::GebeurtenisPersoon;
            j.GebeurtenisId = uint32_t(1 + (i + k) % personen);
            db.controleerMateriaalId(j.GebeurtenisId, 1, r, j, false);
        }
    }
    db.materiaalkoppelingen.beeindigBulkinvoer();
    // Files no record names, hidden ones among them.
    for (uint32_t i = 0; i < aantal * 3 / 10; ++i)
        schrijf(map + (i % 2 ? u"2020/los "_s : i % 7 == 0 ? u".verborgen/.x"_s : u"los_"_s) + QString::number(i) +
                    u".jpg"_s,
                100);
}

void meet(uint32_t aantal)
{
    QTemporaryDir tijdelijk;
    const auto db = nieuweGeheugenstamboom(tijdelijk.filePath(u"Lijsten.kstf"_s));
    if (!db)
        return;
    const QString map = tijdelijk.filePath(u"materiaal/"_s);
    Nseigenschappen::MaterialFolder = map;
    Stopwatch opbouw;
    bouw(*db, aantal, map);
    std::printf("%u materialen, %u personen; opgebouwd in %.1f s\n", db->materialen.aantal(), db->personen.aantal(),
                opbouw.s());

    QWidget host;
    host.resize(1000, 700);
    auto* lijst = new TCmpMateriaallijst(&host, false);
    lijst->setGeometry(0, 0, 1000, 700);
    host.show();
    {
        Stopwatch klok;
        lijst->Fill();
        host.repaint();
        std::printf("  materiaallijst gevuld en getekend: %.3f s, %.2f us per materiaal\n", klok.s(),
                    klok.s() * 1e6 / aantal);
    }
    for (const auto& [kolom, naam] : {std::pair{3, "naam"}, std::pair{2, "pad"}, std::pair{8, "grootte"}}) {
        int grid = 0;
        for (int i = 0; i < TCmpMateriaallijst::Aantal; ++i)
            if (Nsprogrammasettings::MaterialListColumnOrder[size_t(i)] == kolom)
                grid = i;
        Stopwatch klok;
        lijst->SortOnColumn(grid, false);
        std::printf("  materiaallijst gesorteerd op %s: %.3f s, %.2f us per materiaal\n", naam, klok.s(),
                    klok.s() * 1e6 / aantal);
    }
    {
        Stopwatch klok;
        ClsNietGekoppeldMateriaal scan;
        scan.CollectLinkedFiles(*db);
        scan.ScanFolder(map);
        const double s = klok.s();
        const qsizetype bestanden = scan.Files.size();
        std::printf("  niet-gekoppeld: %lld bestanden gevonden in %.3f s, %.2f us per materiaal\n",
                    static_cast<long long>(bestanden), s, s * 1e6 / aantal);
    }
    {
        auto* los = new TCmpNietGekoppeldMateriaallijst(&host, false);
        los->setGeometry(0, 0, 1000, 700);
        los->show();
        Stopwatch klok;
        los->Fill();
        host.repaint();
        std::printf("  niet-gekoppelde lijst gevuld, gesorteerd en getekend: %.3f s, %.2f us per materiaal\n", klok.s(),
                    klok.s() * 1e6 / aantal);
    }
    {
        ClsDatum vandaag;
        vandaag.Vandaag();
        Stopwatch klok;
        const size_t n = NsKalender::CollectEntries(*db, vandaag).size();
        std::printf("  kalender: %zu jaardagen in %.3f s, %.3f us per persoon\n", n, klok.s(),
                    klok.s() * 1e6 / db->personen.aantal());
    }
    std::printf("  piekgeheugen %ld MB\n", piekMiB());
    std::fflush(stdout);
    Nskestrum::OpenDatabase = nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vervangDienst(&ClsDiensten::stamboompakker, Databasepakker());
    Nsprogrammasettings::MaterialListRead = true;
    Nsprogrammasettings::UnlinkedListRead = true;
    Nsprogrammasettings::DefaultMaterialListColumns();
    Nsprogrammasettings::DefaultUnlinkedMaterialListColumns();
    for (const uint32_t aantal : {10000u, 100000u})
        meet(aantal);
    return 0;
}
