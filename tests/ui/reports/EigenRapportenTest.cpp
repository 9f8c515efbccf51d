// The program's own report templates and the website wizard's templates run through the
// report thread on a small tree with name prefixes, every relation kind, living and dead
// persons, a person without a name and names that make awkward file names. What they print
// is compared with what the tree holds.

#include "templates/ClsUitvoerregister.h"
#include "Rapporttesthulp.h"
#include "util/ScriptGebruikersdiensten.h"

#include "database/NsKoppelingrollen.h"
#include "gedcom/GedcomDatumtekst.h"
#include "platform/ClsDiensten.h"
#include "reports/ClsRapportvensterdiensten.h"
#include "reports/ClsThreadRapport.h"
#include "settings/ClsPrivacytelling.h"
#include "settings/Nsinstellingen.h"
#include "settings/PrivacyModusPerThread.h"
#include "store/ClsRelatieRecord.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "ui/reports/TDlgWizardRapport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Rapportvenstertest;

namespace {

QString leesUtf8(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Jan de Vries (dead) with a relation of every kind, his parents, a living daughter with a
// prefix who has a daughter of her own, a child without a name; his wife Cornelia de Groot
// with her father's line and her mother's line; Médicis and Medicis, a surname of 300
// letters and one that starts with "..".
QString Prefixboom(const QString& map)
{
    const QString gedcom = map + u"/prefixen.ged"_s;
    QFile f(gedcom);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    QByteArray lang(300, 'x');
    f.write("0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n"
            "0 @I9@ INDI\n1 NAME Pieter /de Vries/\n1 SEX M\n1 BIRT\n2 DATE 1820\n1 DEAT\n2 DATE 1890\n1 FAMS @F0@\n"
            "0 @I1@ INDI\n1 NAME Jan /de Vries/\n1 SEX M\n1 BIRT\n2 DATE 1 JAN 1850\n1 DEAT\n2 DATE 1920\n"
            "1 FAMC @F0@\n1 FAMS @F1@\n1 FAMS @F2@\n1 FAMS @F3@\n1 FAMS @F4@\n1 FAMS @F5@\n1 FAMS @F6@\n"
            "0 @I2@ INDI\n1 NAME Cornelia /de Groot/\n1 SEX F\n1 DEAT\n2 DATE 1930\n1 FAMC @F7@\n1 FAMS @F1@\n"
            "0 @I3@ INDI\n1 NAME Geertruida /de Vries/\n1 SEX F\n1 BIRT\n2 DATE 1990\n1 FAMC @F1@\n1 FAMS @F9@\n"
            "0 @I15@ INDI\n1 NAME Maria /van Dam/\n1 SEX F\n1 DEAT\n2 DATE 1870\n1 FAMS @F0@\n"
            "0 @I16@ INDI\n1 NAME Hendrik /de Groot/\n1 SEX M\n1 BIRT\n2 DATE 1815\n2 PLAC Zierikzee\n1 FAMS @F7@\n"
            "0 @I17@ INDI\n1 NAME Aaltje /Visser/\n1 SEX F\n1 FAMC @F8@\n1 FAMS @F7@\n"
            "0 @I18@ INDI\n1 NAME Trijntje /Mulder/\n1 SEX F\n1 FAMS @F8@\n"
            "0 @I19@ INDI\n1 NAME Tim /Bakker/\n1 SEX M\n1 FAMS @F9@\n"
            "0 @I20@ INDI\n1 NAME Sanne /Bakker/\n1 SEX F\n1 BIRT\n2 DATE 2015\n1 FAMC @F9@\n"
            "0 @I8@ INDI\n1 NAME //\n1 SEX U\n1 FAMC @F1@\n"
            "0 @I4@ INDI\n1 NAME Augusta /van der Berg/\n1 SEX F\n1 FAMS @F2@\n"
            "0 @I5@ INDI\n1 NAME Anna /Bos/\n1 SEX F\n1 FAMS @F3@\n"
            "0 @I6@ INDI\n1 NAME Maria /Smit/\n1 SEX F\n1 FAMS @F4@\n"
            "0 @I7@ INDI\n1 NAME Lena /Kok/\n1 SEX F\n1 FAMS @F5@\n"
            "0 @I10@ INDI\n1 NAME Dirk /Jansen/\n1 SEX M\n1 FAMS @F6@\n"
            "0 @I11@ INDI\n1 NAME Catharina /M\xc3\xa9" "dicis/\n1 SEX F\n"
            "0 @I12@ INDI\n1 NAME Karel /Medicis/\n1 SEX M\n"
            "0 @I13@ INDI\n1 NAME Lang /" + lang + "/\n1 SEX M\n1 FAMC @F1@\n"
            "0 @I14@ INDI\n1 NAME Punt /..verborgen/\n1 SEX M\n"
            "0 @I21@ INDI\n1 NAME Tom & Jerry </Smith's/\n1 SEX M\n"
            "0 @F0@ FAM\n1 HUSB @I9@\n1 WIFE @I15@\n1 CHIL @I1@\n1 MARR\n2 DATE 1848\n"
            "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 DATE 1875\n1 CHIL @I3@\n1 CHIL @I8@\n1 CHIL @I13@\n"
            "0 @F2@ FAM\n1 HUSB @I1@\n1 WIFE @I4@\n1 TYPE registered\n"
            "0 @F3@ FAM\n1 HUSB @I1@\n1 WIFE @I5@\n1 TYPE partners\n"
            "0 @F4@ FAM\n1 HUSB @I1@\n1 WIFE @I6@\n1 TYPE unknown\n"
            "0 @F5@ FAM\n1 HUSB @I1@\n1 WIFE @I7@\n"
            "0 @F6@ FAM\n1 HUSB @I1@\n1 WIFE @I10@\n1 TYPE none\n"
            "0 @F7@ FAM\n1 HUSB @I16@\n1 WIFE @I17@\n1 MARR\n2 DATE 1840\n2 PLAC Zierikzee\n1 CHIL @I2@\n"
            "0 @F8@ FAM\n1 WIFE @I18@\n1 CHIL @I17@\n"
            "0 @F9@ FAM\n1 HUSB @I19@\n1 WIFE @I3@\n1 TYPE partners\n1 CHIL @I20@\n"
            "0 TRLR\n");
    return gedcom;
}

// The name as the main window shows it, from the tree: first names, prefix, surname.
QString naamUitBoom(ClsDatabase& db, const ClsPersoonRecord& p)
{
    const auto tekst = [&](Teksttabel tabel, int32_t id) {
        return id > 0 ? db.geefTekst(tabel, uint32_t(id), false) : QString();
    };
    return QStringList{tekst(Teksttabel::Voornaam, p.VoornaamId), tekst(Teksttabel::Tussenvoegsel, p.TussenvoegselId),
                       tekst(Teksttabel::Achternaam, p.AchternaamId)}
        .filter(QRegularExpression(u"."_s))
        .join(u' ');
}

ClsPersoonRecord persoonMetVoornaam(ClsDatabase& db, const QString& voornaam)
{
    for (uint32_t i = 0; i < db.aantalPersonen(); ++i) {
        const ClsPersoonRecord p = db.personen[i];
        if (db.geefTekst(Teksttabel::Voornaam, uint32_t(p.VoornaamId), false) == voornaam)
            return db.leesPersoon(p.Id);
    }
    return {};
}

// Runs a template for the person through the report thread, in the privacy mode the report
// window gives its thread; gives the text of the result.
QString draai(Rapportboom& boom, const QString& sjabloon, const ClsPersoonRecord& persoon,
              int32_t privacymodus = PrivacyModusPerThread::Controle,
              std::shared_ptr<ClsPrivacytelling> telling = nullptr)
{
    RapportParameters opdracht;
    opdracht.Personen = {persoon};
    opdracht.Sjabloonbestand = sjabloon;
    opdracht.Uitvoermap = boom.uitvoermap() + u"job/"_s;
    opdracht.Uitvoernaam = u"KestrumTmp"_s;
    QDir().mkpath(opdracht.Uitvoermap);
    Logvenster venster;
    {
        ClsThreadRapport draad(opdracht, &venster);
        const ClsPrivacymodusVanWerker privacy(draad.threadId(), privacymodus, std::move(telling));
        draad.start();
        draad.wachtOpEinde();
    }
    EXPECT_EQ(opdracht.Status.load(), RapportParameters::Geslaagd) << sjabloon.toStdString() << ": "
                                                                    << venster.log.toStdString();
    return leesUtf8(opdracht.Resultaatpad());
}

// The words of the relation kinds, by the kind the tree holds.
QString soortwoord(int32_t vorm)
{
    static const QStringList woorden = {u"huwelijk"_s, u"geregistreerd partnerschap"_s, u"samenleven"_s,
                                        u"relatie"_s,  u"geen relatie"_s,               u"onbekende relatie"_s};
    return woorden.value(vorm);
}

// Every relation of the person as "<kind in words> met <partner's name>", from the tree.
QStringList relatiesUitBoom(ClsDatabase& db, const ClsPersoonRecord& p)
{
    QStringList uit;
    for (const ClsPersoonKoppeling& k : db.koppelingenVanPersoon(p.Id, NsKoppelingrollen::Partner, false))
        uit << soortwoord(db.leesRelatie(k.Koppeling.RelatieId, false).Relatievorm()) + u" met "_s
                   + naamUitBoom(db, db.leesPersoon(k.Persoon.Id));
    return uit;
}

QString platteTekst(QString html)
{
    html.remove(QRegularExpression(u"<[^>]*>"_s));
    return html.simplified();
}

} // namespace

TEST(EigenRapporten, TheShippedReportsPrintNamesWithTheirPrefixesAndRelationKindsInWords)
{
    QTemporaryDir map(QDir::currentPath() + u"/eigenrapporten-XXXXXX"_s);
    ASSERT_TRUE(map.isValid());
    Rapportboom boom(Prefixboom(map.path()));
    ASSERT_TRUE(boom.db);
    ClsDatabase& db = *boom.db;
    const ClsPersoonRecord pieter = persoonMetVoornaam(db, u"Pieter"_s);
    const ClsPersoonRecord jan = persoonMetVoornaam(db, u"Jan"_s);
    const ClsPersoonRecord geertruida = persoonMetVoornaam(db, u"Geertruida"_s);
    const ClsPersoonRecord cornelia = persoonMetVoornaam(db, u"Cornelia"_s);
    ASSERT_NE(jan.Id, 0u);
    // The import put the prefixes in a field of their own.
    ASSERT_EQ(db.geefTekst(Teksttabel::Tussenvoegsel, uint32_t(jan.TussenvoegselId), false), u"de"_s);
    ASSERT_EQ(naamUitBoom(db, geertruida), u"Geertruida de Vries"_s);
    const QStringList relaties = relatiesUitBoom(db, jan);
    ASSERT_EQ(relaties.size(), 6) << relaties.join(u'|').toStdString();
    // Each kind once: the tree holds one relation of every kind.
    QSet<QString> soorten;
    for (const QString& r : relaties)
        soorten.insert(r.left(r.indexOf(u" met "_s)));
    ASSERT_EQ(soorten.size(), 6) << relaties.join(u'|').toStdString();

    const QString parenteel = platteTekst(draai(boom, Eigensjabloon(u"Parenteel"_s), pieter));
    const QString kaart = platteTekst(draai(boom, Eigensjabloon(u"Persoonskaart"_s), jan));
    const QString kwartier = platteTekst(draai(boom, Eigensjabloon(u"Kwartierstaat"_s), geertruida));

    EXPECT_TRUE(parenteel.contains(u"Parenteel van "_s + naamUitBoom(db, pieter))) << parenteel.toStdString();
    EXPECT_TRUE(parenteel.contains(naamUitBoom(db, jan) + u" (generatie 2)"_s)) << parenteel.toStdString();
    EXPECT_TRUE(parenteel.contains(naamUitBoom(db, geertruida) + u" (generatie 3)"_s)) << parenteel.toStdString();
    EXPECT_TRUE(parenteel.contains(u"Persoon zonder naam (generatie 3)"_s)) << parenteel.toStdString();
    for (const QString& relatie : relaties) {
        EXPECT_TRUE(parenteel.contains(relatie)) << relatie.toStdString() << " in " << parenteel.toStdString();
        EXPECT_TRUE(kaart.contains(relatie)) << relatie.toStdString() << " in " << kaart.toStdString();
    }
    for (const QString& tekst : {parenteel, kaart})
        EXPECT_FALSE(tekst.contains(QRegularExpression(u"\\b\\d met "_s))) << tekst.toStdString();

    EXPECT_TRUE(kaart.contains(u"Persoonskaart van "_s + naamUitBoom(db, jan))) << kaart.toStdString();
    EXPECT_TRUE(kaart.contains(u"Vader "_s + naamUitBoom(db, pieter))) << kaart.toStdString();
    EXPECT_TRUE(kaart.contains(naamUitBoom(db, geertruida))) << kaart.toStdString();
    EXPECT_TRUE(kaart.contains(u"Persoon zonder naam"_s)) << kaart.toStdString();

    EXPECT_TRUE(kwartier.contains(u"Kwartierstaat van "_s + naamUitBoom(db, geertruida))) << kwartier.toStdString();
    for (const ClsPersoonRecord& voorouder : {jan, cornelia, pieter})
        EXPECT_TRUE(kwartier.contains(naamUitBoom(db, voorouder))) << kwartier.toStdString();
    // No name lost its prefix anywhere.
    for (const QString& tekst : {parenteel, kaart, kwartier})
        EXPECT_FALSE(tekst.contains(QRegularExpression(u"(Jan|Geertruida|Pieter|Cornelia) (Vries|Groot)"_s)))
            << tekst.toStdString();
}

namespace {

// The wizard's website of the tree with the surname index and its letters; gives its folder.
QString maakWebsite(Rapportboom& boom, const QString& wizardmap)
{
    ScriptGebruikersdiensten gebruiker;
    {
        TDlgWizardRapport w(nullptr);
        w.Wizardmap = wizardmap;
        for (int i = 0; i < 3; ++i)
            w.WizzardVolgend->click();
        w.ExtraNaam->click();
        w.ExtraHoofd->click();
        for (int i = 0; i < 2; ++i)
            w.WizzardVolgend->click();
        w.NaamMenuNaam->setText(u"Prefixsite"_s);
        w.WizzardVolgend->click();
    }
    draai(boom, Nskestrumfolder::PluginFolder() + u"Prefixsite.ksj"_s, boom.db->leesPersoon(boom.db->personen[0].Id));
    return boom.uitvoermap() + u"Wizard/"_s;
}

QStringList vang(const QString& tekst, const QString& patroon)
{
    QStringList uit;
    for (auto m = QRegularExpression(patroon).globalMatch(tekst); m.hasNext();)
        uit << m.next().captured(1);
    return uit;
}

} // namespace

TEST(EigenRapporten, TheWebsiteKeepsPrefixesAndWritesEveryPageUnderABoundedVisibleNameWithATitleAndUniqueAnchors)
{
    QTemporaryDir map(QDir::currentPath() + u"/eigenwebsite-XXXXXX"_s);
    ASSERT_TRUE(map.isValid());
    // The wizard's files, copied: the reader opens a file without sharing.
    const QString wizardmap = map.path() + u"/Wizard/"_s;
    QDir().mkpath(wizardmap);
    const QString bron = Bronmap() + u"/templates/Kestrum-sjablonen/Wizard/"_s;
    for (const QString& naam : QDir(bron).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(bron + naam, wizardmap + naam));
    Rapportboom boom(Prefixboom(map.path()));
    ASSERT_TRUE(boom.db);
    ClsDatabase& db = *boom.db;
    const QString site = maakWebsite(boom, wizardmap);
    QStringList bestanden = QDir(site).entryList(QDir::Files | QDir::Hidden);
    // The record of what the site's runs published is kept out of the folder, which is uploaded.
    EXPECT_EQ(bestanden.filter(u".uitvoer"_s), QStringList());
    ASSERT_FALSE(bestanden.isEmpty());

    // Every page is written under a name of bounded length that is not hidden, and every link
    // of every page leads to a page that exists.
    int paginas = 0;
    for (const QString& naam : bestanden) {
        // Neither hidden nor begun with the separator of an empty prefix.
        EXPECT_FALSE(naam.startsWith(u'.')) << naam.toStdString();
        EXPECT_FALSE(naam.startsWith(u'_') && !naam.contains(u"verborgen"_s)
                     && !naam.contains(QRegularExpression(u"^_+\\d+\\.html$"_s)))
            << naam.toStdString();
        EXPECT_LE(naam.size(), 120) << naam.toStdString();
        if (!naam.endsWith(u".html"_s))
            continue;
        ++paginas;
        const QString pagina = leesUtf8(site + naam);
        for (const QString& link : vang(pagina, u"href=\"([^\"#]+)[^\"]*\""_s))
            EXPECT_TRUE(QFileInfo::exists(site + link)) << naam.toStdString() << " -> " << link.toStdString();
        // A title for every page, also for the person without a name.
        EXPECT_FALSE(pagina.contains(QRegularExpression(u"<title>\\s*</title>"_s))) << naam.toStdString();
        // Anchors unique on each page, the accent folded or not.
        const QStringList ids = vang(pagina, u"id=\"([^\"]+)\""_s);
        EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), ids.size()) << naam.toStdString();
        // Every link to an anchor of another page finds it there.
        for (auto m = QRegularExpression(u"href=\"([^\"#]+)#([^\"]+)\""_s).globalMatch(pagina); m.hasNext();) {
            const auto treffer = m.next();
            EXPECT_TRUE(leesUtf8(site + treffer.captured(1)).contains(u"id=\""_s + treffer.captured(2) + u'"'))
                << naam.toStdString() << " -> " << treffer.captured(0).toStdString();
        }
    }
    EXPECT_EQ(paginas, int(db.aantalPersonen()) + 3) << bestanden.join(u' ').toStdString();

    // Geertruida's page is named with her prefix, and her mother's page names her in full.
    const ClsPersoonRecord geertruida = persoonMetVoornaam(db, u"Geertruida"_s);
    const ClsPersoonRecord cornelia = persoonMetVoornaam(db, u"Cornelia"_s);
    const QString eigen = bestanden.filter(u"geertruida"_s).value(0);
    EXPECT_TRUE(eigen.startsWith(u"de_vries_geertruida"_s)) << bestanden.join(u' ').toStdString();
    const QString moeder = bestanden.filter(u"cornelia"_s).value(0);
    const QString moederpagina = leesUtf8(site + moeder);
    EXPECT_TRUE(moederpagina.contains(u">"_s + naamUitBoom(db, geertruida) + u"</a>"_s)) << moederpagina.toStdString();
    EXPECT_TRUE(moederpagina.contains(u"<h1>"_s + naamUitBoom(db, cornelia) + u"</h1>"_s)) << moederpagina.toStdString();
    EXPECT_TRUE(moederpagina.contains(u"huwelijk met"_s)) << moederpagina.toStdString();
    // The lists show the surname first with the prefix after the first names.
    EXPECT_TRUE(leesUtf8(site + u"naam.html"_s).contains(u"Vries, Geertruida de"_s));

    // A name with signs that the pages write as entities is named by its letters: no
    // entity's name is part of the file name, and the links find the page (above).
    const QString tom = bestanden.filter(u"jerry"_s).value(0);
    EXPECT_TRUE(tom.startsWith(u"smith_s_tom___jerry"_s)) << bestanden.join(u' ').toStdString();
    for (const char16_t* woord : {u"amp", u"rsquo", u"lt_", u"_lt"})
        EXPECT_FALSE(tom.contains(QStringView(woord))) << tom.toStdString();
    EXPECT_TRUE(leesUtf8(site + u"naam.html"_s).contains(u"href=\""_s + tom + u'"')) << tom.toStdString();

    // The long name is shortened with the person's number; the nameless person has a title.
    const QString lang = bestanden.filter(u"xxxx"_s).value(0);
    EXPECT_TRUE(lang.endsWith(u".html"_s)) << lang.toStdString();
    EXPECT_FALSE(bestanden.filter(u"verborgen"_s).isEmpty()) << bestanden.join(u' ').toStdString();
    int zonderNaam = 0;
    for (const QString& naam : bestanden)
        zonderNaam += leesUtf8(site + naam).contains(QRegularExpression(u"<title>\\s*Persoon zonder naam\\s*</title>"_s));
    EXPECT_EQ(zonderNaam, 1);
}

namespace {

QString Sjabloonpad(const QString& naam)
{
    return Bronmap() + u"/templates/Kestrum-sjablonen/"_s + naam + u".ksj"_s;
}

QString weergavenaam(ClsDatabase& db, const ClsPersoonRecord& p)
{
    const QString naam = naamUitBoom(db, p);
    return naam.isEmpty() ? u"Persoon zonder naam"_s : naam;
}

std::vector<ClsPersoonRecord> verwanten(ClsDatabase& db, uint32_t id, int rol)
{
    std::vector<ClsPersoonRecord> uit;
    for (const ClsPersoonKoppeling& k : db.koppelingenVanPersoon(id, rol, false))
        uit.push_back(db.leesPersoon(k.Persoon.Id));
    return uit;
}

// The first parent of the given sex, from the tree; an empty record when there is none.
ClsPersoonRecord ouder(ClsDatabase& db, uint32_t id, uint8_t geslacht)
{
    for (const ClsPersoonRecord& p : verwanten(db, id, NsKoppelingrollen::Ouder))
        if (p.Geslacht == geslacht)
            return p;
    return {};
}

QString achternaam(ClsDatabase& db, const ClsPersoonRecord& p)
{
    return p.AchternaamId > 0 ? db.geefTekst(Teksttabel::Achternaam, uint32_t(p.AchternaamId), false) : QString();
}

int uitRomeins(const QString& tekst)
{
    static const QMap<QChar, int> waarde = {{u'I', 1}, {u'V', 5}, {u'X', 10}, {u'L', 50}, {u'C', 100}};
    int som = 0;
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const int w = waarde.value(tekst[i]);
        som += i + 1 < tekst.size() && waarde.value(tekst[i + 1]) > w ? -w : w;
    }
    return som;
}

// One person of a report as it printed him: the generation it stands in (the heading above
// it or its own "(generatie n)"), its number, its name and its paragraph with what follows up
// to the next person (relations and children).
struct Rapportpersoon {
    int generatie = 0;
    QString nummer;
    QString naam;
    QString alinea;
    QString blok;
};

std::vector<Rapportpersoon> personenUitRapport(const QString& html)
{
    std::vector<Rapportpersoon> uit;
    static const QRegularExpression kop(u"<h2>Generatie ([IVXLC]+|\\d+)</h2>"_s);
    static const QRegularExpression persoon(
        u"<p class=\"persoon\">(?:<span class=\"nr\">([^<]*)</span>)?\\s*(.*?)(?:,| \\(generatie (\\d+)\\)|</p>)"_s);
    int generatie = 0;
    qsizetype positie = 0;
    qsizetype blokbegin = -1;
    // A person's block runs to the next heading or person.
    const auto sluitBlok = [&](qsizetype einde) {
        if (blokbegin >= 0)
            uit.back().blok = html.mid(blokbegin, einde - blokbegin);
        blokbegin = -1;
    };
    while (true) {
        const auto p = persoon.match(html, positie);
        const auto k = kop.match(html, positie);
        if (k.hasMatch() && (!p.hasMatch() || k.capturedStart() < p.capturedStart())) {
            sluitBlok(k.capturedStart());
            bool getal = false;
            generatie = k.captured(1).toInt(&getal);
            if (!getal)
                generatie = uitRomeins(k.captured(1));
            positie = k.capturedEnd();
            continue;
        }
        if (!p.hasMatch())
            break;
        sluitBlok(p.capturedStart());
        Rapportpersoon r;
        r.generatie = p.captured(3).isEmpty() ? generatie : p.captured(3).toInt();
        r.nummer = p.captured(1).trimmed();
        if (r.nummer.endsWith(u'.'))
            r.nummer.chop(1);
        r.naam = p.captured(2).trimmed();
        r.alinea = html.mid(p.capturedStart(), html.indexOf(u"</p>"_s, p.capturedStart()) - p.capturedStart());
        positie = p.capturedEnd();
        blokbegin = positie;
        uit.push_back(r);
    }
    sluitBlok(html.size());
    return uit;
}

// A person of the tree as the report should list it.
struct Verwacht {
    int generatie;
    QString nummer;    // the ancestor number; empty where the report numbers by branch
    ClsPersoonRecord persoon;
};

std::string lijst(const std::vector<Rapportpersoon>& r)
{
    std::string uit;
    for (const Rapportpersoon& p : r)
        uit += std::to_string(p.generatie) + " " + p.nummer.toStdString() + " " + p.naam.toStdString() + " | ";
    return uit;
}

// Every relation of the person stands in its block, the kind in words before " met " and
// the partner's name; no other relation stands there.
void controleerRelaties(ClsDatabase& db, const Rapportpersoon& r, const ClsPersoonRecord& p)
{
    QStringList regels;
    static const QRegularExpression rel(u"<p class=\"rel\">(.*?)</p>"_s);
    for (auto m = rel.globalMatch(r.blok); m.hasNext();) {
        const QString regel = platteTekst(m.next().captured(1));
        if (regel.contains(u" met "_s))
            regels << regel;
    }
    const auto koppelingen = db.koppelingenVanPersoon(p.Id, NsKoppelingrollen::Partner, false);
    EXPECT_EQ(regels.size(), qsizetype(koppelingen.size())) << r.naam.toStdString() << ": " << regels.join(u'|').toStdString();
    for (const ClsPersoonKoppeling& k : koppelingen) {
        const QString soort = soortwoord(db.leesRelatie(k.Koppeling.RelatieId, false).Relatievorm());
        const QString partner = weergavenaam(db, db.leesPersoon(k.Persoon.Id));
        const QRegularExpression vorm(u"^(x \\()?"_s + QRegularExpression::escape(soort) + u"\\b[^,]*? met "_s
                                      + QRegularExpression::escape(partner) + u"\\b"_s);
        EXPECT_EQ(regels.filter(vorm).size(), 1)
            << r.naam.toStdString() << ": " << soort.toStdString() << " met " << partner.toStdString() << " in "
            << regels.join(u'|').toStdString();
    }
}

// The report lists exactly the expected persons, each in its generation with its number and
// its own life: a death mark for the dead only; its relations in words.
void controleer(ClsDatabase& db, const QString& html, const std::vector<Verwacht>& verwacht, const QString& wat)
{
    const std::vector<Rapportpersoon> gevonden = personenUitRapport(html);
    ASSERT_EQ(gevonden.size(), verwacht.size()) << wat.toStdString() << ": " << lijst(gevonden);
    for (size_t i = 0; i < verwacht.size(); ++i) {
        const Rapportpersoon& r = gevonden[i];
        const ClsPersoonRecord& p = verwacht[i].persoon;
        SCOPED_TRACE(wat.toStdString() + ": " + r.naam.toStdString());
        EXPECT_EQ(r.naam.toStdString(), weergavenaam(db, p).toStdString());
        EXPECT_EQ(r.generatie, verwacht[i].generatie);
        if (!verwacht[i].nummer.isEmpty()) {
            EXPECT_EQ(r.nummer.toStdString(), verwacht[i].nummer.toStdString());
        }
        const bool dood = !p.tweedeDatum().isLeeg();
        EXPECT_EQ(r.alinea.contains(u"overleden"_s) || r.alinea.contains(u"&#8224;"_s), dood) << r.alinea.toStdString();
        controleerRelaties(db, r, p);
    }
}

// The ancestors of the person by ancestor number, walking a parent only when the test lets it.
std::map<uint64_t, ClsPersoonRecord> voorouders(ClsDatabase& db, const ClsPersoonRecord& wie,
                                               const std::function<bool(const ClsPersoonRecord&)>& volg)
{
    std::map<uint64_t, ClsPersoonRecord> uit;
    std::function<void(const ClsPersoonRecord&, uint64_t)> loop = [&](const ClsPersoonRecord& p, uint64_t n) {
        uit[n] = p;
        for (const auto& [geslacht, plus] : {std::pair{ClsPersoonRecord::Man, 0}, std::pair{ClsPersoonRecord::Vrouw, 1}})
            if (const ClsPersoonRecord o = ouder(db, p.Id, geslacht); o.Id != 0 && volg(o))
                loop(o, 2 * n + uint64_t(plus));
    };
    loop(wie, 1);
    return uit;
}

int generatieVan(uint64_t nummer)
{
    int g = 0;
    for (; nummer > 0; nummer >>= 1)
        ++g;
    return g;
}

std::vector<Verwacht> alsLijst(const std::map<uint64_t, ClsPersoonRecord>& kwartieren)
{
    std::vector<Verwacht> uit;
    for (const auto& [n, p] : kwartieren)
        uit.push_back({generatieVan(n), QString::number(n), p});
    return uit;
}

} // namespace

TEST(EigenRapporten, TheAncestorLinesListTheTreesAncestorsWithTheirNumbersGenerationsAndRelations)
{
    QTemporaryDir map(QDir::currentPath() + u"/voorouderlijnen-XXXXXX"_s);
    ASSERT_TRUE(map.isValid());
    Rapportboom boom(Prefixboom(map.path()));
    ASSERT_TRUE(boom.db);
    ClsDatabase& db = *boom.db;
    const ClsPersoonRecord geertruida = persoonMetVoornaam(db, u"Geertruida"_s);
    const ClsPersoonRecord cornelia = persoonMetVoornaam(db, u"Cornelia"_s);
    ASSERT_NE(geertruida.Id, 0u);
    const auto alle = [](const ClsPersoonRecord&) { return true; };
    const auto man = [](const ClsPersoonRecord& p) { return p.Geslacht == ClsPersoonRecord::Man; };
    const auto vrouw = [](const ClsPersoonRecord& p) { return p.Geslacht == ClsPersoonRecord::Vrouw; };
    const auto naamVan = [&](const ClsPersoonRecord& wie) {
        return [&db, stam = achternaam(db, wie)](const ClsPersoonRecord& p) { return achternaam(db, p) == stam; };
    };
    // The tree as the lines should show it: the father's line, the mother's line, the name
    // line of a woman whose mother bore another name.
    ASSERT_EQ(alsLijst(voorouders(db, geertruida, man)).size(), 3u);
    ASSERT_EQ(alsLijst(voorouders(db, geertruida, vrouw)).size(), 4u);
    ASSERT_EQ(alsLijst(voorouders(db, cornelia, naamVan(cornelia))).size(), 2u);

    struct Geval {
        const char* sjabloon;
        ClsPersoonRecord persoon;
        std::function<bool(const ClsPersoonRecord&)> volg;
    };
    const std::vector<Geval> gevallen = {
        {"Kestrum-rapporten/Stamreeks", geertruida, man},
        {"ZOV-rapporten/Stamreeks (ZOV)", geertruida, man},
        {"Kestrum-rapporten/Matrilineaire reeks", geertruida, vrouw},
        {"ZOV-rapporten/Matrilineaire reeks (ZOV)", geertruida, vrouw},
        {"Kestrum-rapporten/Naamreeks", cornelia, naamVan(cornelia)},
        {"ZOV-rapporten/Naamreeks (ZOV)", geertruida, naamVan(geertruida)},
        {"ZOV-rapporten/Kwartierstaat (ZOV)", geertruida, alle},
    };
    for (const Geval& g : gevallen) {
        const QString wat = QString::fromUtf8(g.sjabloon);
        const QString html = draai(boom, Sjabloonpad(wat), g.persoon);
        EXPECT_TRUE(html.contains(u"<title>"_s + wat.section(u'/', 1).section(u" (ZOV)"_s, 0, 0) + u" van "_s
                                  + weergavenaam(db, g.persoon) + u"</title>"_s))
            << html.left(400).toStdString();
        controleer(db, html, alsLijst(voorouders(db, g.persoon, g.volg)), wat);
    }
}

TEST(EigenRapporten, TheAfstammingsreeksRunsFromTheOldestAncestorDownToThePersonAlongTheLineThatJoinsThem)
{
    QTemporaryDir map(QDir::currentPath() + u"/afstammingsreeks-XXXXXX"_s);
    ASSERT_TRUE(map.isValid());
    Rapportboom boom(Prefixboom(map.path()));
    ASSERT_TRUE(boom.db);
    ClsDatabase& db = *boom.db;
    for (const QString& voornaam : {u"Geertruida"_s, u"Jan"_s, u"Trijntje"_s}) {
        const ClsPersoonRecord wie = persoonMetVoornaam(db, voornaam);
        const auto kwartieren = voorouders(db, wie, [](const ClsPersoonRecord&) { return true; });
        // The oldest: the lowest number of the deepest generation; its line is every number
        // that halving it passes.
        const int diepste = generatieVan(kwartieren.rbegin()->first);
        uint64_t oudste = kwartieren.rbegin()->first;
        for (const auto& [n, p] : kwartieren)
            if (generatieVan(n) == diepste) {
                oudste = n;
                break;
            }
        std::vector<Verwacht> verwacht;
        for (uint64_t n = oudste; n >= 1; n /= 2)
            verwacht.push_back({diepste - generatieVan(n) + 1, QString(), kwartieren.at(n)});
        for (const char* sjabloon : {"Kestrum-rapporten/Afstammingsreeks", "ZOV-rapporten/Afstammingsreeks (ZOV)"}) {
            const QString html = draai(boom, Sjabloonpad(QString::fromUtf8(sjabloon)), wie);
            controleer(db, html, verwacht, QString::fromUtf8(sjabloon) + u" van "_s + voornaam);
            EXPECT_EQ(html.contains(u"geen voorouders bekend"_s), verwacht.size() == 1) << html.toStdString();
        }
    }
}

TEST(EigenRapporten, TheKwartierstaatInStamreeksenGivesEveryAncestorOnceInTheFatherLineThatBeginsAtAMother)
{
    QTemporaryDir map(QDir::currentPath() + u"/stamreeksen-XXXXXX"_s);
    ASSERT_TRUE(map.isValid());
    Rapportboom boom(Prefixboom(map.path()));
    ASSERT_TRUE(boom.db);
    ClsDatabase& db = *boom.db;
    const ClsPersoonRecord geertruida = persoonMetVoornaam(db, u"Geertruida"_s);
    const auto kwartieren = voorouders(db, geertruida, [](const ClsPersoonRecord&) { return true; });
    const QString html = draai(boom, Sjabloonpad(u"ZOV-rapporten/Kwartierstaat in stamreeksen (ZOV)"_s), geertruida);
    // A line begins at the person and at every mother, in the order of their numbers, and
    // climbs from father to father.
    QStringList verwachteReeksen;
    std::vector<Verwacht> verwacht;
    for (const auto& [begin, beginpersoon] : kwartieren) {
        if (begin != 1 && begin % 2 == 0)
            continue;
        verwachteReeksen << weergavenaam(db, beginpersoon);
        for (uint64_t n = begin; kwartieren.count(n); n *= 2)
            verwacht.push_back({0, QString::number(n), kwartieren.at(n)});
    }
    QStringList reeksen;
    static const QRegularExpression kop(u"<h2>Reeks [IVXLC]+, vanaf (.*?)</h2>"_s);
    for (auto m = kop.globalMatch(html); m.hasNext();)
        reeksen << m.next().captured(1);
    EXPECT_EQ(reeksen.join(u'|').toStdString(), verwachteReeksen.join(u'|').toStdString());
    controleer(db, html, verwacht, u"Kwartierstaat in stamreeksen"_s);
}

namespace {

// The descendants of the person in the order of the walk, following a child only when the
// test lets it; the generation from the person (1).
std::vector<Verwacht> afstammelingen(ClsDatabase& db, const ClsPersoonRecord& wie,
                                     const std::function<bool(const ClsPersoonRecord&)>& volg)
{
    std::vector<Verwacht> uit;
    std::set<uint32_t> gezien;
    std::function<void(const ClsPersoonRecord&, int)> loop = [&](const ClsPersoonRecord& p, int g) {
        if (!gezien.insert(p.Id).second)
            return;
        uit.push_back({g, QString(), p});
        for (const ClsPersoonRecord& kind : verwanten(db, p.Id, NsKoppelingrollen::Kind))
            if (volg(kind))
                loop(kind, g + 1);
    };
    loop(wie, 1);
    std::stable_sort(uit.begin(), uit.end(), [](const Verwacht& a, const Verwacht& b) { return a.generatie < b.generatie; });
    return uit;
}

// Every child of a listed person stands in its block; a child the report follows points to
// the number under which it is listed, one it does not follow points nowhere.
void controleerKinderen(ClsDatabase& db, const QString& html, const QString& wat)
{
    const std::vector<Rapportpersoon> gevonden = personenUitRapport(html);
    std::map<QString, QString> nummerVan;
    for (const Rapportpersoon& r : gevonden)
        nummerVan[r.naam] = r.nummer;
    static const QRegularExpression kindregel(u"<li>(?:\\d+\\. )?\\s*(.*?)(?:,[^<]*?)?(?: \\(zie ([^)]*)\\))?</li>"_s);
    for (const Rapportpersoon& r : gevonden) {
        SCOPED_TRACE(wat.toStdString() + ": " + r.naam.toStdString());
        ClsPersoonRecord p;
        for (uint32_t i = 0; i < db.aantalPersonen() && p.Id == 0; ++i)
            if (weergavenaam(db, db.personen[i]) == r.naam)
                p = db.leesPersoon(db.personen[i].Id);
        ASSERT_NE(p.Id, 0u);
        QStringList kinderen;
        for (auto m = kindregel.globalMatch(r.blok); m.hasNext();) {
            const auto k = m.next();
            kinderen << k.captured(1).trimmed();
            const auto n = nummerVan.find(k.captured(1).trimmed());
            EXPECT_EQ(k.captured(2).toStdString(), (n != nummerVan.end() ? n->second : QString()).toStdString())
                << k.captured(0).toStdString();
        }
        QStringList uitBoom;
        for (const ClsPersoonRecord& kind : verwanten(db, p.Id, NsKoppelingrollen::Kind))
            uitBoom << weergavenaam(db, kind);
        kinderen.sort();
        uitBoom.sort();
        EXPECT_EQ(kinderen.join(u'|').toStdString(), uitBoom.join(u'|').toStdString());
    }
}

} // namespace

TEST(EigenRapporten, TheDescendantReportsFollowTheirLineAndListEveryChildWithItsNumber)
{
    QTemporaryDir map(QDir::currentPath() + u"/nageslacht-XXXXXX"_s);
    ASSERT_TRUE(map.isValid());
    Rapportboom boom(Prefixboom(map.path()));
    ASSERT_TRUE(boom.db);
    ClsDatabase& db = *boom.db;
    const ClsPersoonRecord pieter = persoonMetVoornaam(db, u"Pieter"_s);
    const ClsPersoonRecord cornelia = persoonMetVoornaam(db, u"Cornelia"_s);
    // Her daughter's family has no father: its child is no child of a relation.
    const ClsPersoonRecord trijntje = persoonMetVoornaam(db, u"Trijntje"_s);
    ASSERT_NE(pieter.Id, 0u);
    const auto alle = [](const ClsPersoonRecord&) { return true; };
    const auto man = [](const ClsPersoonRecord& p) { return p.Geslacht == ClsPersoonRecord::Man; };
    const auto vrouw = [](const ClsPersoonRecord& p) { return p.Geslacht == ClsPersoonRecord::Vrouw; };
    const auto naamVanPieter = [&db, stam = achternaam(db, pieter)](const ClsPersoonRecord& p) {
        return achternaam(db, p) == stam;
    };
    // Each line leaves someone of the whole descent out, and the whole descent holds the
    // person without a name.
    const size_t allen = afstammelingen(db, pieter, alle).size();
    ASSERT_LT(afstammelingen(db, pieter, man).size(), allen);
    ASSERT_LT(afstammelingen(db, pieter, naamVanPieter).size(), allen);
    ASSERT_EQ(afstammelingen(db, cornelia, vrouw).size(), 3u);

    struct Geval {
        const char* sjabloon;
        ClsPersoonRecord persoon;
        std::function<bool(const ClsPersoonRecord&)> volg;
    };
    const std::vector<Geval> gevallen = {
        {"Kestrum-rapporten/Genealogie", pieter, man},
        {"ZOV-rapporten/Genealogie (ZOV)", pieter, man},
        {"Kestrum-rapporten/Naamgenealogie", pieter, naamVanPieter},
        {"ZOV-rapporten/Naamgenealogie (ZOV)", pieter, naamVanPieter},
        {"Kestrum-rapporten/Nageslacht vrouwelijke lijn", cornelia, vrouw},
        {"ZOV-rapporten/Nageslacht vrouwelijke lijn (ZOV)", cornelia, vrouw},
        {"Kestrum-rapporten/Nageslacht vrouwelijke lijn", trijntje, vrouw},
        {"ZOV-rapporten/Parenteel (ZOV)", pieter, alle},
        {"ZOV-rapporten/Parenteel (ZOV)", trijntje, alle},
    };
    for (const Geval& g : gevallen) {
        const QString wat = QString::fromUtf8(g.sjabloon);
        const QString html = draai(boom, Sjabloonpad(wat), g.persoon);
        EXPECT_TRUE(html.contains(u"<title>"_s + wat.section(u'/', 1).section(u" (ZOV)"_s, 0, 0) + u" van "_s
                                  + weergavenaam(db, g.persoon) + u"</title>"_s))
            << html.left(400).toStdString();
        const std::vector<Verwacht> verwacht = afstammelingen(db, g.persoon, g.volg);
        controleer(db, html, verwacht, wat);
        controleerKinderen(db, html, wat);
        // Numbers by branch: a child's number extends its parent's (1.2 under 1), or by
        // generation: the Roman numeral of its generation, a letter where it has company.
        for (const Rapportpersoon& r : personenUitRapport(html)) {
            if (wat.contains(u"(ZOV)"_s)) {
                EXPECT_EQ(uitRomeins(r.nummer.section(u'-', 0, 0)), r.generatie) << r.nummer.toStdString();
            } else {
                EXPECT_EQ(r.nummer.count(u'.') + 1, r.generatie) << r.nummer.toStdString();
            }
        }
    }
}

TEST(EigenRapporten, TheGezinsbladShowsThePersonsParentsAndEachRelationWithItsChildren)
{
    QTemporaryDir map(QDir::currentPath() + u"/gezinsblad-XXXXXX"_s);
    ASSERT_TRUE(map.isValid());
    Rapportboom boom(Prefixboom(map.path()));
    ASSERT_TRUE(boom.db);
    ClsDatabase& db = *boom.db;
    for (const QString& voornaam : {u"Jan"_s, u"Cornelia"_s, u"Trijntje"_s}) {
        const ClsPersoonRecord wie = persoonMetVoornaam(db, voornaam);
        const QString html = draai(boom, Sjabloonpad(u"ZOV-rapporten/Gezinsblad (ZOV)"_s), wie);
        const std::vector<Rapportpersoon> gevonden = personenUitRapport(html);
        ASSERT_EQ(gevonden.size(), 1u) << html.toStdString();
        EXPECT_EQ(gevonden[0].naam.toStdString(), weergavenaam(db, wie).toStdString());
        for (const auto& [woord, geslacht] : {std::pair{u"Vader: "_s, ClsPersoonRecord::Man}, std::pair{u"Moeder: "_s, ClsPersoonRecord::Vrouw}}) {
            const ClsPersoonRecord o = ouder(db, wie.Id, geslacht);
            EXPECT_EQ(html.contains(woord), o.Id != 0) << html.toStdString();
            if (o.Id != 0) {
                EXPECT_TRUE(html.contains(woord + weergavenaam(db, o))) << html.toStdString();
            }
        }
        controleerRelaties(db, gevonden[0], wie);
        controleerKinderen(db, html, u"Gezinsblad"_s);
    }
}

TEST(EigenRapporten, WithThePrivacyFilterOnTheLinesShowTheLivingByNameOnlyAndWithoutItEverything)
{
    QTemporaryDir map(QDir::currentPath() + u"/privacylijnen-XXXXXX"_s);
    ASSERT_TRUE(map.isValid());
    Rapportboom boom(Prefixboom(map.path()));
    ASSERT_TRUE(boom.db);
    ClsDatabase& db = *boom.db;
    struct Filter {
        decltype(Nsinstellingen::PreferencesPrivacy) vorige = Nsinstellingen::PreferencesPrivacy;
        Filter()
        {
            auto& p = Nsinstellingen::PreferencesPrivacy;
            p.Active = true;
            p.YearsAfterBirth = 100;
            p.YearsAfterDeath = 0;
            p.YearsAfterRelation = 100;
            p.PublishNothing = false;
            p.PublishName = true;
            p.PublishNameBirth = false;
            p.PublishText = false;
        }
        ~Filter() { Nsinstellingen::PreferencesPrivacy = vorige; }
    } filter;
    // The starting person as the main window reads it: the main thread checks nobody.
    const ClsTijdelijkePrivacymodus hoofdvenster(PrivacyModusPerThread::GeenControle);
    const ClsPersoonRecord pieter = persoonMetVoornaam(db, u"Pieter"_s);
    const ClsPersoonRecord geertruida = persoonMetVoornaam(db, u"Geertruida"_s);
    // Geertruida (born 1990) and her daughter Sanne (2015) live; the others died.
    for (const auto& [sjabloon, wie] : {std::pair{u"Kestrum-rapporten/Stamreeks"_s, geertruida},
                                        std::pair{u"ZOV-rapporten/Kwartierstaat in stamreeksen (ZOV)"_s, geertruida},
                                        std::pair{u"Kestrum-rapporten/Naamgenealogie"_s, pieter},
                                        std::pair{u"ZOV-rapporten/Parenteel (ZOV)"_s, pieter}}) {
        SCOPED_TRACE(sjabloon.toStdString());
        const QString gefilterd = platteTekst(draai(boom, Sjabloonpad(sjabloon), wie, PrivacyModusPerThread::Controle));
        const QString volledig = platteTekst(draai(boom, Sjabloonpad(sjabloon), wie, PrivacyModusPerThread::GeenControleLijst));
        EXPECT_TRUE(gefilterd.contains(naamUitBoom(db, geertruida))) << gefilterd.toStdString();
        EXPECT_TRUE(gefilterd.contains(u"1850"_s)) << gefilterd.toStdString();
        for (const QString& jaar : {u"1990"_s, u"2015"_s})
            EXPECT_FALSE(gefilterd.contains(jaar)) << gefilterd.toStdString();
        EXPECT_TRUE(volledig.contains(u"1990"_s)) << volledig.toStdString();
    }
}

TEST(EigenRapporten, AReportThatHoldsNobodyBackCountsNobodyHeldBackForPrivacy)
{
    // Cornelia's ancestors all died long ago: the run with the filter on prints all of them,
    // as the run without it does, and says that it held nobody back, though a relative of
    // theirs whom the report never shows lives.
    QTemporaryDir map(QDir::currentPath() + u"/privacytelling-XXXXXX"_s);
    ASSERT_TRUE(map.isValid());
    // Ancestors that meet again: Klaas is Cornelia's great-grandfather through her father
    // and her grandfather through her mother, and has a living daughter whom no line of
    // Cornelia's passes.
    const QString gedcom = map.path() + u"/kwartierlus.ged"_s;
    {
        QFile f(gedcom);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n"
                "0 @I1@ INDI\n1 NAME Cornelia /de Groot/\n1 SEX F\n1 BIRT\n2 DATE 1880\n1 DEAT\n2 DATE 1930\n1 FAMC @F1@\n"
                "0 @I2@ INDI\n1 NAME Hendrik /de Groot/\n1 SEX M\n1 BIRT\n2 DATE 1850\n1 DEAT\n2 DATE 1900\n1 FAMC @F2@\n1 FAMS @F1@\n"
                "0 @I3@ INDI\n1 NAME Aaltje /Visser/\n1 SEX F\n1 BIRT\n2 DATE 1852\n1 DEAT\n2 DATE 1910\n1 FAMC @F3@\n1 FAMS @F1@\n"
                "0 @I4@ INDI\n1 NAME Willem /de Groot/\n1 SEX M\n1 BIRT\n2 DATE 1825\n1 DEAT\n2 DATE 1880\n1 FAMC @F3@\n1 FAMS @F2@\n"
                "0 @I5@ INDI\n1 NAME Klaas /Visser/\n1 SEX M\n1 BIRT\n2 DATE 1800\n1 DEAT\n2 DATE 1860\n1 FAMS @F3@\n"
                "0 @I6@ INDI\n1 NAME Sanne /Visser/\n1 SEX F\n1 BIRT\n2 DATE 2015\n1 FAMC @F3@\n"
                "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I3@\n1 CHIL @I1@\n"
                "0 @F2@ FAM\n1 HUSB @I4@\n1 CHIL @I2@\n"
                "0 @F3@ FAM\n1 HUSB @I5@\n1 CHIL @I4@\n1 CHIL @I3@\n1 CHIL @I6@\n"
                "0 TRLR\n");
    }
    Rapportboom boom(gedcom);
    ASSERT_TRUE(boom.db);
    ClsDatabase& db = *boom.db;
    struct Filter {
        decltype(Nsinstellingen::PreferencesPrivacy) vorige = Nsinstellingen::PreferencesPrivacy;
        Filter()
        {
            auto& p = Nsinstellingen::PreferencesPrivacy;
            p.Active = true;
            p.YearsAfterBirth = 100;
            p.YearsAfterDeath = 0;
            p.YearsAfterRelation = 100;
            p.PublishNothing = true;
            p.PublishName = false;
            p.PublishNameBirth = false;
            p.PublishText = false;
        }
        ~Filter() { Nsinstellingen::PreferencesPrivacy = vorige; }
    } filter;
    const ClsTijdelijkePrivacymodus hoofdvenster(PrivacyModusPerThread::GeenControle);
    const ClsPersoonRecord cornelia = persoonMetVoornaam(db, u"Cornelia"_s);
    for (const QString& sjabloon : {u"Kestrum-rapporten/Kwartierstaat"_s, u"ZOV-rapporten/Kwartierstaat (ZOV)"_s}) {
        SCOPED_TRACE(sjabloon.toStdString());
        const auto telling = std::make_shared<ClsPrivacytelling>();
        const QString gefilterd = draai(boom, Sjabloonpad(sjabloon), cornelia, PrivacyModusPerThread::Controle, telling);
        const QString volledig = draai(boom, Sjabloonpad(sjabloon), cornelia, PrivacyModusPerThread::GeenControleLijst);
        EXPECT_TRUE(gefilterd.contains(u"Klaas"_s)) << gefilterd.toStdString();
        EXPECT_EQ(gefilterd, volledig);
        EXPECT_EQ(telling->aantal(), 0u);
        EXPECT_EQ(telling->Verslag(PrivacyModusPerThread::Controle), u"0 personen niet opgenomen wegens privacy"_s);
    }
}

TEST(EigenRapporten, ThePersoonskaartListsEveryChildAlsoOneWhoseOtherParentIsUnknown)
{
    QTemporaryDir map(QDir::currentPath() + u"/persoonskaart-XXXXXX"_s);
    ASSERT_TRUE(map.isValid());
    Rapportboom boom(Prefixboom(map.path()));
    ASSERT_TRUE(boom.db);
    ClsDatabase& db = *boom.db;
    // Trijntje's daughter belongs to no relation; Cornelia's children to her marriage.
    for (const QString& voornaam : {u"Trijntje"_s, u"Cornelia"_s}) {
        const ClsPersoonRecord wie = persoonMetVoornaam(db, voornaam);
        const QString kaart = platteTekst(draai(boom, Eigensjabloon(u"Persoonskaart"_s), wie));
        const std::vector<ClsPersoonRecord> kinderen = verwanten(db, wie.Id, NsKoppelingrollen::Kind);
        ASSERT_FALSE(kinderen.empty());
        for (const ClsPersoonRecord& kind : kinderen)
            EXPECT_EQ(kaart.count(weergavenaam(db, kind)), 1) << weergavenaam(db, kind).toStdString() << " in " << kaart.toStdString();
        EXPECT_EQ(kaart.contains(u"andere ouder onbekend"_s), voornaam == u"Trijntje"_s) << kaart.toStdString();
    }
}

// A prefix that ends in an apostrophe joins its surname without a blank, as the lists and
// window titles show the name; any other prefix keeps its blank. The templates join the two
// with "[& _NAMEPREF&][& _SURN&]", in a plain-text template as in the shipped HTML reports.
TEST(EigenRapporten, APrefixEndingInAnApostropheJoinsItsSurnameInTextAndHtmlReports)
{
    QTemporaryDir map(QDir::currentPath() + u"/apostrof-XXXXXX"_s);
    ASSERT_TRUE(map.isValid());
    const QString gedcom = map.path() + u"/apostrof.ged"_s;
    {
        QFile f(gedcom);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n"
                "0 @I1@ INDI\n1 NAME Geva /d'Avranches/\n1 SEX F\n1 DEAT\n2 DATE 1100\n1 FAMS @F1@\n"
                "0 @I2@ INDI\n1 NAME Jan /van Dam/\n1 SEX M\n1 DEAT\n2 DATE 1100\n1 FAMS @F1@\n"
                "0 @I3@ INDI\n1 NAME Anna /'t Hart/\n1 SEX F\n1 DEAT\n2 DATE 1150\n1 FAMC @F1@\n"
                "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n1 MARR\n2 DATE 1090\n1 CHIL @I3@\n"
                "0 TRLR\n");
    }
    Rapportboom boom(gedcom);
    ASSERT_TRUE(boom.db);
    ClsDatabase& db = *boom.db;
    const ClsPersoonRecord geva = persoonMetVoornaam(db, u"Geva"_s);
    const ClsPersoonRecord jan = persoonMetVoornaam(db, u"Jan"_s);
    const ClsPersoonRecord anna = persoonMetVoornaam(db, u"Anna"_s);
    ASSERT_EQ(db.geefTekst(Teksttabel::Tussenvoegsel, uint32_t(geva.TussenvoegselId), false), u"d'"_s);
    ASSERT_EQ(db.geefTekst(Teksttabel::Achternaam, uint32_t(geva.AchternaamId), false), u"Avranches"_s);
    ASSERT_EQ(db.geefTekst(Teksttabel::Tussenvoegsel, uint32_t(jan.TussenvoegselId), false), u"van"_s);

    // Text between the prefix and the bracket is the template's own and stays as written.
    const QString tekstsjabloon = map.path() + u"/namen.ksj"_s;
    {
        QFile f(tekstsjabloon);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("_FILEMODE(\"txt\",\"overwrite\")\n_WRITBEGI\n"
                "Persoon: _NAMEFIRS[& _NAMEPREF&][& _SURN&];\n"
                "_RELABEGI\nPartner: _NAMEFIRS[& _NAMEPREF&][& _SURN&];\n_RELAEND\n"
                "Achternaam: _NAMEPREF[& _SURN&];\n"
                "Zelf: _NAMEPREF _SURN;\n"
                "_WRITEND\n");
    }
    EXPECT_EQ(draai(boom, tekstsjabloon, geva),
              u"Persoon: Geva d'Avranches;\nPartner: Jan van Dam;\nAchternaam: d'Avranches;\nZelf: d' Avranches;\n"_s);
    EXPECT_EQ(draai(boom, tekstsjabloon, jan),
              u"Persoon: Jan van Dam;\nPartner: Geva d'Avranches;\nAchternaam: van Dam;\nZelf: van Dam;\n"_s);
    EXPECT_EQ(draai(boom, tekstsjabloon, anna), u"Persoon: Anna 't Hart;\nAchternaam: 't Hart;\nZelf: 't Hart;\n"_s);

    // HTML writes the apostrophe as its entity; the join is the same. The Persoonskaart joins
    // in its text, the Matrilineaire reeks in a template function.
    const QString kaart = platteTekst(draai(boom, Eigensjabloon(u"Persoonskaart"_s), jan));
    EXPECT_TRUE(kaart.contains(u"Persoonskaart van Jan van Dam"_s)) << kaart.toStdString();
    EXPECT_TRUE(kaart.contains(u"met Geva d&rsquo;Avranches"_s)) << kaart.toStdString();
    EXPECT_TRUE(kaart.contains(u"Anna &rsquo;t Hart"_s)) << kaart.toStdString();
    const QString gevaskaart = platteTekst(draai(boom, Eigensjabloon(u"Persoonskaart"_s), geva));
    EXPECT_TRUE(gevaskaart.contains(u"Persoonskaart van Geva d&rsquo;Avranches"_s)) << gevaskaart.toStdString();
    const QString reeks = platteTekst(draai(boom, Eigensjabloon(u"Matrilineaire reeks"_s), anna));
    EXPECT_TRUE(reeks.contains(u"Geva d&rsquo;Avranches"_s)) << reeks.toStdString();
    for (const QString& tekst : {kaart, gevaskaart, reeks})
        EXPECT_FALSE(tekst.contains(u"d&rsquo; Avranches"_s)) << tekst.toStdString();

    // The website: Geva's own page and her husband's link to it.
    const QString wizardmap = map.path() + u"/Wizard/"_s;
    QDir().mkpath(wizardmap);
    const QString wizardbron = Bronmap() + u"/templates/Kestrum-sjablonen/Wizard/"_s;
    for (const QString& naam : QDir(wizardbron).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(wizardbron + naam, wizardmap + naam));
    const QString site = maakWebsite(boom, wizardmap);
    const QStringList bestanden = QDir(site).entryList(QDir::Files);
    const QString gevapagina = leesUtf8(site + bestanden.filter(u"geva"_s).value(0));
    EXPECT_TRUE(gevapagina.contains(u"<h1>Geva d&rsquo;Avranches</h1>"_s)) << gevapagina.toStdString();
    const QString janpagina = leesUtf8(site + bestanden.filter(u"jan"_s).value(0));
    EXPECT_TRUE(janpagina.contains(u"<h1>Jan van Dam</h1>"_s)) << janpagina.toStdString();
    EXPECT_TRUE(janpagina.contains(u">Geva d&rsquo;Avranches</a>"_s)) << janpagina.toStdString();
}

TEST(EigenRapporten, ADateKeptAsTheFilesTextShowsAsThatTextUntilTheDateIsChanged)
{
    // The file wrote a dual year the date cannot hold: the import stores 1951 and keeps the
    // text in the death's note. Reports and the person window show the text; the age is
    // reckoned from the stored date.
    QTemporaryDir map(QDir::currentPath() + u"/datumtekst-XXXXXX"_s);
    ASSERT_TRUE(map.isValid());
    const QString gedcom = map.path() + u"/dubbeljaar.ged"_s;
    {
        QFile f(gedcom);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n"
                "0 @I1@ INDI\n1 NAME Pieter /de Vries/\n1 SEX M\n1 BIRT\n2 DATE 1900\n1 DEAT\n2 DATE 1951/1952\n"
                "0 TRLR\n");
    }
    const Datumtekstlezer vorige = vervangDienst(
        &ClsDiensten::datumtekstlezer, +[](const QString& tekst) { return GedcomDatumtekst::EnkeleDatum(tekst).waarde(); });
    struct Terug {
        Datumtekstlezer lezer;
        ~Terug() { vervangDienst(&ClsDiensten::datumtekstlezer, lezer); }
    } terug{vorige};
    Rapportboom boom(gedcom);
    ASSERT_TRUE(boom.db);
    ClsDatabase& db = *boom.db;
    const ClsPersoonRecord pieter = persoonMetVoornaam(db, u"Pieter"_s);
    ASSERT_NE(pieter.Id, 0u);
    EXPECT_EQ(pieter.d_datumOverlijden.jaar(), 1951);
    EXPECT_EQ(ClsPersoonRecord::PeriodeTekst(pieter.DatumGeboorte, pieter.d_datumOverlijden, true), u"50 of 51"_s);

    const QString parenteel = platteTekst(draai(boom, Eigensjabloon(u"Parenteel"_s), pieter));
    EXPECT_TRUE(parenteel.contains(u"overleden 1951/1952"_s)) << parenteel.toStdString();
    {
        ClsPersoonHoofdvenster venster(pieter.Id, true);
        EXPECT_EQ(venster.ZetTekstveld(false, u"_DEATDATE"_s, QString()), u"1951/1952"_s);
        EXPECT_EQ(venster.ZetTekstveld(false, u"_BIRTDATE"_s, QString()), pieter.DatumGeboorte.AlsTekst());
        // The shown text given back unchanged keeps the stored date.
        EXPECT_EQ(venster.WijzigTekstveld(u"_DEATDATE"_s, u"1951/1952"_s), u"1951/1952"_s);
        EXPECT_EQ(db.kopieerPersoon(pieter.Id).d_datumOverlijden, pieter.d_datumOverlijden);
        // A changed date shows as the date, everywhere.
        const QString antwoord = venster.WijzigTekstveld(u"_DEATDATE"_s, u"1953"_s);
        EXPECT_EQ(antwoord, db.kopieerPersoon(pieter.Id).d_datumOverlijden.AlsTekst());
    }
    const ClsPersoonRecord gewijzigd = db.leesPersoon(pieter.Id);
    EXPECT_EQ(gewijzigd.d_datumOverlijden.jaar(), 1953);
    EXPECT_EQ(gewijzigd.d_datumOverlijden.AlsTekst(), u"1953"_s);
    const QString nieuw = platteTekst(draai(boom, Eigensjabloon(u"Parenteel"_s), gewijzigd));
    EXPECT_TRUE(nieuw.contains(u"overleden 1953"_s)) << nieuw.toStdString();
    EXPECT_FALSE(nieuw.contains(u"1951/1952"_s)) << nieuw.toStdString();
    {
        ClsPersoonHoofdvenster venster(pieter.Id, true);
        EXPECT_EQ(venster.ZetTekstveld(false, u"_DEATDATE"_s, QString()), u"1953"_s);
    }
}
