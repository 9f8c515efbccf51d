/*
 * Starts the whole program with a given command line and checks what is open afterwards, which
 * person is shown, what is said and with which exit code a run ends. Constructing Programma
 * performs the start; MoetLopen then tells whether a session goes on, and Afsluitcode gives the
 * result of a run that ends. Messages of a session are collected after the window is shown and
 * NaTonen is called. The open tree, the reference person and the last report's status are
 * process-wide, so within a test one start has gone out of scope before the next is made.
 */
#include "app/Hoofdvenstertesthulp.h"

#include "platform/ClsDoorgeefbestandsdiensten.h"
#include "platform/Dienstvervanging.h"
#include "platform/FoutBestandsdiensten.h"
#include "database/ClsDatabase.h"
#include "database/ClsContainerjournaal.h"
#include "database/DatabaseTesthulp.h"
#include "database/Stamboombestanden.h"
#include "settings/Nseigenschappen.h"
#include "util/KleineTekstfuncties.h"
#include "ui/reports/TFrmRapport.h"
#include "util/Nskestrumfolder.h"
#include "util/Stamboomrecord.h"
#include "util/ScriptGebruikersdiensten.h"
#include "ui/reports/TFrmRapport.h"

#include <QScopeGuard>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <csignal>

using namespace Hoofdvenstertest;
using namespace Qt::StringLiterals;

namespace {

TEST(Opdrachtregel, EachKindOfCommandLineOpensImportsOrRefusesAsItShould)
{
    const Boommap map;
    const QStringList ged = {u"stamboom="_s + map.Ged()};
    {
        // A GEDCOM file into a new tree beside it, showing the first person of the list.
        Programma programma(ged);
        ASSERT_TRUE(programma.gestart);
        ASSERT_NE(Nskestrum::OpenDatabase, nullptr);
        EXPECT_EQ(Nskestrum::OpenDatabase->stamboompad(), map.Kstf());
        EXPECT_EQ(Nskestrum::OpenDatabase->aantalPersonen(), 3u);
        EXPECT_NE(programma.persoon(), 0);
        EXPECT_TRUE(programma.start().MoetLopen());
        EXPECT_TRUE(programma.venster().OpdrachtregelOpende());
    }
    ASSERT_TRUE(QFileInfo::exists(map.Kstf()));
    // Size and time of the new tree are kept to show that the second start does not touch it.
    const qint64 grootte = QFileInfo(map.Kstf()).size();
    const QDateTime tijd = QFileInfo(map.Kstf()).lastModified();
    {
        // The same again: the tree it made is never written over.
        Programma programma(ged);
        // The import would go into the tree beside the GEDCOM file, and that one exists now. The
        // start is refused as a whole: the existing tree is not opened in its place either.
        EXPECT_EQ(Nskestrum::OpenDatabase, nullptr);
        EXPECT_EQ(QFileInfo(map.Kstf()).size(), grootte);
        EXPECT_EQ(QFileInfo(map.Kstf()).lastModified(), tijd);
    }
    struct Geval {
        QStringList regel;
        bool boomOpen;
        // Above zero: exactly this person. Below zero: some person, whichever comes first. Zero:
        // no tree opens, so the person is not checked.
        int32_t persoon;
    };
    // The first two rows differ only in the order of the words, which must not matter. The last
    // four each lack a usable tree: another extension, no tree named at all, and two files that do
    // not exist.
    const QList<Geval> gevallen = {
        {{u"stamboom="_s + map.Kstf(), u"persoon=2"_s}, true, 2},
        {{u"persoon=2"_s, u"stamboom="_s + map.Kstf()}, true, 2},
        // A person that is not there: the first of the list.
        {{u"stamboom="_s + map.Kstf(), u"persoon=999"_s}, true, -1},
        {{u"stamboom="_s + map.Map() + u"/oud.kst"_s}, false, 0},
        {{u"persoon=2"_s}, false, 0},
        {{u"stamboom="_s + map.Map() + u"/weg.kstf"_s}, false, 0},
        {{u"stamboom="_s + map.Map() + u"/weg.ged"_s}, false, 0},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.regel.join(u' ').toStdString());
        Programma programma(geval.regel);
        ASSERT_TRUE(programma.gestart);
        EXPECT_EQ(Nskestrum::OpenDatabase != nullptr, geval.boomOpen);
        if (geval.persoon > 0) {
            EXPECT_EQ(programma.persoon(), geval.persoon);
        } else if (geval.persoon < 0) {
            EXPECT_GT(programma.persoon(), 0);
        }
        // A refused command line still leaves a running window, just without a tree. Only a run
        // that asks for a report ends by itself.
        EXPECT_TRUE(programma.start().MoetLopen());
        // Naming a missing tree or a missing GEDCOM file must not leave a new, empty tree behind
        // under that name.
        EXPECT_FALSE(QFileInfo::exists(map.Map() + u"/weg.kstf"_s));
    }
}

TEST(Opdrachtregel, ATreeInFoldersNamedAfterTheKeysOpensAtThePersonAskedForAndAKeyGivenTwiceDoesNothing)
{
    const Boommap map;
    // The folder names contain the words persoon, rapport and stamboom. Looking for a key anywhere
    // in the command line instead of at the start of a word would find them inside the path.
    const QString map2 = map.Map() + u"/persoonlijk/rapporten/stamboom"_s;
    ASSERT_TRUE(QDir().mkpath(map2));
    ASSERT_TRUE(QFile::copy(map.Ged(), map2 + u"/familie.ged"_s));
    const QString kstf = map2 + u"/familie.kstf"_s;
    {
        Programma import({u"stamboom="_s + map2 + u"/familie.ged"_s});
        ASSERT_NE(Nskestrum::OpenDatabase, nullptr);
    }
    ASSERT_TRUE(QFileInfo::exists(kstf));
    const QString stamboom = u"stamboom="_s + kstf;
    {
        // Not the first person of the list: the one asked for.
        Programma programma({stamboom, u"persoon=1"_s});
        ASSERT_NE(Nskestrum::OpenDatabase, nullptr);
        // If person 1 were the first of the list, the check below would also pass when the asked
        // person was ignored and the first one shown.
        ASSERT_NE(Nskestrum::OpenDatabase->personen[0].Id, 1u);
        EXPECT_EQ(programma.persoon(), 1);
        EXPECT_TRUE(programma.start().MoetLopen());
    }
    struct Geval {
        QStringList rest;   // after the tree
        bool loopt;      // the window goes on as a session
        QString melding; // part of what is said
    };
    // An empty rapport= already makes it a run that ends. The row with both a double persoon= and
    // a report shows that the report decides: the run ends with code 1 instead of going on in a
    // window with a message.
    const QList<Geval> gevallen = {
        // A report asked for is a run that ends, whatever the folders are called.
        {{u"rapport2=x"_s, u"rapport=Bestaatniet"_s}, false, QString()},
        {{u"rapport="_s}, false, QString()},
        {{u"persoon=2"_s, u"persoon=3"_s}, true, u"persoon= staat twee keer in de opdrachtregel, met 2 en met 3"_s},
        {{u"persoon=2"_s, u"persoon=3"_s, u"rapport=Kwartierstaat"_s}, false, QString()},
        {{u"stamboom=/elders/ander.kstf"_s}, true, u"stamboom= staat twee keer in de opdrachtregel"_s},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.rest.join(u' ').toStdString());
        Programma programma(QStringList{stamboom} + geval.rest);
        ScriptGebruikersdiensten script;
        ASSERT_TRUE(programma.gestart);
        EXPECT_EQ(programma.start().MoetLopen(), geval.loopt);
        if (!geval.loopt) {
            EXPECT_EQ(programma.start().Afsluitcode(), 1);
            continue;
        }
        // A key given twice opens nothing, neither the tree nor the last one, and says so.
        EXPECT_EQ(Nskestrum::OpenDatabase, nullptr);
        ASSERT_TRUE(programma.toon());
        programma.venster().NaTonen();
        // The message is not there yet when NaTonen returns, so the event loop has to run until it
        // arrives.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !script.meldingen().isEmpty(); }));
        EXPECT_TRUE(script.meldingen().first().tekst.contains(geval.melding)) << script.meldingen().first().tekst.toStdString();
    }
    {
        // A word whose bytes are not UTF-8 names no file: refused as such, never as a file
        // that is not there, and the window goes on without a tree.
        SchoonProgrammamap();
        // The words go in as bytes, since a QString could not carry the broken one. In UTF-8 the
        // byte E9 opens a sequence of three bytes; here nothing follows it, so the word cannot be
        // decoded.
        ClsProgrammastart start(OpdrachtregelWoorden({QFile::encodeName(stamboom) + "\xe9", QByteArray("persoon=1")}));
        ASSERT_TRUE(start.Starten());
        ScriptGebruikersdiensten script;
        EXPECT_TRUE(start.MoetLopen());
        EXPECT_EQ(Nskestrum::OpenDatabase, nullptr);
        start.Hoofdvenster().NaTonen();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !script.meldingen().isEmpty(); }));
        const QString melding = script.meldingen().first().tekst;
        // The broken byte is shown as the replacement character U+FFFD, while the readable part of
        // the word stays as it was typed.
        EXPECT_EQ(melding, u"Opdrachtregel: "_s + stamboom + u"\ufffd kan niet worden gelezen: het is geen tekst in de "
                           u"tekencodering van bestandsnamen op dit systeem (UTF-8); de opdrachtregel is niet uitgevoerd."_s);
        // Silent is process-wide; it is set back so that the next test does not start with the
        // value of this one.
        Nskestrum::Silent = false;
    }
}

// A backslash is a character of a file name on this system: a tree whose name holds one opens
// from the command line, saves and opens again under that name, and nothing is made under the
// names a backslash read as a separator would give.
TEST(Opdrachtregel, ATreeWhoseFileNameHoldsABackslashOpensSavesAndOpensAgainUnderThatName)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    // The doubled backslash in the source is a single one in the name. Read as a separator it
    // would mean a file boom.kstf in a folder Jan, which is why both names are looked for further
    // down.
    const QString boom = map.Map() + u"/Jan\\boom.kstf"_s;
    ASSERT_TRUE(QFile::copy(map.Kstf(), boom));
    {
        Programma programma({u"stamboom="_s + boom, u"persoon=1"_s});
        ASSERT_NE(Nskestrum::OpenDatabase, nullptr);
        ClsDatabase& db = *Nskestrum::OpenDatabase;
        EXPECT_EQ(db.stamboompad(), boom);
        EXPECT_EQ(db.naam, u"Jan\\boom"_s);
        EXPECT_EQ(programma.persoon(), 1);
        // Writing a person takes the record as it was and the record as it should become, so the
        // change is made in a second copy. The record holds only the number of the name, so "Bob"
        // is first looked up or added in the table of first names.
        ClsPersoonRecord oud = db.kopieerPersoon(1);
        ClsPersoonRecord nieuw = oud;
        nieuw.RoepnaamId = int32_t(db.voornamen.tekstId(u"Bob"_s, true));
        ASSERT_TRUE(db.schrijfPersoon(oud, nieuw, false));
        ASSERT_TRUE(programma.venster().WijzigingenBewaard());
    }
    const QStringList namen = QDir(map.Map()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    EXPECT_FALSE(namen.contains(u"Jan"_s)) << namen.join(u", "_s).toStdString();
    EXPECT_FALSE(namen.contains(u"boom.kstf"_s)) << namen.join(u", "_s).toStdString();
    // "Bob" was entered in the first run only. Finding it again shows that saving and opening used
    // the same tree.
    Programma opnieuw({u"stamboom="_s + boom, u"persoon=1"_s});
    ASSERT_NE(Nskestrum::OpenDatabase, nullptr);
    EXPECT_EQ(Nskestrum::OpenDatabase->voornamen.geefTekst(uint32_t(Nskestrum::OpenDatabase->kopieerPersoon(1).RoepnaamId)), u"Bob"_s);
}

// A GEDCOM file whose name holds a backslash imports into the tree of that name beside it.
TEST(Opdrachtregel, AGedcomFileWhoseNameHoldsABackslashImportsIntoATreeOfThatNameBesideIt)
{
    const Boommap map;
    const QString gedcom = map.Map() + u"/Jan\\familie.ged"_s;
    ASSERT_TRUE(QFile::copy(map.Ged(), gedcom));
    {
        Programma programma({u"stamboom="_s + gedcom});
        ASSERT_NE(Nskestrum::OpenDatabase, nullptr);
        // Only the extension changes; the backslash stays part of the name and the tree stands in
        // the folder of the GEDCOM file.
        EXPECT_EQ(Nskestrum::OpenDatabase->stamboompad(), map.Map() + u"/Jan\\familie.kstf"_s);
        EXPECT_EQ(Nskestrum::OpenDatabase->aantalPersonen(), 3u);
        EXPECT_TRUE(programma.venster().OpdrachtregelOpende());
    }
    const QStringList namen = QDir(map.Map()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    EXPECT_TRUE(namen.contains(u"Jan\\familie.kstf"_s)) << namen.join(u", "_s).toStdString();
    EXPECT_FALSE(namen.contains(u"Jan"_s)) << namen.join(u", "_s).toStdString();
    Programma opnieuw({u"stamboom="_s + map.Map() + u"/Jan\\familie.kstf"_s});
    ASSERT_NE(Nskestrum::OpenDatabase, nullptr);
    EXPECT_EQ(Nskestrum::OpenDatabase->aantalPersonen(), 3u);
}

TEST(Opdrachtregel, WhatABrokenOffImportLeftIsReplacedAndACutOffFileIsKeptWithItsWarning)
{
    const Boommap map;
    const QStringList ged = {u"stamboom="_s + map.Ged()};
    const QString werkmap = WerkmapVanStamboom(map.Kstf());
    // Imitates an import that broke off: the working folder of the tree with the marker file in
    // it, which may be empty because only its name is used here.
    const auto markeer = [&] {
        ASSERT_TRUE(QDir().mkpath(werkmap));
        QFile merk(werkmap + u'/' + QString::fromUtf16(Onvoltooidbestandsnaam));
        ASSERT_TRUE(merk.open(QIODevice::WriteOnly));
    };
    // In the first test an existing tree blocks the import. Here the marker says that the tree was
    // never finished, so the same command line must import after all, with or without an empty
    // tree file beside the folder.
    for (const bool leegBestand : {true, false}) {
        SCOPED_TRACE(leegBestand ? "the empty tree file and its marked folder" : "the marked folder alone");
        // The pass before ended with a complete tree, which would block the import of this one.
        QFile::remove(map.Kstf());
        QDir(werkmap).removeRecursively();
        if (leegBestand) {
            // The empty tree lives in this block only, so its object is gone before the program
            // opens or replaces the file.
            Databasetest::zorgVoorPakker();
            ClsDatabase leeg(map.Kstf(), Directmodus);
            ASSERT_TRUE(leeg.nieuweStamboom(QString()));
        }
        markeer();
        Programma programma(ged);
        ASSERT_TRUE(programma.gestart);
        ASSERT_NE(Nskestrum::OpenDatabase, nullptr);
        EXPECT_EQ(Nskestrum::OpenDatabase->aantalPersonen(), 3u);
        EXPECT_TRUE(QFileInfo::exists(map.Kstf()));
    }

    // A file that breaks off inside its second person: kept as far as it goes, and the
    // summary says where it ends.
    QFile::remove(map.Kstf());
    QFile bron(map.Ged());
    ASSERT_TRUE(bron.open(QIODevice::ReadOnly));
    const QByteArray heel = bron.readAll();
    bron.close();
    // The nine bytes that are kept from the match on are "1 NAME Ma", so the file stops in the
    // middle of a name, without a line end.
    const QByteArray ingekort = heel.left(heel.indexOf("1 NAME Mary") + 9);
    ASSERT_TRUE(bron.open(QIODevice::WriteOnly | QIODevice::Truncate));
    bron.write(ingekort);
    bron.close();
    const QString melding = u"Het bestand lijkt ingekort: het eindigt op regel "_s
        + QString::number(ingekort.count('\n') + 1) + u" zonder 0 TRLR"_s;
    {
        Programma programma(ged);
        ScriptGebruikersdiensten script;
        ASSERT_TRUE(programma.gestart);
        ASSERT_NE(Nskestrum::OpenDatabase, nullptr);
        // The person whose name is cut off counts as the second; the third, who came after the
        // cut, is lost.
        EXPECT_EQ(Nskestrum::OpenDatabase->aantalPersonen(), 2u);
        EXPECT_TRUE(QFileInfo::exists(map.Kstf()));
        ASSERT_TRUE(programma.toon());
        programma.venster().NaTonen();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !script.meldingen().isEmpty(); }));
        const QString samenvatting = script.meldingen().first().tekst;
        EXPECT_TRUE(samenvatting.startsWith(u"GEDCOM-import gereed"_s)) << samenvatting.toStdString();
        EXPECT_TRUE(samenvatting.contains(melding + u'.')) << samenvatting.toStdString();
    }
    // The tree's log keeps the warning.
    QFile log(map.Map() + u"/familie.log"_s);
    // The same warning that the summary showed has to be found again on disk, in UTF-16, after the
    // program has ended.
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray bytes = log.readAll();
    const QString tekst = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    EXPECT_TRUE(tekst.contains(u"GEDCOM-import: "_s + melding)) << tekst.right(2000).toStdString();
}

TEST(Opdrachtregel, AnImportedTreeAppliesTheReferencePersonItsFileMarks)
{
    const Boommap map;
    // Piet carries the mark and is the child of Jan and Anna; Kees belongs to no family. That
    // gives one person for each expected value below.
    ASSERT_TRUE(map.SchrijfGed("0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n"
                               "0 @I1@ INDI\n1 NAME Jan /Vos/\n1 SEX M\n1 FAMS @F1@\n"
                               "0 @I2@ INDI\n1 NAME Anna /Mol/\n1 SEX F\n1 FAMS @F1@\n"
                               "0 @I3@ INDI\n1 NAME Piet /Vos/\n1 SEX M\n1 FAMC @F1@\n1 _REFERENCE\n"
                               "0 @I4@ INDI\n1 NAME Kees /Das/\n1 SEX M\n"
                               "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n0 TRLR\n"));
    Programma programma({u"stamboom="_s + map.Ged()});
    ASSERT_TRUE(programma.gestart);
    ClsDatabase* db = Nskestrum::OpenDatabase;
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db->aantalPersonen(), 4u);
    const int32_t referentie = Nseigenschappen::ReferencePerson;
    ASSERT_GT(referentie, 0);
    EXPECT_EQ(db->roepnaamOfVoornaam(db->kopieerPersoon(uint32_t(referentie))), u"Piet");
    // The reference person, its father and mother by their ahnentafel numbers; the stranger
    // stays outside the line.
    QList<int64_t> waarden;
    // The list of persons is in its own order and not by number, so the number is taken from the
    // entry instead of from i.
    for (uint32_t i = 0; i < db->aantalPersonen(); ++i)
        waarden << db->kopieerPersoon(db->personen[i].Id).verwantschapWaarde;
    // Sorting makes the comparison independent of the order of the list. The ahnentafel numbers
    // are stored as negatives: -1 for Piet, -2 for his father Jan, -3 for his mother Anna, and 0
    // for Kees.
    std::sort(waarden.begin(), waarden.end());
    EXPECT_EQ(waarden, (QList<int64_t>{-3, -2, -1, 0}));
    // The reference person is a process-wide setting and this number means nothing in the tree of
    // another test.
    Nseigenschappen::ReferencePerson = 0;
}

TEST(Opdrachtregel, AReportRunEndsWithoutTheLoopAndFailsWhenNoReportCanBeMade)
{
    const Boommap map;
    Databasetest::Testboom leeg(u"leeg"_s);
    ASSERT_TRUE(leeg.maakEnOpen());
    {
        Programma programma({u"stamboom="_s + leeg.pad(), u"rapport=Kwartierstaat.ksj"_s});
        ASSERT_TRUE(programma.gestart);
        // The tree itself opens without trouble. It is the lack of any person to report on that
        // makes the run fail.
        EXPECT_NE(Nskestrum::OpenDatabase, nullptr);
        EXPECT_EQ(programma.venster().HuidigePersoon(), nullptr);
        EXPECT_FALSE(programma.start().MoetLopen());
        EXPECT_NE(programma.start().Afsluitcode(), 0);
    }
    {
        Programma programma({u"stamboom="_s + map.Ged(), u"rapport=Kwartierstaat.ksj"_s});
        EXPECT_FALSE(programma.start().MoetLopen());
        EXPECT_NE(programma.start().Afsluitcode(), 0);
    }
}

// A log beside a tree (UTF-16).
QString Utf16Bestand(const QString& pad)
{
    // A log that is not there gives an empty text, so the caller's search fails and prints what it
    // did find.
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray inhoud = f.readAll();
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(inhoud.constData()), inhoud.size() / 2);
}

TEST(Opdrachtregel, AReportRunThatCannotMakeItsReportSaysWhyInTheLogBesideTheTree)
{
    const Boommap map;
    Databasetest::Testboom leeg(u"leeg"_s);
    ASSERT_TRUE(leeg.maakEnOpen());
    struct Geval {
        QString stamboom;
        QString log;
        // Parts of log lines, looked for one after the other. They start at the separator before
        // the level, so the time in front of it does not matter.
        QStringList regels;   // in this order
    };
    {
        // A tree file copied alone while its journal was pending.
        QFile bron(leeg.pad());
        ASSERT_TRUE(bron.open(QIODevice::ReadOnly));
        QByteArray inhoud = bron.readAll();
        ASSERT_GE(inhoud.size(), 4);
        // Only the first four bytes are replaced by the stamp, in little-endian order whatever the
        // machine; the size check above makes sure they exist. The copy has no journal beside it,
        // so the open has to refuse it.
        qToLittleEndian<uint32_t>(Stamboomrecord::JournaalWachtstempel, inhoud.data());
        QFile doel(map.Map() + u"/gemerkt.kstf"_s);
        ASSERT_TRUE(doel.open(QIODevice::WriteOnly));
        // The block ends right after this, which closes the file. Without that the program could
        // read it before all bytes are written.
        ASSERT_EQ(doel.write(inhoud), inhoud.size());
    }
    const QList<Geval> gevallen = {
        // Never opened: what the open would have said, then why the run ends.
        {map.Map() + u"/weg.kstf"_s, map.Map() + u"/weg.log"_s,
         {u"|FOUT|Bestand bestaat niet: "_s + map.Map() + u"/weg.kstf"_s,
          u"|FOUT|Rapport niet gemaakt: de stamboom "_s + map.Map()
              + u"/weg.kstf is niet geopend"_s}},
        // Refused by the open: its reason ends the line.
        {map.Map() + u"/gemerkt.kstf"_s, map.Map() + u"/gemerkt.log"_s,
         {u"|FOUT|Rapport niet gemaakt: de stamboom "_s + map.Map() + u"/gemerkt.kstf is niet geopend: De stamboom "_s
          + map.Map() + u"/gemerkt.kstf kan niet worden geopend: "_s
          + ClsContainerjournaal::OntbrekendJournaalMelding(map.Map() + u"/gemerkt.kstf"_s)}},
        {leeg.pad(), leeg.map() + u"/leeg.log"_s,
         {u"|FOUT|Rapport niet gemaakt: de stamboom "_s + leeg.pad()
          + u" bevat geen personen"_s}},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.stamboom.toStdString());
        {
            // The program has ended before the log is read, so the log then holds everything the
            // run had to say.
            Programma programma({u"stamboom="_s + geval.stamboom, u"rapport=Kwartierstaat.ksj"_s});
            EXPECT_NE(programma.start().Afsluitcode(), 0);
        }
        const QString log = Utf16Bestand(geval.log);
        qsizetype vanaf = 0;
        for (const QString& regel : geval.regels) {
            // Each search begins where the previous line was found, so lines in the wrong order
            // fail even when all of them are present.
            const qsizetype plaats = log.indexOf(regel, vanaf);
            EXPECT_GE(plaats, 0) << regel.toStdString() << "\n" << log.toStdString();
            // A line that is not found gives -1. Keeping the larger value lets the next line be
            // searched from the last good place, so every missing line is reported by itself.
            vanaf = std::max(vanaf, plaats);
        }
    }
}

// A signal that is served once the report's thread has ended by its own cause and before
// the run says why (as a wait for that thread serves it): at the first file call of the main
// thread after the report's end is known.
class SignaalNaRapport final : public ClsDoorgeefbestandsdiensten {
public:
    // Wraps the file services that are in force at this moment, so the object has to be made
    // before it is installed itself; otherwise it would pass calls on to itself.
    SignaalNaRapport() : ClsDoorgeefbestandsdiensten(Bestandsdiensten()) {}
    bool gestuurd = false;

    std::optional<ClsBestandsidentiteit> identiteit(const QString& p, Linkregel l) override
    {
        // The signal comes first and the real call follows with the same arguments, so the file
        // work of the program does not change. The two functions below do the same.
        stuur();
        return echt().identiteit(p, l);
    }
    int64_t schrijf(int h, const void* d, int64_t n) override
    {
        stuur();
        return echt().schrijf(h, d, n);
    }
    bool verwijderBestand(const QString& p) override
    {
        stuur();
        return echt().verwijderBestand(p);
    }

private:
    void stuur()
    {
        // Waits for the right moment: nothing sent before, a report that has ended (the status is
        // no longer -1), the main thread, and a main window that exists to receive the signal.
        if (gestuurd || TFrmRapport::LaatsteStatus == -1 || QThread::currentThread() != qApp->thread()
            || TFrmPersoon::Instantie() == nullptr)
            return;
        // Set before the signal is served, because closing may itself make file calls, and those
        // come back here.
        gestuurd = true;
        TFrmPersoon::Instantie()->SluitNaSignaal(SIGTERM);
    }
};

// A report run that its own bound or error ended says that cause alone, also when a signal
// comes after that end and before the run says why: the signal did not end it.
TEST(Opdrachtregel, AReportRunEndedByItsOwnBoundOrErrorSaysThatCauseAloneWhenASignalComesAfterwards)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    const QTemporaryDir sjablonen;
    struct Geval {
        const char* naam;
        QByteArray sjabloon;
        QString reden;
    };
    // The first template loops without ever leaving and runs into the limit on rounds; the second
    // asks for a variable that does not exist. Each reason is part of the line expected in the
    // log.
    const Geval gevallen[] = {
        {"Lus.ksj", "_LOOPBEGI\n_LOOPEND\n", u"keer doorlopen zonder _BRK; het rapport wordt afgebroken"_s},
        {"Fout.ksj", "_VAROUT(\"nergens\")\n", u"Variabele 'nergens' onbekend."_s},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        const QString sjabloon = sjablonen.filePath(QString::fromLatin1(geval.naam));
        {
            QFile f(sjabloon);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(geval.sjabloon);
        }
        // Both templates write to the same log. Without this the second pass could find the line
        // of the first.
        QFile::remove(map.Map() + u"/familie.log"_s);
        // No report has ended yet in this run.
        TFrmRapport::LaatsteStatus = -1;
        bool gestuurd = false;
        {
            SignaalNaRapport signaal;
            // Destruction goes in reverse: the program ends first, then the earlier services come
            // back, and only then does the wrapper disappear. Another order of these three would
            // leave calls going to an object that is gone.
            const TijdelijkeBestandsdiensten actief(signaal);
            Programma programma({u"stamboom="_s + map.Kstf(), u"rapport="_s + sjabloon});
            EXPECT_EQ(programma.start().Afsluitcode(), 1);
            gestuurd = signaal.gestuurd;
        }
        // Without this the test would also pass when no signal was ever sent, and would then prove
        // nothing.
        EXPECT_TRUE(gestuurd);
        const QString log = Utf16Bestand(map.Map() + u"/familie.log"_s);
        const qsizetype plaats = log.indexOf(u"Rapport niet gemaakt: "_s);
        ASSERT_GE(plaats, 0) << log.toStdString();
        // Only the first line from that place on is judged, since later lines may well name the
        // signal. trimmed also takes off the carriage return.
        const QString regel = log.mid(plaats).section(u'\n', 0, 0).trimmed();
        EXPECT_TRUE(regel.contains(geval.reden)) << regel.toStdString();
        EXPECT_FALSE(regel.contains(u"signaal"_s)) << regel.toStdString();
    }
}

TEST(Opdrachtregel, AReportRunMakesItsReportWithoutWindowsAndEndsWithExitCodeZero)
{
    const Boommap map;
    // The templates are found relative to the folder in KESTRUM_TESTDATA, so the test needs that
    // variable to be set. cleanPath resolves the steps upward.
    const QString sjabloon = QDir::cleanPath(qEnvironmentVariable("KESTRUM_TESTDATA")
                                             + u"/../../templates/Kestrum-sjablonen/Kestrum-rapporten/Parenteel.ksj"_s);
    Programma programma({u"stamboom="_s + map.Ged(), u"rapport="_s + sjabloon});
    ASSERT_TRUE(programma.gestart);
    EXPECT_FALSE(programma.start().MoetLopen());
    EXPECT_EQ(programma.start().Afsluitcode(), 0);
    // The result stays in its job folder: no preview from the command line.
    QStringList resultaten;
    // The name of the job folder is not known here, so the result is searched for by its file name
    // in all folders below.
    QDirIterator gang(Nskestrumfolder::ReportOutputFolder(), {u"KestrumTmp.html"_s}, QDir::Files,
                      QDirIterator::Subdirectories);
    while (gang.hasNext())
        resultaten.append(gang.next());
    ASSERT_FALSE(resultaten.isEmpty());
    QFile resultaat(resultaten.back());
    ASSERT_TRUE(resultaat.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(resultaat.readAll()).contains(u"<h1>Parenteel van "_s));
    // All folders that were found are removed, so that the next search does not meet the result of
    // this run.
    for (const QString& pad : resultaten)
        QDir(QFileInfo(pad).path()).removeRecursively();
}

// A template in a folder whose name holds a backslash finds the library beside it; one whose
// library is nowhere is refused with why, never made with its library's calls left as text.
TEST(Opdrachtregel, AReportTemplateInAFolderWithABackslashFindsItsLibraryAndOneWithoutItsLibraryIsRefused)
{
    const Boommap map;
    const QString grafisch = QDir::cleanPath(qEnvironmentVariable("KESTRUM_TESTDATA")
                                             + u"/../../templates/Kestrum-sjablonen/Grafische rapporten/"_s);
    const QString sjabloon = u"Kwartierstaat (Grafisch).ksj"_s;
    const QString met = map.Map() + u"/sjab\\lonen"_s;
    const QString zonder = map.Map() + u"/zonder\\bibliotheek"_s;
    // Both folders get the template, but only the first gets the library as well. The runs differ
    // in that one file.
    for (const QString& m : {met, zonder}) {
        ASSERT_TRUE(QDir().mkpath(m));
        ASSERT_TRUE(QFile::copy(grafisch + u'/' + sjabloon, m + u'/' + sjabloon));
    }
    ASSERT_TRUE(QFile::copy(grafisch + u"/Grafisch.ksjl"_s, met + u"/Grafisch.ksjl"_s));
    {
        // This run imports the GEDCOM file and so creates the tree. The second run has to name the
        // tree itself, because importing again would be refused.
        Programma programma({u"stamboom="_s + map.Ged(), u"rapport="_s + met + u'/' + sjabloon});
        ASSERT_TRUE(programma.gestart);
        EXPECT_EQ(programma.start().Afsluitcode(), 0);
        QFile resultaat(TFrmRapport::LaatsteResultaatpad);
        ASSERT_TRUE(resultaat.open(QIODevice::ReadOnly)) << TFrmRapport::LaatsteResultaatpad.toStdString();
        const QString tekst = QString::fromUtf8(resultaat.readAll());
        EXPECT_TRUE(tekst.contains(u"<h1>Kwartierstaat van "_s));
        EXPECT_FALSE(tekst.contains(u"gNaam"_s)) << tekst.left(2000).toStdString();
        QDir(QFileInfo(TFrmRapport::LaatsteResultaatpad).path()).removeRecursively();
    }
    {
        Programma programma({u"stamboom="_s + map.Kstf(), u"rapport="_s + zonder + u'/' + sjabloon});
        ASSERT_TRUE(programma.gestart);
        EXPECT_EQ(programma.start().Afsluitcode(), 1);
        // The successful run above left a path here. It must have been emptied, or a refused run
        // would seem to have a result.
        EXPECT_TRUE(TFrmRapport::LaatsteResultaatpad.isEmpty()) << TFrmRapport::LaatsteResultaatpad.toStdString();
    }
    const QString log = Utf16Bestand(map.Map() + u"/familie.log"_s);
    EXPECT_TRUE(log.contains(u"|FOUT|Rapport niet gemaakt: "_s)) << log.right(3000).toStdString();
    // The message names the place that was searched, with the backslash kept in the folder name.
    EXPECT_TRUE(log.contains(u"De bibliotheek 'Grafisch' van _USES is niet gevonden (gezocht: "_s + zonder
                             + u"/Grafisch.ksjl"_s))
        << log.right(3000).toStdString();
}

TEST(Opdrachtregel, ASavedTreeOpensFromTheMenuAtThePersonShownLast)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    {
        // Person 2 is chosen because he is not the first of the list, which the last check
        // confirms. Only then do the two ways of opening give different answers.
        Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=2"_s});
        ASSERT_EQ(programma.persoon(), 2);
        ASSERT_TRUE(programma.venster().WijzigingenBewaard());
    }
    // Opened from the menu: there again. From the command line without a person: the first
    // person of the sorted list, as the command line asks.
    {
        // The braces are needed: with parentheses around QStringList() the compiler would read
        // this line as the declaration of a function.
        Programma opnieuw{QStringList()};
        ASSERT_TRUE(opnieuw.venster().OpenBestand(map.Kstf(), false));
        EXPECT_EQ(opnieuw.persoon(), 2);
    }
    Programma opdrachtregel({u"stamboom="_s + map.Kstf()});
    EXPECT_EQ(uint32_t(opdrachtregel.persoon()), Nskestrum::OpenDatabase->personen[0].Id);
    EXPECT_NE(opdrachtregel.persoon(), 2);
}

TEST(Opdrachtregel, TheTreeOpensFromTheMenuAtThePersonShownLastAlsoWhenNothingWasSaved)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    {
        Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=2"_s});
        ASSERT_EQ(programma.persoon(), 2);
        // Moving to another person is not a change of the tree, as the check on isGewijzigd shows.
        // The last person shown therefore has to be remembered without a save.
        programma.venster().GaNaarPersoon(3, true, true);
        ASSERT_EQ(programma.persoon(), 3);
        ASSERT_FALSE(Nskestrum::OpenDatabase->isGewijzigd());
    }
    Programma opnieuw{QStringList()};
    ASSERT_TRUE(opnieuw.venster().OpenBestand(map.Kstf(), false));
    EXPECT_EQ(opnieuw.persoon(), 3);
}

TEST(Opdrachtregel, WithoutACommandLineTheRecentTreeIsOpenedAgain)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    {
        Programma programma{QStringList()};
        ASSERT_TRUE(programma.venster().OpenBestand(map.Kstf(), false));
    }
    // The layout file now names the tree; the next start without a command line opens it.
    auto start = std::make_unique<ClsProgrammastart>(QList<Opdrachtregelwoord>());
    // Clears what the earlier run left in memory, so the name of the tree can only come from the
    // layout file that Starten reads.
    Nsprogrammasettings::Layout = {};
    ASSERT_TRUE(start->Starten());
    ASSERT_NE(Nskestrum::OpenDatabase, nullptr);
    EXPECT_EQ(Nskestrum::OpenDatabase->stamboompad(), map.Kstf());
    // The program ends before its folder is cleaned, so nothing that it writes on closing stays
    // behind for the next test.
    start.reset();
    SchoonProgrammamap();
}

} // namespace

#include "database/OudeStamboomTesthulp.h"
#include "ui/database/TDlgConversieNaar11.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

TEST(Opdrachtregel, AnOldTreeOnTheCommandLineIsConvertedInItsWindowAndOpens)
{
    Databasetest::zorgVoorPakker();
    QTemporaryDir map;
    const QString pad = map.filePath(u"Oude familie.kstf"_s);
    Oudestamboomtest::OudeStamboom oud;
    oud.persoon(Oudestamboomtest::OudePersoon(1).byte(32, 1).woord(88, 1));
    oud.persoon(Oudestamboomtest::OudePersoon(2).byte(32, 0).woord(88, 2));
    ASSERT_TRUE(oud.schrijf(pad));
    {
        // The conversion is done by the real window for as long as this block lasts. It is
        // declared before the program, so it is still in place while the program closes.
        const Dienstvervanging conversie(&ClsDiensten::stamboomconversie, Conversievenster());
        Programma programma({u"stamboom="_s + pad});
        ASSERT_TRUE(programma.gestart);
        ASSERT_NE(Nskestrum::OpenDatabase, nullptr);
        EXPECT_EQ(Nskestrum::OpenDatabase->stamboompad(), pad);
        EXPECT_EQ(Nskestrum::OpenDatabase->aantalPersonen(), 2u);
        // The tree is open under its old name but carries the current version stamp, so it was the
        // converted tree that took the place of the old one.
        EXPECT_EQ(Nskestrum::OpenDatabase->stamboomrecord().versiestempel, Versiestempel);
    }
    // The old tree stays available under a name of its own and the conversion leaves a log, while
    // the name checked last must not remain in the folder.
    EXPECT_TRUE(QFileInfo::exists(map.filePath(u"Oude familie - voor conversie vs 11.ksx"_s)));
    EXPECT_TRUE(QFileInfo::exists(map.filePath(u"Oude familie conversie.log"_s)));
    EXPECT_FALSE(QFileInfo::exists(map.filePath(u"Oude familie - conversie vs11.kstf"_s)));
}

} // namespace

TEST(Opdrachtregel, WithTheTestSwitchAReportRunsItsTestBlockAndApprovesTheOutputOfATemplate)
{
    QTemporaryDir werk;
    const QString testsjabloon = werk.filePath(u"Test.ksj"_s);
    {
        QFile f(testsjabloon);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The template writes the outcome of the approval between brackets, so the result file
        // shows directly whether it was 1.
        f.write("_METAPATH(\"Testuitvoer\\\",\"g\")\n_TESTBEGI\n_FILEMODE(\"txt\",\"overwrite\")_FILENAME(\"uitslag\")"
                "_WRITBEGI\nGoedgekeurd: [_TESTAPPR(_PLUGKSTFPATH,\"Proef\\Lijst.ksj\")]\n_WRITEND\n_TESTEND\n");
    }
    for (int keer = 1; keer <= 2; ++keer) {
        // A tree of its own each time: the second run finds the approved file of the first.
        const Boommap map;
        // The template under test lies in the program's template folder (beside the test program).
        const auto onderTest = [] {
            const QString pad = Nskestrumfolder::TemplateFolder() + u"Proef/Lijst.ksj"_s;
            QDir().mkpath(QFileInfo(pad).path());
            QFile f(pad);
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                f.write("_FILEMODE(\"txt\",\"overwrite\")_WRITBEGI\n_SETDEF(\"p\")_SETFILL(\"p\",_FAMIFILE)"
                        "_SETBEGI(\"p\")_NAME _SURN\n_SETEND\n_WRITEND\n");
        };
        // The template under test is written again with the same text and the tree has the same
        // persons, so both passes must give the same output. The second can then agree with what
        // the first approved.
        onderTest();
        Programma programma({u"--sjabloontest"_s, u"stamboom="_s + map.Ged(), u"rapport="_s + testsjabloon});
        ASSERT_TRUE(programma.gestart);
        EXPECT_EQ(programma.start().Afsluitcode(), 0) << keer;
        const QString uit = Nskestrumfolder::ReportOutputFolder() + u"Testuitvoer/"_s;
        QFile uitslag(uit + u"uitslag.txt"_s);
        ASSERT_TRUE(uitslag.open(QIODevice::ReadOnly)) << uit.toStdString();
        EXPECT_EQ(uitslag.readAll(), QByteArray("Goedgekeurd: [1]\n")) << keer;
        EXPECT_TRUE(QFileInfo::exists(uit + u"Proef/Lijst.approved"_s));
        // The test block switches this process-wide flag on for its own duration; left on, it
        // would affect reports in later tests.
        EXPECT_FALSE(Nskestrum::TestblokActief);
        // Cleaning up after the first pass would remove the approved file that the second one has
        // to find.
        if (keer == 2) {
            QDir(uit).removeRecursively();
            QDir(Nskestrumfolder::TemplateFolder() + u"Proef"_s).removeRecursively();
        }
    }
}

TEST(Opdrachtregel, TheSummaryOfAnImportCountsTheMediaFilesTheTreeDidNotTake)
{
    const Boommap map;
    // The scan of a source record has no person or event to go to; the citation's scan has.
    ASSERT_TRUE(map.SchrijfGed("0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n"
                               "0 @S1@ SOUR\n1 TITL Register\n1 OBJE\n2 FILE register.jpg\n"
                               "0 @I1@ INDI\n1 NAME Jan /Vos/\n1 BIRT\n2 SOUR @S1@\n3 OBJE\n4 FILE akte.jpg\n0 TRLR\n"));
    Programma programma({u"stamboom="_s + map.Ged()});
    ScriptGebruikersdiensten script;
    ASSERT_TRUE(programma.gestart);
    ASSERT_NE(Nskestrum::OpenDatabase, nullptr);
    // The one item is akte.jpg, which hangs under the citation at the birth of person 1.
    EXPECT_EQ(Nskestrum::OpenDatabase->materiaalVanRecord(1, Joinsoort::Persoon).size(), 1u);
    ASSERT_TRUE(programma.toon());
    programma.venster().NaTonen();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !script.meldingen().isEmpty(); }));
    const QString samenvatting = script.meldingen().first().tekst;
    EXPECT_TRUE(samenvatting.contains(u"\r\n1 mediabestanden niet overgenomen: register.jpg (regel 8)\r\n"_s))
        << samenvatting.toStdString();
}

#include "Schermafdruk.h"
#include "ui/base/TDlgVraag.h"

#include <QLineEdit>
#include <QPushButton>

#include <csignal>

namespace {

// Replaces the text of a field as a user would. Selecting everything first makes the typed keys
// replace the old text, and the Tab at the end takes the focus away, which finishes the edit;
// events are handled in between so that each focus change has taken effect.
void typIn(QLineEdit* edit, const QString& tekst)
{
    edit->setFocus();
    QApplication::processEvents();
    edit->selectAll();
    QTest::keyClicks(edit, tekst);
    QTest::keyClick(edit, Qt::Key_Tab);
    QApplication::processEvents();
}

TEST(Opdrachtregel, AStartWithTheTreeAfterASignalSetItsEditsAsideAsksTheQuestionOfEveryStartAndTakesThemBack)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    const QStringList opdrachtregel = {u"stamboom="_s + map.Kstf(), u"persoon=3"_s};
    const QFileInfo werkmap(WerkmapVanStamboom(map.Kstf()));
    // Edits that are set aside stand beside the working folder, in a folder with its name and
    // _bewaard_ after it. The pattern is needed because the end of that name differs.
    const auto opzijGezet = [&] {
        return QDir(werkmap.path()).entryList({werkmap.fileName() + u"_bewaard_*"_s}, QDir::Dirs | QDir::NoDotAndDotDot);
    };
    {
        Programma programma(opdrachtregel);
        ASSERT_TRUE(programma.toon());
        programma.venster().NaTonen();
        typIn(programma.venster()._NAMEFIRS, u"Jozef"_s);
        ASSERT_TRUE(Nskestrum::OpenDatabase->isGewijzigd());
        // The typed name has not been saved at this point. The signal must close the window
        // without asking, which is why the wait below only looks at whether it is still visible.
        programma.venster().SluitNaSignaal(SIGTERM);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !programma.venster().isVisible(); }, 10000));
    }
    ASSERT_EQ(opzijGezet().size(), 1);

    // The start asks before its window shows, in the question window of every start.
    QStringList vragen;
    // The question is modal and comes while Programma is still being constructed, so the test
    // cannot answer it in the next statement. The timer keeps firing in the event loop of the
    // question itself.
    QTimer antwoorder;
    antwoorder.setInterval(5);
    QObject::connect(&antwoorder, &QTimer::timeout, [&] {
        auto* vraag = qobject_cast<TDlgVraag*>(QApplication::activeModalWidget());
        // Leaves the timer waiting until the question is really up, and skips one that was
        // answered before, because the window may still be there at the next tick. A different
        // question would be added to the list and fail the count below.
        if (!vraag || !vraag->busy || !vraag->butYes->isVisible() || vragen.contains(vraag->tekst()))
            return;
        vragen << vraag->tekst();
        EXPECT_TRUE(BewaarSchermafdruk(*vraag, u"Opdrachtregel-opzij-gezet"_s));
        vraag->butYes->click();
    });
    antwoorder.start();
    Programma programma(opdrachtregel);
    antwoorder.stop();
    ASSERT_EQ(vragen.size(), 1);
    EXPECT_TRUE(vragen[0].startsWith(u"Bij het sluiten van stamboom familie zijn de wijzigingen die niet in het "
                                     u"stamboombestand bewaard waren opzij gezet. Ze staan in "_s))
        << vragen[0].toStdString();
    EXPECT_TRUE(vragen[0].endsWith(u"Wilt u met deze wijzigingen verder werken?"_s)) << vragen[0].toStdString();
    ASSERT_NE(Nskestrum::OpenDatabase, nullptr);
    EXPECT_EQ(programma.persoon(), 3);
    EXPECT_EQ(programma.venster()._NAMEFIRS->text(), u"Jozef");
    // The edits are back in the open tree but still not in its file, so the tree must count as
    // changed.
    EXPECT_TRUE(Nskestrum::OpenDatabase->isGewijzigd());
    // Once taken back, the folder must be gone, or the next start would ask the same question
    // again.
    EXPECT_TRUE(opzijGezet().isEmpty());
    // Once the window shows, nothing more is said: the question was the whole of it.
    ScriptGebruikersdiensten script;
    ASSERT_TRUE(programma.toon());
    programma.venster().NaTonen();
    // Gives a late message the time to arrive; checking at once would pass too easily.
    QTest::qWait(50);
    EXPECT_TRUE(script.meldingen().isEmpty()) << script.meldingen().value(0).tekst.toStdString();
    // Marks the tree as unchanged, so that closing it at the end of the test has no unsaved edits
    // to deal with.
    Nskestrum::OpenDatabase->zetGewijzigd(0);
}

} // namespace
