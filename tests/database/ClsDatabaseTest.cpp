/*
 * Exercises ClsDatabase from its constructor up to a save and reopen, against real files in the
 * folder of a Testboom. The first tests build an object on a path and look at its tables, derived
 * paths and changed state without opening a tree. The ClsDatabaseLevensloop tests then run
 * nieuweStamboom, openStamboom and bewaarStamboom, some of them with failing file services put in
 * place for one block. Messages to the user pile up in the services of the Testboom, so a test
 * that repeats a step remembers how many there were before it. An open tree works in a folder
 * beside the tree file, and many checks ask whether that folder or file is left behind.
 */
#include "database/ClsDatabase.h"

#include "database/DatabaseTesthulp.h"
#include "database/Stamboombestanden.h"
#include "platform/ClsBestandsdiensten.h"
#include "platform/FoutBestandsdiensten.h"
#include "util/Bestandsbewerkingen.h"
#include "util/Nskestrum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

// The keys of tabellen and the order of tekstTabellen are pinned as literal values, so adding,
// dropping or moving a table fails here until the expected values are changed along with it.
TEST(ClsDatabaseCatalogus, TabellenEnTeksttabellenInHunVasteVolgorde)
{
    ClsDatabase db(u"/tmp/niet/aanwezig/boom.kstf"_s, Directmodus);
    std::vector<int32_t> sleutels;
    for (const auto& [sleutel, tabel] : db.tabellen)
        sleutels.push_back(sleutel);
    // The keys run from 1 to 50 without 6, 7, 15, 16, 36 and 37, which leaves 44. The vectors are
    // compared element by element, so the keys must also come out in ascending order.
    std::vector<int32_t> verwacht;
    for (int i = 1; i <= 50; ++i)
        if (!(i == 6 || i == 7 || i == 15 || i == 16 || i == 36 || i == 37))
            verwacht.push_back(i);
    EXPECT_EQ(sleutels, verwacht);
    // Compared by address: the catalogue has to point at the members of this object.
    EXPECT_EQ(db.tabellen.at(17), &db.groepen);
    EXPECT_EQ(db.tabellen.at(18), &db.groepteksten);
    // Key and number differ for this table: it sits under key 18 but reports 17, the key of
    // groepen. A look-up in tabellen by nummer() would therefore end at groepen.
    EXPECT_EQ(db.groepteksten.nummer(), 17);
    EXPECT_EQ(db.aantekeningNodes.alias(), u"AantekeningNodes"_s);
    EXPECT_EQ(db.aantekeningNodes.modus(), 1);
    EXPECT_EQ(db.koppelingen.alias(), u"Koppelingen index"_s);
    EXPECT_EQ(db.groepteksten.alias(), u"Groep"_s);

    ASSERT_EQ(db.tekstTabellen.size(), 26u);
    EXPECT_EQ(db.tekstTabellen.front(), &db.codes);
    EXPECT_EQ(db.tekstTabellen[13], &db.uitzoeken);
    EXPECT_EQ(db.tekstTabellen[23], &db.groepteksten);
    EXPECT_EQ(db.tekstTabellen.back(), &db.myHeritageMatchUrlPrefixen);
    // Constructing touched nothing.
    EXPECT_FALSE(QFileInfo::exists(u"/tmp/niet/aanwezig"_s));
}

TEST(ClsDatabaseCatalogus, PadenUitHetStamboompad)
{
    // The folder in map ends in a slash, extensie includes its dot, and werkmap has no slash at
    // the end. The last field, basis, is the start of the path of every component file.
    struct Geval {
        QString pad, map, naam, extensie, werkmap, basis;
    };
    // The extension starts at the last dot of the file name. So /map.met.punt/boom.oud.kstf gives
    // the name boom.oud and the extension .kstf, with the dots of the folder left alone, and a
    // name without a dot gets an empty extension.
    const Geval gevallen[] = {
        {u"/data/Stambomen/Familie Jansen.kstf"_s, u"/data/Stambomen/"_s, u"Familie Jansen"_s, u".kstf"_s,
         u"/data/Stambomen/_0xB7E4C350_Familie Jansen"_s, u"/data/Stambomen/_0xB7E4C350_Familie Jansen/Familie Jansen"_s},
        {u"/data/zonderpunt"_s, u"/data/"_s, u"zonderpunt"_s, QString(), u"/data/_0xB7E4C350_zonderpunt"_s,
         u"/data/_0xB7E4C350_zonderpunt/zonderpunt"_s},
        {u"/map.met.punt/boom.oud.kstf"_s, u"/map.met.punt/"_s, u"boom.oud"_s, u".kstf"_s,
         u"/map.met.punt/_0xB7E4C350_boom.oud"_s, u"/map.met.punt/_0xB7E4C350_boom.oud/boom.oud"_s},
        // Blanks before the extension stay in the name; the working folder loses them.
        {u"/d/boom  .kstf"_s, u"/d/"_s, u"boom  "_s, u".kstf"_s, u"/d/_0xB7E4C350_boom"_s, u"/d/_0xB7E4C350_boom/boom  "_s},
    };
    for (const Geval& g : gevallen) {
        const ClsDatabase db(g.pad, Directmodus);
        EXPECT_EQ(db.stamboomMap, g.map) << g.pad.toStdString();
        EXPECT_EQ(db.naam, g.naam) << g.pad.toStdString();
        EXPECT_EQ(db.extensie, g.extensie) << g.pad.toStdString();
        EXPECT_EQ(db.werkMap, g.werkmap) << g.pad.toStdString();
        EXPECT_EQ(db.basisPad, g.basis) << g.pad.toStdString();
        EXPECT_EQ(db.stamboomBestand, g.pad) << g.pad.toStdString();
        // The free function must agree with the constructor, because callers use it to find the
        // folder when they have no database object, as the reopen test below does.
        EXPECT_EQ(db.werkMap, WerkmapVanStamboom(g.pad));
    }
    const ClsDatabase db(gevallen[0].pad, Directmodus);
    // A component path is basisPad, then the suffix, then .ksf.
    EXPECT_EQ(db.componentbestand(u"_sp"_s), u"/data/Stambomen/_0xB7E4C350_Familie Jansen/Familie Jansen_sp.ksf"_s);
}

TEST(ClsDatabaseStaat, EenNietGeopendeStamboomIsNietGewijzigd)
{
    ClsDatabase db(u"/tmp/boom.kstf"_s, Directmodus);
    // The global flag is raised on purpose: neither it nor the call of zetGewijzigd may make a
    // tree that is not open report a change.
    BladwijzersGewijzigd = true;
    db.zetGewijzigd(1);
    EXPECT_FALSE(db.gewijzigd);
    EXPECT_FALSE(db.isGewijzigd());
    EXPECT_FALSE(db.heeftGewijzigdeTabellen());
    EXPECT_EQ(db.BladwijzerTekst(), QString());
    // The flag is global and would carry over into later tests of the same process. The checks
    // above are EXPECTs, which do not end the test, so this line is reached after a failed one
    // too.
    BladwijzersGewijzigd = false;
}

class ClsDatabaseLevensloop : public ::testing::Test {
protected:
    Testboom boom;
};

TEST_F(ClsDatabaseLevensloop, NieuweStamboomLaatAlleenHetBestandAchter)
{
    {
        ClsDatabase db(boom.pad(), Directmodus);
        // Creating a tree also closes it: the object is not open afterwards and the working folder
        // is gone, so openStamboom has to follow before the tree can be used.
        ASSERT_TRUE(db.nieuweStamboom(QString()));
        EXPECT_FALSE(db.isGeopend);
        EXPECT_FALSE(QFileInfo::exists(db.werkMap));
    }
    const VersieKenmerk kop = ClsDatabase::leesStamboomKop(boom.pad());
    EXPECT_TRUE(kop.geldig);
    EXPECT_EQ(kop.versiestempel, Versiestempel);
    EXPECT_EQ(QDir(boom.map()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{u"Familie Jansen.kstf"_s});

    // A second tree gets a GUID of its own.
    Testboom ander;
    ClsDatabase a(boom.pad(), Directmodus);
    ClsDatabase b(ander.pad(), Directmodus);
    // Only b still has to be made; the tree file that a opens was left by the block above.
    ASSERT_TRUE(b.nieuweStamboom(QString()));
    ASSERT_TRUE(a.openStamboom(false));
    ASSERT_TRUE(b.openStamboom(false));
    EXPECT_NE(a.stamboomrecord().stamboomId, b.stamboomrecord().stamboomId);
}

TEST_F(ClsDatabaseLevensloop, NieuweStamboomNeemtGeenBestaandeWerkmapOverEnBewaartHemOnderDeVervangenNaam)
{
    ClsDatabase db(boom.pad(), Directmodus);
    ASSERT_TRUE(QDir().mkpath(db.werkMap));
    // The file carries the name of a component of this tree, so a new tree that took the folder
    // over would pick it up as its own data. The filler makes it recognisable afterwards.
    QFile oud(db.basisPad + u"_sp.ksf"_s);
    ASSERT_TRUE(oud.open(QIODevice::WriteOnly));
    oud.write(QByteArray(272, 'x'));
    oud.close();
    // Its files are never packed into the new tree: the folder is kept whole under a name of
    // the tree it held, and said.
    EXPECT_TRUE(db.nieuweStamboom(QString()));
    // What follows _vervangen_ in the name is not fixed here, so the folder is looked up by
    // pattern and its real name is used from then on, also to check that the message mentions it.
    const QStringList bewaard = QDir(boom.map()).entryList({NaamVanSysteempad(db.werkMap) + u"_vervangen_*"_s},
                                                           QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(bewaard.size(), 1);
    QFile kept(boom.map() + u'/' + bewaard[0] + u'/' + NaamVanSysteempad(db.basisPad) + u"_sp.ksf"_s);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray(272, 'x'));
    ASSERT_EQ(boom.diensten().meldingen().size(), 1);
    EXPECT_TRUE(boom.diensten().meldingen()[0].tekst.contains(bewaard[0]));
    auto nieuw = boom.open();
    ASSERT_TRUE(nieuw);
    EXPECT_EQ(nieuw->aantalPersonen(), 0u);
}

// An open refused by the disk names the folder that refused: the tree's folder where the
// working folder could not be made, the working folder where its lock could not be.
TEST_F(ClsDatabaseLevensloop, AnOpenRefusedByTheDiskNamesTheFolderThatRefused)
{
    {
        ClsDatabase nieuw(boom.pad(), Directmodus);
        ASSERT_TRUE(nieuw.nieuweStamboom(QString()));
    }
    // The temporary object serves only to work out the path; constructing it makes no folder.
    const QString werkmap = ClsDatabase(boom.pad(), Directmodus).werkMap;
    const struct Geval {
        FoutBestandsdiensten::Stap stap;
        QString map;
    } gevallen[] = {
        {FoutBestandsdiensten::Stap::MaakMap, boom.map()},
        {FoutBestandsdiensten::Stap::Open, werkmap},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.map.toStdString());
        // Messages of the earlier case are still in the list, so only those from this position on
        // belong to the current one.
        const qsizetype vanaf = boom.diensten().meldingen().size();
        FoutBestandsdiensten storing(&Bestandsdiensten());
        // With opens for reading left out of the count, the single fault lands on the first open
        // for writing, which the expected message places in the working folder.
        storing.telAlleenSchrijvendOpenen();
        storing.faalBij(g.stap, 1, EACCES);
        {
            // The usual services are back once this block ends, before the checks below look at
            // the disk. Since db is declared later than actief it is destroyed first, still under
            // the failing services.
            const TijdelijkeBestandsdiensten actief(storing);
            ClsDatabase db(boom.pad(), Directmodus);
            EXPECT_FALSE(db.openStamboom(false));
        }
        const auto meldingen = boom.diensten().meldingen().mid(vanaf);
        ASSERT_EQ(meldingen.size(), 1);
        EXPECT_TRUE(meldingen[0].tekst.contains(u"er mag niet worden geschreven in de map "_s + g.map + u'.'))
            << meldingen[0].tekst.toStdString();
        // In the second case the working folder could be made before the open failed, so the
        // refused open has to take it away again.
        EXPECT_FALSE(QFileInfo::exists(werkmap));
    }
}

// A table file that cannot be made fails the new tree at once, with the make's own cause,
// never a later look-up's "No such file or directory": every make of the new tree failing
// in turn, with each cause.
TEST_F(ClsDatabaseLevensloop, ANewTreeWhoseTableFileCannotBeMadeSaysTheCauseOfThatMake)
{
    int aantal = 0;
    {
        // No fault is set on this wrapper, so it lets the creation succeed and only counts the
        // makes. That count is the upper bound of the loop below.
        FoutBestandsdiensten tellen;
        TijdelijkeBestandsdiensten actief(tellen);
        ClsDatabase db(boom.pad(), Directmodus);
        ASSERT_TRUE(db.nieuweStamboom(QString()));
        aantal = tellen.aantalAanroepen(FoutBestandsdiensten::Stap::MaakLeegBestand);
        // Each failing run must start without a tree file, else the check that a refusal leaves
        // none behind would find this one.
        QFile::remove(boom.pad());
    }
    ASSERT_GT(aantal, 10);   // one per table at least
    const struct {
        int fout;
        QString oorzaak;
    } gevallen[] = {
        {ENOSPC, u"de schijf is vol"_s},
        {EIO, u"de schijf gaf een fout (invoer-/uitvoerfout)"_s},
        {ENAMETOOLONG, u"het pad van een bestand in de map is te lang voor het bestandssysteem"_s},
    };
    int geweigerd = 0;
    for (const auto& geval : gevallen) {
        for (int n = 1; n <= aantal; ++n) {
            SCOPED_TRACE(std::to_string(geval.fout) + " at make " + std::to_string(n));
            FoutBestandsdiensten fouten;
            fouten.faalBij(FoutBestandsdiensten::Stap::MaakLeegBestand, n, geval.fout);
            const qsizetype voor = boom.diensten().meldingen().size();
            bool gemaakt = false;
            {
                // Here db is declared before actief, so the usual services return before db is
                // destroyed. The folder is checked while db still exists, which shows that
                // nieuweStamboom itself cleaned up and not the destructor.
                ClsDatabase db(boom.pad(), Directmodus);
                TijdelijkeBestandsdiensten actief(fouten);
                gemaakt = db.nieuweStamboom(QString());
                EXPECT_FALSE(QFileInfo::exists(db.werkMap));
            }
            // A failed make need not refuse the whole tree. When the creation succeeds all the
            // same, the result is removed for the next round and the checks on a refusal are
            // passed over.
            if (gemaakt) {
                QFile::remove(boom.pad());
                continue;
            }
            ++geweigerd;
            ASSERT_EQ(boom.diensten().meldingen().size(), voor + 1);
            EXPECT_EQ(boom.diensten().meldingen().back().tekst,
                      u"De stamboom kan niet worden aangemaakt: "_s + geval.oorzaak + u"."_s);
            EXPECT_FALSE(QFileInfo::exists(boom.pad()));
        }
    }
    // Since successful creations are passed over above, the loops could end without testing one
    // refusal; this makes sure that at least one took place.
    EXPECT_GT(geweigerd, 0);
}

TEST_F(ClsDatabaseLevensloop, TeLangPadMaaktNiets)
{
    // The 2100 letters make the path too long whatever folder comes before them. The refusal must
    // come before the working folder is made, and the message repeats the path in full.
    const QString lang = boom.map() + u'/' + QString(2100, u'a') + u".kstf"_s;
    ClsDatabase db(lang, Directmodus);
    EXPECT_FALSE(db.nieuweStamboom(QString()));
    ASSERT_EQ(boom.diensten().meldingen().size(), 1);
    EXPECT_EQ(boom.diensten().meldingen()[0].tekst, u"Padnaam is te lang: "_s + lang);
    EXPECT_FALSE(QFileInfo::exists(db.werkMap));
}

TEST_F(ClsDatabaseLevensloop, BewarenSluitenEnHeropenenHoudtAllesVast)
{
    uint32_t relatie = 0;
    {
        auto db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        EXPECT_TRUE(db->isGeopend);
        EXPECT_TRUE(db->slotHandle.isGenomen());
        const ClsPersoonRecord jan = maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s);
        // A new tree numbers its persons from 1. The literal ids 1, 2 and 3 in the rest of the
        // test rest on these three checks.
        ASSERT_EQ(db->voegPersoonToe(jan, false), 1u);
        ASSERT_EQ(db->voegPersoonToe(maakPersoon(*db, 0, u"Bakker"_s, u"Marie"_s, ClsPersoonRecord::Vrouw), false), 2u);
        ASSERT_EQ(db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Piet"_s), false), 3u);
        relatie = trouw(*db, 1, 2, ClsDatum::Maak(12, 5, 1875));
        ASSERT_NE(relatie, 0u);
        // A child gets one link per parent, and both links carry the id of the relation between
        // the parents.
        kind(*db, 3, 1, relatie);
        kind(*db, 3, 2, relatie);

        ClsFeitRecord beroep;
        beroep.Soort = ClsFeitRecord::Beroep;
        beroep.BeroepId = db->beroepen.tekstId(u"smid"_s, true);
        ASSERT_EQ(db->voegFeitToe(1, 1, beroep, false), 1u);

        ClsMateriaalRecord foto;
        // Id and PadId get the same value: a material is known by the text id of its path.
        foto.Id = foto.PadId = db->materiaalteksten.tekstId(u"2020\\doop.jpg"_s, true);
        foto.Type = ClsMateriaalRecord::Afbeelding;
        foto.Publiek = 1;
        ClsMateriaalJoinRecord link;
        link.Publiek = 1;
        link.MateriaalGebeurtenis = ClsMateriaalHoofdvenster::GebeurtenisPersoon;
        ASSERT_TRUE(db->controleerMateriaalId(3, 1, foto, link, false));

        EXPECT_TRUE(db->isGewijzigd());
        ASSERT_TRUE(db->bewaarStamboom());
        // The save itself clears the changed state and sets isBewaard; the end of this block then
        // closes the tree and removes the working folder.
        EXPECT_FALSE(db->isGewijzigd());
        EXPECT_TRUE(db->isBewaard);
    }
    // Closed: the working folder is gone, the lock freed.
    EXPECT_FALSE(QFileInfo::exists(WerkmapVanStamboom(boom.pad())));

    // With the working folder gone, everything read below can only come from the saved tree file.
    auto db = boom.open();
    ASSERT_TRUE(db);
    EXPECT_EQ(db->personen.aantal(), 3u);
    // The last argument picks the order: false puts the first name in front, true gives the
    // surname, a comma and the first name.
    EXPECT_EQ(db->naamTekst(db->kopieerPersoon(1), 4, false), u"Jan Vries"_s);
    EXPECT_EQ(db->naamTekst(db->kopieerPersoon(2), 4, true), u"Bakker, Marie"_s);
    const ClsRelatieRecord r = db->leesRelatie(relatie, false);
    EXPECT_EQ(r.Persoon1Id, 1u);
    EXPECT_EQ(r.Persoon2Id, 2u);
    EXPECT_EQ(r.DatumAanvangRelatie, ClsDatum::Maak(12, 5, 1875));
    // Kind 2 asks for the parents of person 3.
    const PersoonKoppelingVector ouders = db->koppelingenVanPersoon(3, 2, false);
    ASSERT_EQ(ouders.size(), 2u);
    EXPECT_EQ(ouders[0].Persoon.Id, 1u);   // the father first
    EXPECT_EQ(ouders[1].Persoon.Id, 2u);
    EXPECT_EQ(db->aantalKinderen(1), 1);
    const std::vector<ClsFeitRecord> feiten = db->feitenVanPersoon(1, 1, -1, true);
    ASSERT_EQ(feiten.size(), 1u);
    EXPECT_EQ(db->beroepen.geefTekst(feiten[0].BeroepId), u"smid"_s);
    const auto materiaal = db->materiaalVanRecord(3, 1);
    ASSERT_EQ(materiaal.size(), 1u);
    EXPECT_EQ(db->materiaalteksten.geefTekst(materiaal[0].Materiaal.PadId), u"2020\\doop.jpg"_s);
    EXPECT_FALSE(db->isGewijzigd());
    // The tree record keeps a person count of its own, which must agree with the table after a
    // save.
    EXPECT_EQ(db->stamboomrecord().aantalPersonen, 3u);
}

} // namespace
