// Templates as a downloaded one could be: the limits of a run and the safety of its files.

#include "SjabloonRunhulp.h"

#include "settings/Nsinstellingen.h"
#include "templates/ClsSjabloonParser.h"

#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <thread>

using namespace Qt::StringLiterals;

TEST(ClsSjabloonParserGrenzen, NestedLoopsShareOneStepBudgetAndEndWithItsMessage)
{
    Sjabloonrun run;
    // Neither loop has a _BRK, so only a limit can end them. The small budget lets the shared step
    // count run out quickly.
    run.map.parser.MaximaleStappen = 50'000;
    const QString uit = run.draai("_LOOPBEGI\n_LOOPBEGI\nx_VARDEF(\"v\")\n_LOOPEND\n_LOOPEND\nna");
    EXPECT_TRUE(uit.contains(u"Het sjabloon heeft 50000 stappen gedaan; het rapport wordt afgebroken"_s))
        << uit.right(200).toStdString();
    EXPECT_FALSE(uit.endsWith(u"na"_s));
    // Leaves room for the one step that finds the budget spent.
    EXPECT_LE(run.map.parser.RunStappen(), 50'001);
    // A run within the budget counts its steps.
    Sjabloonrun binnen;
    binnen.map.parser.MaximaleStappen = 50'000;
    // The _BRK comes in the third pass, so the count stays far below 100.
    EXPECT_EQ(binnen.draai("_VARDEF(\"i\")_LOOPBEGI\n_VARADD(\"i\",1)[?_VAROUT(\"i\")=3?]?_BEGI\n_BRK\n_END\n_LOOPEND\nna"),
              u"na"_s);
    EXPECT_LT(binnen.map.parser.RunStappen(), 100);
}

TEST(ClsSjabloonParserGrenzen, AnOutputThatOutgrowsItsBoundEndsTheRunNotTheProgram)
{
    // The limits are settings of the whole process; the copy is put back at the end so that later
    // tests do not run with 1 MB.
    const ClsVoorkeuren oud = Nsinstellingen::Voorkeuren;
    Nsinstellingen::Mystery.ReportFileMegabytes = 1;
    // The same growth once in the run's own output and once in a file. Each pass adds 100000
    // characters, so some eleven passes go beyond 1 MB.
    for (const char* sjabloon : {"_LOOPBEGI\n_TRAN(\"x\")._FILL(100000,\"x\")\n_LOOPEND\n",
                                 "_FILENAME(\"groot\")_FILEMODE(\"txt\",\"overwrite\")_WRITBEGI\n"
                                 "_LOOPBEGI\n_TRAN(\"x\")._FILL(100000,\"x\")\n_LOOPEND\n_WRITEND\n"}) {
        Sjabloonrun run;
        bool fout = false;
        try {
            run.draai(sjabloon);
        } catch (const std::runtime_error& e) {
            fout = QString::fromUtf8(e.what()).contains(u"De uitvoer wordt groter dan 1 MB tekst"_s);
        }
        // This bound ends the run with an exception, unlike the bound on a whole run below, and no
        // half-written file may stay behind.
        EXPECT_TRUE(fout) << sjabloon;
        EXPECT_FALSE(run.bestaat(u"uit/groot.txt"_s)) << sjabloon;
    }
    // All the files of one run together.
    Nsinstellingen::Mystery.ReportFileMegabytes = 512;
    // With 512 MB for one file, only the total of the run can stop it. The file is overwritten in
    // each pass and stays small, yet everything written counts towards the total.
    Nsinstellingen::Mystery.ReportRunMegabytes = 1;
    Sjabloonrun run;
    // Ends the loop after 1000 passes should the bound not take effect.
    run.map.parser.MaximaleLusdoorgangen = 1000;
    const QString uit = run.draai("_FILENAME(\"groot\")_FILEMODE(\"txt\",\"overwrite\")_LOOPBEGI\n"
                                  "_WRITBEGI\n_TRAN(\"x\")._FILL(100000,\"x\")\n_WRITEND\n_LOOPEND\n");
    EXPECT_TRUE(uit.contains(u"De uitvoer van het rapport wordt groter dan 1 MB tekst; het rapport wordt afgebroken"_s))
        << uit.right(300).toStdString();
    EXPECT_TRUE(run.bestaat(u"uit/groot.txt"_s));
    Nsinstellingen::Voorkeuren = oud;
}

TEST(ClsSjabloonParserGrenzen, AFileNameTooLongIsRefusedAsTooLong)
{
    Sjabloonrun run;
    // Common file systems allow 255 bytes in a name, so 300 fails on its length although the place
    // is right. The message must therefore not speak of the output folder.
    const std::string lang(300, 'a');
    const QString uit = run.draai(QString::fromStdString("_FILENAME(\"" + lang
                                                         + "\")_FILEMODE(\"txt\",\"overwrite\")_WRITBEGI\nx\n_WRITEND\n"));
    EXPECT_TRUE(uit.contains(u"heeft een te lange naam en wordt niet geschreven"_s)) << uit.toStdString();
    EXPECT_FALSE(uit.contains(u"ligt buiten de uitvoermap"_s));
    EXPECT_FALSE(run.draad.WriteFile(run.pad(u"uit/"_s) + QString(300, u'b'), u"x"_s, ClsSjabloonBestand::Overschrijven,
                                     run.pad(u"uit/"_s))
                     .contains(u"ligt buiten"_s));
}

// A link renamed onto the output name while the run writes it, again and again: no write
// ever reaches the decoy outside the report folders.
TEST(ClsSjabloonParserGrenzen, ALinkRenamedOntoTheNameDuringTheWriteNeverLeadsOutside)
{
    Sjabloonrun run;
    run.schrijf(u"lokaas/geheim.txt"_s, "geheim");
    const QString doel = run.pad(u"uit/a.txt"_s);
    const QByteArray doelPad = QFile::encodeName(doel);
    const QByteArray link = QFile::encodeName(run.pad(u"uit/link"_s));
    const QByteArray bestand = QFile::encodeName(run.pad(u"uit/gewoon"_s));
    // Shared by two threads, so it has to be atomic.
    std::atomic<bool> klaar{false};
    std::thread wisselaar([&] {
        // A rename replaces its target in one step, so the output name changes between a link to
        // the decoy and an ordinary file without a gap. The writer can meet either at each moment,
        // also between looking at the name and opening it.
        while (!klaar.load()) {
            ::symlink(QFile::encodeName(run.pad(u"lokaas/geheim.txt"_s)).constData(), link.constData());
            std::rename(link.constData(), doelPad.constData());
            QFile(QFile::decodeName(bestand)).open(QIODevice::WriteOnly);
            std::rename(bestand.constData(), doelPad.constData());
        }
    });
    const QString uitvoermap = run.pad(u"uit/"_s);
    // Appending and overwriting take turns, so both ways of opening are tried. The results are not
    // checked: a refusal is as good as a write, as long as the decoy stays whole.
    for (int i = 0; i < 400; ++i)
        run.draad.WriteFile(doel, u"weg"_s, i % 2 ? ClsSjabloonBestand::Overschrijven : ClsSjabloonBestand::Toevoegen,
                            uitvoermap);
    // Has to come before join, since the other thread loops until it sees this.
    klaar = true;
    wisselaar.join();
    EXPECT_EQ(run.lees(u"lokaas/geheim.txt"_s), QByteArray("geheim"));
}
