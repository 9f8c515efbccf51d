// The side file of a fold-in in place keeps its layout: a side file written by an earlier
// version of the program is still applied, and the writer of today writes the same bytes,
// each changed record without the bytes around it.

#include "store/ClsInvoegjournaal.h"

#include "platform/ClsDoorgeefbestandsdiensten.h"
#include "platform/FoutBestandsdiensten.h"
#include "platform/LeestellerPerBestand.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;

namespace {

QByteArray lees(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ontbreekt>");
}

void schrijfBestand(const QString& pad, const QByteArray& inhoud)
{
    QFile::setPermissions(pad, QFile::ReadOwner | QFile::WriteOwner);
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(inhoud), inhoud.size());
}

// Two stretches: one inside the old file, one in the part the fold-in adds.
const std::vector<ClsInvoegstuk> Stukken = {{8, QByteArray("ABCD")}, {40, QByteArray("EFGHIJKL")}};
const QByteArray Oud(40, '.');

QByteArray nieuw()
{
    QByteArray uit = Oud + QByteArray(8, '\0');
    uit.replace(8, 4, "ABCD");
    uit.replace(40, 8, "EFGHIJKL");
    return uit;
}

// Written by the program before its journals shared one implementation.
const QByteArray Bevroren = QByteArray::fromHex(
    "4b53494e564a523128000000000000003000000000000000020000000800000000000000040000004142434428000000"
    "000000000800000045464748494a4b4c739c7f77");

} // namespace

TEST(Invoegjournaal, ScatteredRecordsAreWrittenInPlaceWithoutReadingTheBytesBetweenThem)
{
    // Records a few hundred bytes apart, as a fold-in of a large list writes them, two that
    // follow on from one another and one in the part the fold-in adds.
    QTemporaryDir map;
    const QString tabel = map.filePath(u"boom_sf.ksf"_s);
    const QByteArray oud(256 * 1024, '.');
    schrijfBestand(tabel, oud);
    std::vector<ClsInvoegstuk> stukken;
    QByteArray verwacht = oud + QByteArray(48, '\0');
    const auto zet = [&](uint64_t positie, char teken, qsizetype lengte) {
        stukken.push_back({positie, QByteArray(lengte, teken)});
        verwacht.replace(qsizetype(positie), lengte, QByteArray(lengte, teken));
    };
    for (uint64_t i = 0; i < 200; ++i)
        zet(i * 1000 + 7, char('a' + i % 26), 24);
    zet(230'000, 'X', 24);
    zet(230'024, 'Y', 24);
    zet(uint64_t(oud.size()) + 24, 'Z', 24);
    std::sort(stukken.begin(), stukken.end(), [](const auto& a, const auto& b) { return a.positie < b.positie; });
    {
        LeestellerPerBestand teller;
        QString fout;
        ASSERT_EQ(NsInvoegjournaal::schrijf(tabel, uint64_t(oud.size()), uint64_t(verwacht.size()), stukken, fout),
                  NsInvoegjournaal::Uitslag::Bewaard)
            << qPrintable(fout);
        EXPECT_EQ(teller.gelezen[u"boom_sf.ksf"_s], 0u);
    }
    EXPECT_EQ(lees(tabel), verwacht);
    EXPECT_FALSE(QFile::exists(NsInvoegjournaal::pad(tabel)));
}

TEST(Invoegjournaal, ASideFileOfAnEarlierVersionIsKeptWhileUnreadableThenAppliedAndTodaysWriterWritesTheSameBytes)
{
    QTemporaryDir map;
    const QString tabel = map.filePath(u"boom_ma.ksf"_s);
    schrijfBestand(tabel, Oud);
    {
        FoutBestandsdiensten fouten;
        TijdelijkeBestandsdiensten actief(fouten);
        fouten.telAlleenSchrijvendOpenen();
        // The open of the table file, after the side file's own: the side file stays.
        fouten.faalBij(FoutBestandsdiensten::Stap::Open, 2, EIO, true);
        QString fout;
        EXPECT_EQ(NsInvoegjournaal::schrijf(tabel, 40, 48, Stukken, fout), NsInvoegjournaal::Uitslag::Onderbroken);
    }
    EXPECT_EQ(lees(tabel), Oud);
    EXPECT_EQ(lees(NsInvoegjournaal::pad(tabel)), Bevroren);

    schrijfBestand(NsInvoegjournaal::pad(tabel), Bevroren);
    {
        // A side file that cannot be read may be the only way to the new table: it stays.
        FoutBestandsdiensten fouten;
        TijdelijkeBestandsdiensten actief(fouten);
        fouten.faalBij(FoutBestandsdiensten::Stap::Lees, 1);
        EXPECT_FALSE(NsInvoegjournaal::voltooi(tabel, u"Materialen"_s));
    }
    EXPECT_EQ(lees(NsInvoegjournaal::pad(tabel)), Bevroren);
    ASSERT_TRUE(NsInvoegjournaal::voltooi(tabel, u"Materialen"_s));
    EXPECT_EQ(lees(tabel), nieuw());
    EXPECT_FALSE(QFile::exists(NsInvoegjournaal::pad(tabel)));
}
