// The export with its records written side by side in chunks gives the file the export
// person by person gives, byte for byte, and fails as that one does.

#include "gedcom/ClsGedcomSchrijver.h"

#include "GedcomImportTesthulp.h"
#include "GedcomRondgangTesthulp.h"
#include "GedcomRecordTesthulp.h"
#include "GedcomSchrijverTesthulp.h"
#include "database/NsKoppelingrollen.h"
#include "gedcom/GedcomSubstructuren.h"
#include "platform/FoutBestandsdiensten.h"
#include "settings/PrivacyModusPerThread.h"
#include "util/NsParallel.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int V55 = ClsGedcomSchrijver::Gedcom55;
constexpr int V551 = ClsGedcomSchrijver::Gedcom551;
constexpr int V70 = ClsGedcomSchrijver::Gedcom70;
constexpr size_t EenDeel = std::numeric_limits<size_t>::max();
using Stap = FoutBestandsdiensten::Stap;

QStringList Inhoud(const QString& map)
{
    return QDir(map).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// Persons whose places in their families, and whether their families are in the file at
// all, depend on the persons written before them: a child before its parents, parents of
// unknown sex, a family of one partner, a partner left out of the file.
const QByteArray Volgordeboom = R"(0 HEAD
1 GEDC
2 VERS 5.5.1
2 FORM LINEAGE-LINKED
1 CHAR UTF-8
0 @I1@ INDI
1 NAME Kind /Eerst/
1 FAMC @F1@
0 @I2@ INDI
1 NAME Ouder /Onbekend/
1 SEX U
1 FAMS @F1@
0 @I3@ INDI
1 NAME Ander /Onbekend/
1 FAMS @F1@
1 FAMS @F2@
0 @I4@ INDI
1 NAME Alleen /Man/
1 SEX M
1 FAMS @F3@
0 @I5@ INDI
1 NAME Tweede /Kind/
1 SEX F
1 FAMC @F2@
1 FAMC @F1@
1 ASSO @I3@
2 RELA godfather
0 @I6@ INDI
1 NAME Kleinkind /Laatst/
1 FAMC @F4@
0 @F1@ FAM
1 HUSB @I3@
1 WIFE @I2@
1 CHIL @I1@
1 CHIL @I5@
0 @F2@ FAM
1 WIFE @I3@
1 CHIL @I5@
0 @F3@ FAM
1 HUSB @I4@
1 MARR
2 DATE 1 JAN 1900
0 @F4@ FAM
1 WIFE @I5@
1 CHIL @I6@
0 TRLR
)"_ba;

// The export of the persons given, with the individuals written side by side in chunks of
// deelgrootte persons, or person by person (zijAanZij false).
QByteArray Export(ClsDatabase& db, int versie, const std::vector<int32_t>& ids, bool zijAanZij, size_t deelgrootte)
{
    QTemporaryDir map;
    ClsGedcomSchrijver schrijver(gedcomtest::Standaard(versie));
    schrijver.ZetPersonen(ids);
    schrijver.ZetDeelgrootte(deelgrootte);
    ClsGedcomRecordschrijvers records = GedcomRecordschrijvers(db);
    if (!zijAanZij) {
        records.WriteIndividualApart = {};
        records.WriteIndividualLinks = {};
    }
    const QString pad = map.filePath(u"export.ged"_s);
    if (!WriteGedcomFile(schrijver, db, pad, 2, records)) {
        ADD_FAILURE() << "export failed";
        return {};
    }
    return gedcomrondgang::LeesBestand(pad);
}

TEST(GedcomNaastElkaar, WritesTheBytesOfTheExportPersonByPerson)
{
    std::vector<std::pair<QString, QByteArray>> bestanden{{u"volgordeboom"_s, Volgordeboom}};
    for (const QString& naam : gedcomrondgang::Testbestanden())
        bestanden.emplace_back(naam, gedcomrondgang::LeesBestand(gedcomrondgang::Testmap() + naam));
    ASSERT_GT(bestanden.size(), 10u) << "KESTRUM_TESTDATA is not set";

    for (const auto& [naam, bytes] : bestanden) {
        SCOPED_TRACE(naam.toStdString());
        gedcomimporttest::Import import(bytes);
        ASSERT_TRUE(import.db);
        std::vector<int32_t> alle;
        for (const ClsPersoonRecord& p : import.db->personen.records())
            alle.push_back(int32_t(p.Id));
        // Every other person: partners, children and witnesses left out of the file.
        std::vector<int32_t> oneven;
        for (const int32_t id : alle)
            if (id % 2 == 1)
                oneven.push_back(id);
        for (const std::vector<int32_t>* ids : {&alle, &oneven}) {
            for (const int versie : {V55, V551, V70}) {
                SCOPED_TRACE("versie " + std::to_string(versie) + ", " + std::to_string(ids->size()) + " personen");
                const QByteArray verwacht = Export(*import.db, versie, *ids, false, EenDeel);
                ASSERT_FALSE(verwacht.isEmpty());
                for (const size_t deelgrootte : {size_t(1), size_t(3)})
                    EXPECT_EQ(Export(*import.db, versie, *ids, true, deelgrootte), verwacht)
                        << "chunks of " << deelgrootte;
            }
        }
    }
}

// A father with a family of many children, more links than the export keeps no table of,
// and a second family of two children; a godparent at the baptism of the last child. The
// children come first, so that each names its family before a parent's record could.
QByteArray GroteFamilie(int kinderen)
{
    QByteArray ged = "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n";
    QByteArray gezin1 = "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 DATE 1 MAY 1900\n";
    QByteArray gezin2 = "0 @F2@ FAM\n1 HUSB @I1@\n1 WIFE @I3@\n";
    for (int i = 0; i < kinderen + 2; ++i) {
        const QByteArray id = "@I" + QByteArray::number(10 + i) + "@";
        const bool eerste = i < kinderen;
        ged += "0 " + id + " INDI\n1 NAME Kind" + QByteArray::number(i) + " /Groot/\n1 FAMC "
            + (eerste ? "@F1@" : "@F2@") + "\n";
        if (i == kinderen + 1)
            ged += "1 BAPM\n2 DATE 1 JAN 1930\n1 ASSO @I2@\n2 RELA godmother\n";
        (eerste ? gezin1 : gezin2) += "1 CHIL " + id + "\n";
    }
    ged += "0 @I1@ INDI\n1 NAME Vader /Groot/\n1 SEX M\n1 FAMS @F1@\n1 FAMS @F2@\n"
           "0 @I2@ INDI\n1 NAME Moeder /Groot/\n1 SEX F\n1 FAMS @F1@\n"
           "0 @I3@ INDI\n1 NAME Tweede /Vrouw/\n1 SEX F\n1 FAMS @F2@\n";
    return ged + gezin1 + gezin2 + "0 TRLR\n";
}

TEST(GedcomNaastElkaar, EveryChildOfALargeFamilyGetsItsFamilyInChunksAsPersonByPerson)
{
    constexpr int Kinderen = int(ClsGedcomSchrijver::GezinnenOnthoudenVanaf) + 8;
    gedcomimporttest::Import import(GroteFamilie(Kinderen));
    ASSERT_TRUE(import.db);
    std::vector<int32_t> alle;
    std::vector<int32_t> kinderen;
    for (const ClsPersoonRecord& p : import.db->personen.records()) {
        alle.push_back(int32_t(p.Id));
        if (!import.db->koppelingenVanPersoon(p.Id, NsKoppelingrollen::Ouder, false).empty())
            kinderen.push_back(int32_t(p.Id));
    }
    ASSERT_EQ(kinderen.size(), size_t(Kinderen + 2));
    // Every other person: some children out of the file, and perhaps a parent.
    std::vector<int32_t> oneven;
    for (const int32_t id : alle)
        if (id % 2 == 1)
            oneven.push_back(id);
    for (const std::vector<int32_t>* ids : {&alle, &oneven}) {
        const auto inBestand = [&](int32_t id) { return std::binary_search(ids->begin(), ids->end(), id); };
        const qsizetype kinderenInBestand = std::count_if(kinderen.begin(), kinderen.end(), inBestand);
        for (const int versie : {V55, V551, V70}) {
            SCOPED_TRACE("versie " + std::to_string(versie) + ", " + std::to_string(ids->size()) + " personen");
            const QByteArray verwacht = Export(*import.db, versie, *ids, false, EenDeel);
            // Every child in the file names its family, and its family names it.
            EXPECT_EQ(verwacht.count("\n1 FAMC @F"), kinderenInBestand);
            EXPECT_EQ(verwacht.count("\n1 CHIL @I"), kinderenInBestand);
            for (const size_t deelgrootte : {size_t(1), size_t(3)})
                EXPECT_EQ(Export(*import.db, versie, *ids, true, deelgrootte), verwacht) << "chunks of " << deelgrootte;
        }
    }
}

std::vector<int32_t> Personen(int32_t n)
{
    std::vector<int32_t> ids(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        ids[static_cast<size_t>(i)] = i + 1;
    return ids;
}

// The threads that write the persons check privacy as the calling thread does: not at
// all while it is in the mode without checks, also with the filter on.
TEST(GedcomNaastElkaar, ChecksPrivacyInTheModeOfTheCallingThread)
{
    for (const int32_t modus : {PrivacyModusPerThread::Controle, PrivacyModusPerThread::GeenControle}) {
        SCOPED_TRACE(modus);
        const ClsTijdelijkePrivacymodus tijdelijk(modus);
        QTemporaryDir map;
        ClsGedcomSchrijver schrijver(gedcomtest::Instellingen(V70));
        schrijver.ZetPersonen(Personen(64));
        schrijver.ZetDeelgrootte(1);
        std::mutex slot;
        std::set<int32_t> modi;
        std::set<std::thread::id> draden;
        ClsGedcomRecordschrijvers r;
        r.WriteIndividualApart = [&](ClsGedcomSchrijver& s, int32_t id, std::vector<GedcomKoppelstap>&, qsizetype&) {
            // Slow enough that the calling thread cannot write every person itself.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            const std::lock_guard houd(slot);
            modi.insert(PrivacyModusPerThread::HuidigeModus());
            draden.insert(std::this_thread::get_id());
            s.WriteLine(0, u"0 @I"_s + QString::number(id) + u"@ INDI"_s);
            return true;
        };
        r.WriteIndividualLinks = [](ClsGedcomSchrijver&, int32_t, std::span<const GedcomKoppelstap>) {};
        ASSERT_TRUE(schrijver.WriteFile(map.filePath(u"proef.ged"_s), 0, r));
        EXPECT_EQ(modi, std::set<int32_t>{modus});
        if (NsParallel::Werkers() > 1) {
            EXPECT_GT(draden.size(), 1u);
        }
    }
}

// Records of persons 1..n that write a line before and after their link steps, register
// notes (the last text of a note decides, an empty one takes it out) and leave one step.
struct Proefrecords {
    gedcomtest::Exportboom boom;   // the notes' own texts are read from it
    ClsGedcomRecordschrijvers records;
    std::vector<int32_t> na;

    explicit Proefrecords(bool zijAanZij)
    {
        const auto schrijf = [](ClsGedcomSchrijver& s, int32_t id) {
            s.WriteLine(0, u"0 @I"_s + QString::number(id) + u"@ INDI"_s);
            // Note 1 is given a text by person 1 and taken out by person 2, note 2 the other
            // way round; every person gives note 3 its own text.
            if (id == 1)
                WriteNoteLink(s, 1, 1, u"een"_s);
            if (id == 2)
                WriteNoteLink(s, 1, 1, QString());
            if (id == 3)
                WriteNoteLink(s, 1, 2, QString());
            if (id == 4)
                WriteNoteLink(s, 1, 2, u"vier"_s);
            WriteNoteLink(s, 1, 3, u"van "_s + QString::number(id));
        };
        const auto stap = [](ClsGedcomSchrijver& s, int32_t id, uint32_t ander) {
            s.WriteLine(1, u"1 _STAP "_s + QString::number(id) + u' ' + QString::number(ander));
        };
        if (zijAanZij) {
            records.WriteIndividualApart = [=](ClsGedcomSchrijver& s, int32_t id, std::vector<GedcomKoppelstap>& stappen,
                                               qsizetype& op) {
                schrijf(s, id);
                op = s.UitvoerGrootte();
                stappen.push_back(GedcomKoppelstap{.ander = uint32_t(id) * 10});
                s.WriteLine(1, u"1 CHAN"_s);
                return true;
            };
            records.WriteIndividualLinks = [=](ClsGedcomSchrijver& s, int32_t id, std::span<const GedcomKoppelstap> st) {
                for (const GedcomKoppelstap& k : st)
                    stap(s, id, k.ander);
            };
        } else {
            records.WriteIndividual = [=](ClsGedcomSchrijver& s, int32_t id) {
                schrijf(s, id);
                stap(s, id, uint32_t(id) * 10);
                s.WriteLine(1, u"1 CHAN"_s);
            };
        }
        records.WriteNotes = [this](ClsGedcomSchrijver& s) { WriteNotes(s, boom.db()); };
        records.NaIndividu = [this](int32_t id, bool geschreven) {
            if (geschreven)
                na.push_back(id);
        };
    }
};

TEST(GedcomNaastElkaar, PutsTheLinkLinesInPlaceAndKeepsTheLastTextOfEveryNote)
{
    const auto schrijf = [](bool zijAanZij, size_t deelgrootte, std::vector<int32_t>& na) {
        QTemporaryDir map;
        ClsGedcomSchrijver schrijver(gedcomtest::Instellingen(V551));
        schrijver.ZetPersonen({1, 2, 3, 4, 5, 6, 7});
        schrijver.ZetDeelgrootte(deelgrootte);
        Proefrecords proef(zijAanZij);
        EXPECT_TRUE(schrijver.WriteFile(map.filePath(u"proef.ged"_s), 0, proef.records));
        na = proef.na;
        return gedcomrondgang::LeesBestand(map.filePath(u"proef.ged"_s));
    };
    std::vector<int32_t> na;
    const QByteArray verwacht = schrijf(false, EenDeel, na);
    EXPECT_TRUE(verwacht.contains("0 @I3@ INDI\r\n1 NOTE @N3@\r\n1 _STAP 3 30\r\n1 CHAN\r\n"));
    EXPECT_FALSE(verwacht.contains("0 @N1@ NOTE"));
    EXPECT_TRUE(verwacht.contains("0 @N2@ NOTE\r\n1 CONC vier\r\n0 @N3@ NOTE\r\n1 CONC van 7\r\n"));
    for (const size_t deelgrootte : {size_t(1), size_t(2), size_t(3)}) {
        SCOPED_TRACE(deelgrootte);
        std::vector<int32_t> naZijAanZij;
        EXPECT_EQ(schrijf(true, deelgrootte, naZijAanZij), verwacht);
        EXPECT_EQ(naZijAanZij, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
    }
}

TEST(GedcomNaastElkaarFout, AWriteFailureStopsTheRecordsAndLeavesNoFile)
{
    QTemporaryDir map;
    ScriptGebruikersdiensten gebruiker;
    FoutBestandsdiensten fouten;
    TijdelijkeBestandsdiensten actief(fouten);
    fouten.faalBij(Stap::Schrijf, 1, ENOSPC);

    ClsGedcomSchrijver schrijver(gedcomtest::Instellingen(V70));
    schrijver.ZetPersonen(Personen(3000));
    schrijver.ZetDeelgrootte(10);
    ClsGedcomRecordschrijvers r;
    r.WriteIndividualApart = [](ClsGedcomSchrijver& s, int32_t id, std::vector<GedcomKoppelstap>&, qsizetype&) {
        s.WriteLine(0, u"0 @I"_s + QString::number(id) + u"@ INDI"_s);
        s.WriteLine(1, u"1 NOTE "_s + QString(100, u'n'));
        return true;
    };
    r.WriteIndividualLinks = [](ClsGedcomSchrijver&, int32_t, std::span<const GedcomKoppelstap>) {};
    size_t geschreven = 0;
    r.NaIndividu = [&](int32_t, bool) { ++geschreven; };
    r.WriteFamilies = [&](ClsGedcomSchrijver&) { ADD_FAILURE() << "na een schrijffout"; };
    EXPECT_FALSE(schrijver.WriteFile(map.filePath(u"groot.ged"_s), 0, r));
    EXPECT_TRUE(schrijver.Mislukt());
    EXPECT_GT(geschreven, 0u);
    EXPECT_LT(geschreven, 3000u);
    EXPECT_EQ(fouten.aantalAanroepen(Stap::Schrijf), 1);
    EXPECT_TRUE(Inhoud(map.path()).isEmpty());
    EXPECT_EQ(gebruiker.meldingen().size(), 1);
}

TEST(GedcomNaastElkaarFout, AnExceptionIsRaisedAtItsPersonAndLeavesNoFile)
{
    QTemporaryDir map;
    ClsGedcomSchrijver schrijver(gedcomtest::Instellingen(V70));
    schrijver.ZetPersonen(Personen(3000));
    schrijver.ZetDeelgrootte(7);
    ClsGedcomRecordschrijvers r;
    r.WriteIndividualApart = [](ClsGedcomSchrijver& s, int32_t id, std::vector<GedcomKoppelstap>&, qsizetype&) {
        if (id == 1234 || id == 2500)
            throw std::runtime_error("database weg bij " + std::to_string(id));
        s.WriteLine(0, u"0 @I"_s + QString::number(id) + u"@ INDI"_s);
        return true;
    };
    r.WriteIndividualLinks = [](ClsGedcomSchrijver&, int32_t, std::span<const GedcomKoppelstap>) {};
    std::vector<int32_t> na;
    r.NaIndividu = [&](int32_t id, bool) { na.push_back(id); };
    try {
        schrijver.WriteFile(map.filePath(u"boom"_s), 0, r);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& fout) {
        EXPECT_STREQ(fout.what(), "database weg bij 1234");
    }
    // Every person before it was written, in order, and none after it.
    std::vector<int32_t> ervoor = Personen(1233);
    EXPECT_EQ(na, ervoor);
    EXPECT_TRUE(Inhoud(map.path()).isEmpty());
    EXPECT_TRUE(schrijver.MediaCopyFolder().isEmpty());
}

} // namespace
