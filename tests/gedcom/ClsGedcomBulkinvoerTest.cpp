// The facts of an import are appended and sorted once: whole, stopped or not, the import
// leaves the fact list in its order and no bulk entry open.

#include "gedcom/GedcomImportTesthulp.h"
#include "store/ClsFeitVergelijkRecord.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;
using gedcomimporttest::Import;
using gedcomimporttest::Opties;

namespace {

QByteArray Beroepen(int personen)
{
    static const char* const beroepen[] = {"smid", "Bakker", "arbeider", "zeeman", "Landbouwer"};
    QByteArray ged = "0 HEAD\r\n1 GEDC\r\n2 VERS 5.5.1\r\n1 CHAR UTF-8\r\n";
    for (int i = 1; i <= personen; ++i) {
        ged += "0 @I" + QByteArray::number(i) + "@ INDI\r\n1 NAME Jan /Vries/\r\n";
        ged += QByteArray("1 OCCU ") + beroepen[(i * 3) % 5] + "\r\n";
        ged += QByteArray("1 OCCU ") + beroepen[(i * 7 + 1) % 5] + "\r\n2 DATE " + QByteArray::number(1900 - i) + "\r\n";
    }
    return ged + "0 TRLR\r\n";
}

} // namespace

TEST(GedcomImportBulkinvoer, DeFeitenlijstStaatOpVolgordeOokNaEenStop)
{
    struct Geval {
        const char* wat;
        int stopBij;   // 0: not stopped
        bool afgebroken;
    };
    for (const Geval& g : {Geval{"whole", 0, false}, Geval{"stopped halfway", 10, true}}) {
        Opties opties;
        opties.bijVoortgang = [&g](ClsGedcom& import, int32_t, int32_t positie) {
            if (g.stopBij != 0 && positie == g.stopBij)
                import.Terminate();
        };
        Import import(Beroepen(20), opties);
        ASSERT_TRUE(import.db) << g.wat;
        EXPECT_EQ(import.cancelled, g.afgebroken) << g.wat;
        ClsDatabase& db = *import.db;
        EXPECT_FALSE(db.feiten.inBulkinvoer()) << g.wat;
        const uint32_t personen = db.personen.aantal();
        EXPECT_EQ(personen, g.afgebroken ? uint32_t(g.stopBij) : 20u) << g.wat;
        EXPECT_EQ(db.feiten.aantal(), 2 * personen) << g.wat;
        const std::vector<ClsFeitRecord> feiten = db.feiten.records();
        EXPECT_TRUE(std::is_sorted(feiten.begin(), feiten.end(), ClsFeitVergelijkRecord(&db))) << g.wat;
        // Each fact is in the list by its id and hangs from its person.
        for (const ClsPersoonRecord& p : db.personen.records()) {
            const std::vector<ClsFeitRecord> vanPersoon = db.feitenVanPersoon(p.Id, Joinsoort::Persoon, -1, true);
            EXPECT_EQ(vanPersoon.size(), 2u) << g.wat << " " << p.Id;
            for (const ClsFeitRecord& f : vanPersoon)
                EXPECT_TRUE(db.feiten.zoekRecord(f.Id).has_value()) << g.wat;
        }
    }
}

// The import's save writes the fact list as it stands, in the fact order: a tree opened
// afterwards finds its facts in order and need not sort them. Imported in memory mode and
// saved by the switch back, and imported straight into the files.
TEST(GedcomImportBulkinvoer, TheSavedFactFileOfAnImportedTreeIsInTheFactOrder)
{
    QByteArray ged = Beroepen(30);
    // Religions, a note and a source on facts: more texts the order compares.
    ged.replace("1 OCCU Bakker\r\n", "1 OCCU Bakker\r\n2 NOTE gezel\r\n1 RELI katholiek\r\n2 SOUR doopboek\r\n");
    for (const bool inGeheugen : {true, false}) {
        Opties opties;
        opties.modus = inGeheugen ? Geheugenmodus : Directmodus;
        Import import(ged, opties);
        ASSERT_TRUE(import.db) << inGeheugen;
        ASSERT_FALSE(import.cancelled) << inGeheugen;
        ClsDatabase& db = *import.db;
        ASSERT_TRUE(db.zetBulkModus(Directmodus, true)) << inGeheugen;
        ASSERT_TRUE(db.bewaarStamboom()) << inGeheugen;
        const uint32_t aantal = db.feiten.aantal();
        EXPECT_GT(aantal, 60u) << inGeheugen;

        using Bestandslijst = ClsBestandMetGenericListRecords<ClsFeitRecord>;
        ASSERT_TRUE(db.feiten.Bestandslijst::leesBestand(Bestandslijst::InBestandsvolgorde())) << inGeheugen;
        const std::vector<ClsFeitRecord> inBestand = db.feiten.records();
        EXPECT_EQ(inBestand.size(), aantal) << inGeheugen;
        EXPECT_TRUE(std::is_sorted(inBestand.begin(), inBestand.end(), ClsFeitVergelijkRecord(&db))) << inGeheugen;
    }
}
