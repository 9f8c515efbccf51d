#include "util/Tekstbouwer.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Every step done to a Tekstbouwer and to a QString alike, across the end of the room on
// the stack: pieces and numbers that cross it, an insertion and a cut after the move to
// the heap.
TEST(Tekstbouwer, GrowsPastItsRoomOnTheStackWithoutLosingText)
{
    Tekstbouwer bouwer;
    QString verwacht;
    const QString stuk = u"abcdefghijklmnopq"_s;   // 17: no multiple of the room
    const uint32_t getallen[] = {0, 7, 42, 999, 1850, 10000, 4294967295u};
    for (int i = 0; verwacht.size() < 3 * Tekstbouwer::Vast; ++i) {
        bouwer.voeg(stuk);
        verwacht += stuk;
        const uint32_t getal = getallen[size_t(i) % std::size(getallen)];
        bouwer.voegGetal(getal);
        verwacht += QString::number(getal);
        bouwer.voeg(u',');
        verwacht += u',';
    }
    bouwer.voegIn(1, u'~');
    verwacht.insert(1, u'~');
    bouwer.voegIn(bouwer.lengte(), u'!');
    verwacht += u'!';
    EXPECT_EQ(bouwer.alsQString(), verwacht);
    EXPECT_EQ(bouwer.tekst(), verwacht);

    bouwer.kortIn(Tekstbouwer::Vast + 3);
    EXPECT_EQ(bouwer.alsQString(), verwacht.left(Tekstbouwer::Vast + 3));
    bouwer.kortIn(1000000);
    EXPECT_EQ(bouwer.lengte(), Tekstbouwer::Vast + 3);

    // Used again after a wipe: nothing of the long text shows.
    bouwer.wis();
    EXPECT_TRUE(bouwer.isLeeg());
    bouwer.voeg(u"kort"_s);
    bouwer.voegGetal(5);
    EXPECT_EQ(bouwer.alsQString(), u"kort5"_s);
}

} // namespace
