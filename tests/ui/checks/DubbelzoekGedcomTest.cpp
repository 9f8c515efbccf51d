/*
 * Runs the program's duplicate search over a directory of GEDCOM files and compares its rows, in
 * order, with those of Dubbelorakel::AlleParen on the same database. Each file is imported into a
 * fresh tree, where copies of a third of the persons guarantee likely pairs. The open database and
 * the check switches are global state, so both must be set before either side runs.
 */
#include "checks/Dubbelorakel.h"
#include "database/DatabaseTesthulp.h"

#include "checks/ClsControlerun.h"
#include "gedcom/ClsGedcom.h"
#include "util/Nskestrum.h"
#include "util/Tekstbestand.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Keeps the result rows of a run and drops log and progress, which have no part in the comparison.
class Opname : public ClsControleUitvoer {
public:
    void regel(const ControleRegel& r) override { regels.emplace_back(uint32_t(r.persoon1), uint32_t(r.persoon2), r.tekst); }
    void log(const QString&) override {}
    void voortgangMaximum(int) override {}
    void voortgangStap() override {}
    void verwerkGebeurtenissen() override {}

    std::vector<Dubbelorakel::Bevinding> regels;
};

// A test file imported into a new tree, open as the program's tree while it lives.
struct Geimporteerd {
    explicit Geimporteerd(const QString& pad) : db(boom.maakEnOpen())
    {
        if (!db)
            return;
        Nskestrum::OpenDatabase = db.get();
        uint32_t lengte = 0;
        TekstCodering codering = TekstCodering::Onleesbaar;
        QString tekst = LeesTekstbestand(pad, lengte, codering);
        ClsGedcom import([](int32_t, int32_t) {}, [](const QString&, int32_t) {}, [](const QString&) {});
        import.SetImportParameters(std::move(tekst), int32_t(codering));
        import.Execute();
    }
    // Runs before the members are destroyed, so the global pointer is cleared before db goes.
    ~Geimporteerd() { Nskestrum::OpenDatabase = nullptr; }
    Geimporteerd(const Geimporteerd&) = delete;
    Geimporteerd& operator=(const Geimporteerd&) = delete;

    // Must stay above db: members are built in declaration order, and db is made from boom.
    Databasetest::Testboom boom;
    std::unique_ptr<ClsDatabase> db;
};

} // namespace

TEST(ClsDubbelkandidaten, OnEveryImportedTestTreeWithPersonsEnteredTwiceTheSearchFindsWhatComparingEveryPairFinds)
{
    const ClsControleSchakelaars vorige = Nsprogrammasettings::Check;
    const QDir map(qEnvironmentVariable("KESTRUM_TESTDATA") + u"/gedcom"_s);
    const QStringList bestanden = map.entryList({u"*.ged"_s, u"*.GED"_s}, QDir::Files);
    // A wrong or unset test directory gives an empty list, and the loop would then pass without
    // comparing anything.
    ASSERT_GT(bestanden.size(), 10);
    size_t gevondenInAlle = 0;
    for (const QString& bestand : bestanden) {
        Geimporteerd boom(map.filePath(bestand));
        ASSERT_NE(boom.db, nullptr) << bestand.toStdString();
        // Every third person entered again, without links, as a hasty typist would.
        std::vector<ClsPersoonRecord> kopieen;
        // Copies are gathered first and added afterwards, so the collection does not grow while it
        // is being walked. Of persons 1 to 7, numbers 3 and 6 are copied.
        boom.db->personen.voorElk([&](const ClsPersoonRecord& p) {
            if (p.Id % 3 == 0)
                kopieen.push_back(p);
        });
        for (ClsPersoonRecord& p : kopieen) {
            p.Id = 0;
            ASSERT_NE(boom.db->voegPersoonToe(p, false), 0u);
        }
        for (const int gelijkenis : {60, 85}) {
            SCOPED_TRACE(bestand.toStdString() + ", " + std::to_string(gelijkenis) + " %");
            Nsprogrammasettings::Check = ClsControleSchakelaars{};
            Nsprogrammasettings::Check.Double = true;
            Nsprogrammasettings::Check.MinimalSimilarity = gelijkenis;
            // The threshold is not passed to either side, so the switches above have to be set
            // first.
            const std::vector<Dubbelorakel::Bevinding> verwacht = Dubbelorakel::AlleParen(*boom.db);
            Opname opname;
            ClsControlerun run(opname);
            run.Uitvoeren(*boom.db);
            EXPECT_TRUE(opname.regels == verwacht) << opname.regels.size() << " tegen " << verwacht.size();
            gevondenInAlle += verwacht.size();
        }
    }
    // Without this, two sides that both find nothing in each file would count as equal.
    EXPECT_GT(gevondenInAlle, 0u);
    Nsprogrammasettings::Check = vorige;
}
