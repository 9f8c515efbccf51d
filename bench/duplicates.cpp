// The duplicate search alone on the large family tree of GroteFamilieboom.h, whose names are
// as skewed as a real tree's (a few surnames borne by very many, children with their
// father's surname): at two sizes ten times apart, the search's wall and processor time,
// the pairs compared on their own data per person and the pairs found.

#include "Benchhulp.h"
#include "GroteFamilieboom.h"
#include "checks/ClsControlerun.h"
#include "checks/ClsDubbelkandidaten.h"
#include "settings/ClsControleSchakelaars.h"
#include "settings/PrivacyModusPerThread.h"
#include "util/Nskestrum.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

class Telling : public ClsControleUitvoer {
public:
    void regel(const ControleRegel&) override { ++rijen; }
    void log(const QString&) override {}
    void voortgangMaximum(int) override {}
    void voortgangStap() override {}
    void verwerkGebeurtenissen() override {}

    uint64_t rijen = 0;
};

void meet(uint32_t aantal)
{
    QTemporaryDir map;
    std::unique_ptr<ClsDatabase> db = nieuweGeheugenstamboom(map.filePath(u"Dubbelen.kstf"_s));
    if (!db)
        throw std::runtime_error("geen stamboom");
    Nskestrum::OpenDatabase = db.get();
    bouwGroteFamilieboom(*db, aantal);
    db->sorteerPersonen();
    const uint32_t n = db->personen.aantal();

    ClsControleSchakelaars& s = Nsprogrammasettings::Check;
    s = ClsControleSchakelaars{};
    s.Double = true;
    // The lowest threshold the wizard offers finds about nine duplicates per person on this
    // tree, whose rows alone outgrow the memory at a million: there it runs at the smaller sizes only.
    for (const int gelijkenis : {85, 60}) {
        if (gelijkenis < 85 && n > 200000)
            continue;
        s.MinimalSimilarity = gelijkenis;
        const PersoonVergelijkInstellingen instellingen;
        const Klokken paren;
        const ClsDubbelkandidaten kandidaten(*db, instellingen, gelijkenis * 0.01, false);
        const double parenWand = paren.wand();
        Telling telling;
        ClsControlerun run(telling);
        const Klokken zoek;
        run.Uitvoeren(*db);
        std::printf("  %d %%: zoeken wand %.2f s, processor %.2f s (%.3f µs/persoon); paren zoeken %.2f s; "
                    "%.2f paren vergeleken per persoon, %.3f paren naar de vergelijking per persoon; %llu gevonden\n",
                    gelijkenis, zoek.wand(), zoek.cpu(), zoek.wand() * 1e6 / double(n), parenWand,
                    double(kandidaten.aantalVergeleken()) / double(n), double(kandidaten.aantalParen()) / double(n),
                    static_cast<unsigned long long>(telling.rijen));
    }
    std::printf("  piek %ld MiB\n", piekMiB());
    Nskestrum::OpenDatabase = nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    vervangDienst(&ClsDiensten::stamboompakker, Databasepakker());
    // As the program's main thread: its reads pass no publication check.
    PrivacyModusPerThread::ZetHuidigeModus(PrivacyModusPerThread::GeenControle);
    try {
        for (const uint32_t aantal : groottesUitArgumenten(argc, argv))
            meet(aantal);
    } catch (const std::exception& fout) {
        std::fprintf(stderr, "%s\n", fout.what());
        return 1;
    }
    return 0;
}
