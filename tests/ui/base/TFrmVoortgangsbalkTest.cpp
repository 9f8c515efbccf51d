/*
 * Checks the progress window: it refuses to be closed by the user, translates its texts when
 * shown, and begins every job at zero. Start shows it with a new maximum, Stap moves the bar and
 * Einde hides it. The translation table is shared by the process, so the second test empties it
 * after use.
 */
#include "ui/base/TFrmVoortgangsbalk.h"

#include "ui/base/ClsVertaaltabel.h"

#include "platform/widgets/NsKleuren.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(TFrmVoortgangsbalk, WeigertGeslotenTeWorden)
{
    TFrmVoortgangsbalk venster;
    venster.Start(u"Bestand opslaan"_qs, u"Bestand opslaan"_qs, 10);
    ASSERT_TRUE(venster.isVisible());

    EXPECT_FALSE(venster.close());                  // the system menu, Alt+F4
    EXPECT_TRUE(venster.isVisible());
    // Escape reaches a dialog through reject() and not as a request to close, so refusing the
    // close event alone would not be enough. Sending the event straight to the window makes the
    // test independent of focus.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&venster, &escape);     // a dialog's Escape
    EXPECT_TRUE(venster.isVisible());
    QCloseEvent verzoek;
    QApplication::sendEvent(&venster, &verzoek);
    EXPECT_FALSE(verzoek.isAccepted());
    EXPECT_TRUE(venster.isVisible());

    venster.Einde();                                // only the job hides it
    EXPECT_FALSE(venster.isVisible());
}

TEST(TFrmVoortgangsbalk, VertaaltBijTonenEnElkeTaakBegintBijNul)
{
    QTemporaryDir map;
    const QString ktr = map.filePath(u"English.ktr"_qs);
    QFile bestand(ktr);
    ASSERT_TRUE(bestand.open(QIODevice::WriteOnly));
    bestand.write("\"Personen verwijderen\" \"Delete persons\"\n\"Bestand\" \"File\"\n");
    // Closed before loading, so the bytes are on disk.
    bestand.close();
    ASSERT_TRUE(Vertaaltabel().Laad(ktr, QString()));

    TFrmVoortgangsbalk venster;
    venster.setWindowTitle(u"Personen verwijderen"_qs);
    venster.pbTotaal->setMaximum(40);
    venster.pbTotaal->setValue(0);
    venster.show();
    EXPECT_EQ(venster.windowTitle(), u"Delete persons");
    EXPECT_EQ(venster.Label->text(), u"File");
    // Set while visible: shown as given.
    venster.setWindowTitle(u"Personen verwijderen"_qs);
    EXPECT_EQ(venster.windowTitle(), u"Personen verwijderen");
    venster.Stap(40);
    EXPECT_EQ(venster.pbTotaal->value(), 40);
    venster.Einde();

    // The last job ended at 40. Value and maximum must both be fresh, 0 and 7, and not left over.
    venster.Start(u"Bestanden aanpassen"_qs, u"Bestand"_qs, 7);
    EXPECT_EQ(venster.pbTotaal->value(), 0);
    EXPECT_EQ(venster.pbTotaal->maximum(), 7);
    venster.Einde();
    Vertaaltabel().Leegmaken();

    EXPECT_EQ(NsKleuren::NaarQColor(TFrmVoortgangsbalk::Balkkleur), QColor(6, 176, 37));
    EXPECT_FALSE(venster.pbTotaal->isTextVisible());
}
