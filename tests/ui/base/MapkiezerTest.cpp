#include "ui/base/Mapkiezer.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(Mapkiezer, AFolderNotMadeYetStartsTheDialogInTheNearestFolderAboveIt)
{
    const QTemporaryDir tijdelijk(QDir::currentPath() + u"/mapkiezer-XXXXXX"_s);
    ASSERT_TRUE(tijdelijk.isValid());
    const QString map = tijdelijk.path();
    ASSERT_TRUE(QDir().mkpath(map + u"/uitvoer/rapporten"_s));
    const struct {
        QString veld;
        QString start;
    } gevallen[] = {
        {map + u"/uitvoer/rapporten"_s, map + u"/uitvoer/rapporten"_s},
        {map + u"/uitvoer/rapporten/"_s, map + u"/uitvoer/rapporten"_s},
        {map + u"/uitvoer/rapporten/Nieuw rapport"_s, map + u"/uitvoer/rapporten"_s},
        {map + u"/uitvoer/nieuw/dieper/"_s, map + u"/uitvoer"_s},
        {u"/bestaat/niet/zo"_s, u"/"_s},
        {QString(), QDir::currentPath()},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(Startmap(g.veld), g.start) << g.veld.toStdString();
}

} // namespace
