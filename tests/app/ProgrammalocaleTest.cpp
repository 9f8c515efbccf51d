// The program's language reaches Qt's own widgets: month and day names of the date widgets,
// the file dialog's type names and Qt's buttons, whatever the system's locale is.

#include "app/Hoofdvenstertesthulp.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLibraryInfo>

using namespace Hoofdvenstertest;
using namespace Qt::StringLiterals;

namespace {

TEST(Programmalocale, TheStartMakesQtsDateWidgetsDutchWhateverTheLocaleBeforeAndTheEndGivesItBack)
{
    const QLocale vorige;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    {
        Programma programma{QStringList()};
        ASSERT_TRUE(programma.gestart);
        EXPECT_EQ(QLocale().language(), QLocale::Dutch);
        const QCalendarWidget kalender;
        EXPECT_EQ(kalender.locale().monthName(3), u"maart"_s);
        EXPECT_EQ(kalender.locale().dayName(1), u"maandag"_s);
        QDateEdit datum(QDate(2024, 3, 5));
        datum.setDisplayFormat(u"dddd d MMMM yyyy"_s);
        EXPECT_EQ(datum.text(), u"dinsdag 5 maart 2024"_s);
        if (QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + u"/qtbase_nl.qm"_s)) {
            EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Annuleren"_s);
        }
    }
    EXPECT_EQ(QLocale().language(), QLocale::English);
    QLocale::setDefault(vorige);
}

} // namespace
