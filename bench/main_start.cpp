// The program started from the command line on a large tree, offscreen: a synthetic tree
// (SynthetischeStamboom.h: families with relations of every form, parents of every kind,
// witnesses, facts, media and online matches) is written as a tree file and started with
// "stamboom=<file> persoon=<id>" as main() starts it. At 100,000 and 1,000,000 persons it
// prints the time to a shown window (and of it the tree's own open), the cost of one go-to-person over 1,000 jumps (every
// fourth to a person with partners and children), and the peak memory.

#include "Stamboomstart.h"
#include "app/ClsProgrammastart.h"
#include "app/TFrmPersoon.h"
#include "database/ClsDatabase.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "util/Nskestrumfolder.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>

using namespace Qt::StringLiterals;

namespace {

int meet(const QString& pad, uint32_t aantal)
{
    const Meting m{aantal};
    {
        // What the tree's own open costs, apart from the window.
        Stopwatch open;
        ClsDatabase db(pad, Directmodus);
        if (db.openStamboom(false))
            m.regel("stamboom openen alleen", open.s());
    }
    QFile::remove(Nskestrum::LayoutIniPath());
    Nsprogrammasettings::Layout = {};
    Stopwatch klok;
    ClsProgrammastart start(OpdrachtregelWoorden({QFile::encodeName(u"stamboom="_s + pad), QByteArray("persoon=5")}));
    if (!start.Starten() || start.Hoofdvenster().HuidigePersoon() == nullptr) {
        std::printf("  de stamboom is niet geopend\n");
        return 1;
    }
    TFrmPersoon& venster = start.Hoofdvenster();
    venster.show();
    QApplication::processEvents();
    m.regel("venster getoond na", klok.s());

    constexpr int Sprongen = 1000;
    Stopwatch sprongen;
    for (int i = 0; i < Sprongen; ++i) {
        const uint64_t h = meng(uint64_t(i) + 17);
        // Every fourth jump to a father (partner, two children, parents, witnesses).
        uint32_t id = uint32_t(1 + h % aantal);
        if (i % 4 == 0)
            id = uint32_t(1 + 4 * (h % (aantal / 4)));
        venster.GaNaarPersoon(id, true, true);
    }
    QApplication::processEvents();
    std::printf("  ga naar persoon: %.2f ms per sprong (%d sprongen)\n", sprongen.ms() / Sprongen, Sprongen);
    // The same with the person list at the left, which every build brings to the person.
    Nsinstellingen::PreferencesScreenMain.ShowPersons = true;
    venster.BijwerkenMenusEnKnoppen();
    QApplication::processEvents();
    Stopwatch metLijst;
    for (int i = 0; i < Sprongen; ++i)
        venster.GaNaarPersoon(uint32_t(1 + meng(uint64_t(i) + 99) % aantal), true, true);
    QApplication::processEvents();
    std::printf("  met de personenlijst links: %.2f ms per sprong\n", metLijst.ms() / Sprongen);
    Nsinstellingen::PreferencesScreenMain.ShowPersons = false;
    std::printf("  piekgeheugen %ld MB\n", piekMiB());
    std::fflush(stdout);
    return 0;
}

int draai(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ClsKestrumApplicatie app(argc, argv);
    vervangDienst(&ClsDiensten::stamboompakker, Databasepakker());
    for (const uint32_t aantal : {100000u, 1000000u}) {
        QTemporaryDir map;
        const QString pad = map.filePath(u"Groot.kstf"_s);
        if (!schrijfStamboom(pad, aantal))
            return 1;
        if (const int fout = meet(pad, aantal); fout != 0)
            return fout;
    }
    QFile::remove(Nskestrum::LayoutIniPath());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return draai(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fout: %s\n", e.what());
        return 1;
    }
}
