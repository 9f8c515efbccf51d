/*
 * Checks how a tree of notes goes to a file and comes back, byte for byte. The fixture fills a
 * NepBoomweergave, hands it to the table with zetBoomweergave, and compares what schrijfBoom
 * leaves on disk with records built by knoop. Two readers are tested side by side: leesBoom, which
 * fills a view and so needs one set, and leesNotitieIds, which only collects note ids. Damage put
 * in the file after open makes both readers raise, whereas damage already there at open is mended
 * in memory and reaches the disk at voegJournaalIn.
 */
#include "store/ClsBestandMetAantekeningNoderecords.h"

#include "NepBoomweergave.h"
#include "platform/FoutBestandsdiensten.h"
#include "store/ClsTabelFout.h"
#include "store/IndextabelTesthulp.h"

#include <QDir>
#include <QtEndian>

#include <set>

using namespace Qt::StringLiterals;

namespace {

// One node record as the layout gives it.
QByteArray knoop(const QString& bijschrift, uint32_t notitieId, uint32_t kinderen, uint8_t uitgeklapt)
{
    Bytes b;
    // The length counts bytes, not characters: "Algemeen" gives 16, so its record takes 4 + 16 + 4
    // + 4 + 1 = 29 bytes, and one without a caption takes 13.
    b.u32(uint32_t(bijschrift.size() * 2));
    // Goes by UTF-16 unit, so a character outside the basic plane, such as the clef in D's
    // caption, is written as two units.
    for (QChar c : bijschrift)
        b.i16(static_cast<int16_t>(c.unicode()));
    b.u32(notitieId).u32(kinderen).u8(uitgeklapt);
    return b;
}

class AantekeningboomTest : public IndextabelTest {
protected:
    AantekeningboomTest() : m_tabel(u"AantekeningNodes"_s, 2) {}

    QString naam() const { return pad(u"boom_at.ksf"_s); }
    void open() { m_tabel.open(naam()); }

    // A(B, C), D as in the notes window: A expanded, B without caption, C one letter, D
    // without note text; B and D share a note.
    void vulVoorbeeld(NepBoomweergave& boom)
    {
        // The value returned for A is the parent of the next two nodes; -1 puts a node at the top
        // level.
        const uint32_t a = boom.voeg(-1, u"Algemeen"_s, 7, true);
        boom.voeg(a, u""_s, 9);
        boom.voeg(a, u"C"_s, 11);
        boom.voeg(-1, u"Dé 𝄞"_s, 9);
    }
    // The bytes that the tree of vulVoorbeeld must give. No record names its parent: A claims 2
    // children, so the next two records are its own, and the one after them is at the top level
    // again.
    static QByteArray voorbeeldBytes()
    {
        return Bytes().u32(4).bytes() + knoop(u"Algemeen"_s, 7, 2, 1) + knoop(u""_s, 9, 0, 0) + knoop(u"C"_s, 11, 0, 0)
            + knoop(u"Dé 𝄞"_s, 9, 0, 0);
    }

    // Reads through leesNotitieIds, which needs no tree view. Being a set, it shows the note
    // shared by B and D once.
    std::set<uint32_t> ids()
    {
        std::set<uint32_t> uit;
        m_tabel.leesNotitieIds(uit);
        return uit;
    }

    ClsBestandMetAantekeningNoderecords m_tabel;
};

} // namespace

TEST_F(AantekeningboomTest, OpenCreatesAnEmptyFileAndTheOperationsOfTheBaseDoNothing)
{
    open();
    EXPECT_TRUE(QFile::exists(naam()));
    EXPECT_TRUE(isAlleenLezen(naam()));

    zetInhoud(naam() + u".~5f3a"_s, "half");   // what a save cut short left beside the file
    // The second open has to clear away the side file, as the listing below shows, and leave the
    // table itself in place.
    open();
    EXPECT_TRUE(isAlleenLezen(naam()));
    EXPECT_EQ(QDir(m_map.path()).entryList({u"boom*"_s}, QDir::Files), QStringList{u"boom_at.ksf"_s});
    // The new file holds not even a leading count; the reader takes that as a tree without nodes,
    // not as damage.
    EXPECT_EQ(m_tabel.grootte(), 0u);
    EXPECT_TRUE(m_tabel.bewaar());
    EXPECT_TRUE(ids().empty());
}

// In memory mode (a command's block) the tree waits in memory and goes to the file with the
// block's other tables at bewaar, or not at all when the block is taken back.
TEST_F(AantekeningboomTest, InMemoryModeTheTreeWaitsForBewaarAndATakenBackBlockWritesNothing)
{
    open();
    NepBoomweergave boom;
    vulVoorbeeld(boom);
    m_tabel.zetBoomweergave(&boom);
    const QByteArray leeg = leesInhoud(naam());
    m_tabel.zetModus(0);
    ASSERT_TRUE(m_tabel.schrijfBoom());
    EXPECT_EQ(leesInhoud(naam()), leeg);
    // Has to come before zetModus(1), which writes whatever still waits, as the second half of
    // this test shows.
    m_tabel.verwerpWijzigingen();
    m_tabel.zetModus(1);
    EXPECT_EQ(leesInhoud(naam()), leeg);

    m_tabel.zetModus(0);
    ASSERT_TRUE(m_tabel.schrijfBoom());
    EXPECT_EQ(leesInhoud(naam()), leeg);
    m_tabel.zetModus(1);   // back to direct mode: what waited is written
    EXPECT_EQ(leesInhoud(naam()), voorbeeldBytes());
    EXPECT_EQ(m_tabel.modus(), 1);
}

TEST_F(AantekeningboomTest, WritesTheTreeInPreOrderAndReadsItBack)
{
    open();
    NepBoomweergave boom;
    vulVoorbeeld(boom);
    m_tabel.zetBoomweergave(&boom);
    ASSERT_TRUE(m_tabel.schrijfBoom());
    EXPECT_EQ(leesInhoud(naam()), voorbeeldBytes());
    EXPECT_TRUE(isAlleenLezen(naam()));
    EXPECT_TRUE(heeftArchief(naam()));
    EXPECT_EQ(m_tabel.grootte(), uint32_t(voorbeeldBytes().size()));

    // Four nodes give three ids, because 9 occurs twice.
    EXPECT_EQ(ids(), (std::set<uint32_t>{7, 9, 11}));

    NepBoomweergave terug;
    terug.voeg(-1, u"oud"_s, 1);   // emptied first
    m_tabel.zetBoomweergave(&terug);
    m_tabel.leesBoom();
    EXPECT_EQ(terug.beschrijving(), boom.beschrijving());
    // Also holds for the three nodes stored with flag 0: the reader has to set the state of a
    // collapsed node too, not just that of an expanded one.
    for (const NepBoomweergave::Knoop& k : terug.knopen())
        EXPECT_TRUE(k.uitgeklaptGezet);
}

TEST_F(AantekeningboomTest, TheNodeRecordsDecideNotTheLeadingCount)
{
    open();
    struct Geval {
        const char* wat;
        QByteArray inhoud;
        std::set<uint32_t> ids;
    };
    // In the last case the count says 1 but three records follow. A claims one child, B, whose
    // note id 0 stays out of the set; C is still read, at the top level, because the file goes on.
    const Geval gevallen[] = {
        {"empty", {}, {}},
        {"only the count", Bytes().u32(5).bytes(), {}},
        {"count too low", Bytes().u32(1).bytes() + knoop(u"A"_s, 3, 1, 0) + knoop(u"B"_s, 0, 0, 0) + knoop(u"C"_s, 4, 0, 2), {3, 4}},
    };
    for (const Geval& g : gevallen) {
        zetInhoud(naam(), g.inhoud);
        EXPECT_EQ(ids(), g.ids) << g.wat;
    }
    // Reads the file that the last case above left on disk, so that case has to stay last.
    NepBoomweergave boom;
    m_tabel.zetBoomweergave(&boom);
    m_tabel.leesBoom();
    EXPECT_EQ(boom.beschrijving(), (QStringList{u"A 3 -"_s, u".B 0 -"_s, u"C 4 +"_s}));   // any non-zero flag expands
}

TEST_F(AantekeningboomTest, DamagedFilesRaiseWithACorruptLineAndKeepWhatWasReadBefore)
{
    // The open comes before the damage on purpose: an open that finds such bytes mends them, and
    // the readers would then have nothing to raise.
    open();
    // A claims one child, so whatever follows these bytes is read as the start of that child.
    const QByteArray kop = Bytes().u32(3).bytes() + knoop(u"A"_s, 3, 1, 1);
    // This record is 19 bytes: length at 0, caption at 4, note id at 10, child count at 14 and
    // flag at 18. The cuts below are chosen from these offsets; left(12), for example, stops two
    // bytes into the note id.
    const QByteArray b = knoop(u"Bee"_s, 5, 0, 0);
    struct Geval {
        const char* wat;
        QByteArray inhoud;
        int veld;
    };
    // The number is the field where reading stops: 1 caption length, 2 caption, 3 note id, 4 child
    // count, 5 flag. A missing child counts as field 1, since the length of its record is the
    // first thing not found.
    const Geval gevallen[] = {
        {"count cut short", "ab", 1},
        {"child missing", kop, 1},
        {"caption length cut", kop + b.left(2), 1},
        {"caption past the end", kop + Bytes().u32(0xFFFFFFF0).bytes() + b.mid(4), 2},
        {"caption cut", kop + b.left(7), 2},
        {"note id cut", kop + b.left(12), 3},
        {"child count cut", kop + b.left(16), 4},
        {"flag missing", kop + b.left(b.size() - 1), 5},
        {"more children than the file can hold", Bytes().u32(1).bytes() + knoop(u"A"_s, 3, 0xFFFFFFFF, 0), 1},
    };
    for (const Geval& g : gevallen) {
        zetInhoud(naam(), g.inhoud);
        std::set<uint32_t> gelezen;
        try {
            m_tabel.leesNotitieIds(gelezen);
            ADD_FAILURE() << g.wat;
        } catch (const ClsTabelFout& fout) {
            EXPECT_EQ(fout.melding(), u"Fout in aantekeningenbestand"_s) << g.wat;
        }
        // Leaves out the two-byte file, in which no node comes before the damage.
        if (g.inhoud.size() > 4) {
            EXPECT_TRUE(gelezen.count(3)) << g.wat;   // read before the damage
        }

        NepBoomweergave boom;
        m_tabel.zetBoomweergave(&boom);
        try {
            m_tabel.leesBoom();
            ADD_FAILURE() << g.wat;
        } catch (const ClsTabelFout& fout) {
            // Only leesBoom adds the number of the field to the message; leesNotitieIds raises the
            // bare text.
            EXPECT_EQ(fout.melding(), u"Fout in aantekeningenbestand - "_s + QString::number(g.veld)) << g.wat;
        }
    }
    // Both readers log each case once, so nine cases give 18 lines.
    EXPECT_EQ(aantalRegels(u"CORRUPT|Fout in aantekeningenbestand"_s), 2 * int(std::size(gevallen)));
}

TEST_F(AantekeningboomTest, NestingIsReadWithoutRecursionAndBoundedInDepth)
{
    open();
    // A chain that never ends: every node claims one child, down to the end of the file.
    QByteArray keten = Bytes().u32(0).bytes();
    for (int i = 0; i < 200000; ++i)
        keten += knoop({}, 1, 1, 0);
    zetInhoud(naam(), keten);
    EXPECT_THROW(ids(), ClsTabelFout);

    // A whole tree, but nested deeper than any notes tree is.
    QByteArray diep = Bytes().u32(0).bytes();
    for (uint32_t i = 0; i <= ClsBestandMetAantekeningNoderecords::MaximaleDiepte; ++i)
        diep += knoop({}, i, 1, 0);
    // The leaf completes the tree, so its depth is the only thing left to refuse: MaximaleDiepte +
    // 1 nodes lie above this leaf, one more than in the accepted tree below.
    diep += knoop({}, 0, 0, 0);
    zetInhoud(naam(), diep);
    EXPECT_THROW(ids(), ClsTabelFout);

    // Up to the limit it reads.
    QByteArray grens = Bytes().u32(0).bytes();
    // The ids run from 1 to MaximaleDiepte and the leaf has 0, which is not collected, so the size
    // of the set equals the limit exactly.
    for (uint32_t i = 1; i <= ClsBestandMetAantekeningNoderecords::MaximaleDiepte; ++i)
        grens += knoop({}, i, 1, 0);
    grens += knoop({}, 0, 0, 0);
    zetInhoud(naam(), grens);
    EXPECT_EQ(ids().size(), ClsBestandMetAantekeningNoderecords::MaximaleDiepte);
}

// Runs its test once for every step of a save named in the instantiation below, with that step
// failing.
class AantekeningboomSchrijffoutTest : public AantekeningboomTest, public ::testing::WithParamInterface<FoutBestandsdiensten::Stap> {};

TEST_P(AantekeningboomSchrijffoutTest, AFailedWriteLeavesThePreviousTreeWhole)
{
    open();
    NepBoomweergave boom;
    vulVoorbeeld(boom);
    m_tabel.zetBoomweergave(&boom);
    ASSERT_TRUE(m_tabel.schrijfBoom());
    // Makes the next write differ from the file, so that a partly written or replaced file would
    // show in the comparison.
    boom.voeg(-1, u"Nieuw"_s, 20);

    Nskestrum::DebugLogging = false;   // the log's own writes are no step of the save
    FoutBestandsdiensten fouten;
    TijdelijkeBestandsdiensten actief(fouten);
    fouten.faalBij(GetParam(), 1);
    // A failed write is told by the return value and one FOUT line, not by an exception, and no
    // side file may stay behind.
    EXPECT_FALSE(m_tabel.schrijfBoom());
    EXPECT_EQ(leesInhoud(naam()), voorbeeldBytes());
    EXPECT_EQ(QDir(m_map.path()).entryList({u"boom*"_s}, QDir::Files), QStringList{u"boom_at.ksf"_s});
    EXPECT_EQ(aantalRegels(u"FOUT|Fout bij schrijven bestand AantekeningNodes"_s), 1);

    fouten.herstel();
    // The view still holds the new node, so the same call now succeeds and brings id 20 into the
    // file.
    EXPECT_TRUE(m_tabel.schrijfBoom());
    EXPECT_EQ(ids(), (std::set<uint32_t>{7, 9, 11, 20}));
}

INSTANTIATE_TEST_SUITE_P(Stappen, AantekeningboomSchrijffoutTest,
                         ::testing::Values(FoutBestandsdiensten::Stap::Open, FoutBestandsdiensten::Stap::Schrijf,
                                           FoutBestandsdiensten::Stap::Flush, FoutBestandsdiensten::Stap::HernoemOver));

TEST_F(AantekeningboomTest, NothingIsWrittenWithoutATreeViewOrUnderTheWriteGuard)
{
    open();
    NepBoomweergave boom;
    vulVoorbeeld(boom);
    m_tabel.zetBoomweergave(&boom);
    ASSERT_TRUE(m_tabel.schrijfBoom());

    // In read-only mode the notes window gets id 0 for an edited note; writing the tree
    // then would cut the note loose.
    boom.voeg(-1, u"Nieuw"_s, 0);
    TabellenBeperkt = true;
    EXPECT_FALSE(m_tabel.schrijfBoom());
    EXPECT_EQ(leesInhoud(naam()), voorbeeldBytes());
    EXPECT_EQ(ids(), (std::set<uint32_t>{7, 9, 11}));   // reads still answer
    // Lifted first, so that the missing view, and not the guard, is what refuses the next write.
    TabellenBeperkt = false;

    m_tabel.zetBoomweergave(nullptr);
    EXPECT_FALSE(m_tabel.schrijfBoom());
    EXPECT_EQ(leesInhoud(naam()), voorbeeldBytes());
    EXPECT_EQ(aantalRegels(u"FOUT|AantekeningNodes: geen boomweergave"_s), 1);
    // Without a view, reading raises, where writing only returned false and logged a line.
    try {
        m_tabel.leesBoom();
        ADD_FAILURE();
    } catch (const ClsTabelFout& fout) {
        EXPECT_EQ(fout.melding(), u"Aantekeningenbestand niet geïnitialiseerd"_s);
    }
}

TEST_F(AantekeningboomTest, AMissingFileRaisesTheFileLayersMessage)
{
    open();
    // Removed after the open, which would otherwise have created the file again.
    QFile::remove(naam());
    try {
        ids();
        ADD_FAILURE();
    } catch (const ClsTabelFout& fout) {
        EXPECT_TRUE(fout.melding().contains(naam())) << fout.melding().toStdString();
    }
}

// A file the plain reader refuses is mended at the open: the records that read whole stay,
// a record damaged in one field is made whole between its neighbours, the rest is left out;
// the open says what, writes nothing, both readers read the mended tree, and the fold-in of
// the save writes it, after which an open says nothing.
TEST_F(AantekeningboomTest, TheOpenMendsADamagedFileSaysWhatItKeptOrLeftOutAndTheFoldInWritesIt)
{
    // A(B, C), D, E: B and E are damaged below; the caption of a record starts 4 bytes in.
    const QByteArray a = knoop(u"Algemeen"_s, 7, 2, 1);
    const QByteArray b = knoop(u"Brieven"_s, 9, 0, 0);
    const QByteArray c = knoop(u"C"_s, 11, 0, 0);
    const QByteArray d = knoop(u"Doop"_s, 13, 0, 0);
    const QByteArray e = knoop(u"Erfenis"_s, 15, 0, 0);
    const QByteArray kop = Bytes().u32(5).bytes();
    // One dot per level, then caption, note id and + for expanded or - for collapsed.
    const QStringList heel{u"Algemeen 7 +"_s, u".Brieven 9 -"_s, u".C 11 -"_s, u"Doop 13 -"_s, u"Erfenis 15 -"_s};
    // Overwrites one little-endian word in a copy of a record: offset 0 is the caption length, and
    // 4 + 16 + 4 = 24 is the child count of "Algemeen".
    const auto met = [](QByteArray record, qsizetype plek, uint32_t woord) {
        qToLittleEndian(woord, record.data() + plek);
        return record;
    };
    struct Geval {
        const char* wat;
        QByteArray inhoud;
        QString gezegd;
        QStringList boom;
    };
    // What survives depends on the field hit. Cut to left(4 + 6), "Erfenis" keeps three letters
    // and loses its note, hence "Erf 0 -". A wrong caption length is worked out again from the
    // record and its neighbours, so the whole tree returns. A wrong child count is not, so B and C
    // move to the top level. Where B is overwritten, its 27 bytes at position 4 + 29 = 33 are
    // dropped, C stays under A, and D is not drawn in to fill the count of 2.
    const Geval gevallen[] = {
        {"the last flag cut", kop + a + b + c + d + e.chopped(1),
         u"de laatste aantekening is onvolledig; bewaard is wat ervan te lezen was: \"Erfenis\" (tekst 15)"_s,
         heel.mid(0, 4) << u"Erfenis 15 -"_s},
        {"the last caption cut", kop + a + b + c + d + e.left(4 + 6),
         u"bewaard is wat ervan te lezen was: \"Erf\" (zonder tekst)"_s, heel.mid(0, 4) << u"Erf 0 -"_s},
        {"the last caption length cut", kop + a + b + c + d + e.left(2),
         u"2 onleesbare bytes op positie "_s + QString::number(4 + a.size() + b.size() + c.size() + d.size())
             + u" aan het einde zijn weggelaten"_s,
         heel.mid(0, 4)},
        {"the last caption length flipped", kop + a + b + c + d + met(e, 0, 0x4000000Eu),
         u"aantekening \"Erfenis\" (tekst 15) was beschadigd; bewaard is wat ervan te lezen was"_s, heel},
        {"a middle caption length two too long", kop + a + met(b, 0, 16) + c + d + e,
         u"aantekening \"Brieven\" (tekst 9) was beschadigd"_s, heel},
        {"a middle caption length flipped", kop + a + met(b, 0, 0x0100000Eu) + c + d + e,
         u"aantekening \"Brieven\" (tekst 9) was beschadigd"_s, heel},
        {"a middle child count past the file", kop + met(a, 4 + 16 + 4, 0x00FFFFFFu) + b + c + d + e,
         u"aantekening \"Algemeen\" (tekst 7) was beschadigd"_s,
         {u"Algemeen 7 +"_s, u"Brieven 9 -"_s, u"C 11 -"_s, u"Doop 13 -"_s, u"Erfenis 15 -"_s}},
        {"a middle record overwritten", kop + a + QByteArray(b.size(), '\xFF') + c + d + e,
         QString::number(b.size()) + u" onleesbare bytes op positie "_s + QString::number(4 + a.size()) + u" zijn weggelaten"_s,
         {u"Algemeen 7 +"_s, u".C 11 -"_s, u"Doop 13 -"_s, u"Erfenis 15 -"_s}},
        {"a child missing at the end", kop + met(a, 4 + 16 + 4, 3) + b + c, u"aantekening \"Algemeen\" mist 1 van zijn onderdelen"_s,
         heel.mid(0, 3)},
        {"shorter than the count", "ab", u"het bestand is korter (2 bytes) dan zijn kop"_s, {}},
        {"cut right after a top-level node", Bytes().u32(7).bytes() + a + b + c + d,
         u"het bestand noemt 7 aantekeningen en houdt er 4; 3 aantekeningen na \"Doop\" ontbreken aan het einde en zijn "
         u"weggelaten"_s,
         heel.mid(0, 4)},
        {"cut right after the first top-level node", kop + a + b + c,
         u"houdt er 3; 2 aantekeningen na \"Algemeen\" ontbreken"_s, heel.mid(0, 3)},
        {"a count below the nodes it holds", Bytes().u32(4).bytes() + a + b + c + d + e,
         u"het bestand noemt 4 aantekeningen en houdt er 5; ze zijn alle gelezen"_s, heel},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.wat);
        // One table object serves all cases, so what it still holds of the previous file is
        // dropped before the bytes are replaced.
        m_tabel.verwerpWijzigingen();
        zetInhoud(naam(), g.inhoud);
        open();
        const QString gezegd = m_tabel.herstelBijLezen();
        EXPECT_TRUE(gezegd.startsWith(u"AantekeningNodes (boom_at.ksf): "_s)) << gezegd.toStdString();
        EXPECT_TRUE(gezegd.contains(g.gezegd)) << gezegd.toStdString();
        EXPECT_TRUE(m_tabel.herstelWacht());
        EXPECT_EQ(leesInhoud(naam()), g.inhoud) << "the open wrote the file";
        // The mended tree waits for the fold-in without counting as a change to the table.
        EXPECT_FALSE(m_tabel.dirty());

        NepBoomweergave boom;
        m_tabel.zetBoomweergave(&boom);
        m_tabel.leesBoom();
        EXPECT_EQ(boom.beschrijving(), g.boom);
        std::set<uint32_t> verwacht;
        // Id 0 means no note and is skipped by leesNotitieIds, so it is left out here too; the
        // "Erf" case has such a node.
        for (const NepBoomweergave::Knoop& k : boom.knopen())
            if (k.data != 0)
                verwacht.insert(k.data);
        EXPECT_EQ(ids(), verwacht);

        ASSERT_TRUE(m_tabel.voegJournaalIn());
        EXPECT_FALSE(m_tabel.herstelWacht());
        // Opening anew shows that the mended tree is really on disk: there is nothing left to
        // report, and a fresh view gets the same nodes.
        open();
        EXPECT_EQ(m_tabel.herstelBijLezen(), QString());
        NepBoomweergave terug;
        m_tabel.zetBoomweergave(&terug);
        m_tabel.leesBoom();
        EXPECT_EQ(terug.beschrijving(), g.boom);
        // The view is local to this turn of the loop while the table lives on, so the table must
        // not keep pointing at it.
        m_tabel.zetBoomweergave(nullptr);
    }
}

// A file the plain reader reads under its own count is read as before, said nothing of and
// never rewritten: whatever its flags, a flag other than 0 or 1, or an odd caption length.
TEST_F(AantekeningboomTest, AFileThePlainReaderReadsIsNotMendedWhateverItsFlags)
{
    // The leading count of 3 is right. A has flag 7, and the last record has a caption of three
    // bytes, which is no whole number of UTF-16 units.
    const QByteArray inhoud = Bytes().u32(3).bytes() + knoop(u"A"_s, 3, 1, 7) + knoop(u"B"_s, 4, 0, 0)
        + Bytes().u32(3).bytes() + "xyz" + Bytes().u32(5).u32(0).bytes() + QByteArray(1, '\0');
    zetInhoud(naam(), inhoud);
    open();
    EXPECT_EQ(m_tabel.herstelBijLezen(), QString());
    EXPECT_FALSE(m_tabel.herstelWacht());
    // Succeeds with nothing to fold in, and has to leave the bytes exactly as they were.
    EXPECT_TRUE(m_tabel.voegJournaalIn());
    EXPECT_EQ(leesInhoud(naam()), inhoud);
    EXPECT_EQ(ids(), (std::set<uint32_t>{3, 4, 5}));
}
