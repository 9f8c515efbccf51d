#include "gedcom/ClsGedcomReferenties.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Ids of every form the map tells apart: numbered ones, numbers with leading zeros, a zero,
// letters beyond four, no letters, lower case, numbers too large for 32 bits, numbers far
// beyond the numbered tables' budget, and more kinds of letters than there are tables for.
QStringList Ids()
{
    QStringList ids = {u"@I1@"_s, u"@I2@"_s, u"@I01@"_s, u"@I0@"_s, u"@F1@"_s, u"@ABCD7@"_s, u"@ABCDE7@"_s,
                       u"@17@"_s, u"@i3@"_s, u"@I4294967296@"_s, u"@I4294967295@"_s, u"@I99999999@"_s,
                       u"@I3@"_s, u"@PERSON1@"_s, u"@@"_s, u"@I@"_s, u"@I1X@"_s, u"I1"_s, u"@VOID@"_s};
    for (char16_t c = u'A'; c <= u'T'; ++c)
        ids.append(u'@' + QString(QChar(c)) + u"X5@"_s);
    return ids;
}

TEST(ClsGedcomReferenties, EveryIdIsFoundAsEnteredAndALaterRecordReplacesTheEntry)
{
    for (const qsizetype gereserveerd : {qsizetype(0), qsizetype(10), qsizetype(100000)}) {
        SCOPED_TRACE(gereserveerd);
        ClsGedcomReferenties map;
        map.Reserve(gereserveerd);
        const QStringList ids = Ids();
        for (int32_t i = 0; i < ids.size(); ++i)
            map.Insert(ClsGedcomXReference(ids[i], i));
        // Each id a second time, with a later line.
        for (int32_t i = 0; i < ids.size(); ++i)
            map.Insert(ClsGedcomXReference(ids[i], 1000 + i));

        ASSERT_EQ(map.Size(), ids.size());
        for (int32_t i = 0; i < ids.size(); ++i) {
            const ClsGedcomXReference* gevonden = map.Find(ids[i]);
            ASSERT_NE(gevonden, nullptr) << ids[i].toStdString();
            EXPECT_EQ(gevonden->Id, ids[i]);
            EXPECT_EQ(gevonden->LineIndex, 1000 + i);
            EXPECT_EQ(map.Entries()[size_t(i)].Id, ids[i]) << "first-entered order";
        }
        for (const QString& ontbreekt : {u"@I5@"_s, u"@I001@"_s, u"@F2@"_s, u"@I4294967294@"_s, u"@Q1@"_s,
                                         u"@UX5@"_s, u"@PERSON2@"_s, u"@i1@"_s, u""_s})
            EXPECT_EQ(map.Find(ontbreekt), nullptr) << ontbreekt.toStdString();
    }
}

TEST(ClsGedcomReferenties, AfterHoudIdsZelfEveryIdIsFoundWithTheFileTextGoneAndALaterIdStillReplacesItsEntry)
{
    // The ids as views into one text, as the file's text holds them.
    const QStringList ids = Ids();
    QString tekst = ids.join(QString());
    ClsGedcomReferenties map;
    map.Reserve(ids.size());
    qsizetype plek = 0;
    for (int32_t i = 0; i < ids.size(); ++i) {
        map.Insert(ClsGedcomXReference(QStringView(tekst).mid(plek, ids[i].size()), i));
        plek += ids[i].size();
    }
    map.HoudIdsZelf();
    tekst.fill(u'#');
    for (int32_t i = 0; i < ids.size(); ++i) {
        const ClsGedcomXReference* gevonden = map.Find(ids[i]);
        ASSERT_NE(gevonden, nullptr) << ids[i].toStdString();
        EXPECT_EQ(gevonden->LineIndex, i) << ids[i].toStdString();
    }
    for (const QString& ontbreekt : {u"@I5@"_s, u"@I001@"_s, u"@PERSON2@"_s, u"@i1@"_s})
        EXPECT_EQ(map.Find(ontbreekt), nullptr) << ontbreekt.toStdString();
    // A record entered later under an id the map holds replaces its entry, by number or by text.
    for (const QString& id : {u"@I2@"_s, u"@PERSON1@"_s, u"@I01@"_s}) {
        map.Insert(ClsGedcomXReference(id, 5000));
        const ClsGedcomXReference* gevonden = map.Find(id);
        ASSERT_NE(gevonden, nullptr) << id.toStdString();
        EXPECT_EQ(gevonden->LineIndex, 5000) << id.toStdString();
    }
    EXPECT_EQ(map.Size(), ids.size());
}

TEST(ClsGedcomReferenties, ManyNumberedIdsInAnyOrderAreEachFoundOnce)
{
    // Numbers entered from high to low and spread apart grow the tables past their budget;
    // what does not fit goes to the hash table and is found all the same.
    ClsGedcomReferenties map;
    map.Reserve(1000);
    std::vector<QString> ids;
    for (int n = 3000; n >= 1; --n)
        ids.push_back(u"@I"_s + QString::number(n * 37) + u'@');
    for (int n = 1; n <= 3000; ++n)
        ids.push_back(u"@F"_s + QString::number(n) + u'@');
    for (size_t i = 0; i < ids.size(); ++i)
        map.Insert(ClsGedcomXReference(ids[i], int32_t(i)));
    ASSERT_EQ(map.Size(), qsizetype(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i) {
        const ClsGedcomXReference* gevonden = map.Find(ids[i]);
        ASSERT_NE(gevonden, nullptr) << ids[i].toStdString();
        EXPECT_EQ(gevonden->LineIndex, int32_t(i));
    }
    EXPECT_EQ(map.Find(u"@I38@"), nullptr);
    EXPECT_EQ(map.Find(u"@F3001@"), nullptr);
}

}
