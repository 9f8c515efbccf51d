/*
 * Writes the dumps of a small tree into a temporary folder and checks them byte by byte and line
 * by line, then checks how one menu action switches the global online mode together with its own
 * Tag and caption.
 */
#include "app/commands/ClsOntwikkelaarsmenu.h"

#include "database/DatabaseTesthulp.h"

#include "util/Nskestrum.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

// A file that cannot be opened gives empty bytes, so a missing dump shows as a failed size or text
// check in the caller.
QByteArray lees(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Two bytes make one character, hence half the size. The cast reads in the byte order of the
// machine, which fits the dumps on a little-endian one.
QString alsTekst(const QByteArray& bytes)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
}

TEST(OntwikkelaarsmenuTest, TheDumpsAreUtf16LinesWithAHeaderAndEveryRelationSlot)
{
    Testboom boom;
    auto db = boom.maakEnOpen();
    ASSERT_TRUE(db);
    QTemporaryDir map;
    // The test does not make this folder itself, so a dump that succeeds also shows that the
    // folder gets made.
    const ClsOntwikkelaarsmenu menu(map.filePath(u"KestrumDumpdata"_s));
    ASSERT_TRUE(menu.DumpPersonen(*db));
    // The 2 is the line end \r\n and each character takes two bytes: a header of 100 characters
    // gives 204 bytes.
    EXPECT_EQ(lees(map.filePath(u"KestrumDumpdata/csvPersoon.txt"_s)).size(), (ClsPersoonRecord::FieldNames().size() + 2) * 2)
        << "a tree without persons: the header line only";

    const uint32_t a = db->voegPersoonToe(maakPersoon(*db, 0, u"Aa"_s, u"Jan"_s), false);
    const uint32_t b = db->voegPersoonToe(maakPersoon(*db, 0, u"Bb"_s, u"Mies"_s, 2), false);
    const uint32_t c = db->voegPersoonToe(maakPersoon(*db, 0, u"Cc"_s, u"Kees"_s), false);
    trouw(*db, a, b);
    const uint32_t r2 = trouw(*db, c, b);
    // The second marriage is made only to be deleted, so that the relation dump has an emptied
    // slot to write.
    db->verwijderHuwelijk(c, b, r2);
    ASSERT_TRUE(menu.DumpPersonen(*db) && menu.DumpKoppelingen(*db) && menu.DumpRelaties(*db));

    const QByteArray personen = lees(map.filePath(u"KestrumDumpdata/csvPersoon.txt"_s));
    ASSERT_GE(personen.size(), 4);
    EXPECT_NE(personen.left(2), QByteArray("\xFF\xFE", 2)) << "no byte-order mark";
    // The length is given because the text holds zero bytes, at the first of which a plain C
    // string would end.
    EXPECT_EQ(personen.left(4), QByteArray("I\0d\0", 4));
    const QString tekst = alsTekst(personen);
    EXPECT_TRUE(tekst.startsWith(u"Id;DatumRecordGemaakt;"_s));
    EXPECT_TRUE(tekst.endsWith(u";\r\n"_s));
    // The header line and one line for each of the three persons.
    EXPECT_EQ(tekst.count(u"\r\n"_s), 4);
    EXPECT_EQ(alsTekst(lees(map.filePath(u"KestrumDumpdata/csvKoppeling.txt"_s))).count(u"\r\n"_s), 1 + qsizetype(db->koppelingen.records().size()));
    EXPECT_EQ(db->koppelingen.records().size() % 2, 0u) << "each link from both sides";
    const QString relaties = alsTekst(lees(map.filePath(u"KestrumDumpdata/csvRelatie.txt"_s)));
    EXPECT_EQ(relaties.count(u"\r\n"_s), 1 + int(db->relaties.aantal()));
    EXPECT_GE(db->relaties.aantal(), 2u) << "the deleted relation keeps its slot";
    EXPECT_TRUE(relaties.startsWith(u"Persoon1Id;Persoon2Id;RelatieId;"_s));
}

TEST(OntwikkelaarsmenuTest, PauzeerMatchesRestartsOnlyFromOfflineAndPausesFromEveryOtherState)
{
    // The mode is shared by the whole process. The checks in the loop do not return early, so the
    // old value is put back at the end even when one of them fails.
    const uint32_t vorige = Nskestrum::OnlineMode;
    struct Geval {
        uint32_t voor;
        uint32_t na;
        int tag;
        const char* bijschrift;
    };
    // From 2 the action goes to 0 with Tag 1; from 0, 1 and 3 it goes to 2 with Tag 0. The caption
    // names what the next click does: at 2 the matches are paused, so it offers to start them.
    for (const Geval& g : {Geval{0, 2, 0, "Start matches"}, Geval{2, 0, 1, "Pauzeer matches"},
                           Geval{3, 2, 0, "Start matches"}, Geval{1, 2, 0, "Start matches"}}) {
        QAction actie;
        Nskestrum::OnlineMode = g.voor;
        ClsOntwikkelaarsmenu::PauzeerMatches(actie);
        EXPECT_EQ(Nskestrum::OnlineMode, g.na) << g.voor;
        EXPECT_EQ(actie.property("Tag").toInt(), g.tag) << g.voor;
        EXPECT_EQ(actie.text(), QString::fromUtf8(g.bijschrift)) << g.voor;
    }
    Nskestrum::OnlineMode = vorige;
}

} // namespace
