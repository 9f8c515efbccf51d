// Every line of a 5.5.1 export is one that any reader accepts: level, optional id, tag and
// a value after one blank, no line longer than 255 characters with its CR LF, no line that
// ends in a blank, no CONC that begins with one, and every "@" of a value doubled unless it
// is a pointer or a calendar escape.

#include "GedcomImportTesthulp.h"
#include "GedcomRondgangTesthulp.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// What is wrong with the lines of a 5.5.1 text, one entry per fault: "regel N: ...".
std::vector<std::string> Fouten551(const QByteArray& bytes)
{
    // Groups: 1 level, 2 id, 3 tag, 4 the blank with the value, 5 the value alone. A level has no
    // leading zero, so "01 NOTE a" does not match.
    static const QRegularExpression vorm(u"^(0|[1-9][0-9]?)( @[^@ ]+@)? ([A-Za-z0-9_]+)( (.*))?$"_s);
    // The second character may not be "#", so a calendar escape does not count as a pointer, nor
    // does a bare "@@".
    static const QRegularExpression verwijzing(u"^@[^@#][^@]*@$"_s);
    static const QRegularExpression escape(u"@#D[^@]*@"_s);
    std::vector<std::string> fouten;
    const auto fout = [&](qsizetype nr, const std::string& wat) {
        fouten.push_back("regel " + std::to_string(nr + 1) + ": " + wat);
    };
    QString tekst = QString::fromUtf8(bytes);
    // The loop below skips the last piece of the split, so text after the final CR LF is reported
    // only here, without a line number.
    if (!tekst.endsWith(u"\r\n"_s))
        fouten.push_back("geen CR LF aan het einde");
    const QStringList regels = tekst.split(u"\r\n"_s);
    int vorigNiveau = -1;
    // A text that ends in CR LF splits into one empty piece too many, which is no line.
    for (qsizetype i = 0; i + 1 < regels.size(); ++i) {
        const QString& r = regels[i];
        if (r.contains(u'\r') || r.contains(u'\n'))
            fout(i, "losse CR of LF");
        // The 2 is for the CR LF that the split took off: 253 characters pass, 254 do not.
        // Characters are UTF-16 units here, not bytes.
        if (r.size() + 2 > 255)
            fout(i, "langer dan 255 tekens");
        if (r.endsWith(u' ') || r.endsWith(u'\t'))
            fout(i, "eindigt op een spatie");
        const QRegularExpressionMatch m = vorm.match(r);
        if (!m.hasMatch()) {
            fout(i, "geen GEDCOM-regel: " + r.toStdString());
            // vorigNiveau keeps the level of the last well-formed line, so the next line is
            // measured against that one.
            continue;
        }
        const int niveau = m.captured(1).toInt();
        // A level may drop by any amount but rise by one. Starting from -1, the first line has to
        // be level 0.
        if (niveau > vorigNiveau + 1)
            fout(i, "niveau springt");
        // Taken over even after a jump, so that the lines following at the same level are not
        // reported again.
        vorigNiveau = niveau;
        // "1 BIRT " gets this fault as well as the one for the trailing blank, which comes first.
        if (m.capturedLength(4) > 0 && m.captured(5).isEmpty())
            fout(i, "spatie zonder waarde");
        const QString tag = m.captured(3);
        const QString waarde = m.captured(5);
        // The form takes one blank as separator, so "2 CONC  b" has the value " b".
        if (tag == u"CONC" && (waarde.startsWith(u' ') || waarde.startsWith(u'\t')))
            fout(i, "CONC begint met een spatie");
        if (verwijzing.match(waarde).hasMatch())
            continue;
        QString rest = waarde;
        // Only a DATE may hold a calendar escape; in another tag its "@" signs are checked like
        // the rest.
        if (tag == u"DATE")
            rest.remove(escape);
        for (qsizetype j = 0; j < rest.size(); ++j) {
            if (rest[j] != u'@')
                continue;
            if (j + 1 < rest.size() && rest[j + 1] == u'@') {
                // Steps over the second "@" of a pair: "a@@b" passes, while in "@@@" the third is
                // left single and reported.
                ++j;
                continue;
            }
            fout(i, "los @ in de waarde: " + r.toStdString());
            break;
        }
    }
    return fouten;
}

} // namespace

// Proves the checker on handmade lines, since the tests below rely on its empty list meaning that
// no fault was found.
TEST(GedcomRegelgrammatica, TheCheckFindsEveryBrokenLine)
{
    struct Geval {
        const char* tekst;
        const char* fout;
    };
    const std::string lang(250, 'x');
    const Geval gevallen[] = {
        {"0 HEAD\r\n1 BIRT \r\n", "regel 2: eindigt op een spatie"},
        {"0 HEAD\r\n1 NOTE a \r\n", "regel 2: eindigt op een spatie"},
        {"0 HEAD\r\n1 NOTE a\r\n2 CONC  b\r\n", "regel 3: CONC begint met een spatie"},
        {"0 HEAD\r\n1 NOTE a@b\r\n", "regel 2: los @ in de waarde: 1 NOTE a@b"},
        {"0 HEAD\r\n1 NOTE @\r\n", "regel 2: los @ in de waarde: 1 NOTE @"},
        {"0 HEAD\r\n2 DATE 1900\r\n", "regel 2: niveau springt"},
        {"0 HEAD\r\n01 NOTE a\r\n", "regel 2: geen GEDCOM-regel: 01 NOTE a"},
        {"0 HEAD\r\n1 NOTE a", "geen CR LF aan het einde"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.tekst);
        const std::vector<std::string> fouten = Fouten551(QByteArray(g.tekst));
        ASSERT_FALSE(fouten.empty());
        // Only the first fault is compared, because a line can break several rules at once.
        EXPECT_EQ(fouten.front(), g.fout);
    }
    // 7 characters of "1 NOTE " and 250 of text make 257, or 259 with the CR LF.
    EXPECT_EQ(Fouten551(QByteArray("0 HEAD\r\n1 NOTE ") + QByteArray::fromStdString(lang) + "\r\n"),
              std::vector<std::string>{"regel 2: langer dan 255 tekens"});
    // The accepted forms together: a pointer, a calendar escape, a doubled "@" and a CONT without
    // a value.
    EXPECT_EQ(Fouten551("0 HEAD\r\n1 FAMS @F1@\r\n2 DATE @#DJULIAN@ 1700\r\n1 NOTE a@@b\r\n2 CONT\r\n"),
              std::vector<std::string>{});
}

// The 5.5.1 export of every file of other programs, and its 5.5 export, keeps the grammar.
TEST(GedcomRegelgrammatica, EveryTestFileExportsIntoLinesAnyReaderAccepts)
{
    const QStringList bestanden = gedcomrondgang::Testbestanden();
    // Without files the loop would check nothing and the test would pass.
    ASSERT_FALSE(bestanden.isEmpty()) << "KESTRUM_TESTDATA is not set";
    for (const QString& naam : bestanden) {
        SCOPED_TRACE(naam.toStdString());
        gedcomimporttest::Opties opties;
        opties.convertName = false;
        gedcomimporttest::Import import(gedcomrondgang::LeesBestand(gedcomrondgang::Testmap() + naam), opties);
        ASSERT_TRUE(import.db);
        for (const int versie : {ClsGedcomSchrijver::Gedcom55, ClsGedcomSchrijver::Gedcom551}) {
            SCOPED_TRACE("versie " + std::to_string(versie));
            QTemporaryDir map;
            const QByteArray export_ = gedcomrondgang::Exporteer(*import.db, versie, map.path());
            ASSERT_FALSE(export_.isEmpty());
            EXPECT_EQ(Fouten551(export_), std::vector<std::string>{});
        }
    }
}

// Long values with blanks, "@" signs and line breaks in a note keep the grammar and come
// back whole.
TEST(GedcomRegelgrammatica, LongNotesAreCutBetweenTwoCharactersThatAreNoBlanks)
{
    QString notitie;
    // 60 times 19 characters gives a first line of 1140 before "slot", far over the limit of one
    // 5.5.1 line.
    for (int i = 0; i < 60; ++i)
        notitie += u"woord @ met ruimte "_s;
    notitie += u"slot\r\n\r\n   ingesprongen regel\r\n"_s + QString(300, u'y') + u" einde"_s;
    // The source is 7.0, which has no line limit, so the long line can go in uncut and the export
    // has to do the cutting.
    QByteArray bestand = gedcomimporttest::Ged({"0 HEAD", "1 GEDC", "2 VERS 7.0", "0 @I1@ INDI", "1 NAME Jan /Smit/"});
    bestand += "1 NOTE " + notitie.section(u"\r\n"_s, 0, 0).toUtf8() + "\r\n";
    // An empty line becomes a bare "2 CONT". For the indented line the first blank after the tag
    // is the separator and the three that follow are text.
    for (const QString& regel : notitie.split(u"\r\n"_s).mid(1))
        bestand += (regel.isEmpty() ? QByteArray("2 CONT") : "2 CONT " + regel.toUtf8()) + "\r\n";
    bestand += gedcomimporttest::Ged({"0 TRLR"});
    gedcomimporttest::Import eerste(bestand);
    ASSERT_TRUE(eerste.db);
    QTemporaryDir map;
    const QByteArray export_ = gedcomrondgang::Exporteer(*eerste.db, ClsGedcomSchrijver::Gedcom551, map.path());
    EXPECT_EQ(Fouten551(export_), std::vector<std::string>{});
    gedcomimporttest::Import tweede(export_);
    ASSERT_TRUE(tweede.db);
    const auto notitieVan = [](ClsDatabase& db) {
        return db.notities.geefTekst(uint32_t(db.zoekPersoonRecord(1).value_or(ClsPersoonRecord()).NotitieIdPersoon));
    };
    // Compared with the first import's note, not with notitie, so this measures only what export
    // and second import change.
    EXPECT_EQ(notitieVan(*tweede.db), notitieVan(*eerste.db));
}
