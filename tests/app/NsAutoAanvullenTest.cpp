/*
 * Checks how a typed text is completed from the texts a tree already stores: which stored text is
 * chosen, what part of it ends up selected, and when nothing may happen. The fixture fills two
 * tables that treat capitals differently and switches completion on for the whole tree. The first
 * test calls the completion with a given table, the second goes through the Tag on the control and
 * also checks which keys ask for completion at all.
 */
#include "app/NsAutoAanvullen.h"

#include "Boomomgeving.h"
#include "database/ClsDatabase.h"
#include "database/DatabaseTesthulp.h"
#include "ui/base/ClsVertaaltabel.h"
#include "ui/base/DialoogTesthulp.h"
#include "util/Nskestrum.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Databasetest;

namespace {

class NsAutoAanvullenTest : public Boomomgeving {
protected:
    void SetUp() override
    {
        // A fatal failure inside the base SetUp only returns from that function. This wrapper
        // stops here as well, before db is used.
        ASSERT_NO_FATAL_FAILURE(Boomomgeving::SetUp());
        // Jansen and Janssen both begin with "Jans", so the expected Jansen also shows that the
        // first of the matching texts wins.
        for (const QString& t : {u"Jansen"_s, u"Janssen"_s, u"Émile"_s, u"Huis 2"_s, u"Huis 10"_s, u"Wit"_s})
            db->achternamen.tekstId(t, true);
        for (const QString& t : {u"Jansen"_s, u"Janssen"_s})
            db->tussenvoegsels.tekstId(t, true);
        db->zetAutomatischAanvullen(true);
    }
};

TEST_F(NsAutoAanvullenTest, TypedTextGetsTheStoredTailSelected)
{
    // The rows below depend on this difference: "jans" becomes "Jansen" in the table that ignores
    // capitals and "jansen" in the one that does not.
    ASSERT_EQ(db->achternamen.hoofdlettergevoelig(), 0);
    ASSERT_EQ(db->tussenvoegsels.hoofdlettergevoelig(), 1);
    struct Geval {
        ClsBestandMetTekstrecords* tabel;
        QString getypt;
        QString tekst;      // after completion
        int selectieStart;
        QString selectie;
    };
    // For "Jans" the caret stands at 4, the text becomes "Jansen" and the selection "en" starts at
    // 4, so typing on replaces the added tail. "Huis 1" stays as it is although "Huis 10" begins
    // with it: as numbers 1 comes before 2 and 10.
    const QList<Geval> gevallen{
        {&db->achternamen, u"Jans"_s, u"Jansen"_s, 4, u"en"_s},
        {&db->achternamen, u"jans"_s, u"Jansen"_s, 4, u"en"_s},          // the stored capital
        {&db->achternamen, u"jansen"_s, u"Jansen"_s, 6, QString()},      // nothing left to select
        {&db->tussenvoegsels, u"jans"_s, u"jansen"_s, 4, u"en"_s},       // the typed letters stay
        {&db->achternamen, u"Zz"_s, u"Zz"_s, 2, QString()},              // past the last text
        {&db->achternamen, u"émile"_s, u"émile"_s, 5, QString()},        // é is compared exactly
        {&db->achternamen, u"Huis 1"_s, u"Huis 1"_s, 6, QString()},      // digits compare as numbers
    };
    for (const Geval& g : gevallen) {
        QLineEdit veld(g.getypt);
        veld.setCursorPosition(int(g.getypt.size()));
        NsAutoAanvullen::AutomatischAanvullen(*g.tabel, &veld);
        EXPECT_EQ(veld.text(), g.tekst) << g.getypt.toStdString();
        EXPECT_EQ(veld.selectedText(), g.selectie) << g.getypt.toStdString();
        // Without a selection there is no selection start, so the same column then holds the
        // caret: 2 for "Zz", the end of the typed text.
        EXPECT_EQ(veld.hasSelectedText() ? veld.selectionStart() : veld.cursorPosition(), g.selectieStart);
    }

    // The caret before the end: nothing.
    QLineEdit midden(u"Jans"_s);
    midden.setCursorPosition(2);
    EXPECT_FALSE(NsAutoAanvullen::AutomatischAanvullen(db->achternamen, &midden));

    // A combo box completes in its edit part; other controls are left alone.
    QComboBox combo;
    combo.setEditable(true);
    combo.setEditText(u"Jan"_s);
    EXPECT_TRUE(NsAutoAanvullen::AutomatischAanvullen(db->achternamen, &combo));
    EXPECT_EQ(combo.currentText(), u"Jansen"_s);
    QPlainTextEdit memo(u"Jan"_s);
    EXPECT_FALSE(NsAutoAanvullen::AutomatischAanvullen(db->achternamen, &memo));
    EXPECT_EQ(memo.toPlainText(), u"Jan"_s);

    // Switched off, never.
    db->zetAutomatischAanvullen(false);
    QLineEdit uit(u"Jans"_s);
    EXPECT_FALSE(NsAutoAanvullen::AutomatischAanvullen(db->achternamen, &uit));
}

TEST_F(NsAutoAanvullenTest, TheFieldsTagChoosesTheListAndDeletingKeysDoNotComplete)
{
    QLineEdit achternaam(u"Wi"_s);
    // Tag 1 leads to the surnames, where "Wi" has one continuation, "Wit". The Tags 0 and 9 below
    // must leave the same text alone.
    achternaam.setProperty(ClsVertaaltabel::TagEigenschap, 1);
    NsAutoAanvullen::AanvullenVoorVeld(&achternaam);
    EXPECT_EQ(achternaam.text(), u"Wit"_s);
    for (const int tag : {0, 9}) {
        QLineEdit veld(u"Wi"_s);
        veld.setProperty(ClsVertaaltabel::TagEigenschap, tag);
        NsAutoAanvullen::AanvullenVoorVeld(&veld);
        EXPECT_EQ(veld.text(), u"Wi"_s);
    }
    EXPECT_EQ(NsAutoAanvullen::TabelVoorTag(*db, 4), &db->plaatsen);
    EXPECT_EQ(NsAutoAanvullen::TabelVoorTag(*db, 10), &db->codes);
    // The switch for the whole tree is on here, yet this table still answers no: each table has
    // its own say.
    EXPECT_FALSE(db->aantekeningen.automatischAanvullen());
    EXPECT_TRUE(db->vermeldingen.automatischAanvullen());

    struct Toets {
        Qt::Key toets;
        Qt::KeyboardModifiers mods;
        bool aanvullen;
    };
    // The left arrow alone still asks for completion, but together with Control it does not.
    for (const Toets& t : {Toets{Qt::Key_A, Qt::NoModifier, true}, Toets{Qt::Key_Backspace, Qt::NoModifier, false},
                           Toets{Qt::Key_Delete, Qt::NoModifier, false}, Toets{Qt::Key_End, Qt::NoModifier, false},
                           Toets{Qt::Key_Left, Qt::ControlModifier, false}, Toets{Qt::Key_Home, Qt::ShiftModifier, false},
                           Toets{Qt::Key_Left, Qt::NoModifier, true}}) {
        // The event is only handed to the predicate and not sent to a control, so no field is
        // needed.
        const QKeyEvent e(QEvent::KeyRelease, t.toets, t.mods);
        EXPECT_EQ(NsAutoAanvullen::ToetsVraagtAanvulling(e), t.aanvullen) << t.toets;
    }
}

} // namespace
