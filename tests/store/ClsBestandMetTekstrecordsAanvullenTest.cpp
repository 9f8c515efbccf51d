/*
 * Checks the text that a table proposes for a typed one: null while the setting is off, the table
 * is empty or the typed text is null, otherwise a stored text near it in the order. One table goes
 * through these states in turn, so the steps depend on their sequence.
 */
#include "store/ClsBestandMetTekstrecords.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(ClsBestandMetTekstrecordsAanvullen, AProposalNeedsTheFlagAStoredTextAndATypedText)
{
    QTemporaryDir map;
    ClsBestandMetTekstrecords tabel(u"Achternaam"_s, ClsBestandMetTekstrecords::NummerAchternamen, 0, 0);
    tabel.open(map.filePath(u"t_an.ksf"_s));
    EXPECT_TRUE(tabel.aanvulTekst(u"A"_s).isNull());   // off
    tabel.zetAutomatischAanvullen(true);
    EXPECT_TRUE(tabel.aanvulTekst(u"A"_s).isNull());   // empty table
    const uint32_t bb = tabel.tekstId(u"Bb"_s, false);
    tabel.tekstId(u"Aa"_s, false);
    tabel.tekstId(u"Cc"_s, false);
    // Ba falls between Aa and Bb and gets the next text, Bb; Zz lies past the end and gets the
    // last one, Cc.
    for (const auto& [getypt, voorstel] :
         {std::pair{u"Ba"_s, u"Bb"_s}, {u"bB"_s, u"Bb"_s}, {u"Zz"_s, u"Cc"_s}, {u"A"_s, u"Aa"_s}})
        EXPECT_EQ(tabel.aanvulTekst(getypt), voorstel) << getypt.toStdString();
    EXPECT_TRUE(tabel.aanvulTekst(QString()).isNull());
    // The record's own text, also when it refers to another.
    ASSERT_TRUE(tabel.ZetDoorverwijzing(bb, tabel.vindTekst(u"Cc"_s), false));
    EXPECT_EQ(tabel.aanvulTekst(u"Bb"_s), u"Bb"_s);
    tabel.zetAutomatischAanvullen(false);
    EXPECT_TRUE(tabel.aanvulTekst(u"Bb"_s).isNull());
}
