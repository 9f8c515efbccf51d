// The program's own report templates and the website wizard's templates run through the
// report thread on a small tree with name prefixes, every relation kind, living and dead
// persons, a person without a name and names that make awkward file names. What they print
// is compared with what the tree holds.

#include "Rapporttesthulp.h"
#include "util/ScriptGebruikersdiensten.h"

#include "database/NsKoppelingrollen.h"
#include "reports/ClsRapportvensterdiensten.h"
#include "reports/ClsThreadRapport.h"
#include "store/ClsRelatieRecord.h"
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

// Jan de Vries (dead) with a relation of every kind, his father, a living daughter with a
// prefix, a child without a name; Médicis and Medicis, a surname of 300 letters and one that
// starts with "..".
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
            "0 @I2@ INDI\n1 NAME Cornelia /de Groot/\n1 SEX F\n1 DEAT\n2 DATE 1930\n1 FAMS @F1@\n"
            "0 @I3@ INDI\n1 NAME Geertruida /de Vries/\n1 SEX F\n1 BIRT\n2 DATE 1990\n1 FAMC @F1@\n"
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
            "0 @F0@ FAM\n1 HUSB @I9@\n1 CHIL @I1@\n1 MARR\n2 DATE 1848\n"
            "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 DATE 1875\n1 CHIL @I3@\n1 CHIL @I8@\n1 CHIL @I13@\n"
            "0 @F2@ FAM\n1 HUSB @I1@\n1 WIFE @I4@\n1 TYPE registered\n"
            "0 @F3@ FAM\n1 HUSB @I1@\n1 WIFE @I5@\n1 TYPE partners\n"
            "0 @F4@ FAM\n1 HUSB @I1@\n1 WIFE @I6@\n1 TYPE unknown\n"
            "0 @F5@ FAM\n1 HUSB @I1@\n1 WIFE @I7@\n"
            "0 @F6@ FAM\n1 HUSB @I1@\n1 WIFE @I10@\n1 TYPE none\n"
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

// The message lines of a run, to say why it failed.
class Logvenster : public ClsRapportvensterdiensten {
public:
    void VoegLogToe(const QString& t) override { log += t; }
    void ZetVoortgangMaximum(int32_t) override {}
    void ZetVoortgang(int32_t) override {}
    void StapVoortgang() override {}
    void ToonFout(const QString& t) override { log += u"\nfout: "_s + t; }
    void ToonInformatie(const QString& t) override { log += u"\ninformatie: "_s + t; }
    bool ToonEenvoudigeDialoog(ClsSjabloonSetDialoogitems&, const QString&) override { return true; }
    bool ToonSamengesteldeDialoog(ClsSjabloonSetDialoogTabbladen&, const QString&, ClsSjabloonSetContainer&,
                                  const QString&) override
    {
        return true;
    }
    QString log;
};

// Runs a template for the person through the report thread; gives the text of the result.
QString draai(Rapportboom& boom, const QString& sjabloon, const ClsPersoonRecord& persoon)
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
    const QStringList bestanden = QDir(site).entryList(QDir::Files | QDir::Hidden);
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

    // The long name is shortened with the person's number; the nameless person has a title.
    const QString lang = bestanden.filter(u"xxxx"_s).value(0);
    EXPECT_TRUE(lang.endsWith(u".html"_s)) << lang.toStdString();
    EXPECT_FALSE(bestanden.filter(u"verborgen"_s).isEmpty()) << bestanden.join(u' ').toStdString();
    int zonderNaam = 0;
    for (const QString& naam : bestanden)
        zonderNaam += leesUtf8(site + naam).contains(QRegularExpression(u"<title>\\s*Persoon zonder naam\\s*</title>"_s));
    EXPECT_EQ(zonderNaam, 1);
}
