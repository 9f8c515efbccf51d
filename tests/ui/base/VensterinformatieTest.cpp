/*
 * Checks the helpers for a window's least size, the screen's size and the cursor's place within a
 * window. They run on real widgets and the real cursor, and hand back their results through
 * reference arguments.
 */
#include "ui/base/Vensterinformatie.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(VensterinformatieTest, MinimaleClientgrootte)
{
    struct Geval {
        QSize voor, na;
    };
    // Each side is raised to 150 on its own: 100 by 300 becomes 150 by 300, and 400 by 200 stays
    // as it is.
    for (const Geval g : {Geval{{100, 300}, {150, 300}}, Geval{{300, 100}, {300, 150}}, Geval{{10, 10}, {150, 150}},
                          Geval{{400, 200}, {400, 200}}}) {
        QWidget venster;
        venster.resize(g.voor);
        EnsureMinimumClientSize(&venster);
        EXPECT_EQ(venster.size(), g.na);
    }
    EnsureMinimumClientSize(nullptr);
}

TEST(VensterinformatieTest, SchermgrootteIsDieVanHetHoofdscherm)
{
    // Starts at -1, so an output left unset fails the test.
    int b = -1, h = -1;
    ScreenSize(b, h);
    const QSize verwacht = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(QSize(b, h), verwacht);
}

TEST(VensterinformatieTest, CursorInVenster)
{
    QWidget venster;
    venster.setGeometry(100, 100, 200, 150);
    venster.show();
    const QRect kader = venster.frameGeometry();
    // The point counts from the frame's corner less this border on both axes. With a border of 4,
    // (20, 30) becomes (16, 26), so the title bar counts as inside.
    const int rand = venster.geometry().left() - kader.left();
    QPoint punt;

    QCursor::setPos(kader.topLeft() + QPoint(20, 30));
    ASSERT_EQ(QCursor::pos(), kader.topLeft() + QPoint(20, 30));
    ASSERT_TRUE(CursorInWindow(&venster, punt));
    EXPECT_EQ(punt, QPoint(20 - rand, 30 - rand));

    // Outside the window the answer is false, and the point holds the screen position.
    QCursor::setPos(kader.right() + 5, kader.top() + 5);
    EXPECT_FALSE(CursorInWindow(&venster, punt));
    EXPECT_EQ(punt, QPoint(kader.right() + 5, kader.top() + 5));

    // A control inside the window counts from its own corner.
    auto* kind = new QWidget(&venster);
    kind->setGeometry(10, 10, 50, 50);
    kind->show();
    QCursor::setPos(kind->mapToGlobal(QPoint(7, 8)));
    ASSERT_TRUE(CursorInWindow(kind, punt));
    EXPECT_EQ(punt, QPoint(7, 8));

    EXPECT_FALSE(CursorInWindow(nullptr, punt));
}

} // namespace
