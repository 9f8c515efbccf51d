#include "platform/widgets/ClsIdleDienst.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

void draaiLus(int ms)
{
    QEventLoop lus;
    QTimer::singleShot(ms, &lus, &QEventLoop::quit);
    lus.exec();
}

} // namespace

TEST(ClsIdleDienst, IederVensterHoudtZijnEigenHandler)
{
    auto& dienst = ClsIdleDienst::Instantie();
    QObject hoofdvenster;
    auto hint = std::make_unique<QObject>();
    int hoofd = 0;
    int tip = 0;
    dienst.Aanmelden(&hoofdvenster, [&hoofd] { ++hoofd; });
    dienst.Aanmelden(hint.get(), [&tip] { ++tip; });
    EXPECT_EQ(dienst.aantal(), 2);

    dienst.VoerUit();
    EXPECT_EQ(hoofd, 1);
    EXPECT_EQ(tip, 1);

    // The window that showed last takes nothing from the others, and its end removes
    // only its own subscription.
    hint.reset();
    EXPECT_EQ(dienst.aantal(), 1);
    dienst.VoerUit();
    EXPECT_EQ(hoofd, 2);
    EXPECT_EQ(tip, 1);

    // A second subscription of one owner replaces the first.
    int nieuw = 0;
    dienst.Aanmelden(&hoofdvenster, [&nieuw] { ++nieuw; });
    dienst.VoerUit();
    EXPECT_EQ(hoofd, 2);
    EXPECT_EQ(nieuw, 1);
    dienst.Afmelden(&hoofdvenster);
    EXPECT_FALSE(dienst.IsAangemeld(&hoofdvenster));
    EXPECT_EQ(dienst.aantal(), 0);
}

TEST(ClsIdleDienst, HandlerMagZichzelfEnAnderenAfmelden)
{
    auto& dienst = ClsIdleDienst::Instantie();
    QObject a;
    QObject b;
    int aantalA = 0;
    int aantalB = 0;
    dienst.Aanmelden(&a, [&] {
        ++aantalA;
        dienst.Afmelden(&a);
        dienst.Afmelden(&b);
    });
    dienst.Aanmelden(&b, [&aantalB] { ++aantalB; });
    dienst.VoerUit();
    EXPECT_EQ(aantalA, 1);
    EXPECT_EQ(aantalB, 0);
    EXPECT_EQ(dienst.aantal(), 0);
}

TEST(ClsIdleDienst, LooptAlsDeWachtrijLeegIsEnRustDaarna)
{
    auto& dienst = ClsIdleDienst::Instantie();
    QObject venster;
    int aantal = 0;
    dienst.Aanmelden(&venster, [&aantal] { ++aantal; });
    draaiLus(20);
    EXPECT_GE(aantal, 1);
    // With nothing happening the loop rests instead of calling the handler over and over.
    const int voor = aantal;
    draaiLus(100);
    EXPECT_LT(aantal - voor, 20);
    dienst.Afmelden(&venster);
}
