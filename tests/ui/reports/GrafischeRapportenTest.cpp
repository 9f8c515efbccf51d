// The program's own graphic reports: ancestor and descendant charts drawn as HTML boxes and
// lines. Each runs through the report thread on a small tree (prefixes, men, women and a
// person of unknown sex, a nameless person, living and dead persons, a cousin marriage that
// repeats two ancestors) and what it draws is compared with the tree; the settings of the
// graphic reports (colours, box width, generations per page, numbering, repetition) are
// read back from the output and from the page as the preview lays it out.

#include "Rapporttesthulp.h"
#include "ui/reports/Previewtesthulp.h"
#include "Schermafdruk.h"

#include "reports/ClsRapportvensterdiensten.h"
#include "reports/ClsThreadRapport.h"
#include "settings/Nsinstellingen.h"
#include "ui/reports/TFrmPreview.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Rapportvenstertest;

namespace {

// Hendrik van Dam's descendants over six generations. His grandchildren Klaas and Maartje
// are cousins who married, so Hendrik and Aaltje are Geertruida's ancestors twice. Teuntje
// van Dam passes the surname to her son Roel, whose father is Bart Smit. Geertruida and Anna
// are alive; Geertruida's sibling has no name and no recorded sex; Lena's father is unknown.
QString Grafischeboom(const QString& map)
{
    const QString gedcom = map + u"/grafisch.ged"_s;
    QFile f(gedcom);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    const auto persoon = [&](const char* id, const char* naam, char sekse, const char* geboren, const char* overleden,
                             const char* rest) {
        f.write(QByteArray("0 @") + id + "@ INDI\n1 NAME " + naam + "\n1 SEX " + sekse + "\n");
        if (*geboren)
            f.write(QByteArray("1 BIRT\n2 DATE ") + geboren + "\n");
        if (*overleden)
            f.write(QByteArray("1 DEAT\n2 DATE ") + overleden + "\n");
        f.write(rest);
    };
    f.write("0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n");
    persoon("I1", "Hendrik /van Dam/", 'M', "", "1840", "1 BIRT\n2 DATE 1770\n2 PLAC Zwolle\n1 FAMS @F1@\n");
    persoon("I2", "Aaltje /Bakker/", 'F', "", "1845", "1 FAMS @F1@\n");
    persoon("I3", "Willem /van Dam/", 'M', "1800", "1870", "1 FAMC @F1@\n1 FAMS @F2@\n");
    persoon("I4", "Grietje /van Dam/", 'F', "1803", "1880", "1 FAMC @F1@\n1 FAMS @F3@\n");
    persoon("I5", "Trijntje /de Boer/", 'F', "", "1860", "1 FAMS @F2@\n");
    persoon("I6", "Jacob /Visser/", 'M', "", "1850", "1 FAMS @F3@\n");
    persoon("I7", "Klaas /van Dam/", 'M', "1830", "1900", "1 FAMC @F2@\n1 FAMS @F4@\n");
    persoon("I8", "Maartje /Visser/", 'F', "1832", "1905", "1 FAMC @F3@\n1 FAMS @F4@\n");
    persoon("I9", "Pieter /van Dam/", 'M', "1860", "1930", "1 FAMC @F4@\n1 FAMS @F5@\n");
    persoon("I10", "Cornelia /de Groot/", 'F', "", "1935", "1 FAMS @F5@\n");
    persoon("I11", "Jan /van Dam/", 'M', "1890", "1960", "1 FAMC @F5@\n1 FAMS @F6@\n");
    persoon("I12", "Lena /Kok/", 'F', "", "1970", "1 FAMC @F7@\n1 FAMS @F6@\n");
    persoon("I13", "Sophia /Mulder/", 'F', "", "1940", "1 FAMS @F7@\n");
    persoon("I14", "Geertruida /van Dam/", 'F', "1950", "", "1 FAMC @F6@\n1 FAMS @F8@\n");
    persoon("I15", "//", 'U', "1952", "1953", "1 FAMC @F6@\n");
    persoon("I16", "Kees /de Wit/", 'M', "1948", "2010", "1 FAMS @F8@\n");
    persoon("I17", "Anna /de Wit/", 'F', "1980", "", "1 FAMC @F8@\n");
    persoon("I18", "Teun /van Dam/", 'M', "1835", "1899", "1 FAMC @F2@\n1 FAMS @F9@\n");
    persoon("I19", "Teuntje /van Dam/", 'F', "1858", "1920", "1 FAMC @F9@\n1 FAMS @F10@\n");
    persoon("I20", "Bart /Smit/", 'M', "", "1900", "1 FAMS @F10@\n");
    persoon("I21", "Roel /van Dam/", 'M', "1880", "1950", "1 FAMC @F10@\n");
    f.write("0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n1 CHIL @I4@\n"
            "0 @F2@ FAM\n1 HUSB @I3@\n1 WIFE @I5@\n1 CHIL @I7@\n1 CHIL @I18@\n"
            "0 @F3@ FAM\n1 HUSB @I6@\n1 WIFE @I4@\n1 CHIL @I8@\n"
            "0 @F4@ FAM\n1 HUSB @I7@\n1 WIFE @I8@\n1 MARR\n2 DATE 1858\n1 CHIL @I9@\n"
            "0 @F5@ FAM\n1 HUSB @I9@\n1 WIFE @I10@\n1 CHIL @I11@\n"
            "0 @F6@ FAM\n1 HUSB @I11@\n1 WIFE @I12@\n1 CHIL @I14@\n1 CHIL @I15@\n"
            "0 @F7@ FAM\n1 WIFE @I13@\n1 CHIL @I12@\n"
            "0 @F8@ FAM\n1 HUSB @I16@\n1 WIFE @I14@\n1 CHIL @I17@\n"
            "0 @F9@ FAM\n1 HUSB @I18@\n1 CHIL @I19@\n"
            "0 @F10@ FAM\n1 HUSB @I20@\n1 WIFE @I19@\n1 CHIL @I21@\n"
            "0 TRLR\n");
    return gedcom;
}

QString Grafischsjabloon(const QString& naam)
{
    return Bronmap() + u"/templates/Kestrum-sjablonen/Grafische rapporten/"_s + naam + u" (Grafisch).ksj"_s;
}

// The graphic settings and the privacy filter as a test sets them; the old values come back.
class Grafischeinstellingen {
public:
    Grafischeinstellingen() : m_grafisch(Nsinstellingen::PreferencesReportGraphic), m_privacy(Nsinstellingen::PreferencesPrivacy)
    {
        auto& g = Nsinstellingen::PreferencesReportGraphic;
        g.ColorMale = 0xFFE0C0;      // red in the lowest byte: #C0E0FF
        g.ColorFemale = 0xE0C0FF;    // #FFC0E0
        g.ColorUnknown = 0xD8D8D8;   // #D8D8D8
        g.ImageWidth = 12;
        g.AncestorsGenerations = 5;
        g.DescendantGenerations = 5;
        g.PublishGender = false;
        g.PublishRegisteredAncestors = false;
        g.PublishDescendantDateAndPlace = true;
        g.DescendantCollapse = false;
        g.PublishPedigreeRepeat = false;
        g.PublishPedigreeNumber = true;
        Nsinstellingen::PreferencesPrivacy.Active = false;
    }
    ~Grafischeinstellingen()
    {
        Nsinstellingen::PreferencesReportGraphic = m_grafisch;
        Nsinstellingen::PreferencesPrivacy = m_privacy;
    }
    Grafischeinstellingen(const Grafischeinstellingen&) = delete;
    Grafischeinstellingen& operator=(const Grafischeinstellingen&) = delete;

private:
    decltype(Nsinstellingen::Voorkeuren.PreferencesReportGraphic) m_grafisch;
    decltype(Nsinstellingen::Voorkeuren.PreferencesPrivacy) m_privacy;
};

uint32_t persoonMetVoornaam(ClsDatabase& db, const QString& voornaam)
{
    for (uint32_t i = 0; i < db.aantalPersonen(); ++i) {
        const ClsPersoonRecord p = db.personen[i];
        if (db.geefTekst(Teksttabel::Voornaam, uint32_t(p.VoornaamId), false) == voornaam)
            return p.Id;
    }
    return 0;
}

// Runs the graphic report for the person through the report thread; gives the result's path.
QString maak(Rapportboom& boom, const QString& rapport, const QString& voornaam)
{
    const uint32_t id = persoonMetVoornaam(*boom.db, voornaam);
    EXPECT_NE(id, 0u) << voornaam.toStdString();
    RapportParameters opdracht;
    opdracht.Personen = {boom.db->leesPersoon(id)};
    opdracht.Sjabloonbestand = Grafischsjabloon(rapport);
    static int volgnummer = 0;
    opdracht.Uitvoermap = boom.uitvoermap() + u"job"_s + QString::number(++volgnummer) + u'/';
    opdracht.Uitvoernaam = u"KestrumTmp"_s;
    QDir().mkpath(opdracht.Uitvoermap);
    Logvenster venster;
    {
        ClsThreadRapport draad(opdracht, &venster);
        draad.start();
        draad.wachtOpEinde();
    }
    EXPECT_EQ(opdracht.Status.load(), RapportParameters::Geslaagd) << rapport.toStdString() << ": "
                                                                    << venster.log.toStdString();
    EXPECT_FALSE(venster.log.contains(u"Fout"_s)) << rapport.toStdString() << ": " << venster.log.toStdString();
    return opdracht.Resultaatpad();
}

QString draai(Rapportboom& boom, const QString& rapport, const QString& voornaam)
{
    QFile f(maak(boom, rapport, voornaam));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QStringList vang(const QString& tekst, const QString& patroon)
{
    QStringList uit;
    for (auto m = QRegularExpression(patroon).globalMatch(tekst); m.hasNext();)
        uit << m.next().captured(1).trimmed();
    return uit;
}

// The names in the chart's boxes, in the order of the document.
QStringList vakken(const QString& html)
{
    return vang(html, u"class=\"naam\">([^<]*)</span>"_s);
}

// Each page a link names exists, and each page but the first is named by a link.
void controleerBladen(const QString& html, const std::string& wat)
{
    const QStringList bladen = vang(html, u"<section class=\"blad\" id=\"blad-(\\d+)\""_s);
    const QStringList verwezen = vang(html, u"href=\"#blad-(\\d+)\""_s);
    for (const QString& b : verwezen)
        EXPECT_TRUE(bladen.contains(b)) << wat << ": blad " << b.toStdString() << " is named but missing";
    for (const QString& b : bladen)
        EXPECT_TRUE(b == u"1"_s || verwezen.contains(b)) << wat << ": blad " << b.toStdString() << " has no link";
    for (int i = 0; i < bladen.size(); ++i)
        EXPECT_EQ(bladen[i], QString::number(i + 1)) << wat;
}

class GrafischeRapporten : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(map.isValid());
        boom = std::make_unique<Rapportboom>(Grafischeboom(map.path()));
        ASSERT_TRUE(boom->db);
        ASSERT_EQ(boom->db->aantalPersonen(), 21u);
    }
    void TearDown() override { boom.reset(); }
    QTemporaryDir map{QDir::currentPath() + u"/grafisch-XXXXXX"_s};
    Grafischeinstellingen instellingen;
    std::unique_ptr<Rapportboom> boom;
};

} // namespace

TEST_F(GrafischeRapporten, KwartierstaatGrafischDrawsEveryAncestorUnderItsNumberWithRepeatsPagesAndTheSettings)
{
    const QString html = draai(*boom, u"Kwartierstaat"_s, u"Geertruida"_s);
    EXPECT_TRUE(html.contains(u"<title>Kwartierstaat van Geertruida van Dam</title>"_s)) << html.toStdString();
    // Colours by sex and the width in em, from the settings.
    EXPECT_TRUE(html.contains(u".vak.m { background: #C0E0FF; }"_s));
    EXPECT_TRUE(html.contains(u".vak.v { background: #FFC0E0; }"_s));
    EXPECT_TRUE(html.contains(u".vak.o { background: #D8D8D8; }"_s));
    EXPECT_TRUE(html.contains(u"width: calc(12 * 1em)"_s));
    // Every ancestor once under its lowest number; the cousin marriage repeats Hendrik and
    // Aaltje as 38 and 39, which refer to 32 and 33 and do not draw their line again.
    const QStringList nummers = vang(html, u"<span class=\"nr\">(\\d+)</span>"_s);
    EXPECT_EQ(nummers, (QStringList{u"1"_s, u"2"_s, u"4"_s, u"8"_s, u"16"_s, u"17"_s, u"9"_s, u"18"_s, u"19"_s, u"5"_s,
                                    u"3"_s, u"7"_s, u"16"_s, u"32"_s, u"33"_s, u"19"_s, u"38"_s, u"39"_s}))
        << nummers.join(u' ').toStdString();
    for (const QString& naam : {u"Geertruida van Dam"_s, u"Jan van Dam"_s, u"Lena Kok"_s, u"Pieter van Dam"_s,
                                u"Cornelia de Groot"_s, u"Sophia Mulder"_s, u"Klaas van Dam"_s, u"Maartje Visser"_s,
                                u"Willem van Dam"_s, u"Trijntje de Boer"_s, u"Jacob Visser"_s, u"Grietje van Dam"_s})
        EXPECT_TRUE(vakken(html).contains(naam)) << naam.toStdString();
    EXPECT_EQ(vakken(html).count(u"Hendrik van Dam"_s), 2);
    EXPECT_EQ(vang(html, u"zie nr. <a href=\"#k-(\\d+)\""_s), (QStringList{u"32"_s, u"33"_s}));
    // Five generations a page: the sixth goes on to pages rooted at generation five.
    EXPECT_EQ(vang(html, u"vervolg op <a href=\"#blad-(\\d+)\""_s), (QStringList{u"2"_s, u"3"_s}));
    controleerBladen(html, "kwartierstaat");
    // The unknown father of Lena is an empty box while all ancestors are asked for.
    EXPECT_EQ(html.count(u"vak leeg"_s), 1);
    // Nobody of another sex's colour: Geertruida's sibling is not an ancestor.
    EXPECT_EQ(html.count(QRegularExpression(u"class=\"vak\\s+o\\s"_s)), 0);

    // Repetition on draws the repeated line again; numbering and empty boxes off.
    auto& g = Nsinstellingen::PreferencesReportGraphic;
    g.PublishPedigreeRepeat = true;
    g.PublishPedigreeNumber = false;
    g.PublishRegisteredAncestors = true;
    g.AncestorsGenerations = 7;
    const QString herhaald = draai(*boom, u"Kwartierstaat"_s, u"Geertruida"_s);
    EXPECT_FALSE(herhaald.contains(u"<span class=\"nr\">"_s));
    EXPECT_FALSE(herhaald.contains(u"vak leeg"_s));
    EXPECT_FALSE(herhaald.contains(u"vervolg op"_s));
    EXPECT_EQ(vang(herhaald, u"<section class=\"blad\" id=\"blad-(\\d+)\""_s), QStringList{u"1"_s});
    EXPECT_EQ(vakken(herhaald).count(u"Hendrik van Dam"_s), 2);
    EXPECT_EQ(vang(herhaald, u"zie nr. <a href=\"#k-(\\d+)\""_s), (QStringList{u"32"_s, u"33"_s}));
}

TEST_F(GrafischeRapporten, TheGraphicLinesUpwardFollowTheLineTheirNamePromises)
{
    struct Geval {
        QString rapport;
        QString voornaam;
        QStringList lijn;   // from the person upward
    };
    const QList<Geval> gevallen = {
        {u"Stamreeks"_s, u"Roel"_s, {u"Roel van Dam"_s, u"Bart Smit"_s}},
        {u"Stamreeks"_s, u"Geertruida"_s,
         {u"Geertruida van Dam"_s, u"Jan van Dam"_s, u"Pieter van Dam"_s, u"Klaas van Dam"_s, u"Willem van Dam"_s,
          u"Hendrik van Dam"_s}},
        {u"Matrilineaire reeks"_s, u"Geertruida"_s, {u"Geertruida van Dam"_s, u"Lena Kok"_s, u"Sophia Mulder"_s}},
        {u"Matrilineaire reeks"_s, u"Pieter"_s, {u"Pieter van Dam"_s, u"Maartje Visser"_s, u"Grietje van Dam"_s, u"Aaltje Bakker"_s}},
        // The surname goes through Roel's mother.
        {u"Naamreeks"_s, u"Roel"_s,
         {u"Roel van Dam"_s, u"Teuntje van Dam"_s, u"Teun van Dam"_s, u"Willem van Dam"_s, u"Hendrik van Dam"_s}},
        {u"Naamreeks"_s, u"Maartje"_s, {u"Maartje Visser"_s, u"Jacob Visser"_s}},
        // To the oldest generation, the father's side first when two lines are as long.
        {u"Afstammingsreeks"_s, u"Roel"_s,
         {u"Roel van Dam"_s, u"Teuntje van Dam"_s, u"Teun van Dam"_s, u"Willem van Dam"_s, u"Hendrik van Dam"_s}},
        {u"Afstammingsreeks"_s, u"Lena"_s, {u"Lena Kok"_s, u"Sophia Mulder"_s}},
    };
    Nsinstellingen::PreferencesReportGraphic.AncestorsGenerations = 3;
    for (const Geval& geval : gevallen) {
        const std::string wat = (geval.rapport + u" van "_s + geval.voornaam).toStdString();
        const QString html = draai(*boom, geval.rapport, geval.voornaam);
        EXPECT_TRUE(html.contains(u"<title>"_s + geval.rapport + u" van "_s + geval.lijn.front() + u"</title>"_s)) << wat;
        EXPECT_EQ(vakken(html), geval.lijn) << wat << ": " << vakken(html).join(u'|').toStdString();
        // Three generations a page, and the ancestor number with the generation.
        EXPECT_EQ(vang(html, u"<section class=\"blad\" id=\"blad-(\\d+)\""_s).size(), (geval.lijn.size() + 2) / 3) << wat;
        controleerBladen(html, wat);
        EXPECT_EQ(vang(html, u"generatie (\\d+)</span>"_s).size(), geval.lijn.size()) << wat;
        EXPECT_TRUE(html.contains(u"nr. 1, generatie 1</span>"_s)) << wat;
    }
}

TEST_F(GrafischeRapporten, TheGraphicDescendantChartsFollowTheirLinesNumberThePathsAndMarkTheCousinMarriage)
{
    struct Geval {
        QString rapport;
        QStringList wel;
        QStringList niet;
    };
    const QList<Geval> gevallen = {
        {u"Parenteel"_s,
         {u"Hendrik van Dam"_s, u"Willem van Dam"_s, u"Grietje van Dam"_s, u"Klaas van Dam"_s, u"Teun van Dam"_s,
          u"Teuntje van Dam"_s, u"Roel van Dam"_s, u"Maartje Visser"_s, u"Pieter van Dam"_s, u"Jan van Dam"_s,
          u"Geertruida van Dam"_s, u"Persoon zonder naam"_s, u"Anna de Wit"_s},
         {}},
        // Children of sons only: Teuntje and Grietje are drawn, their children not.
        {u"Genealogie"_s,
         {u"Willem van Dam"_s, u"Grietje van Dam"_s, u"Klaas van Dam"_s, u"Teuntje van Dam"_s, u"Jan van Dam"_s,
          u"Geertruida van Dam"_s},
         {u"Roel van Dam"_s, u"Maartje Visser"_s, u"Anna de Wit"_s}},
        {u"Nageslacht vrouwelijke lijn"_s,
         {u"Willem van Dam"_s, u"Grietje van Dam"_s, u"Maartje Visser"_s, u"Pieter van Dam"_s},
         {u"Klaas van Dam"_s, u"Teun van Dam"_s, u"Jan van Dam"_s}},
        // Those who bear the surname, also through a daughter.
        {u"Naamgenealogie"_s,
         {u"Willem van Dam"_s, u"Grietje van Dam"_s, u"Teuntje van Dam"_s, u"Roel van Dam"_s, u"Jan van Dam"_s,
          u"Geertruida van Dam"_s},
         {u"Maartje Visser"_s, u"Persoon zonder naam"_s, u"Anna de Wit"_s}},
    };
    for (const Geval& geval : gevallen) {
        const std::string wat = geval.rapport.toStdString();
        const QString html = draai(*boom, geval.rapport, u"Hendrik"_s);
        EXPECT_TRUE(html.contains(u"<title>"_s + geval.rapport + u" van Hendrik van Dam</title>"_s)) << wat;
        const QStringList namen = vakken(html);
        for (const QString& naam : geval.wel)
            EXPECT_TRUE(namen.contains(naam)) << wat << ": " << naam.toStdString() << " in " << namen.join(u'|').toStdString();
        for (const QString& naam : geval.niet)
            EXPECT_FALSE(namen.contains(naam)) << wat << ": " << naam.toStdString() << " in " << namen.join(u'|').toStdString();
        EXPECT_TRUE(html.contains(u"<span class=\"partner\">x Aaltje Bakker</span>"_s)) << wat;
        EXPECT_TRUE(html.contains(u"* 1770, Zwolle"_s)) << wat;
        controleerBladen(html, wat);
        EXPECT_TRUE(html.contains(u".vak.o { background: #D8D8D8; }"_s)) << wat;
    }

    // Paths of child positions; Pieter is reached through Klaas and again through Maartje,
    // the second time as a reference without his descendants.
    const QString parenteel = draai(*boom, u"Parenteel"_s, u"Hendrik"_s);
    const QStringList paden = vang(parenteel, u"<span class=\"nr\">([0-9.]+)</span>"_s);
    EXPECT_EQ(paden.mid(0, 3), (QStringList{u"1"_s, u"1.1"_s, u"1.1.1"_s})) << paden.join(u' ').toStdString();
    EXPECT_TRUE(paden.contains(u"1.1.2"_s)) << paden.join(u' ').toStdString();   // Teun, Willem's second child
    EXPECT_EQ(vakken(parenteel).count(u"Pieter van Dam"_s), 2);
    EXPECT_EQ(vakken(parenteel).count(u"Jan van Dam"_s), 2);   // the page root repeats the last box of page 1
    EXPECT_EQ(parenteel.count(u"eerder in dit overzicht"_s), 1);
    EXPECT_EQ(parenteel.count(QRegularExpression(u"class=\"vak\\s+o\\s"_s)), 1);   // the nameless child of unknown sex
    // Five generations a page: Jan's children go on to page 2.
    EXPECT_EQ(vang(parenteel, u"vervolg op <a href=\"#blad-(\\d+)\""_s), QStringList{u"2"_s});
    EXPECT_TRUE(vang(parenteel, u"<span class=\"nr\">([0-9.]+)</span>"_s).contains(u"1.1.1.1.1.1"_s));

    // Two generations a page, repetition on, no dates, no numbers.
    auto& g = Nsinstellingen::PreferencesReportGraphic;
    g.DescendantGenerations = 2;
    g.PublishPedigreeRepeat = true;
    g.PublishDescendantDateAndPlace = false;
    g.PublishPedigreeNumber = false;
    const QString kort = draai(*boom, u"Parenteel"_s, u"Hendrik"_s);
    EXPECT_FALSE(kort.contains(u"1770"_s));
    EXPECT_FALSE(kort.contains(u"<span class=\"nr\">"_s));
    EXPECT_GT(vang(kort, u"<section class=\"blad\" id=\"blad-(\\d+)\""_s).size(), 4);
    controleerBladen(kort, "parenteel kort");
    EXPECT_EQ(kort.count(u"eerder in dit overzicht"_s), 1);
    EXPECT_FALSE(kort.contains(u"class=\"kinderen stapel"_s));
    // Drawn collapsed, children that draw no row of their own stand under their parent, one
    // below the other: with two generations a page every row of two or more children.
    g.DescendantCollapse = true;
    const QString ingeschoven = draai(*boom, u"Parenteel"_s, u"Hendrik"_s);
    EXPECT_EQ(vakken(ingeschoven), vakken(kort));
    EXPECT_EQ(ingeschoven.count(u"class=\"kinderen stapel"_s), 3);   // Hendrik's, Willem's and Jan's children
    // With five generations a page a row of leaves is always beside a child with a row.
    g.DescendantGenerations = 5;
    EXPECT_FALSE(draai(*boom, u"Parenteel"_s, u"Hendrik"_s).contains(u"class=\"kinderen stapel"_s));
}

TEST_F(GrafischeRapporten, LivingPersonsStayOutOfTheGraphicChartsWhileThePrivacyFilterIsOn)
{
    auto& privacy = Nsinstellingen::PreferencesPrivacy;
    privacy.Active = true;
    privacy.PublishNothing = true;
    privacy.YearsAfterBirth = 100;
    privacy.YearsAfterRelation = 75;
    privacy.YearsAfterDeath = 0;
    const QString parenteel = draai(*boom, u"Parenteel"_s, u"Hendrik"_s);
    EXPECT_TRUE(vakken(parenteel).contains(u"Jan van Dam"_s));
    EXPECT_FALSE(vakken(parenteel).contains(u"Geertruida van Dam"_s));
    EXPECT_FALSE(vakken(parenteel).contains(u"Anna de Wit"_s));
    EXPECT_FALSE(parenteel.contains(u"Geertruida"_s));
    const QString kwartier = draai(*boom, u"Kwartierstaat"_s, u"Roel"_s);
    EXPECT_TRUE(vakken(kwartier).contains(u"Teuntje van Dam"_s));
}

TEST_F(GrafischeRapporten, EachGraphicChartReadsInThePreviewWithBoxesOfTheSetWidthAndNothingCut)
{
    const QList<std::pair<QString, QString>> rapporten = {
        {u"Kwartierstaat"_s, u"Geertruida"_s},        {u"Stamreeks"_s, u"Geertruida"_s},
        {u"Matrilineaire reeks"_s, u"Pieter"_s},      {u"Naamreeks"_s, u"Roel"_s},
        {u"Afstammingsreeks"_s, u"Roel"_s},           {u"Parenteel"_s, u"Hendrik"_s},
        {u"Genealogie"_s, u"Hendrik"_s},              {u"Naamgenealogie"_s, u"Hendrik"_s},
        {u"Nageslacht vrouwelijke lijn"_s, u"Hendrik"_s}};
    Nsinstellingen::PreferencesReportGraphic.PublishGender = true;
    // Boxes of the usual width: three side by side are wider than the window. The
    // descendant charts drawn collapsed, with two generations a page, so that rows stack.
    Nsinstellingen::PreferencesReportGraphic.ImageWidth = 18;
    Nsinstellingen::PreferencesReportGraphic.DescendantCollapse = true;
    Nsinstellingen::PreferencesReportGraphic.DescendantGenerations = 3;
    for (const auto& [rapport, voornaam] : rapporten) {
        const std::string wat = rapport.toStdString();
        const QString pad = maak(*boom, rapport, voornaam);
        auto* venster = new TFrmPreview(nullptr);
        venster->ToonBestand(pad, u"html"_s, 0, false, false);
        venster->show();
        venster->resize(700, 700);
        ASSERT_TRUE(Previewtest::wachtOpLaden(*venster)) << wat;
        QWebEnginePage* pagina = venster->browser()->page();
        // Every box as wide as the setting (18 em of its own font), none cut, empty or out of reach.
        const QString meetcode = uR"((function() {
            const v = Array.from(document.querySelectorAll('.vak'));
            const em = parseFloat(getComputedStyle(v[0]).fontSize);
            let fout = v.length ? '' : 'geen vakken';
            for (const b of v) {
                const r = b.getBoundingClientRect();
                if (Math.abs(r.width - 18 * em) > 1) fout += ' breedte ' + r.width;
                if (b.scrollWidth > b.clientWidth + 1 || b.scrollHeight > b.clientHeight + 1) fout += ' afgesneden';
                if (r.height < em) fout += ' leeg';
                if (r.left + window.scrollX < -1) fout += ' links buiten beeld';
            }
            return fout;
        })())"_s;
        // A load that ends may still be followed by the page's styles and the window's new size:
        // measure again until the layout holds, within a bound.
        QString meting;
        for (int poging = 0; poging < 50; ++poging) {
            meting = Previewtest::script(pagina, meetcode).toString();
            if (meting.isEmpty())
                break;
            Previewtest::wachtOp([] { return false; }, 100);
        }
        EXPECT_EQ(meting.toStdString(), "") << wat;
        // Boxes of one chart never lie on top of each other.
        const int overlap = Previewtest::script(pagina, uR"((function() {
            const v = Array.from(document.querySelectorAll('.vak')).map(b => b.getBoundingClientRect());
            let n = 0;
            for (let i = 0; i < v.length; ++i)
                for (let j = i + 1; j < v.length; ++j)
                    if (v[i].left < v[j].right - 1 && v[j].left < v[i].right - 1 && v[i].top < v[j].bottom - 1 && v[j].top < v[i].bottom - 1) ++n;
            return n;
        })())"_s).toInt();
        EXPECT_EQ(overlap, 0) << wat;
        Previewtest::wachtOp([] { return false; }, 300);
        EXPECT_TRUE(BewaarSchermafdruk(*venster, u"grafisch-"_s + QString(rapport).replace(u' ', u'-'))) << wat;
        venster->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A line of fathers 32 generations deep: the chart draws 30 generations and marks the one
// ancestor of the 30th whose parents it leaves out, and nobody else.
TEST(GrafischeRapportenDiep, AnAncestorChartThatStopsAtItsThirtiethGenerationMarksWhereItStopped)
{
    const QTemporaryDir map(QDir::currentPath() + u"/grafisch-diep-XXXXXX"_s);
    ASSERT_TRUE(map.isValid());
    const QString gedcom = map.path() + u"/diep.ged"_s;
    {
        QFile f(gedcom);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n");
        constexpr int Generaties = 32;
        for (int g = 1; g <= Generaties; ++g) {
            QByteArray p = "0 @I" + QByteArray::number(g) + "@ INDI\n1 NAME Gen" + QByteArray::number(g)
                + " /Lijn/\n1 SEX M\n1 BIRT\n2 DATE " + QByteArray::number(1900 - 25 * g) + "\n1 DEAT\n2 DATE "
                + QByteArray::number(1960 - 25 * g) + "\n";
            if (g < Generaties)
                p += "1 FAMC @F" + QByteArray::number(g) + "@\n";
            if (g > 1)
                p += "1 FAMS @F" + QByteArray::number(g - 1) + "@\n";
            f.write(p);
        }
        for (int g = 1; g < Generaties; ++g)
            f.write("0 @F" + QByteArray::number(g) + "@ FAM\n1 HUSB @I" + QByteArray::number(g + 1) + "@\n1 CHIL @I"
                    + QByteArray::number(g) + "@\n");
        f.write("0 TRLR\n");
    }
    Grafischeinstellingen instellingen;
    Rapportboom boom(gedcom);
    ASSERT_TRUE(boom.db);
    const QString html = draai(boom, u"Kwartierstaat"_s, u"Gen1"_s);
    const QStringList namen = vakken(html);
    EXPECT_TRUE(namen.contains(u"Gen30 Lijn"_s)) << namen.join(u", "_s).toStdString();
    EXPECT_FALSE(namen.contains(u"Gen31 Lijn"_s));
    EXPECT_EQ(html.count(u"verwijzing afgekapt"_s), 1) << html.toStdString();
    EXPECT_TRUE(html.contains(u"ouders niet getoond: de kwartierstaat stopt na 30 generaties"_s));
    // The mark is in Gen30's box.
    const qsizetype vak = html.indexOf(u">Gen30 Lijn<"_s);
    const qsizetype teken = html.indexOf(u"verwijzing afgekapt"_s);
    ASSERT_GE(vak, 0);
    EXPECT_GT(teken, vak);
    EXPECT_LT(teken, html.indexOf(u"</div>"_s, vak));
}
