/*
 * Builds a window with an action for every name in the two tag tables, lets TagsZetten number them
 * and reads the numbers back by object name.
 */
#include "app/NsMenuTags.h"

#include "ui/base/ClsVertaaltabel.h"

#include <QAction>
#include <QMainWindow>
#include <QMap>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(NsMenuTags, EveryItemGetsItsNumberWhateverTheDesignSays)
{
    QMainWindow venster;
    for (const auto tabel : {NsMenuTags::Onderhoud(), NsMenuTags::Rollen()})
        for (const NsMenuTags::Tag& t : tabel) {
            auto* actie = new QAction(&venster);
            actie->setObjectName(QString::fromLatin1(t.naam));
            // Starting at 1 shows up an item that is passed over: in the loop below it would still
            // read 1, which is right for just one position.
            actie->setProperty(ClsVertaaltabel::TagEigenschap, 1);
        }
    // The 46 role items are 23 roles with two items each, as counted further down.
    EXPECT_EQ(NsMenuTags::TagsZetten(venster), 24 + 46);

    const auto tag = [&](const char* naam) {
        return venster.findChild<QAction*>(QString::fromLatin1(naam))->property(ClsVertaaltabel::TagEigenschap).toInt();
    };
    // For this table the number of an item is its position, so inserting a row renumbers the rows
    // after it.
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(tag(NsMenuTags::Onderhoud()[size_t(i)].naam), i);
    EXPECT_EQ(tag("GetuigeOverlijdenNieuw"), 10);
    EXPECT_EQ(tag("NotarisSamenlevenNieuw"), 53);

    // The item for a new person and the change item of one role share the Tag; each role
    // has exactly those two.
    QMap<int, QStringList> perRol;
    for (const NsMenuTags::Tag& t : NsMenuTags::Rollen())
        perRol[t.tag] << QString::fromLatin1(t.naam);
    EXPECT_EQ(perRol.size(), 23);
    for (auto it = perRol.cbegin(); it != perRol.cend(); ++it) {
        // The asserted size guards the two index accesses. Names are appended in table order, so
        // the item for a new person must precede the change item of its role.
        ASSERT_EQ(it.value().size(), 2) << it.key();
        EXPECT_TRUE(it.value()[0].endsWith(u"Nieuw"_s));
        EXPECT_TRUE(it.value()[1].startsWith(u"MenuItemRolWijzigen"_s));
    }
}
