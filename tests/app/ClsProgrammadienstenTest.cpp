/*
 * Checks that a ClsProgrammadiensten object installs its own set of services for as long as it
 * lives, and that its destruction brings the earlier set back. An outer installation that holds
 * only an opener plays the earlier set, which makes both the replacement and the return visible.
 */
#include "app/ClsProgrammadiensten.h"

#include "ui/base/ClsVertaaltabel.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/Vertaal.h"

#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(ClsProgrammadiensten, TheProgramStartFillsTheServicesOfTheWindowsAndPutsThePreviousSetBack)
{
    ClsDiensten eigen;
    eigen.opener = [](const QUrl&) { return true; };
    const ClsDienstenInstallatie vooraf(eigen);
    {
        ClsProgrammadiensten programma;
        const auto diensten = Diensten();
        EXPECT_EQ(diensten->gebruikersdiensten, &programma.gebruikersdiensten());
        EXPECT_EQ(&Gebruikersdiensten(), &programma.gebruikersdiensten());
        EXPECT_TRUE(diensten->mapkiezer);
        EXPECT_TRUE(diensten->stamboompakker);
        EXPECT_TRUE(diensten->stamboomconversie);
        EXPECT_NE(diensten->persoonkleur, nullptr);
        // The whole set is replaced: what was installed before is not kept beside it.
        EXPECT_FALSE(diensten->opener);

        QTemporaryDir map;
        QFile ktr(map.filePath(u"English.ktr"_s));
        ASSERT_TRUE(ktr.open(QIODevice::WriteOnly));
        ktr.write("\"Fout\" \"Error\"\n");
        // Closing writes the buffered line to disk before the table reads the file.
        ktr.close();
        ASSERT_TRUE(Vertaaltabel().Laad(ktr.fileName(), QString()));
        EXPECT_EQ(Vertaal(u"Fout"_s), u"Error");
        // The table is reached through a global function and outlives this block; emptying it
        // keeps the translation out of later tests.
        Vertaaltabel().Leegmaken();
    }
    const auto na = Diensten();
    EXPECT_EQ(na->gebruikersdiensten, nullptr);
    EXPECT_FALSE(na->mapkiezer);
    EXPECT_TRUE(na->opener);
}
