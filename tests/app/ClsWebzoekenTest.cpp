/*
 * Checks the recognition and opening of links in text fields, the searches started from name and
 * place fields, and the opening of files from grid anchors. Fields are coupled to the unit with
 * the Koppel methods, after which the tests send key and mouse events and read the outcome from
 * geopend, filled by a replaced opener. The static helpers LinkOpPositie(), LinkAdres() and
 * AnkerPad() are also tested on their own. The opener, the link marking and the folder settings
 * are global, so SetUp and TearDown set and reset them.
 */
#include "app/ClsWebzoeken.h"

#include "Schermafdruk.h"
#include "Testhoofdvenster.h"
#include "platform/NsShell.h"
#include "settings/Nseigenschappen.h"
#include "util/Nsstringtool.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class ClsWebzoekenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vorige = vervangDienst(&ClsDiensten::opener, [this](const QUrl& adres) {
            geopend.append(adres);
            return true;
        });
        // Link recognition depends on this switch, and one test turns it off, so it is set again
        // before each test.
        Nsstringtool::MarkUrl = true;
    }
    void TearDown() override
    {
        vervangDienst(&ClsDiensten::opener, vorige);
        // Undoes the material and reference folders set by the anchor test.
        Nseigenschappen::SetDefaults();
    }

    // The event goes straight to the widget, so the field needs no focus and no visible window.
    static void toets(QWidget& w, Qt::Key k, Qt::KeyboardModifiers m)
    {
        QKeyEvent e(QEvent::KeyPress, k, m);
        QApplication::sendEvent(&w, &e);
    }
    // Only the release is sent. Without a press the caret stays where the test put it, and the
    // link is looked up at that caret.
    static void klik(QWidget& w, Qt::KeyboardModifiers m, QPoint punt = {2, 2})
    {
        QMouseEvent los(QEvent::MouseButtonRelease, QPointF(punt), QPointF(w.mapToGlobal(punt)), Qt::LeftButton,
                        Qt::NoButton, m);
        QApplication::sendEvent(&w, &los);
    }

    NsShell::Opener vorige;
    QList<QUrl> geopend;
    Testhoofdvenster venster;
    ClsWebzoeken zoeken{venster};
};

TEST_F(ClsWebzoekenTest, TheLinkAtAPositionIsTheFirstCoveringOneOrALaterOneThatEnclosesIt)
{
    const QString tekst = u"zie www.a.nl en http://www.a.nl/x of file:///C:/map/b.txt en file:///home/jan/c.pdf"_s;
    struct Geval {
        int positie;
        QString link;
        QString adres;
    };
    const int lang = int(tekst.indexOf(u"http"_s)) + 1;
    for (const Geval& g : {Geval{5, u"www.a.nl"_s, u"http://www.a.nl"_s},
                           Geval{lang + 10, u"http://www.a.nl/x"_s, u"http://www.a.nl/x"_s},
                           Geval{int(tekst.indexOf(u"file"_s)) + 3, u"file:///C:/map/b.txt"_s, u"file:///C:/map/b.txt"_s},
                           Geval{int(tekst.indexOf(u"/home"_s)) + 3, u"file:///home/jan/c.pdf"_s,
                                 u"file:///home/jan/c.pdf"_s},
                           Geval{1, QString(), QString()}}) {
        EXPECT_EQ(ClsWebzoeken::LinkOpPositie(tekst, g.positie), g.link) << g.positie;
        EXPECT_EQ(ClsWebzoeken::LinkAdres(g.link).toString(), g.adres);
    }
    // A line break counts as one character, as in the field.
    EXPECT_EQ(ClsWebzoeken::LinkOpPositie(u"regel\nwww.b.nl"_s, 8), u"www.b.nl"_s);
    EXPECT_FALSE(ClsWebzoeken::LinkAdres(u"javascript:alert(1)"_s).isValid());
    // The same position 5 gave a link above, so the switch alone makes the difference.
    Nsstringtool::MarkUrl = false;
    EXPECT_TRUE(ClsWebzoeken::LinkOpPositie(tekst, 5).isEmpty());
}

TEST_F(ClsWebzoekenTest, CtrlClickOpensTheLinkAtTheCaretAndAPlainClickNothing)
{
    QLineEdit notitie(u"bron: https://archief.nl/a?b=1&c=2"_s);
    zoeken.KoppelLinkveld(&notitie, true);
    // Position 10 falls inside the link, which starts at position 6, after "bron: ".
    notitie.setCursorPosition(10);
    klik(notitie, Qt::NoModifier);
    EXPECT_TRUE(geopend.isEmpty());
    klik(notitie, Qt::ControlModifier);
    ASSERT_EQ(geopend.size(), 1);
    EXPECT_EQ(geopend[0].toString(), u"https://archief.nl/a?b=1&c=2"_s);
    notitie.clear();
    // An emptied field has no link at the caret, so the count stays at 1.
    klik(notitie, Qt::ControlModifier);
    EXPECT_EQ(geopend.size(), 1);

    QPlainTextEdit memo(u"eerste regel\ntweede www.c.nl"_s);
    zoeken.KoppelLinkveld(&memo, true);
    QTextCursor c = memo.textCursor();
    // The position is counted over the whole text, with the line break as one character, which
    // puts the caret in the second line.
    c.setPosition(int(memo.toPlainText().indexOf(u"www"_s)) + 2);
    memo.setTextCursor(c);
    EXPECT_TRUE(zoeken.ClickEvent(&memo));
    EXPECT_EQ(geopend.last().toString(), u"http://www.c.nl"_s);
}

TEST_F(ClsWebzoekenTest, TheHintNamesTheLinkUnderTheMouse)
{
    QWidget vak;
    auto* notitie = new QLineEdit(u"www.kestrum.nl"_s, &vak);
    auto* leeg = new QLineEdit(u"geen koppeling"_s, &vak);
    auto* indeling = new QVBoxLayout(&vak);
    indeling->addWidget(notitie);
    indeling->addWidget(leeg);
    vak.resize(300, 80);
    vak.show();
    zoeken.KoppelLinkveld(notitie, true);
    // The hint goes by the mouse position, not by the caret, so the field is laid out and shown
    // first to have text under that point.
    zoeken.NotitieMouseMove(notitie, {10, notitie->height() / 2}, true);
    EXPECT_EQ(notitie->toolTip(), u"Ctrl+klikken voor koppeling naar www.kestrum.nl"_s);
    EXPECT_EQ(notitie->cursor().shape(), Qt::PointingHandCursor);
    // This field was not coupled; the method is called directly to show that text without a link
    // gives no hint.
    zoeken.NotitieMouseMove(leeg, {10, 5}, true);
    EXPECT_TRUE(leeg->toolTip().isEmpty());
    EXPECT_TRUE(BewaarSchermafdruk(vak, u"ClsWebzoeken"_s));
}

TEST_F(ClsWebzoekenTest, SearchesEncodeEveryValueAndUseTheirOwnKeys)
{
    // The spaces, "&", "#" and "/" would cut or split the query if they were not encoded.
    QLineEdit plaats(u"Sint-Oedenrode & Son #2/3"_s);
    QLineEdit achternaam(u"Berg"_s);
    QLineEdit voorvoegsel(u"van den"_s);
    QLineEdit voornaam(u"Jan Willem"_s);
    zoeken.KoppelPlaatsveld(&plaats);
    zoeken.KoppelNaamvelden(&achternaam, &voorvoegsel);
    zoeken.KoppelVoornaamveld(&voornaam);

    toets(plaats, Qt::Key_I, Qt::ControlModifier);
    ASSERT_EQ(geopend.size(), 1);
    EXPECT_EQ(QUrlQuery(geopend[0]).queryItemValue(u"query"_s, QUrl::FullyDecoded), plaats.text());
    // The parameter beside the place name is still readable, so the "&" in the value did not break
    // the query.
    EXPECT_EQ(QUrlQuery(geopend[0]).queryItemValue(u"api"_s), u"1"_s);

    // With the whole prefix selected, the prefix alone; without a selection both.
    voorvoegsel.selectAll();
    toets(voorvoegsel, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(QUrlQuery(geopend.last()).queryItemValue(u"gba_naam"_s, QUrl::FullyDecoded), u"van den"_s);
    voorvoegsel.deselect();
    // Ctrl+click on a name field starts the same search as Ctrl+I. Prefix and surname are joined
    // with a space, and a second parameter carries the name in small letters.
    klik(achternaam, Qt::ControlModifier);
    EXPECT_EQ(QUrlQuery(geopend.last()).queryItemValue(u"gba_naam"_s, QUrl::FullyDecoded), u"van den Berg"_s);
    EXPECT_EQ(QUrlQuery(geopend.last()).queryItemValue(u"gba_lcnaam"_s, QUrl::FullyDecoded), u"van den berg"_s);

    // First names: Alt+I searches, Ctrl+I does nothing.
    const qsizetype aantal = geopend.size();
    toets(voornaam, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(geopend.size(), aantal);
    toets(voornaam, Qt::Key_I, Qt::AltModifier);
    ASSERT_EQ(geopend.size(), aantal + 1);
    // The first names end up in the path instead of the query, with a hyphen for the space: "Jan
    // Willem" becomes "Jan-Willem".
    EXPECT_TRUE(geopend.last().path(QUrl::FullyDecoded).endsWith(u"/Jan-Willem"_s));
}

TEST_F(ClsWebzoekenTest, AGridAnchorOpensOnlyFilesInsideTheMaterialAndReferenceFolders)
{
    QTemporaryDir map;
    Nseigenschappen::MaterialFolder = map.path() + u"/materiaal/"_s;
    // Index 1 goes with the anchor prefix that has number 2, so the numbers in anchors start one
    // higher than the array.
    Nseigenschappen::AliasFolder[1] = map.path() + u"/ref2/"_s;
    // The prefix is accepted in small letters, and backslashes become slashes.
    EXPECT_EQ(ClsWebzoeken::AnkerPad(u"$materiaal\\foto's\\a.jpg"_s), map.path() + u"/materiaal/foto's/a.jpg"_s);
    EXPECT_EQ(ClsWebzoeken::AnkerPad(u"$AliasKestrum2map/b.pdf"_s), map.path() + u"/ref2/b.pdf"_s);
    // A path that climbs out of its folder with ".." gives an empty result, and so does one
    // without a known prefix.
    EXPECT_TRUE(ClsWebzoeken::AnkerPad(u"$MATERIAAL../../etc/passwd"_s).isEmpty());
    EXPECT_TRUE(ClsWebzoeken::AnkerPad(u"/etc/passwd"_s).isEmpty());

    bool automatisch = true;
    // The flag is passed by reference and comes back false, while the file is opened through the
    // opener.
    zoeken.GridAnchorClick(u"$MATERIAAL/a.jpg"_s, automatisch);
    EXPECT_FALSE(automatisch);
    ASSERT_EQ(geopend.size(), 1);
    EXPECT_EQ(geopend[0], QUrl::fromLocalFile(map.path() + u"/materiaal/a.jpg"_s));
    // The path is refused, so nothing is added to the one address already opened.
    zoeken.GridAnchorClick(u"/etc/passwd"_s, automatisch);
    EXPECT_EQ(geopend.size(), 1);

    QString hint = u"tekst"_s;
    // Text that is not an anchor must come back unchanged.
    zoeken.GridHint(hint);
    EXPECT_EQ(hint, u"tekst"_s);
}

} // namespace
