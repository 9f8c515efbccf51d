/*
 * Checks how a memo derives its kind, size and output name from a path, and how a memo list is
 * filled from a material source. Memo tests build one from a path and call a naming or copying
 * method, since size and output name stay unset until then; the copying and unreadable-file tests
 * use real files in temporary folders. List tests need no database: a fake source hands out links
 * and texts from memory, the fillers turn them into memos, and the iterator reads the result back
 * as file names.
 */
#include "SjabloonTesthulp.h"

#include "templates/ClsSjabloonMemolijst.h"

#include <QImage>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace {

// Answers every person id with the same links, so the id 1 passed by the tests has no meaning.
// Links come back in the order they were added, which the expected name lists depend on.
class NepMateriaal : public ClsSjabloonMateriaalbron {
public:
    std::vector<ClsMateriaalHoofdvenster> materiaalVanPersoon(uint32_t) const override { return links; }
    QString materiaalTekst(uint32_t id) const override
    {
        // An unknown text id gives an empty string instead of failing.
        const auto t = teksten.find(id);
        return t == teksten.end() ? QString() : t->second;
    }
    QString materiaalMap() const override { return map; }
    // 77 is the id that the feit.jpg link carries, so that link points at a fact that exists.
    bool feitBestaat(uint32_t id) const override { return id == 77; }

    // A link to the stored name with the given type, event and publish flag.
    void voeg(const QString& naam, int32_t type, int32_t gebeurtenis, bool publiek, uint32_t gebeurtenisId = 0)
    {
        ClsMateriaalHoofdvenster l;
        // Each link stores two texts, so path ids run 1, 3, 5 and the matching title ids 1001,
        // 1003, 1005. The ranges would meet only after 500 links.
        l.Materiaal.PadId = static_cast<uint32_t>(teksten.size() + 1);
        teksten[l.Materiaal.PadId] = naam;
        l.Materiaal.OmschrijvingId = 1000 + l.Materiaal.PadId;
        teksten[l.Materiaal.OmschrijvingId] = QStringLiteral("titel ") + naam;
        l.Materiaal.Type = type;
        l.Materiaal.Publiek = publiek ? 1 : 0;
        l.MateriaalGebeurtenis = gebeurtenis;
        l.GebeurtenisId = gebeurtenisId;
        links.push_back(l);
    }

    std::vector<ClsMateriaalHoofdvenster> links;
    std::map<uint32_t, QString> teksten;
    QString map;
};

// Walks the list to its null end and keeps the bare file names, so 2020\zomer\a.jpg shows up as
// a.jpg.
QStringList namen(const ClsSjabloonMemolijst& lijst)
{
    QStringList uit;
    ClsSjabloonMemolijstIterator it;
    it.Begin(&lijst);
    for (ClsSjabloonMemo* m = it.Volgende(); m; m = it.Volgende())
        uit.append(m->Bestandsnaam());
    return uit;
}

}

// Space and parentheses each become one underscore, so " (" gives two: "Foto Jan (1).JPG" turns
// into "foto_jan__1_.jpg". Capitals A to Z are lowered, but Ü keeps its case and accented letters
// stay. The kind follows from the extension, whatever its case, and a name without one is no
// picture.
TEST(ClsSjabloonMemo, KindSafeNameAndOutputNameOfAnItem)
{
    struct Geval {
        const char* naam;
        MemoSoort soort;
        const char* veilig;
    };
    const Geval gevallen[] = {
        {"Foto Jan (1).JPG", MemoJpeg, "foto_jan__1_.jpg"},
        {"x.TIFF", MemoAfbeelding, "x.tiff"},
        {"x.heic", MemoGeenAfbeelding, "x.heic"},
        {"x", MemoGeenAfbeelding, "x"},
        {"Ünïcode é.bmp", MemoBitmap, "Ünïcode_é.bmp"},
    };
    for (const Geval& g : gevallen) {
        ClsSjabloonMemo m(QStringLiteral("/nergens/") + QString::fromUtf8(g.naam), QStringLiteral("t"));
        EXPECT_EQ(m.Breedte(), -1);
        EXPECT_EQ(m.Uitvoernaam(), QString());
        m.NaamZonderKopie();
        EXPECT_EQ(m.Soort(), g.soort) << g.naam;
        EXPECT_EQ(m.Uitvoernaam(), QString::fromUtf8(g.veilig)) << g.naam;
    }
    // Backslashes separate folders here on each platform, so the name starts after the last one.
    ClsSjabloonMemo ongewijzigd(QStringLiteral("c:\\map\\Foto Jan.JPG"), QString());
    ongewijzigd.NaamOngewijzigd();
    EXPECT_EQ(ongewijzigd.Uitvoernaam(), QStringLiteral("Foto Jan.JPG"));
    // The first naming wins: asking for the safe name afterwards leaves the unchanged name in
    // place.
    ongewijzigd.NaamZonderKopie();
    EXPECT_EQ(ongewijzigd.Uitvoernaam(), QStringLiteral("Foto Jan.JPG"));
}

TEST(ClsSjabloonMemo, CopyingReadsTheSizeAndLeavesAnExistingFile)
{
    QTemporaryDir bron;
    QTemporaryDir doel;
    const QString foto = bron.filePath(QStringLiteral("Foto Jan (1).PNG"));
    // The pixels are never filled in, because the test looks at nothing but the 30 by 20 size.
    QImage(30, 20, QImage::Format_RGB32).save(foto, "PNG");
    ClsSjabloonMemo m(foto, QStringLiteral("t"));
    m.KopieerNaarMap(false, doel.path());
    EXPECT_EQ(m.Breedte(), 30);
    EXPECT_EQ(m.Hoogte(), 20);
    EXPECT_EQ(m.Uitvoernaam(), QStringLiteral("foto_jan__1_.png"));
    EXPECT_TRUE(QFileInfo::exists(doel.filePath(QStringLiteral("foto_jan__1_.png"))));
    // A name given by copying is final too, otherwise it would stop matching the file in the
    // target folder.
    m.NaamOngewijzigd();
    EXPECT_EQ(m.Uitvoernaam(), QStringLiteral("foto_jan__1_.png"));

    // A second file with the same safe name leaves the first in place.
    const QString tweede = bron.filePath(QStringLiteral("foto jan (1).png"));
    // The 5 by 5 size tells the two pictures apart: a target still 30 wide proves that the second
    // copy did not overwrite the first. Both memos then share one output name.
    QImage(5, 5, QImage::Format_RGB32).save(tweede, "PNG");
    ClsSjabloonMemo ander(tweede, QString());
    ander.KopieerNaarMap(false, doel.path());
    EXPECT_EQ(ander.Uitvoernaam(), m.Uitvoernaam());
    EXPECT_EQ(QImage(doel.filePath(QStringLiteral("foto_jan__1_.png"))).width(), 30);

    const QString pdf = bron.filePath(QStringLiteral("akte.pdf"));
    SchrijfBestand(pdf, "%PDF");
    ClsSjabloonMemo document(pdf, QString());
    // With false a file that is no picture is neither copied nor named; the same file with true is
    // copied.
    document.KopieerNaarMap(false, doel.path());
    EXPECT_EQ(document.Uitvoernaam(), QString());
    EXPECT_FALSE(QFileInfo::exists(doel.filePath(QStringLiteral("akte.pdf"))));
    ClsSjabloonMemo alles(pdf, QString());
    alles.KopieerNaarMap(true, doel.path());
    EXPECT_TRUE(QFileInfo::exists(doel.filePath(QStringLiteral("akte.pdf"))));
}

TEST(ClsSjabloonMemo, AnUnreadablePictureRaisesButAVectorPictureOnlyHasNoSize)
{
    QTemporaryDir map;
    const QString kapot = map.filePath(QStringLiteral("kapot.jpg"));
    SchrijfBestand(kapot, "geen jpeg");
    ClsSjabloonMemo m(kapot, QString());
    try {
        m.NaamZonderKopie();
        // Reached only when nothing was thrown; the catch below then checks that the message opens
        // with the full path.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Fout in bestand ") + kapot + QStringLiteral(": "))) << e.what();
    }
    EXPECT_FALSE(m.Geladen());
    // The error is raised once per memo: a second call on the same broken picture returns quietly,
    // although it is still not loaded.
    EXPECT_NO_THROW(m.NaamZonderKopie());

    const QString emf = map.filePath(QStringLiteral("tekening.EMF"));
    SchrijfBestand(emf, "\x01\0\0\0");
    // For this extension an unknown size is accepted: the size stays -1 and the safe name is still
    // given.
    ClsSjabloonMemo vector(emf, QString());
    EXPECT_NO_THROW(vector.NaamZonderKopie());
    EXPECT_EQ(vector.Breedte(), -1);
    EXPECT_EQ(vector.Uitvoernaam(), QStringLiteral("tekening.emf"));

    // A missing file is not an error either, unlike one that exists but cannot be decoded.
    ClsSjabloonMemo weg(map.filePath(QStringLiteral("weg.jpg")), QString());
    EXPECT_NO_THROW(weg.NaamZonderKopie());
    EXPECT_EQ(weg.Hoogte(), -1);
}

TEST(ClsSjabloonMemolijst, TheIteratorWalksFirstToLastThenGivesNull)
{
    ClsSjabloonMemolijst leeg;
    ClsSjabloonMemolijstIterator it;
    it.Begin(&leeg);
    EXPECT_EQ(it.Volgende(), nullptr);
    ClsSjabloonMemolijst een;
    // A null memo is dropped, which is why the count below is 1 and not 2. A stored null would
    // look like the end of the list to the iterator.
    een.VoegToe(nullptr);
    een.VoegToe(std::make_unique<ClsSjabloonMemo>(QStringLiteral("/a.jpg"), QString()));
    EXPECT_EQ(een.Aantal(), 1);
    // Begin may be called again to point the same iterator at another list. Once past the last
    // memo, Volgende keeps giving null.
    it.Begin(&een);
    EXPECT_NE(it.Volgende(), nullptr);
    EXPECT_EQ(it.Volgende(), nullptr);
    EXPECT_EQ(it.Volgende(), nullptr);
}

TEST(ClsSjabloonMemolijst, FillersSelectByPublicationEventAndTypeAndStayInTheMaterialFolder)
{
    NepMateriaal bron;
    bron.map = QStringLiteral("/boom/materiaal/");
    bron.voeg(QStringLiteral("2020\\zomer\\a.jpg"), 0, 81, true);
    bron.voeg(QStringLiteral("b.jpg"), 0, 590, false);
    bron.voeg(QStringLiteral("film.mp4"), 2, 81, true);
    bron.voeg(QStringLiteral("akte.pdf"), 4, 81, true);
    bron.voeg(QStringLiteral("feit.jpg"), 0, 164, true, 77);
    bron.voeg(QStringLiteral("huwelijk.jpg"), 0, 123, true, 5);
    // Two steps up from /boom/materiaal/ would reach /etc/passwd. The link is public and of type
    // 0, so its path is the reason it is missing from all the results below.
    bron.voeg(QStringLiteral("..\\..\\etc\\passwd"), 0, 81, true);

    ClsSjabloonMemolijst getoond;
    // This filler takes public links: b.jpg is left out as unpublished, and akte.pdf, of type 4,
    // is left out while film.mp4, of type 2, is kept.
    getoond.VulMetKoppelingen(bron, 1);
    EXPECT_EQ(namen(getoond), QStringList({"a.jpg", "film.mp4", "feit.jpg", "huwelijk.jpg"}));
    EXPECT_EQ(getoond.At(0)->Pad(), QStringLiteral("/boom/materiaal/2020/zomer/a.jpg"));
    EXPECT_EQ(getoond.At(0)->Titel(), QStringLiteral("titel 2020\\zomer\\a.jpg"));

    // An empty event list means no event filter. Without alleSoorten just type 0 passes. For
    // publicatie, 0 takes unpublished links, 1 published ones and 2 both. With an event list, the
    // links for 164 and 123 must also match the fact or relation id: huwelijk.jpg carries 5, so
    // relation 5 finds it and relation 6 does not.
    struct Geval {
        std::vector<int32_t> gebeurtenissen;
        bool alleSoorten;
        int32_t publicatie;
        uint32_t feit;
        uint32_t relatie;
        QStringList namen;
    };
    const Geval gevallen[] = {
        {{}, false, 0, 0, 0, {"b.jpg"}},
        {{}, false, 1, 0, 0, {"a.jpg", "feit.jpg", "huwelijk.jpg"}},
        {{}, true, 1, 0, 0, {"a.jpg", "film.mp4", "akte.pdf", "feit.jpg", "huwelijk.jpg"}},
        {{164}, false, 2, 0, 0, {}},
        {{164}, false, 2, 77, 0, {"feit.jpg"}},
        {{123, 590}, false, 2, 0, 5, {"b.jpg", "huwelijk.jpg"}},
        {{123}, false, 2, 0, 6, {}},
        {{81}, true, 2, 0, 0, {"a.jpg", "film.mp4", "akte.pdf"}},
    };
    for (const Geval& g : gevallen) {
        ClsSjabloonMemolijst lijst;
        lijst.VulMetGebeurtenissen(bron, 1, g.gebeurtenissen, g.alleSoorten, g.publicatie, g.feit, g.relatie);
        EXPECT_EQ(namen(lijst), g.namen) << g.publicatie << " " << g.gebeurtenissen.size();
    }
    // Filling appends without removing duplicates: two rounds of 4 memos give 8.
    ClsSjabloonMemolijst tweemaal;
    tweemaal.VulMetKoppelingen(bron, 1);
    tweemaal.VulMetKoppelingen(bron, 1);
    EXPECT_EQ(tweemaal.Aantal(), 8);

    EXPECT_EQ(ClsSjabloonMemolijst::VolledigPad(QStringLiteral("/m"), QStringLiteral("a\\b.jpg")), QStringLiteral("/m/a/b.jpg"));
    EXPECT_EQ(ClsSjabloonMemolijst::VolledigPad(QStringLiteral("/m/"), QStringLiteral("\\a.jpg")), QStringLiteral("/m/a.jpg"));
    // An empty result means refused. A drive letter is refused, while a leading backslash is just
    // dropped; a/../../b.jpg climbs out of /m to /b.jpg and is refused as well.
    EXPECT_EQ(ClsSjabloonMemolijst::VolledigPad(QStringLiteral("/m"), QStringLiteral("C:\\a.jpg")), QString());
    EXPECT_EQ(ClsSjabloonMemolijst::VolledigPad(QStringLiteral("/m"), QStringLiteral("a/../../b.jpg")), QString());
}
