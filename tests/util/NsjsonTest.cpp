/*
 * Compares the exact text that each fragment writer returns, then joins fragments into one
 * document and lets Qt's JSON parser read it back. The writers return loose pieces of text, and
 * whoever joins them decides through the last bool argument whether a comma follows. Escaping is
 * tested alone and again through the round trip, so a wrong escape shows both as text and as a
 * changed value. The mapping from language number to code is a separate table test.
 */
#include "util/Nsjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <climits>

TEST(Nsjson, WritesMembersWithEscapedValues)
{
    EXPECT_EQ(Nsjson::WriteString("name", "\"de\"", true), QStringLiteral(R"("name" : "\"de\"",)"));
    // The ordinary literal holds one backslash, while the raw literal shows the two that must be
    // written.
    EXPECT_EQ(Nsjson::WriteString("pad", "C:\\a", false), QStringLiteral(R"("pad" : "C:\\a")"));
    EXPECT_EQ(Nsjson::WriteString("", "", false), QStringLiteral(R"("" : "")"));
    EXPECT_EQ(Nsjson::WriteNumber("n", -5, false), QStringLiteral(R"("n" : -5)"));
    EXPECT_EQ(Nsjson::WriteNumber("n", INT_MAX, true), QStringLiteral(R"("n" : 2147483647,)"));
    // INT_MIN has no positive counterpart in int, so formatting by negating first would overflow
    // here.
    EXPECT_EQ(Nsjson::WriteNumber("n", INT_MIN, false), QStringLiteral(R"("n" : -2147483648)"));
}

TEST(Nsjson, WritesOpeningAndClosingFragments)
{
    EXPECT_EQ(Nsjson::BeginObject(), QStringLiteral("{"));
    EXPECT_EQ(Nsjson::EndObject(false), QStringLiteral("}"));
    EXPECT_EQ(Nsjson::EndObject(true), QStringLiteral("},"));
    // An array opens as a named member, so the name belongs to the opening fragment and the comma
    // to the closing one.
    EXPECT_EQ(Nsjson::BeginArray("kinderen"), QStringLiteral(R"("kinderen" : [)"));
    EXPECT_EQ(Nsjson::EndArray(false), QStringLiteral("]"));
    EXPECT_EQ(Nsjson::EndArray(true), QStringLiteral("],"));
}

TEST(Nsjson, EscapesControlCharactersAndLeavesTheRest)
{
    // The input uses ordinary literals and most expected texts raw ones: "\n" is one character on
    // the left and a backslash plus an n on the right.
    const struct {
        QString invoer;
        QString verwacht;
    } gevallen[] = {
        {QStringLiteral("regel 1\nregel 2"), QStringLiteral(R"(regel 1\nregel 2)")},
        {QStringLiteral("a\r\nb\tc"), QStringLiteral(R"(a\r\nb\tc)")},
        {QString(QChar(0)) + u'x', QStringLiteral(R"(\u0000x)")},
        {QStringLiteral("\x01\x08\x0c\x1f"), QStringLiteral(R"(\u0001\u0008\u000c\u001f)")},
        {QStringLiteral("\\\""), QStringLiteral(R"(\\\")")},
        // Space, DEL, non-ASCII and the solidus need no escape.
        {QStringLiteral(" \x7f/") + QString::fromUtf8("éĳ€"), QStringLiteral(" \x7f/") + QString::fromUtf8("éĳ€")},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(Nsjson::Escape(g.invoer), g.verwacht) << qPrintable(g.invoer);
}

TEST(Nsjson, FragmentsJoinIntoADocumentAParserReadsBack)
{
    QString allerlei;
    // Appends the code points 0 to 127, so NUL, the quote, the backslash and DEL all pass through
    // the round trip.
    for (char16_t c = 0; c < 0x80; ++c)
        allerlei += QChar(c);
    // The emoji lies outside the basic plane and takes two UTF-16 units, which must stay together.
    allerlei += QString::fromUtf8("Zürich € 😀");
    const QString notitie = QStringLiteral("Geboren \"thuis\"\r\nin C:\\Dorp\tmet\x01 tekst");

    // "alles" takes a comma because the array follows it; "jaar" and both closing fragments before
    // the end take none, since a trailing comma is not valid JSON.
    const QString tekst = Nsjson::BeginObject() + Nsjson::WriteString("notitie", notitie, true)
                          + Nsjson::WriteString("alles", allerlei, true) + Nsjson::BeginArray("jaren")
                          + Nsjson::BeginObject() + Nsjson::WriteNumber("jaar", -1, false) + Nsjson::EndObject(false)
                          + Nsjson::EndArray(false) + Nsjson::EndObject(false);

    // Qt's parser tolerates raw control characters, a strict peer does not.
    for (const QChar c : tekst)
        ASSERT_GE(c.unicode(), 0x20) << "raw control character " << int(c.unicode());

    QJsonParseError fout;
    const QJsonDocument doc = QJsonDocument::fromJson(tekst.toUtf8(), &fout);
    ASSERT_EQ(fout.error, QJsonParseError::NoError) << qPrintable(fout.errorString()) << " at " << fout.offset;
    const QJsonObject o = doc.object();
    EXPECT_EQ(o.value("notitie").toString(), notitie);
    EXPECT_EQ(o.value("alles").toString(), allerlei);
    // toInt() gives 0 for a missing or non-numeric value, so -1 can come only from the document
    // itself.
    EXPECT_EQ(o.value("jaren").toArray().at(0).toObject().value("jaar").toInt(), -1);
}

TEST(Nsjson, LanguageCodeFollowsTheLanguageNumber)
{
    // Numbers without a code of their own give NL: negatives, the gap at 3 between EN and FR, and
    // everything tried above 10.
    const struct {
        int nummer;
        const char* code;
    } gevallen[] = {
        {0, "NL"}, {1, "NL"}, {-3, "NL"}, {2, "EN"}, {3, "NL"}, {4, "FR"}, {5, "DE"}, {6, "DA"},
        {7, "NO"}, {8, "ES"}, {9, "PT"}, {10, "IT"}, {11, "NL"}, {INT_MAX, "NL"},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(Nsjson::LanguageCode(g.nummer), QString::fromLatin1(g.code)) << g.nummer;
}
