/*
 * Drives the notes window and its import dialog on real files in temporary folders. Notitieboom
 * opens a tree and publishes it as the global open database that the window works with; knoop and
 * aantal build the bytes of a node file, so that a test can cut them off or spoil them at a chosen
 * place. The nodes hold titles and text numbers, the texts live in a second table, and the two
 * must therefore be replaced together. Many of the tests compare whole files before and after, to
 * show that a failure leaves both as they were.
 */
#include "ui/media/TFrmAantekening.h"
#include "ui/media/TDlgAantekeningImport.h"

#include "Schermafdruk.h"
#include "database/DatabaseTesthulp.h"
#include "platform/FoutBestandsdiensten.h"
#include "settings/Nsinstellingen.h"
#include "ui/Indelingscontrole.h"
#include "util/Nskestrum.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// An open tree and the notes window's files in a folder of the test.
class Notitieboom {
public:
    // m_db is made from m_boom, so m_boom has to be declared first; it is then also destroyed
    // last.
    Notitieboom() : m_db(m_boom.maakEnOpen())
    {
        EXPECT_NE(m_db, nullptr);
        Nskestrum::OpenDatabase = m_db.get();
    }
    // This body runs before the members are destroyed, so the global never points to a database
    // that is gone.
    ~Notitieboom() { Nskestrum::OpenDatabase = nullptr; }

    // The window is given the global database, so a test has to let go of it before its
    // Notitieboom. Declaring the window after it takes care of that.
    std::unique_ptr<TFrmAantekening> venster()
    {
        auto v = std::make_unique<TFrmAantekening>(nullptr, map.filePath(u"rubriek.dat"_s));
        v->Layoutbestand = map.filePath(u"kestrum.iniprogram"_s);
        return v;
    }
    QString knopenbestand() const { return m_db->aantekeningNodes.bestandsnaam(); }
    // A file that cannot be opened gives the same empty result as an empty file.
    QByteArray knopen() const
    {
        QFile f(knopenbestand());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void schrijfKnopen(const QByteArray& bytes) const
    {
        QFile f(knopenbestand());
        // The write permission is added first, as opening for writing fails on a file that lacks
        // it.
        f.setPermissions(f.permissions() | QFileDevice::WriteOwner);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    ClsDatabase& db() { return *m_db; }
    ScriptGebruikersdiensten& diensten() { return m_boom.diensten(); }

    QTemporaryDir map;

private:
    Databasetest::Testboom m_boom;
    std::unique_ptr<ClsDatabase> m_db;
};

// Searches at every depth and gives the first exact match, or null; with two nodes of the same
// title the later one is never found.
QTreeWidgetItem* zoek(QTreeWidget* boom, const QString& titel)
{
    const auto gevonden = boom->findItems(titel, Qt::MatchExactly | Qt::MatchRecursive);
    return gevonden.isEmpty() ? nullptr : gevonden.first();
}

// A node record of the notes tree file.
QByteArray knoop(const QString& titel, uint32_t id, uint32_t kinderen, uint8_t uitgeklapt = 0)
{
    // A record is the title's length in bytes, the title in UTF-16 without a terminator, the text
    // number, the number of children and one byte for expanded. "Reis" takes 4 + 8 + 4 + 4 + 1 =
    // 21 bytes. The children follow as records of their own, directly after their parent.
    QByteArray b(4, '\0');
    qToLittleEndian<uint32_t>(uint32_t(titel.size() * 2), b.data());
    b.append(reinterpret_cast<const char*>(titel.utf16()), titel.size() * 2);
    QByteArray rest(9, '\0');
    qToLittleEndian<uint32_t>(id, rest.data());
    qToLittleEndian<uint32_t>(kinderen, rest.data() + 4);
    rest[8] = char(uitgeklapt);
    return b + rest;
}

// The number at the head of the file counts the nodes at every level: "Logboek" with one note
// under it is written as 2.
QByteArray aantal(uint32_t n)
{
    QByteArray b(4, '\0');
    qToLittleEndian<uint32_t>(n, b.data());
    return b;
}

} // namespace

TEST(TFrmAantekening, ANoteWrittenUnderACategoryIsReadBackWithItsText)
{
    Notitieboom b;
    {
        // The inner block destroys this window, so the one made after it has to get the note from
        // what was kept and not from memory.
        auto v = b.venster();
        v->show();
        QApplication::processEvents();
        // No categories file: the six names, written in the code page with CR LF.
        QFile rubriek(b.map.filePath(u"rubriek.dat"_s));
        ASSERT_TRUE(rubriek.open(QIODevice::ReadOnly));
        EXPECT_EQ(rubriek.readAll(), QByteArray("Aantekeningen\r\nBronnen\r\nContacten\r\nLogboek\r\nTe doen\r\nWebpagina's\r\n"));
        EXPECT_EQ(v->tlList->topLevelItemCount(), 6);
        v->tlList->setCurrentItem(zoek(v->tlList, u"Contacten"_s));
        // A category itself cannot be deleted; the button comes on for a note, as the end of the
        // test shows.
        EXPECT_FALSE(v->ButTekstVerwijderen->isEnabled());
        v->ButTekstToevoegenClick();
        // The name holds markup on purpose: it has to come out of AfdrukHtml escaped, inside the
        // page's own <i>.
        EXPECT_TRUE(v->hernoem(u"Smid <i>A & B</i>"_s));
        v->Memo1->setPlainText(u"Jan Smid\nBreestraat 1"_s);
        // A category's name is refused for a note.
        EXPECT_FALSE(v->hernoem(u"Logboek"_s));
        EXPECT_EQ(b.diensten().meldingen().last().tekst, u"Logboek is een gereserveerde naam."_s);
        // A refused name leaves the old one in the tree.
        EXPECT_EQ(v->tlList->currentItem()->text(0), u"Smid <i>A & B</i>"_s);
        const QString html = v->AfdrukHtml();
        EXPECT_TRUE(html.contains(u"<p><i>Smid &lt;i&gt;A &amp; B&lt;/i&gt;</i></p>"_s)) << html.toStdString();
        EXPECT_EQ(html.count(u"<br />"_s), 2);
        for (const int grootte : {10, 15}) {
            Nsinstellingen::PreferencesMain.FontSize = grootte;
            auto w = b.venster();
            w->resize(600, 400);
            w->show();
            QApplication::processEvents();
            const QStringList fouten = Indelingscontrole::Fouten(*w);
            EXPECT_TRUE(fouten.isEmpty()) << fouten.join(u'\n').toStdString();
            EXPECT_TRUE(BewaarSchermafdruk(*w, u"FrmAantekening-%1"_s.arg(grootte * 10)));
            w->hide();
            // The window w also worked on this node table and is destroyed at the end of the
            // round, so the table is pointed back to v, which is still in use.
            b.db().aantekeningNodes.zetBoomweergave(v.get());
        }
        Nsinstellingen::PreferencesMain.FontSize = 10;
        v->hide();
    }
    auto v = b.venster();
    v->show();
    QApplication::processEvents();
    QTreeWidgetItem* notitie = zoek(v->tlList, u"Smid <i>A & B</i>"_s);
    ASSERT_NE(notitie, nullptr);
    EXPECT_EQ(notitie->parent(), zoek(v->tlList, u"Contacten"_s));
    v->tlList->setCurrentItem(notitie);
    // The memo follows the selected node, so the note is selected before its text is read.
    EXPECT_EQ(v->Memo1->toPlainText(), u"Jan Smid\nBreestraat 1"_s);
    EXPECT_TRUE(v->ButTekstVerwijderen->isEnabled());
}

TEST(TFrmAantekening, TheTreesPopUpMenuOffersItsFourItemsWithTheirShortCutsOnANote)
{
    Notitieboom b;
    auto v = b.venster();
    v->show();
    QApplication::processEvents();
    const QList<QAction*> items = v->PupList->actions();
    ASSERT_EQ(items.size(), 4);
    const std::pair<QString, QKeySequence> verwacht[] = {
        {u"Aantekening toevoegen"_s, QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
        {u"Aantekening verwijderen"_s, QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
        {u"Aantekening afdrukken..."_s, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {u"Naam wijzigen..."_s, QKeySequence(Qt::CTRL | Qt::Key_W)},
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(items[i]->text(), verwacht[i].first);
        EXPECT_EQ(items[i]->shortcut(), verwacht[i].second) << verwacht[i].first.toStdString();
        // Qt lets an action's short cut work for the widgets it was added to. Being in the menu
        // alone would not make the keys work in the tree.
        EXPECT_TRUE(v->tlList->actions().contains(items[i])) << "the short cut works in the tree";
    }
    // On a category only adding and printing; the right click selects the node under it.
    QTreeWidgetItem* logboek = zoek(v->tlList, u"Logboek"_s);
    ASSERT_NE(logboek, nullptr);
    // Item views send this signal with a position in the viewport, the same coordinates that
    // visualItemRect gives.
    emit v->tlList->customContextMenuRequested(v->tlList->visualItemRect(logboek).center());
    EXPECT_EQ(v->tlList->currentItem(), logboek);
    // The handler has popped up the menu without waiting for a choice, so the test closes it
    // itself.
    v->PupList->hide();
    EXPECT_FALSE(v->Aantekeningverwijderen1->isEnabled());
    EXPECT_FALSE(v->Naamwijzigen1->isEnabled());
    // The new note becomes the current node, which is what turns deleting and renaming on again.
    v->mitToevoegen->trigger();
    QTreeWidgetItem* nieuw = v->tlList->currentItem();
    ASSERT_NE(nieuw, nullptr);
    EXPECT_EQ(nieuw->parent(), logboek);
    EXPECT_TRUE(v->Aantekeningverwijderen1->isEnabled());
    EXPECT_TRUE(v->Naamwijzigen1->isEnabled());
    // Queued before the trigger, because deleting asks for confirmation at once.
    b.diensten().antwoord(Antwoord::Ja);
    v->Aantekeningverwijderen1->trigger();
    EXPECT_EQ(logboek->childCount(), 0);
}

TEST(TFrmAantekening, ADamagedNotesFileIsToldAndNeverWrittenOver)
{
    const QByteArray heel = aantal(2) + knoop(u"Logboek"_s, 0, 1, 1) + knoop(u"Reis"_s, 7, 0);
    // The place right after the first title: 4 bytes of count, 4 of length and 7 letters of 2
    // bytes, together 22. The cuts below follow from it: 19 falls inside the title, 26 after the
    // text number, and 30 after the number of children, where the expanded byte is missing.
    const qsizetype titelEinde = 4 + 4 + 14;
    QByteArray reus = aantal(1) + knoop(u"x"_s, 0, 0);
    // Overwrites the title's length, just after the count. The value 2^31 does not fit a signed
    // 32-bit number and lies far beyond the end of the file, so it has to be refused before any
    // memory is reserved for it.
    qToLittleEndian<uint32_t>(0x80000000u, reus.data() + 4);
    // Every node has one child, so a reader that calls itself per level would go 100,000 calls
    // deep. The last node also promises a child that is not there.
    QByteArray diep = aantal(100000);
    for (int i = 0; i < 100000; ++i)
        diep += knoop(u"d"_s, 0, 1);
    const struct {
        const char* naam;
        QByteArray bytes;
        const char* melding;   // none: an empty tree, no message
    } gevallen[] = {
        {"leeg", QByteArray(), nullptr},
        {"alleen het aantal", aantal(3), nullptr},
        {"in de lengte", heel.left(6), "Fout in aantekeningenbestand - 1"},
        {"in de titel", heel.left(titelEinde - 3), "Fout in aantekeningenbestand - 2"},
        {"na de titel", heel.left(titelEinde), "Fout in aantekeningenbestand - 3"},
        {"na het tekstnummer", heel.left(titelEinde + 4), "Fout in aantekeningenbestand - 4"},
        {"na het aantal kinderen", heel.left(titelEinde + 8), "Fout in aantekeningenbestand - 5"},
        {"kinderen voorbij het einde", aantal(1) + knoop(u"a"_s, 0, 3), "Fout in aantekeningenbestand - 1"},
        {"titel van 2^31 bytes", reus, "Fout in aantekeningenbestand - 2"},
        {"100.000 niveaus diep", diep, "Fout in aantekeningenbestand"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Notitieboom b;
        // Written after the tree was opened and before the window is shown, which is when the
        // window reads the nodes.
        b.schrijfKnopen(g.bytes);
        auto v = b.venster();
        v->show();
        QApplication::processEvents();
        const auto meldingen = b.diensten().meldingen();
        // An empty file and a file with just the count both pass as a tree without notes, whatever
        // number the count gives.
        if (g.melding == nullptr) {
            EXPECT_TRUE(meldingen.isEmpty());
            EXPECT_FALSE(v->laadFout());
            continue;
        }
        ASSERT_FALSE(meldingen.isEmpty());
        // Compared by its start, since the case of the deep tree does not lay down which number
        // follows the text.
        EXPECT_TRUE(meldingen.last().tekst.startsWith(QString::fromUtf8(g.melding))) << meldingen.last().tekst.toStdString();
        // laadFout tells an unreadable file from an empty one; the tree looks bare in both cases,
        // but just the empty one may be written over.
        EXPECT_TRUE(v->laadFout());
        // Adding a note and leaving the window write nothing over the unread notes.
        v->ButTekstToevoegenClick();
        v->Memo1->setPlainText(u"nieuw"_s);
        // Hiding stands for leaving the window, the moment at which changed notes would be
        // written.
        v->hide();
        EXPECT_EQ(b.knopen(), g.bytes);
    }
}

namespace {

// A tree file whose notes are one note under "Te doen", packed by a save in a folder of its
// own and then copied to doel (the tree's own services end with it).
class Brontree {
public:
    explicit Brontree(const QString& doel) : m_doel(doel)
    {
        auto db = m_boom.maakEnOpen();
        EXPECT_NE(db, nullptr);
        // Puts the text in the table and returns its number, which the node below has to carry.
        const uint32_t id = db->aantekeningen.tekstId(u"Bel tante Riet"_s, true);
        knopen = aantal(2) + knoop(u"Te doen"_s, 0, 1, 1) + knoop(u"Tante Riet"_s, id, 0);
        QFile f(db->aantekeningNodes.bestandsnaam());
        f.setPermissions(f.permissions() | QFileDevice::WriteOwner);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(knopen);
        // Closed before the save, so that the bytes are on disk by the time the tree file is
        // packed.
        f.close();
        EXPECT_TRUE(db->bewaarStamboom());
        db->sluitStamboom();
        // The database is let go before the copy, so that the file copied is the finished one.
        // QFile::copy does not replace an existing file, so doel must not exist yet.
        db.reset();
        EXPECT_TRUE(QFile::copy(m_boom.pad(), doel));
    }
    QString pad() const { return m_doel; }
    QByteArray knopen;

private:
    QString m_doel;
    Databasetest::Testboom m_boom{u"Bron"_s};
};

QByteArray inhoud(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(TFrmAantekening, TheNotesOfAnotherTreeReplaceThisTreesAndAreShown)
{
    Notitieboom b;
    // The old note has a text of its own, so the test can see nodes and texts both being replaced.
    b.schrijfKnopen(aantal(1) + knoop(u"Oud"_s, b.db().aantekeningen.tekstId(u"weg ermee"_s, true), 0));
    QByteArray bronknopen;
    const QString bron = b.map.filePath(u"Bron.kstf"_s);
    // The source tree lasts until the end of this statement; just the copied file and the node
    // bytes remain.
    bronknopen = Brontree(bron).knopen;
    // Set again, as another tree was opened and closed in between and the window has to work on
    // this one.
    Nskestrum::OpenDatabase = &b.db();
    auto v = b.venster();
    v->show();
    QApplication::processEvents();
    ASSERT_NE(zoek(v->tlList, u"Oud"_s), nullptr);
    // Takes the place of the file dialog, which would wait for a user.
    v->KiesImportbestand = [&bron] { return bron; };
    v->ButAantekeningenImporterenClick();
    EXPECT_TRUE(b.diensten().meldingen().isEmpty());
    EXPECT_EQ(b.knopen(), bronknopen);
    EXPECT_EQ(zoek(v->tlList, u"Oud"_s), nullptr);
    QTreeWidgetItem* notitie = zoek(v->tlList, u"Tante Riet"_s);
    ASSERT_NE(notitie, nullptr);
    EXPECT_EQ(notitie->parent(), zoek(v->tlList, u"Te doen"_s));
    v->tlList->setCurrentItem(notitie);
    // The text number in the imported node means something only in the source's text table. Had
    // just the nodes been replaced, another text or none would appear here.
    EXPECT_EQ(v->Memo1->toPlainText(), u"Bel tante Riet"_s);
    // The next save packs the replaced text table.
    EXPECT_TRUE(b.db().aantekeningen.dirty());
}

TEST(TFrmAantekening, AnImportThatFailsLeavesBothNotesFilesAsTheyWere)
{
    Notitieboom b;
    const QString bron = b.map.filePath(u"Bron.kstf"_s);
    // The braces matter: Brontree(bron); would declare a variable named bron instead of making the
    // file.
    Brontree{bron};
    Nskestrum::OpenDatabase = &b.db();
    const QByteArray goed = inhoud(bron);
    // The first 36 bytes with another leading number. This and the file of 20 bytes are refused
    // before the tree is opened, while the 40 bytes with the right number get as far as opening
    // and give the other message.
    QByteArray oudeStempel = goed.left(36);
    qToLittleEndian<uint32_t>(0xB7E4C800u, oudeStempel.data());
    const struct {
        const char* naam;
        QByteArray bestand;   // empty: the good file
        bool knopenGeblokkeerd;
        const char* melding;
    } gevallen[] = {
        {"te kort", goed.left(20), false, "De aantekeningen kunnen niet worden overgenomen."},
        {"vorig formaat", oudeStempel, false, "De aantekeningen kunnen niet worden overgenomen."},
        {"afgebroken", goed.left(40), false, "De stamboom kan niet worden geopend."},
        // The first file is copied, the second cannot be: neither is replaced.
        {"tweede kopie mislukt", QByteArray(), true, "De aantekeningen kunnen niet worden overgenomen."},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // Each round starts from the same old note, whatever the round before it did.
        b.schrijfKnopen(aantal(1) + knoop(u"Oud"_s, b.db().aantekeningen.tekstId(u"blijft"_s, true), 0));
        const QByteArray knopenVoor = b.knopen();
        const QByteArray tekstenVoor = inhoud(b.db().aantekeningen.bestandsnaam());
        QString pad = bron;
        if (!g.bestand.isEmpty()) {
            pad = b.map.filePath(u"kapot.kstf"_s);
            QFile f(pad);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(g.bestand);
        }
        const QString blokkade = b.knopenbestand() + u".import"_s;
        if (g.knopenGeblokkeerd) {
            // A folder with something in it stands where the temporary copy of the nodes should
            // come. It cannot be opened as a file, and a plain file removal does not clear it
            // away.
            ASSERT_TRUE(QDir().mkpath(blokkade + u"/vol"_s));
        }
        auto v = b.venster();
        v->show();
        QApplication::processEvents();
        v->KiesImportbestand = [pad] { return pad; };
        v->ButAantekeningenImporterenClick();
        ASSERT_FALSE(b.diensten().meldingen().isEmpty());
        EXPECT_EQ(b.diensten().meldingen().last().tekst, QString::fromUtf8(g.melding));
        EXPECT_EQ(b.knopen(), knopenVoor);
        EXPECT_EQ(inhoud(b.db().aantekeningen.bestandsnaam()), tekstenVoor);
        // The copy of the texts had already been made when the second one failed, so it has to be
        // cleaned up.
        EXPECT_FALSE(QFileInfo::exists(b.db().aantekeningen.bestandsnaam() + u".import"_s));
        ASSERT_NE(zoek(v->tlList, u"Oud"_s), nullptr);
        v->tlList->setCurrentItem(zoek(v->tlList, u"Oud"_s));
        EXPECT_EQ(v->Memo1->toPlainText(), u"blijft"_s);
        v->hide();
        // Cleared for the next round; for the cases without a blockade there is nothing to remove.
        QDir(blokkade).removeRecursively();
    }
}

TEST(TFrmAantekening, AnImportWhoseRenameFailsAtAnyStepLeavesBothNotesFilesOldOrBothNew)
{
    Notitieboom b;
    const QString bron = b.map.filePath(u"Bron.kstf"_s);
    const QByteArray bronknopen = Brontree(bron).knopen;
    Nskestrum::OpenDatabase = &b.db();
    FoutBestandsdiensten fouten;
    bool nieuwGezien = false;
    // Makes the first rename fail, then the second, and so on, without knowing how many there are.
    // If an import takes three renames, rounds 1 to 3 fail and round 4 is the first to get through
    // and ends the loop.
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        b.schrijfKnopen(aantal(1) + knoop(u"Oud"_s, b.db().aantekeningen.tekstId(u"blijft"_s, true), 0));
        const QByteArray knopenVoor = b.knopen();
        const QByteArray tekstenVoor = inhoud(b.db().aantekeningen.bestandsnaam());
        auto v = b.venster();
        v->show();
        QApplication::processEvents();
        v->KiesImportbestand = [&bron] { return bron; };
        bool gefaald = false;
        {
            // The failing services are in force just for the import, so setting up and checking
            // the files is not disturbed.
            const TijdelijkeBestandsdiensten actief(fouten);
            // The counter runs on over the rounds, so the difference with this value tells how
            // many renames this import tried. Fewer than n means that the planned failure was
            // never reached.
            const int voor = fouten.aantalAanroepen(FoutBestandsdiensten::Stap::Hernoem);
            fouten.faalBij(FoutBestandsdiensten::Stap::Hernoem, n);
            v->ButAantekeningenImporterenClick();
            gefaald = fouten.aantalAanroepen(FoutBestandsdiensten::Stap::Hernoem) - voor >= n;
            fouten.herstel();
        }
        const bool oud = b.knopen() == knopenVoor && inhoud(b.db().aantekeningen.bestandsnaam()) == tekstenVoor;
        // Judged by the node file alone, as Brontree keeps the source's node bytes and not its
        // text table.
        const bool nieuw = b.knopen() == bronknopen;
        EXPECT_TRUE(oud || nieuw);
        EXPECT_FALSE(QFileInfo::exists(b.knopenbestand() + u".oud"_s));
        EXPECT_FALSE(QFileInfo::exists(b.knopenbestand() + u".import"_s));
        if (gefaald) {
            // A failed rename must end in the old state; the mixed state is already ruled out
            // above.
            EXPECT_TRUE(oud);
            EXPECT_FALSE(b.diensten().meldingen().isEmpty());
        }
        v->hide();
        if (!gefaald) {
            nieuwGezien = nieuw;
            break;
        }
    }
    // Guards against a loop that ends without the import ever having replaced the notes.
    EXPECT_TRUE(nieuwGezien);
}

TEST(TFrmAantekening, TheDateStampTakesThePickedDateAndNothingWhenThePickerIsCancelled)
{
    Notitieboom b;
    auto v = b.venster();
    v->show();
    QApplication::processEvents();
    // An empty optional stands for a cancelled picker.
    v->KiesDatum = [] { return std::optional<QDate>(); };
    v->butDatumClick();
    EXPECT_TRUE(v->Memo1->toPlainText().isEmpty());
    const QDate dinsdag(2024, 3, 5);
    v->KiesDatum = [dinsdag] { return std::optional<QDate>(dinsdag); };
    v->butDatumClick();
    // 5 March 2024 is a Tuesday. The day name is Dutch in any locale, while the date follows the
    // locale of the machine, so the expected text is built with the same QLocale call.
    EXPECT_EQ(v->Memo1->toPlainText(), u"[dinsdag "_s + QLocale().toString(dinsdag, QLocale::ShortFormat) + u"]\n"_s);
    EXPECT_TRUE(v->gewijzigd);
}

TEST(TDlgAantekeningImport, ANameIsTakenAbsoluteWithTheTreeExtensionAndOkRefusesAMissingFile)
{
    // Has to exist before the dialog reports anything, because the messages are read from it.
    ScriptGebruikersdiensten diensten;
    const QString hier = QDir::currentPath();
    // Any extension gives way to .kstf, a slash at the end is dropped, a relative name is taken
    // from the current folder, and a name of blanks stays empty instead of becoming a path.
    const struct {
        QString getypt, genomen;
    } gevallen[] = {
        {u"/data/Jansen"_s, u"/data/Jansen.kstf"_s},
        {u"/data/Jansen.ged"_s, u"/data/Jansen.kstf"_s},
        {u"/data/Jansen.KSTF/"_s, u"/data/Jansen.kstf"_s},
        {u"bomen/Jansen"_s, hier + u"/bomen/Jansen.kstf"_s},
        {u"  "_s, QString()},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(TDlgAantekeningImport::Genormaliseerd(g.getypt), g.genomen) << g.getypt.toStdString();

    const QTemporaryDir map;
    TDlgAantekeningImport dialoog(nullptr);
    dialoog.show();
    dialoog.edtImportbestand->setText(map.filePath(u"Nergens"_s));
    dialoog.OKKnopClick();
    // A refused name keeps the dialog open, so the user can correct it.
    EXPECT_TRUE(dialoog.isVisible());
    EXPECT_EQ(diensten.meldingen().last().tekst, u"Bestand bestaat niet"_s);
    dialoog.edtImportbestand->clear();
    dialoog.OKKnopClick();
    EXPECT_EQ(diensten.meldingen().last().tekst, u"Bestandsnaam ontbreekt of is onjuist"_s);
    // An empty file is enough: OK checks that the file is there, not what is in it.
    QFile f(map.filePath(u"Er.kstf"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    dialoog.edtImportbestand->setText(map.filePath(u"Er"_s));
    dialoog.OKKnopClick();
    EXPECT_EQ(dialoog.result(), QDialog::Accepted);
    // The result is the completed path, not the name "Er" as it was typed.
    EXPECT_EQ(dialoog.importbestand, map.filePath(u"Er.kstf"_s));
}
