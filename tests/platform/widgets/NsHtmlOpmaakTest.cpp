/*
 * Checks how the program's HTML becomes Qt rich text, how an image name yields an index, and how
 * the document class serves images from a pixmap list. The conversion is tested with pairs of
 * input and expected output; the document is asked for its resources directly, without laying out
 * a text.
 */
#include "platform/widgets/NsHtmlOpmaak.h"

#include <gtest/gtest.h>

TEST(NsHtmlOpmaak, TagsEnRegeleindenWordenRichText)
{
    const struct {
        QString in;
        QString uit;
    } gevallen[] = {
        {uR"(<FONT color="#FF0000">x</FONT>)"_qs, uR"(<span style="color:#FF0000">x</span>)"_qs},
        {uR"(<font size="10" bgcolor="#00CF00" color="#000000">x</font>)"_qs,
         uR"(<span style="font-size:10pt;background-color:#00CF00;color:#000000">x</span>)"_qs},
        {u"<B>vet</B><I>schuin</I>"_qs, u"<b>vet</b><i>schuin</i>"_qs},
        {u"<BLINK>&nbsp;?&nbsp;</BLINK>"_qs, u"&nbsp;?&nbsp;"_qs},
        {u"een\r\ntwee\ndrie"_qs, u"een<br>twee<br>drie"_qs},
        {uR"(<IMG src="idx:7">)"_qs, uR"(<img src="idx:7" align="middle">)"_qs},
        {uR"(<a href="42">3</a>)"_qs, uR"(<a href="42">3</a>)"_qs},
        {u"<SHAD>weg</SHAD>"_qs, u"weg"_qs},
        {u"1 < 2 > 0"_qs, u"1 &lt; 2 &gt; 0"_qs},
        // A style value cannot break out of its attribute.
        {uR"(<FONT color="red;x:y">x</FONT>)"_qs, uR"(<span style="color:redxy">x</span>)"_qs},
    };
    // The rows have no name, so a failing one prints its input.
    for (const auto& geval : gevallen)
        EXPECT_EQ(NsHtmlOpmaak::NaarRichText(geval.in), geval.uit) << geval.in.toStdString();
}

TEST(NsHtmlOpmaak, AfbeeldingIndex)
{
    EXPECT_EQ(NsHtmlOpmaak::AfbeeldingIndex(u"idx:12"_qs), 12);
    EXPECT_EQ(NsHtmlOpmaak::AfbeeldingIndex(u"IDX:0"_qs), 0);
    // -1 is the answer both for a negative number and for a name without the idx: prefix, so one
    // test on the result covers both.
    EXPECT_EQ(NsHtmlOpmaak::AfbeeldingIndex(u"idx:-1"_qs), -1);
    EXPECT_EQ(NsHtmlOpmaak::AfbeeldingIndex(u"/etc/passwd"_qs), -1);
}

TEST(ClsHtmlDocument, AlleenDeAfbeeldingenUitDeLijst)
{
    // One 16 x 16 picture makes idx:0 the last valid index and sets its result apart by size from
    // the 1 x 1 spot expected past the end.
    QPixmap rood(16, 16);
    rood.fill(Qt::red);
    const QList<QPixmap> lijst{rood};
    ClsHtmlDocument document(&lijst);
    const QVariant eerste = document.resource(QTextDocument::ImageResource, QUrl(u"idx:0"_qs));
    EXPECT_EQ(eerste.value<QPixmap>().size(), QSize(16, 16));
    // Past the end: an empty spot, not Qt's broken-image picture.
    const QVariant buiten = document.resource(QTextDocument::ImageResource, QUrl(u"idx:5"_qs));
    EXPECT_EQ(buiten.value<QPixmap>().size(), QSize(1, 1));
    // Files are never read through the markup.
    EXPECT_FALSE(document.resource(QTextDocument::ImageResource, QUrl(u"file:///etc/hostname"_qs)).isValid());
}
