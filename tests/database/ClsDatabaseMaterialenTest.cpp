/*
 * Checks how the database stores materials and links them to persons, using a tree on disk. The
 * first fixture opens a tree with two persons and links handmade material records to them. The
 * second derives from it, adds a material folder and lets the database take in actual files, which
 * are linked, moved or refused. File calls go through replaceable services, so a test can make one
 * fail or record the paths asked about; messages, questions and prepared answers come from the
 * test tree. The material folder and the list order are global settings, so they are put back
 * after use.
 */
#include "database/ClsDatabase.h"

#include "database/DatabaseTesthulp.h"
#include "platform/ClsDoorgeefbestandsdiensten.h"
#include "platform/FoutBestandsdiensten.h"
#include "settings/Lijstindelingen.h"
#include "util/ClsLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <map>
#include <tuple>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

class MaterialenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = boom.maakEnOpen();
        ASSERT_TRUE(db);
        jan = db->voegPersoonToe(maakPersoon(*db, 0, u"Vries"_s, u"Jan"_s), false);
        marie = db->voegPersoonToe(maakPersoon(*db, 0, u"Bakker"_s, u"Marie"_s), false);
    }
    // Id and PadId both get the id of the path's text, so a material is identified by its path.
    // The text goes into the list here, but the material itself is first handed to the database by
    // koppel().
    ClsMateriaalRecord materiaal(const QString& pad, int32_t soort = ClsMateriaalRecord::Afbeelding, bool publiek = true)
    {
        ClsMateriaalRecord m;
        m.Id = m.PadId = db->materiaalteksten.tekstId(pad, true);
        m.Type = soort;
        m.Publiek = publiek ? 1 : 0;
        return m;
    }
    // Links through controleerMateriaalId(), which takes the material and its link together. The
    // person is passed as owner of the link and again as GebeurtenisId, because the event here is
    // the person record itself.
    bool koppel(uint32_t persoon, const ClsMateriaalRecord& m, int32_t volgorde, bool publiek = true)
    {
        ClsMateriaalJoinRecord k;
        k.Volgorde = volgorde;
        k.Publiek = publiek ? 1 : 0;
        k.MateriaalGebeurtenis = ClsMateriaalHoofdvenster::GebeurtenisPersoon;
        k.GebeurtenisId = persoon;
        return db->controleerMateriaalId(persoon, 1, m, k, false);
    }
    Testboom boom;
    std::unique_ptr<ClsDatabase> db;
    uint32_t jan = 0;
    uint32_t marie = 0;
};

TEST_F(MaterialenTest, LijstTellingenEnDeEersteJpeg)
{
    ASSERT_TRUE(koppel(jan, materiaal(u"a.b.Jpg"_s), -1));   // Volgorde 4294967295: last
    ASSERT_TRUE(koppel(jan, materiaal(u"foto.jpe"_s), 0));
    ASSERT_TRUE(koppel(jan, materiaal(u"brief.jpg"_s, ClsMateriaalRecord::Overig), 1));
    ASSERT_TRUE(koppel(jan, materiaal(u"2020\\FOTO.JPEG"_s), 2, false));
    ASSERT_TRUE(koppel(jan, materiaal(u"plaatje.png"_s), 3));
    const auto lijst = db->materiaalVanRecord(jan, 1);
    ASSERT_EQ(lijst.size(), 5u);
    EXPECT_EQ(lijst.front().Volgorde, 0);
    EXPECT_EQ(lijst.back().Volgorde, -1);
    // Five links minus brief.jpg, whose type is Overig despite its extension, leaves 4. The link
    // made with publiek false still counts.
    EXPECT_EQ(db->aantalFotoMateriaal(jan), 4u);   // public or not
    EXPECT_TRUE(db->heeftMateriaalMet(jan, 1));
    EXPECT_TRUE(db->heeftMateriaal(db->kopieerPersoon(jan)));
    EXPECT_FALSE(db->heeftMateriaal(db->kopieerPersoon(marie)));
    ClsMateriaalHoofdvenster eerste;
    // The expected hit has the last place in the order. Those before it differ in one respect or
    // another: the extension jpe, the type Overig, a link that is not public, the extension png.
    // Neither the mixed case of "Jpg" nor the extra dot in the name may stop the match.
    ASSERT_TRUE(db->eersteJpegMateriaal(jan, eerste));
    EXPECT_EQ(db->materiaalteksten.geefTekst(eerste.Materiaal.PadId), u"a.b.Jpg"_s);
    EXPECT_EQ(db->aantalMateriaalMetGebeurtenis(jan, 1, ClsMateriaalHoofdvenster::GebeurtenisPersoon, jan), 5u);
    EXPECT_EQ(db->aantalMateriaalMetGebeurtenis(jan, 1, ClsMateriaalHoofdvenster::GebeurtenisGeboorte, jan), 0u);
    ClsMateriaalJoinRecord leeg;
    // A default record has no id and is refused with a message instead of being stored.
    EXPECT_FALSE(db->controleerMateriaalId(jan, 1, ClsMateriaalRecord(), leeg, false));
    EXPECT_EQ(boom.diensten().meldingen().back().tekst, u"Materiaalbestand heeft geen ID"_s);
}

TEST_F(MaterialenTest, PublicatiestatusEnWijzigen)
{
    const ClsMateriaalRecord m = materiaal(u"foto.jpg"_s);
    // Without links the material's own flag decides.
    EXPECT_EQ(db->publicatieStatusMateriaal(m), 2);
    // Without links the outcome is 2 for a public material and 0 for a private one. With links, as
    // further down, they decide: 2 when they are all public, 1 when public and private ones are
    // mixed.
    EXPECT_EQ(db->publicatieStatusMateriaal(materiaal(u"prive.jpg"_s, ClsMateriaalRecord::Afbeelding, false)), 0);
    ASSERT_TRUE(koppel(jan, m, 0, true));
    ASSERT_TRUE(koppel(marie, m, 0, true));
    EXPECT_EQ(db->publicatieStatusMateriaal(db->materiaalOpId(m.Id)), 2);
    ASSERT_TRUE(koppel(jan, m, 1, false));   // a second link of the same person: two pairs
    EXPECT_EQ(db->materiaalKoppelingen(jan, 1).size(), 2u);
    EXPECT_EQ(db->publicatieStatusMateriaal(db->materiaalOpId(m.Id)), 1);

    // The result tells three cases apart: 1 when the record equals the stored one, 2 when
    // something was changed, 0 when no material has the id.
    EXPECT_EQ(db->wijzigMateriaal(db->materiaalOpId(m.Id)), 1);
    ClsMateriaalRecord gewijzigd = db->materiaalOpId(m.Id);
    gewijzigd.OmschrijvingId = db->materiaalteksten.tekstId(u"doop"_s, true);
    EXPECT_EQ(db->wijzigMateriaal(gewijzigd), 2);
    EXPECT_EQ(db->materiaalOpId(m.Id).OmschrijvingId, gewijzigd.OmschrijvingId);
    EXPECT_FALSE(db->kopieerPersoon(marie).DatumRecordAangepast.isLeeg());
    ClsMateriaalRecord onbekend = gewijzigd;
    onbekend.Id = 999;
    EXPECT_EQ(db->wijzigMateriaal(onbekend), 0);
}

TEST_F(MaterialenTest, OntkoppelenRuimtMaterialenZonderKoppelingOp)
{
    const ClsMateriaalRecord a = materiaal(u"a.jpg"_s);
    const ClsMateriaalRecord b = materiaal(u"b.jpg"_s);
    ASSERT_TRUE(koppel(jan, a, 0, true));
    ASSERT_TRUE(koppel(marie, a, 0, false));
    ASSERT_TRUE(koppel(jan, b, 1));
    // B loses its only link behind the sweep's back; A loses one of two.
    db->verwijderMateriaalKoppeling(jan, 1, b.Id);
    db->verwijderMateriaalKoppeling(marie, 1, a.Id);
    // A still has Jan's link here, so nothing is swept and B stays although it has no link left.
    // The call does bring A's own public flag in line with the remaining link.
    db->ontkoppelMateriaal(a.Id);
    EXPECT_EQ(db->materialen.aantal(), 2u);
    EXPECT_TRUE(db->materiaalOpId(a.Id).isPubliek());   // only public links remain
    db->verwijderMateriaalKoppeling(jan, 1, a.Id);
    // Now A has no link either, and the sweep takes every unlinked material along: B goes too,
    // although only A's id is passed, and the count drops from 2 to 0.
    db->ontkoppelMateriaal(a.Id);
    EXPECT_EQ(db->materialen.aantal(), 0u);
    // QFileInfo gives size 0 for a missing file as well, so this holds whether the table's file is
    // emptied or absent.
    EXPECT_EQ(QFileInfo(db->basisPad + u"_ma.ksf"_s).size(), 0);
    // A link that is not there: the log says so, the owner is stamped all the same.
    db->verwijderMateriaalKoppeling(marie, 1, a.Id);
    EXPECT_TRUE(logTekst().contains(db->materiaalkoppelingen.alias() + u" eerste record niet gevonden"_s));
    EXPECT_FALSE(db->kopieerPersoon(marie).DatumRecordAangepast.isLeeg());
}

// Adds two folders inside the test tree: the material folder and one outside it. Whether a file
// lies in the first decides if it is linked where it is or brought over.
class BestandKoppelenTest : public MaterialenTest {
protected:
    void SetUp() override
    {
        MaterialenTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(map()));
        ASSERT_TRUE(QDir().mkpath(buiten()));
        Nseigenschappen::MaterialFolder = map() + u'/';
    }
    // The setting is global and outlives the fixture; left filled, it would point later tests to
    // this tree's folder.
    void TearDown() override { Nseigenschappen::MaterialFolder.clear(); }
    QString map() const { return boom.map() + u"/Foto"_s; }
    QString buiten() const { return boom.map() + u"/elders"_s; }
    // Returns void because ASSERT_TRUE needs that; a failure ends only this helper, not the
    // calling test. The file is closed when f goes out of scope, so the content is written out
    // before the database looks at it.
    static void schrijf(const QString& pad, const QByteArray& inhoud)
    {
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
    }
    QString padVan(const ClsMateriaalHoofdvenster& m) { return db->materiaalteksten.geefTekst(m.Materiaal.PadId); }
};

TEST_F(BestandKoppelenTest, EenBestandInDeMapWordtAlleenGekoppeld)
{
    ASSERT_TRUE(QDir().mkpath(map() + u"/2020"_s));
    schrijf(map() + u"/2020/doop.jpg"_s, "jpeg");
    db->koppelBestandAanMateriaal(map() + u"/2020/doop.jpg"_s, 0, jan, false);
    const auto lijst = db->materiaalVanRecord(jan, 1);
    ASSERT_EQ(lijst.size(), 1u);
    // The stored path is relative to the material folder and uses backslashes: <map>/2020/doop.jpg
    // becomes 2020\doop.jpg. The description is the file name without its extension.
    EXPECT_EQ(padVan(lijst[0]), u"2020\\doop.jpg"_s);
    EXPECT_EQ(lijst[0].Materiaal.Type, ClsMateriaalRecord::Afbeelding);
    EXPECT_EQ(db->materiaalteksten.geefTekst(lijst[0].Materiaal.OmschrijvingId), u"doop"_s);
    EXPECT_EQ(lijst[0].Materiaal.Id, lijst[0].Materiaal.PadId);
    // A second person gets a link to the same material.
    db->koppelBestandAanMateriaal(map() + u"/2020/doop.jpg"_s, 0, marie, false);
    // The same path leads to the same material, so Marie's link adds no second record.
    EXPECT_EQ(db->materialen.aantal(), 1u);
    EXPECT_EQ(db->materiaalVanRecord(marie, 1).size(), 1u);
}

TEST_F(BestandKoppelenTest, EenBestandErgensAndersWordtGekopieerdOfVerplaatst)
{
    // A folder whose name contains the material folder's is not inside it.
    const QString lijkend = boom.map() + u"/Foto-oud"_s;
    ASSERT_TRUE(QDir().mkpath(lijkend));
    schrijf(lijkend + u"/clip.mpe"_s, "film");
    // The last argument asks for a move: the file appears in the material folder and disappears
    // from its source. Comparing the start of the path without a separator would take Foto-oud for
    // a part of Foto and leave the file where it is.
    db->koppelBestandAanMateriaal(lijkend + u"/clip.mpe"_s, 0, jan, true);
    EXPECT_TRUE(QFileInfo::exists(map() + u"/clip.mpe"_s));
    EXPECT_FALSE(QFileInfo::exists(lijkend + u"/clip.mpe"_s));
    const auto lijst = db->materiaalVanRecord(jan, 1);
    ASSERT_EQ(lijst.size(), 1u);
    EXPECT_EQ(padVan(lijst[0]), u"clip.mpe"_s);
    EXPECT_EQ(lijst[0].Materiaal.Type, ClsMateriaalRecord::Video);

    // The name is taken in the folder: No leaves everything as it was.
    schrijf(buiten() + u"/clip.mpe"_s, "ander");
    // The answer has to be ready before the call, since the question comes up while the file is
    // being linked.
    boom.diensten().antwoord(Antwoord::Nee);
    db->koppelBestandAanMateriaal(buiten() + u"/clip.mpe"_s, 1, marie, false);
    EXPECT_TRUE(db->materiaalVanRecord(marie, 1).empty());
    QFile bewaard(map() + u"/clip.mpe"_s);
    ASSERT_TRUE(bewaard.open(QIODevice::ReadOnly));
    // Still the content of the first file, not "ander", so the refused copy did not touch the
    // target.
    EXPECT_EQ(bewaard.readAll(), QByteArray("film"));
    ASSERT_FALSE(boom.diensten().vragen().isEmpty());
    EXPECT_EQ(boom.diensten().vragen().back().tekst, u"Bestand "_s + map() + u"/clip.mpe overschrijven?"_s);
}

TEST_F(BestandKoppelenTest, EenMisluktKopierenKoppeltNiets)
{
    schrijf(buiten() + u"/brief.pdf"_s, "pdf");
    {
        // Wraps the services in force and lets the first file copy fail with a full disk. It is
        // declared before actief, so it is destroyed after it and stays valid as long as actief
        // exists.
        FoutBestandsdiensten fouten(&Bestandsdiensten());
        fouten.faalBij(FoutBestandsdiensten::Stap::KopieerBestand, 1, ENOSPC);
        TijdelijkeBestandsdiensten actief(fouten);
        // A move is asked for, so the source may go only after a successful copy; here it has to
        // survive, and neither a material nor a link may remain.
        db->koppelBestandAanMateriaal(buiten() + u"/brief.pdf"_s, 0, jan, true);
    }
    EXPECT_TRUE(db->materiaalVanRecord(jan, 1).empty());
    EXPECT_EQ(db->materialen.aantal(), 0u);
    EXPECT_TRUE(QFileInfo::exists(buiten() + u"/brief.pdf"_s));   // the source stays
    ASSERT_FALSE(boom.diensten().meldingen().isEmpty());
    EXPECT_TRUE(boom.diensten().meldingen().back().tekst.startsWith(u"Het bestand "_s));
}

TEST_F(BestandKoppelenTest, EenGeanimeerdeGifWordtGeweigerd)
{
    QByteArray gif("GIF89a");
    // The zeros are made by count, since a plain literal would end at its first zero byte. The
    // NETSCAPE2.0 block is the well-known mark of a looping gif, and it is what sets this file
    // apart from stil.gif below.
    gif += QByteArray(7, '\0');
    gif += QByteArray("\x21\xFF\x0B", 3) + "NETSCAPE2.0";
    schrijf(map() + u"/beweegt.gif"_s, gif);
    db->koppelBestandAanMateriaal(map() + u"/beweegt.gif"_s, 0, jan, false);
    EXPECT_TRUE(db->materiaalVanRecord(jan, 1).empty());
    EXPECT_EQ(boom.diensten().meldingen().back().tekst, u"Kestrum ondersteunt geen animatie in een gif-bestand."_s);
    schrijf(map() + u"/stil.gif"_s, "GIF89a");
    db->koppelBestandAanMateriaal(map() + u"/stil.gif"_s, 0, jan, false);
    ASSERT_EQ(db->materiaalVanRecord(jan, 1).size(), 1u);
    EXPECT_EQ(db->materiaalVanRecord(jan, 1)[0].Materiaal.Type, ClsMateriaalRecord::Afbeelding);
}

} // namespace

namespace {

// The paths in one folder that file calls asked about.
class Mapvragen final : public ClsDoorgeefbestandsdiensten {
public:
    // Bestandsdiensten() is read at construction, so the object must exist before it is itself put
    // in force; it then forwards to the services that were active earlier.
    explicit Mapvragen(QString map) : ClsDoorgeefbestandsdiensten(Bestandsdiensten()), m_map(std::move(map)) {}
    // The comma operator notes the path first and then returns the forwarded result, so the caller
    // sees no difference. The two overrides below work the same way.
    std::optional<uint32_t> attributen(const QString& p) override { return noteer(p), ClsDoorgeefbestandsdiensten::attributen(p); }
    bool bestaat(const QString& p) override { return noteer(p), ClsDoorgeefbestandsdiensten::bestaat(p); }
    std::optional<uint64_t> grootte(const QString& p) override { return noteer(p), ClsDoorgeefbestandsdiensten::grootte(p); }
    QStringList paden;

private:
    void noteer(const QString& p)
    {
        if (p.startsWith(m_map))
            paden.append(p);
    }
    QString m_map;
};

} // namespace

// The material table in the order of the file sizes: the facts of the files are read once
// per material, so that over many materials a delete reads no file and an add only its own,
// and the table stays in the order the files give (size in kilobytes, then name).
TEST_F(BestandKoppelenTest, TheOrderByFileSizeReadsOnlyTheFileOfTheMaterialAdded)
{
    // Restores the sort columns in its destructor, so a failing ASSERT that leaves the test early
    // cannot pass this order on to other tests.
    struct Sortering {
        Sortering() : oud(Nsprogrammasettings::MaterialListColumnSort) {}
        ~Sortering() { Nsprogrammasettings::MaterialListColumnSort = oud; }
        decltype(Nsprogrammasettings::MaterialListColumnSort) oud;
    } terug;
    Nsprogrammasettings::MaterialListColumnSort = {};
    Nsprogrammasettings::MaterialListColumnSort[0] = 9;   // file size
    Nsprogrammasettings::MaterialListColumnSort[1] = 4;   // file name
    std::map<uint32_t, std::pair<int, QString>> sleutel;   // id -> kilobytes, name
    const auto voegToe = [&](const QString& naam, int kilobytes) {
        // The file must exist before the material is linked, because its size is read at that
        // moment. For 5 kB it gets 5 * 1024 - 100 = 5020 bytes, which has to count as 5; rounding
        // down would give 4.
        if (kilobytes > 0)
            schrijf(map() + u'/' + naam, QByteArray(kilobytes * 1024 - 100, 'x'));
        const ClsMateriaalRecord m = materiaal(naam);
        sleutel[m.Id] = {kilobytes, naam};
        return koppel(jan, m, int32_t(sleutel.size()));
    };
    // Sizes run from 1 to 23 kB, so many are equal and the name decides: m001 and m024 both get 15
    // kB. Padding to three digits makes the order of the names that of the numbers.
    constexpr int Aantal = 300;
    for (int i = 0; i < Aantal; ++i)   // every tenth without its file: 0 kB
        ASSERT_TRUE(voegToe(u"m%1.jpg"_s.arg(i, 3, 10, QChar(u'0')), i % 10 == 0 ? 0 : 1 + (i * 37) % 23));
    const auto klopt = [&] {
        std::vector<uint32_t> verwacht;
        for (const auto& [id, s] : sleutel)
            verwacht.push_back(id);
        // Builds the expected order independently of the database: kilobytes, then name, then id
        // as the last resort.
        std::sort(verwacht.begin(), verwacht.end(), [&](uint32_t a, uint32_t b) {
            return std::tie(sleutel[a].first, sleutel[a].second, a) < std::tie(sleutel[b].first, sleutel[b].second, b);
        });
        std::vector<uint32_t> tabel;
        db->materialen.voorElk([&](const ClsMateriaalRecord& m) { tabel.push_back(m.Id); });
        return tabel == verwacht;
    };
    EXPECT_TRUE(klopt());

    // Installed after the 300 additions, so their file reads are not recorded.
    Mapvragen vragen(map());
    TijdelijkeBestandsdiensten actief(vragen);
    // Places start at 1, so index 17 is the material with place 18, m017.jpg. It has a file of 9
    // kB, so an unneeded read would show up.
    const uint32_t weg = db->materiaalVanRecord(jan, 1)[17].Materiaal.Id;
    db->verwijderMateriaalKoppeling(jan, 1, weg);
    db->ontkoppelMateriaal(weg);
    ASSERT_FALSE(db->materialen.bevat(weg));
    sleutel.erase(weg);
    EXPECT_EQ(vragen.paden, QStringList()) << "a delete reads no material's file";
    EXPECT_TRUE(klopt());

    ASSERT_TRUE(voegToe(u"nieuw.jpg"_s, 5));
    // One file may be asked about several times, for instance for its existence and its size; what
    // counts is that no other path occurs. The test's own writing goes through QFile and is not
    // recorded.
    vragen.paden.removeDuplicates();
    EXPECT_EQ(vragen.paden, QStringList{map() + u"/nieuw.jpg"_s}) << "an add reads its own file";
    EXPECT_TRUE(klopt());
}
