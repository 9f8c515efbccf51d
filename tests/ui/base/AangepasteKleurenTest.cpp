/*
 * Checks that custom colours survive the way from the ini file to the colour dialog and back. The
 * text of a colour holds two hex digits each for blue, green and red, in that order. Keys ColorA
 * to ColorP stand for places 0 to 15 of QColorDialog, which are static and so shared by all
 * dialogs.
 */
#include "ui/base/AangepasteKleuren.h"

#include "platform/ClsIniBestand.h"
#include "settings/Nsprogrammasettings.h"

#include <QColorDialog>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(AangepasteKleurenTest, TekstIsBlauwGroenRood)
{
    // CC is blue 204; both FF pairs are green and red 255.
    EXPECT_EQ(KleurUitTekst(u"CCFFFF"_s), QColor(255, 255, 204));
    EXPECT_EQ(KleurUitTekst(u"77003C"_s), QColor(60, 0, 119));
    EXPECT_EQ(TekstUitKleur(QColor(60, 0, 119)), u"77003C"_s);
    EXPECT_EQ(TekstUitKleur(QColor(1, 2, 3)), u"030201"_s);
    // An empty place of a dialog is eight F's: its first six give white.
    EXPECT_EQ(KleurUitTekst(u"FFFFFFFF"_s), QColor(Qt::white));
    // Text that is no colour gives white too.
    EXPECT_EQ(KleurUitTekst(u"xyz"_s), QColor(Qt::white));
}

TEST(AangepasteKleurenTest, KleurenGaanVanBestandNaarDialoogEnTerug)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString layout = tmp.path() + u"/kestrum.iniprogram"_s;
    {
        ClsIniBestand ini(layout);
        ini.schrijfTekst(u"CustomColors", u"ColorA", u"CCFFFF");
        ini.schrijfTekst(u"CustomColors", u"ColorP", u"FFFFE9");
        ini.schrijfTekst(u"Main", u"Language", u"Nederlands");
        ini.bewaar();
    }
    QColorDialog eerste;
    ReadCustomColors(&eerste, layout);
    EXPECT_EQ(QColorDialog::customColor(0), QColor(255, 255, 204));
    EXPECT_EQ(QColorDialog::customColor(15), QColor(233, 255, 255));

    // Changed in one dialog and kept: in the file, and offered by the next dialog.
    QColorDialog::setCustomColor(3, QColor(10, 20, 30));
    SaveCustomColors(&eerste, layout);
    const ClsIniBestand ini(layout);
    EXPECT_EQ(ini.leesTekst(u"CustomColors", u"ColorD"), u"1E140A"_s);
    EXPECT_EQ(ini.leesTekst(u"CustomColors", u"ColorA"), u"CCFFFF"_s);
    // Saving the colours must leave other sections as they were.
    EXPECT_EQ(ini.leesTekst(u"Main", u"Language"), u"Nederlands"_s);
    EXPECT_EQ(Nsprogrammasettings::CustomColors[3], u"1E140A"_s);

    // Black overwrites the shared place, so only a real read can bring the kept colour back.
    QColorDialog::setCustomColor(3, Qt::black);
    QColorDialog tweede;
    ReadCustomColors(&tweede, layout);
    EXPECT_EQ(QColorDialog::customColor(3), QColor(10, 20, 30));
}

} // namespace
