/*
 * Checks the lines that link functions put below a person or event, and the source, note and media
 * records that are written afterwards from what those links registered in the writer. Tests on a
 * tree run their calls through Records, which hands them a writer and returns its lines for
 * comparison with the exact list expected, so an extra line fails as surely as a missing one. The
 * order inside such a call matters: links first, then the record writers, which empty the sets
 * they work from. One test writes whole files to disk instead, and the last two check the pure
 * functions that derive a form, a media type and a file reference from a name.
 */
#include "gedcom/GedcomSubstructuren.h"

#include "GedcomRecordTesthulp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <tuple>

#include <string>
#include <vector>

using namespace gedcomtest;
using namespace Qt::StringLiterals;

namespace {

constexpr int V55 = ClsGedcomSchrijver::Gedcom55;
constexpr int V551 = ClsGedcomSchrijver::Gedcom551;
constexpr int V70 = ClsGedcomSchrijver::Gedcom70;

using Regels = std::vector<std::string>;

// Puts a text's id between two fixed pieces, so S("2 SOUR @S", 5, "@") gives "2 SOUR @S5@". The
// tables hand out the ids while a test runs, so the expected lines cannot be plain literals.
std::string S(const char* tekst, uint32_t id, const char* rest)
{
    return std::string(tekst) + std::to_string(id) + rest;
}

// GoogleTest makes a new fixture object for each test, so every test starts from its own tree and
// what one test stores is not there in the next.
class Bronnen : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(boom.open()); }
    Exportboom boom;
};

// ---- Sources

TEST_F(Bronnen, EachSourceIsWrittenOnceInAscendingOrderAndEscapedPerVersion)
{
    ClsDatabase& db = boom.db();
    // Stored before b, so it has the lower id. The links below are written b first, which lets the
    // expected record order (a, then b) prove that records go by id and not by the order of
    // linking.
    const uint32_t a = Exportboom::tekst(db.bronnen, u"@begin a@b"_s);
    const uint32_t b = Exportboom::tekst(db.bronnen, u"regel1\r\nregel2"_s);
    // This text consists of nothing but a part between [* and *]. It has a valid id, yet the link
    // function must refuse it just as it refuses id 0.
    const uint32_t leeg = Exportboom::tekst(db.bronnen, u"[*alleen geheim*]"_s);
    struct Geval {
        int versie;
        Regels verwacht;
    };
    // The two versions differ in escaping and in layout. 5.5 doubles each @, so "@begin a@b"
    // becomes "@@begin a@@b", and it puts the text in CONC below an empty TEXT. 7.0 doubles only
    // an @ at the start of the value, giving "@@begin a@b" on the TEXT line itself. In both, a
    // line break in the text becomes a CONT line.
    const std::vector<Geval> gevallen = {
        {V55,
         {S("2 SOUR @S", b, "@"), S("2 SOUR @S", a, "@"), S("3 SOUR @S", b, "@"), S("0 @S", a, "@ SOUR"), "1 TEXT",
          "2 CONC @@begin a@@b", S("0 @S", b, "@ SOUR"), "1 TEXT", "2 CONC regel1", "2 CONT regel2"}},
        {V70,
         {S("2 SOUR @S", b, "@"), S("2 SOUR @S", a, "@"), S("3 SOUR @S", b, "@"), S("0 @S", a, "@ SOUR"),
          "1 TEXT @@begin a@b", S("0 @S", b, "@ SOUR"), "1 TEXT regel1", "2 CONT regel2"}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.versie);
        EXPECT_EQ(Records(RecordInstellingen(g.versie), {}, [&](ClsGedcomSchrijver& s) {
                      EXPECT_TRUE(WriteSourceLink(s, db, 2, b));
                      EXPECT_TRUE(WriteSourceLink(s, db, 2, a));
                      // A second link to b, at another level: it adds its own SOUR line but must
                      // not lead to a second record for b.
                      EXPECT_TRUE(WriteSourceLink(s, db, 3, b));
                      // A false result also means that no line was written, because the expected
                      // list has no link for these two calls.
                      EXPECT_FALSE(WriteSourceLink(s, db, 2, leeg));
                      EXPECT_FALSE(WriteSourceLink(s, db, 2, 0));
                      WriteSources(s, db);
                      EXPECT_TRUE(s.Sources.empty());
                  }),
                  g.verwacht);
    }
}

TEST_F(Bronnen, WithoutExportSourceNoLinkAndNoRecord)
{
    ClsDatabase& db = boom.db();
    const uint32_t a = Exportboom::tekst(db.bronnen, u"Akte"_s);
    ClsGedcomExportInstellingen instellingen = RecordInstellingen(V551);
    instellingen.gedcom.ExportSource = false;
    EXPECT_EQ(Records(instellingen, {}, [&](ClsGedcomSchrijver& s) {
                  EXPECT_FALSE(WriteSourceLink(s, db, 2, a));
                  // Registers the source by hand, since the refused link has not done so. This
                  // shows that WriteSources looks at ExportSource itself and does not merely find
                  // an empty set.
                  s.Sources.insert(int32_t(a));
                  WriteSources(s, db);
              }),
              Regels{});
}

// ---- Notes

TEST_F(Bronnen, NotesAreRegisteredOnceAndWrittenPerVersion)
{
    ClsDatabase& db = boom.db();
    const uint32_t n = Exportboom::tekst(db.notities, u"@eerst a@b\r\nregel2"_s);
    const uint32_t geheim = Exportboom::tekst(db.notities, u"[*geheim*]"_s);
    struct Geval {
        int versie;
        Regels verwacht;
    };
    // Up to 5.5.1 the record line is a bare NOTE and the first text line follows as CONC. In 7.0
    // the tag is SNOTE, for links and record alike, and the first text line stands on the record
    // line. The @ is escaped as for sources.
    const std::vector<Geval> gevallen = {
        {V55, {S("1 NOTE @N", n, "@"), S("2 NOTE @N", n, "@"), S("0 @N", n, "@ NOTE"), "1 CONC @@eerst a@@b",
               "1 CONT regel2"}},
        {V551, {S("1 NOTE @N", n, "@"), S("2 NOTE @N", n, "@"), S("0 @N", n, "@ NOTE"), "1 CONC @@eerst a@@b",
                "1 CONT regel2"}},
        {V70, {S("1 SNOTE @N", n, "@"), S("2 SNOTE @N", n, "@"), S("0 @N", n, "@ SNOTE @@eerst a@b"),
               "1 CONT regel2"}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.versie);
        EXPECT_EQ(Records(RecordInstellingen(g.versie), {}, [&](ClsGedcomSchrijver& s) {
                      EXPECT_TRUE(WriteNoteLink(s, db, 1, n));
                      EXPECT_TRUE(WriteNoteLink(s, db, 2, n));
                      EXPECT_FALSE(WriteNoteLink(s, db, 1, geheim));
                      EXPECT_FALSE(WriteNoteLink(s, db, 1, 0));
                      // Two links to n count once, and the refused ones leave nothing behind. This
                      // has to be tested before WriteNotes, which empties the set.
                      EXPECT_EQ(s.Notes.size(), 1u);
                      WriteNotes(s, db);
                      EXPECT_TRUE(s.Notes.empty());
                  }),
                  g.verwacht);
    }
}

// ---- Media of a person

class Media : public Bronnen {
protected:
    void SetUp() override
    {
        // The tree must be open before persons and media can be added, so the base class goes
        // first.
        Bronnen::SetUp();
        boom.persoon(1, ClsPersoonRecord::Man);
        boom.persoon(2, ClsPersoonRecord::Vrouw);
        // The four media of person 1 are chosen so that each setting picks differently: 10 comes
        // first but is no picture, 11 is the first picture but is not public, 12 is the first
        // public picture, and 13 has a name without extension. Changing an order, type or flag
        // here shifts the expected lists of several tests.
        boom.materiaal(1, {.id = 10, .bestand = u"akte.pdf"_s, .type = ClsMateriaalRecord::Overig, .volgorde = 1});
        boom.materiaal(1, {.id = 11,
                           .bestand = u"foto\\a.JPG"_s,
                           .omschrijving = u"Portret"_s,
                           .publiek = false,
                           .volgorde = 2,
                           .sorteer = u"Portret2"_s});
        boom.materiaal(1, {.id = 12, .bestand = u"b.jpg"_s, .volgorde = 3});
        boom.materiaal(1, {.id = 13, .bestand = u"scan"_s, .type = ClsMateriaalRecord::Overig, .volgorde = 4});
    }

    // Both persons are in the export set, whichever one's media are written.
    Regels PersoonMedia(const ClsGedcomExportInstellingen& instellingen, uint32_t persoonId = 1)
    {
        return Records(instellingen, {1, 2}, [&](ClsGedcomSchrijver& s) { WritePersonMedia(s, boom.db(), persoonId); });
    }
};

TEST_F(Media, EmbeddedStructuresFollowTheChoiceSettings)
{
    struct Geval {
        const char* naam;
        int versie;
        bool eigenTags;
        bool een;
        bool publiek;
        Regels verwacht;
    };
    // With ImageOne the first picture wins, not the first medium: 10 is passed over for 11, and
    // when only public media count, 11 is passed over too and 12 remains. Without the program's
    // own tags the _ORDER, _TITLAS and _PRIVATE lines disappear. FORM stands beside FILE in 5.5
    // and below it in 5.5.1, and is left out for "scan", which has no extension. A 7.0 pointer
    // joins person id and medium id, as in @O1_10@.
    const std::vector<Geval> gevallen = {
        {"all, 5.5.1", V551, true, false, false,
         {"1 OBJE", "2 FILE akte.pdf", "3 FORM pdf", "2 _ORDER 1",
          "1 OBJE", "2 FILE foto\\a.JPG", "3 FORM JPG", "2 TITL Portret", "3 _TITLAS Portret2", "2 _ORDER 2", "2 _PRIVATE",
          "1 OBJE", "2 FILE b.jpg", "3 FORM jpg", "2 _ORDER 3",
          "1 OBJE", "2 FILE scan", "2 _ORDER 4"}},
        {"first picture, 5.5", V55, false, true, false, {"1 OBJE", "2 FILE foto\\a.JPG", "2 FORM JPG", "2 TITL Portret"}},
        {"first public picture", V55, false, true, true, {"1 OBJE", "2 FILE b.jpg", "2 FORM jpg"}},
        {"public ones", V551, false, false, true,
         {"1 OBJE", "2 FILE akte.pdf", "3 FORM pdf", "1 OBJE", "2 FILE b.jpg", "3 FORM jpg", "1 OBJE", "2 FILE scan"}},
        {"7.0 pointers", V70, true, false, false, {"1 OBJE @O1_10@", "1 OBJE @O1_11@", "1 OBJE @O1_12@", "1 OBJE @O1_13@"}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        ClsGedcomExportInstellingen instellingen = RecordInstellingen(g.versie, g.eigenTags);
        instellingen.gedcom.ImageOne = g.een;
        instellingen.gedcom.ImagePublic = g.publiek;
        EXPECT_EQ(PersoonMedia(instellingen), g.verwacht);
    }
    // With ExportImage off nothing is written, whatever the other choices are.
    ClsGedcomExportInstellingen uit = RecordInstellingen(V551);
    uit.gedcom.ExportImage = false;
    EXPECT_EQ(PersoonMedia(uit), Regels{});
}

TEST_F(Media, RecordsOf70OnePerPersonWithThatPersonsOrder)
{
    // The same medium 11 that person 1 has, now linked to person 2 with another order and without
    // the private flag. It must give a record of its own, @O2_11@ with _ORDER 7 and no _PRIVATE,
    // next to @O1_11@ with _ORDER 2. The sort text set with this description in SetUp shows up in
    // both.
    boom.materiaal(2, {.id = 11, .bestand = u"foto\\a.JPG"_s, .omschrijving = u"Portret"_s, .volgorde = 7});
    boom.materiaal(2, {.id = 14, .volgorde = 8});   // a material without file name
    const Regels regels = Records(RecordInstellingen(V70), {1, 2}, [&](ClsGedcomSchrijver& s) {
        // Person 2 goes first on purpose: the records must still come out by person and then by
        // medium.
        WritePersonMedia(s, boom.db(), 2);
        WritePersonMedia(s, boom.db(), 1);
        // Takes the pointer lines out of the writer, so that the result holds the records alone.
        // The registered media stay, and WriteMediaRecords works from those.
        s.NeemUitvoer();
        WriteMediaRecords(s, boom.db());
        EXPECT_TRUE(s.MediaRecords.empty());
    });
    // Each record is its person's link: that link's description and public flag, as 5.5.1
    // writes them. FILE is a URL reference and FORM a media type, also for an extension the
    // list does not know.
    const Regels verwacht = {
        "0 @O1_10@ OBJE", "1 FILE akte.pdf", "2 FORM application/pdf", "1 _ORDER 1",
        "0 @O1_11@ OBJE", "1 FILE foto/a.JPG", "2 FORM image/jpeg", "2 TITL Portret", "3 _TITLAS Portret2",
        "1 _ORDER 2", "1 _PRIVATE",
        "0 @O1_12@ OBJE", "1 FILE b.jpg", "2 FORM image/jpeg", "1 _ORDER 3",
        "0 @O1_13@ OBJE", "1 FILE scan", "2 FORM application/octet-stream", "1 _ORDER 4",
        "0 @O2_11@ OBJE", "1 FILE foto/a.JPG", "2 FORM image/jpeg", "2 TITL Portret", "3 _TITLAS Portret2",
        "1 _ORDER 7",
        "0 @O2_14@ OBJE",
    };
    EXPECT_EQ(regels, Als70(verwacht));
}

TEST_F(Media, EventMediaHonourTheChoiceOfOneMedium)
{
    // One picture on event 15 with order 1, then a picture and a document on event 590 with orders
    // 2 and 3. The choice of one medium is made over the whole person, so it falls on the first of
    // these even when the media of event 590 are asked for.
    boom.materiaal(2, {.id = 20, .bestand = u"doop.jpg"_s, .volgorde = 1, .gebeurtenis = 15, .gebeurtenisId = 2});
    boom.materiaal(2, {.id = 21, .bestand = u"geboorte.jpg"_s, .volgorde = 2, .gebeurtenis = 590, .gebeurtenisId = 2});
    boom.materiaal(2, {.id = 22, .bestand = u"akte.pdf"_s, .type = ClsMateriaalRecord::Overig, .volgorde = 3,
                       .gebeurtenis = 590, .gebeurtenisId = 2});
    // Writes the media of event 590 of person 2. With partner set, each structure also gets a
    // _PARTNER line that points to that person.
    auto geboorte = [&](bool een, bool partner) {
        ClsGedcomExportInstellingen instellingen = RecordInstellingen(V70);
        instellingen.gedcom.ImageOne = een;
        return Records(instellingen, {1, 2}, [&](ClsGedcomSchrijver& s) {
            WriteEventMedia(s, boom.db(), 2, Joinsoort::Persoon, 590, 2, partner);
        });
    };
    EXPECT_EQ(geboorte(false, false),
              (Regels{"2 _OBJE", "3 FILE geboorte.jpg", "4 FORM image/jpeg", "3 _ORDER 2", "2 _OBJE", "3 FILE akte.pdf",
                      "4 FORM application/pdf", "3 _ORDER 3"}));
    EXPECT_EQ(geboorte(false, true),
              (Regels{"2 _OBJE", "3 FILE geboorte.jpg", "4 FORM image/jpeg", "3 _ORDER 2", "3 _PARTNER @I2@", "2 _OBJE",
                      "3 FILE akte.pdf", "4 FORM application/pdf", "3 _ORDER 3", "3 _PARTNER @I2@"}));
    // The one medium of the person is the baptism picture: nothing under the birth.
    EXPECT_EQ(geboorte(true, false), Regels{});
}

// ---- Media copied with the export stay inside its media folder

// Also: the tables stay in the mode the tree is open in while the file is written (the
// export copies no table into memory).
TEST_F(Media, CopiedFilesStayInsideTheExportsMediaFolder)
{
    // The material folder and the export folder lie side by side in the temporary folder, with
    // x.jpg directly above both. Seen from the material folder, "../x.jpg" therefore names a file
    // that exists, and joining that same name to the export's media folder would give
    // export/x.jpg.
    QTemporaryDir map;
    const QString materiaal = map.filePath(u"materiaal"_s);
    const QString export_ = map.filePath(u"export"_s);
    ASSERT_TRUE(QDir().mkpath(materiaal));
    ASSERT_TRUE(QDir().mkpath(export_));
    for (const QString& pad : {materiaal + u"/b.jpg"_s, map.filePath(u"x.jpg"_s)}) {
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("beeld");
    }
    const QString absoluut = map.filePath(u"x.jpg"_s);
    // Three names that lead out of the material folder: one level up with a backslash, two levels
    // up, and an absolute path. The fourth, b.jpg, is an ordinary name that shows that copying
    // takes place at all.
    boom.materiaal(2, {.id = 30, .bestand = u"..\\x.jpg"_s, .volgorde = 1});
    boom.materiaal(2, {.id = 31, .bestand = u"../../x.jpg"_s, .volgorde = 2});
    boom.materiaal(2, {.id = 32, .bestand = absoluut, .volgorde = 3});
    boom.materiaal(2, {.id = 12, .bestand = u"b.jpg"_s, .volgorde = 4});

    for (const int versie : {V551, V70}) {
        SCOPED_TRACE(versie);
        ClsGedcomExportInstellingen instellingen = RecordInstellingen(versie, false);
        instellingen.gedcom.ImageCopy = true;
        instellingen.mappen.materiaal = materiaal;
        ClsGedcomSchrijver schrijver(instellingen);
        schrijver.ZetPersonen({2});
        ClsGedcomRecordschrijvers r;
        // The smallest record that can carry media: the level 0 line has to come before
        // WritePersonMedia, whose structures start at level 1.
        r.WriteIndividual = [&](ClsGedcomSchrijver& s, int32_t id) {
            EXPECT_EQ(boom.db().modus, Directmodus);
            s.WriteLine(0, u"0 @I"_s + QString::number(id) + u"@ INDI"_s);
            WritePersonMedia(s, boom.db(), uint32_t(id));
        };
        r.WriteMediaRecords = [&](ClsGedcomSchrijver& s) { WriteMediaRecords(s, boom.db()); };
        // Each version gets its own base name because both write into the same export folder,
        // which is listed once after the loop.
        const QString naam = versie == V70 ? u"boom70"_s : u"boom551"_s;
        ASSERT_TRUE(WriteGedcomFile(schrijver, boom.db(), export_ + u'/' + naam, 0, r));
        EXPECT_EQ(boom.db().modus, Directmodus);

        const QString media = export_ + u'/' + naam + u" (Materiaal)"_s;
        EXPECT_TRUE(QFile::exists(media + u"/b.jpg"_s));
        // Nothing landed beside the export or above it; whatever an absolute name gave stays below the media folder.
        EXPECT_FALSE(QFile::exists(export_ + u"/x.jpg"_s));
        // The top of the temporary folder must hold the same three entries as before the export; a
        // file copied to a new name at this level would appear here.
        EXPECT_EQ(QDir(map.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
                  (QStringList{u"export"_s, u"materiaal"_s, u"x.jpg"_s}));
        QFile ged(export_ + u'/' + naam + u".ged"_s);
        ASSERT_TRUE(ged.open(QIODevice::ReadOnly));
        const QByteArray inhoud = ged.readAll();
        // The stored names are written as they are; 7.0 writes them as URL references.
        EXPECT_TRUE(inhoud.contains(versie == V70 ? "FILE ../x.jpg\r\n" : "FILE ..\\x.jpg\r\n"));
        EXPECT_TRUE(inhoud.contains("FILE ../../x.jpg\r\n"));
    }
    // For each version exactly one .ged file and one media folder, both named after the base name
    // passed to WriteGedcomFile.
    const QStringList inExport = QDir(export_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    EXPECT_EQ(inExport, (QStringList{u"boom551 (Materiaal)"_s, u"boom551.ged"_s, u"boom70 (Materiaal)"_s,
                                     u"boom70.ged"_s}));
}

TEST(GedcomMediaForm, MediaTypeAndFileReferenceOf70)
{
    const std::vector<std::tuple<QString, QString, QString>> gevallen = {
        {u"foto\\jan de Vries.JPG"_s, u"image/jpeg"_s, u"foto/jan%20de%20Vries.JPG"_s},
        {u"C:\\Stamboom\\akte #1.pdf"_s, u"application/pdf"_s, u"file:///C:/Stamboom/akte%20%231.pdf"_s},
        {u"/home/jan/b.png"_s, u"image/png"_s, u"file:///home/jan/b.png"_s},
        {u"m\u00fcller.tif"_s, u"image/tiff"_s, u"m%C3%BCller.tif"_s},
        {u"scan"_s, u"application/octet-stream"_s, u"scan"_s},
    };
    for (const auto& [naam, type, verwijzing] : gevallen) {
        EXPECT_EQ(MediaType(naam), type) << naam.toStdString();
        EXPECT_EQ(FileReference(naam), verwijzing) << naam.toStdString();
    }
}

TEST(GedcomMediaForm, IsTheExtensionAsStored)
{
    // The form is what follows the last dot of the file name, with its case kept, so x.tar.gz
    // gives gz. A dot in a folder name does not count, with either separator: "map.d\\scan" gives
    // an empty form, not "d\\scan".
    const std::vector<std::pair<QString, QString>> gevallen = {
        {u"a.JPG"_s, u"JPG"_s}, {u"map.d\\scan"_s, QString()}, {u"map.d/scan"_s, QString()},
        {u"scan"_s, QString()}, {u"x.tar.gz"_s, u"gz"_s},
    };
    for (const auto& [naam, vorm] : gevallen)
        EXPECT_EQ(MediaForm(naam), vorm) << naam.toStdString();
}

} // namespace
