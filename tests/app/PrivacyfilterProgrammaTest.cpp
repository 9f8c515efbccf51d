// The privacy filter means one thing in the whole program: the GEDCOM export of the File menu
// and a website made through the report menus' road, each after the privacy question, on one
// tree of living and dead persons, hold back the same persons and say how many.

#include "app/Hoofdvenstertesthulp.h"

#include "Schermafdruk.h"
#include "database/ClsDatabase.h"
#include "reports/NsWebpublicatie.h"
#include "settings/Nsinstellingen.h"
#include "settings/PrivacyModusPerThread.h"
#include "templates/ClsUitvoerregister.h"
#include "ui/gedcom/TDlgGedcomExport.h"
#include "ui/reports/NsrapporthelperMenus.h"
#include "ui/reports/TFrmRapport.h"
#include "ui/settings/TDlgPrivacyFilter.h"

#include <QDirIterator>
#include <QScopeGuard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Hoofdvenstertest;
using namespace Qt::StringLiterals;

namespace {

// Jan and Maria died long ago and Hendrik was born 1850: published. Their son Pieter, his
// wife Anna (married 2015) and their son Kees live: held back.
const QStringList Gepubliceerd = {u"Jan"_s, u"Maria"_s, u"Hendrik"_s};
const QStringList Levend = {u"Pieter"_s, u"Anna"_s, u"Kees"_s};

void schrijfBoom(const QString& pad)
{
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n"
            "0 @I1@ INDI\n1 NAME Jan /de Vries/\n1 SEX M\n1 BIRT\n2 DATE 1955\n1 DEAT\n2 DATE 2010\n1 FAMS @F1@\n"
            "0 @I2@ INDI\n1 NAME Maria /Jansen/\n1 SEX F\n1 BIRT\n2 DATE 1958\n1 DEAT\n2 DATE 2015\n1 FAMS @F1@\n"
            "0 @I3@ INDI\n1 NAME Pieter /de Vries/\n1 SEX M\n1 BIRT\n2 DATE 12 MAR 1990\n1 FAMC @F1@\n1 FAMS @F2@\n"
            "0 @I4@ INDI\n1 NAME Anna /Bakker/\n1 SEX F\n1 BIRT\n2 DATE 3 JUN 1992\n1 FAMS @F2@\n"
            "0 @I5@ INDI\n1 NAME Kees /de Vries/\n1 SEX M\n1 BIRT\n2 DATE 7 JUL 2018\n1 FAMC @F2@\n"
            "0 @I6@ INDI\n1 NAME Hendrik /Smit/\n1 SEX M\n1 BIRT\n2 DATE 1850\n"
            "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 DATE 1985\n1 CHIL @I3@\n"
            "0 @F2@ FAM\n1 HUSB @I3@\n1 WIFE @I4@\n1 MARR\n2 DATE 2015\n1 CHIL @I5@\n"
            "0 TRLR\n");
}

// Which of the six first names a text holds.
std::string voornamenIn(const QString& tekst)
{
    QStringList uit;
    for (const QString& naam : Gepubliceerd + Levend)
        if (tekst.contains(naam))
            uit << naam;
    uit.sort();
    return uit.join(u' ').toStdString();
}

std::string gesorteerd(QStringList namen)
{
    namen.sort();
    return namen.join(u' ').toStdString();
}

QString leesAlles(const QString& map)
{
    QString alles;
    for (QDirIterator it(map, {u"*.html"_s}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            alles += QString::fromUtf8(f.readAll());
    }
    return alles;
}

// Answers the privacy question with the given button once it shows, then works the window
// after it; stops when the job's window is done.
class Bediening {
public:
    explicit Bediening(bool ja) : m_ja(ja)
    {
        m_klok.setInterval(5);
        QObject::connect(&m_klok, &QTimer::timeout, [this] { stap(); });
        m_klok.start();
    }
    std::function<bool(QWidget&)> volgende;   // true when that window is done with
    bool gevraagd = false;
    bool klaar = false;

private:
    void stap()
    {
        QWidget* modaal = QApplication::activeModalWidget();
        if (auto* vraag = qobject_cast<TDlgPrivacyFilter*>(modaal)) {
            gevraagd = true;
            (m_ja ? vraag->BtnJa : vraag->BtnNee)->click();
            return;
        }
        if (modaal && !klaar && volgende && volgende(*modaal))
            klaar = true;
    }
    bool m_ja;
    QTimer m_klok;
};

struct Uitkomst {
    std::string namen;
    QString verslag;
};

Uitkomst exporteer(TFrmPersoon& venster, const QString& pad, bool ja)
{
    Bediening bediening(ja);
    Uitkomst uit;
    bediening.volgende = [&](QWidget& w) {
        auto* dialoog = qobject_cast<TDlgGedcomExport*>(&w);
        if (!dialoog)
            return false;
        dialoog->Edit->setText(pad);
        dialoog->ButExportClick();
        uit.verslag = dialoog->LblSchrijf->text();
        dialoog->accept();
        return true;
    };
    voerUit(venster, ActieId::ActBestandExporteerGedcom);
    EXPECT_TRUE(bediening.gevraagd);
    EXPECT_TRUE(bediening.klaar);
    QFile f(pad);
    QString tekst;
    if (f.open(QIODevice::ReadOnly))
        tekst = QString::fromUtf8(f.readAll());
    QStringList namen;
    for (const QString& regel : tekst.split(u'\n'))
        if (regel.startsWith(u"1 NAME "_s))
            namen << regel;
    uit.namen = voornamenIn(namen.join(u' '));
    // The living persons' birth dates are held back with them.
    if (ja) {
        EXPECT_FALSE(tekst.contains(u"12 MAR 1990"_s) || tekst.contains(u"7 JUL 2018"_s)) << tekst.toStdString();
    }
    return uit;
}

Uitkomst website(TFrmPersoon& venster, const QString& sjabloon, const QString& site, bool ja, const QString& schermafdruk,
                 bool leegmaken = true)
{
    if (leegmaken)
        QDir(site).removeRecursively();
    Bediening bediening(ja);
    Uitkomst uit;
    bediening.volgende = [&](QWidget& w) {
        auto* rapport = qobject_cast<TFrmRapport*>(&w);
        if (!rapport || !rapport->IsKlaar())
            return false;
        uit.verslag = rapport->Privacyverslag();
        EXPECT_EQ(rapport->Naam->text(), uit.verslag);
        if (!schermafdruk.isEmpty()) {
            EXPECT_TRUE(BewaarSchermafdruk(*rapport, schermafdruk));
        }
        rapport->done(QDialog::Rejected);
        return true;
    };
    // Ctrl keeps the report window open with OK at the end, so the result is read there.
    EXPECT_TRUE(Nsrapporthelper::RunReport(&venster, Nskestrum::OpenDatabase->kopieerPersoon(1), sjabloon, true, false,
                                           false, false));
    EXPECT_TRUE(bediening.gevraagd);
    EXPECT_TRUE(bediening.klaar);
    uit.namen = voornamenIn(leesAlles(site));
    return uit;
}

TEST(PrivacyfilterProgramma, TheExportAndTheWebsiteHoldBackTheSamePersonsAfterJaAndSayHowManyAndNeitherAfterNee)
{
    QTemporaryDir map;
    ASSERT_TRUE(map.isValid());
    const QString ged = map.filePath(u"privacy.ged"_s);
    schrijfBoom(ged);
    {
        const Programma import({u"stamboom="_s + ged});
        ASSERT_NE(Nskestrum::OpenDatabase, nullptr);
    }
    const QString kstf = map.filePath(u"privacy.kstf"_s);
    ASSERT_TRUE(QFile::exists(kstf));
    Programma programma({u"stamboom="_s + kstf, u"persoon=1"_s});
    ASSERT_NE(Nskestrum::OpenDatabase, nullptr);
    programma.privacyBeantwoorden = false;
    TFrmPersoon& venster = programma.venster();

    auto& privacy = Nsinstellingen::PreferencesPrivacy;
    const auto vorigePrivacy = privacy;
    privacy.Active = true;
    privacy.PublishNothing = true;
    privacy.PublishName = privacy.PublishNameBirth = privacy.PublishText = false;
    privacy.YearsAfterBirth = 100;
    privacy.YearsAfterRelation = 75;
    privacy.YearsAfterDeath = 0;
    const QString uitvoer = map.filePath(u"Rapportuitvoer"_s) + u'/';
    const QString vorigeUitvoer = Nskestrumfolder::Instelling(Nskestrumfolder::Mapinstelling::ReportOutput);
    Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::ReportOutput, uitvoer);
    QDir().mkpath(uitvoer);

    // The wizard's website of the whole tree, as the wizard saves it.
    WizardKeuzes keuzes;
    keuzes.naam = u"Privacysite"_s;
    QString tekst;
    QStringList fouten;
    const QString wizardmap =
        QDir::cleanPath(qEnvironmentVariable("KESTRUM_TESTDATA") + u"/../../templates/Kestrum-sjablonen/Wizard"_s) + u'/';
    ASSERT_TRUE(NsWebpublicatie::MaakSjabloontekst(keuzes, wizardmap, uitvoer, tekst, fouten)) << fouten.join(u' ').toStdString();
    const QString sjabloon = map.filePath(u"Privacysite.ksj"_s);
    ASSERT_TRUE(NsWebpublicatie::BewaarSjabloon(tekst, sjabloon));
    const QString site = Nskestrumfolder::WizardFolder();

    const std::string alle = gesorteerd(Gepubliceerd + Levend);
    const std::string gepubliceerd = gesorteerd(Gepubliceerd);

    const Uitkomst exportJa = exporteer(venster, map.filePath(u"ja.ged"_s), true);
    const Uitkomst siteJa = website(venster, sjabloon, site, true, u"rapport-privacy-ja"_s);
    EXPECT_EQ(exportJa.namen, gepubliceerd);
    EXPECT_EQ(siteJa.namen, exportJa.namen);
    EXPECT_TRUE(exportJa.verslag.endsWith(u"3 personen geëxporteerd. 3 personen niet opgenomen wegens privacy"_s))
        << exportJa.verslag.toStdString();
    EXPECT_EQ(siteJa.verslag.toStdString(), "3 personen niet opgenomen wegens privacy");

    const Uitkomst exportNee = exporteer(venster, map.filePath(u"nee.ged"_s), false);
    const Uitkomst siteNee = website(venster, sjabloon, site, false, QString());
    EXPECT_EQ(exportNee.namen, alle);
    EXPECT_EQ(siteNee.namen, alle);
    EXPECT_TRUE(exportNee.verslag.endsWith(u"6 personen geëxporteerd. Privacyfilter niet toegepast"_s))
        << exportNee.verslag.toStdString();
    EXPECT_EQ(siteNee.verslag.toStdString(), "Privacyfilter niet toegepast");

    // Each job put the main thread back in its standing mode.
    EXPECT_EQ(PrivacyModusPerThread::HuidigeModus(), PrivacyModusPerThread::GeenControle);
    Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::ReportOutput, vorigeUitvoer);
    privacy = vorigePrivacy;
}

// A website made again into its folder publishes what its run says and nothing of an earlier
// run: after Nee then Ja the living persons' pages are gone and the index (written only
// when it is not there) no longer names them; after Nee again it names them again. A page
// of the user's own and the user's edit of the index stay while a run makes the same.
TEST(PrivacyfilterProgramma, AWebsiteMadeAgainIntoItsFolderLeavesNothingOfThePersonsItNowLeavesOut)
{
    QTemporaryDir map;
    ASSERT_TRUE(map.isValid());
    const QString ged = map.filePath(u"privacy.ged"_s);
    schrijfBoom(ged);
    {
        const Programma import({u"stamboom="_s + ged});
        ASSERT_NE(Nskestrum::OpenDatabase, nullptr);
    }
    Programma programma({u"stamboom="_s + map.filePath(u"privacy.kstf"_s), u"persoon=1"_s});
    ASSERT_NE(Nskestrum::OpenDatabase, nullptr);
    programma.privacyBeantwoorden = false;
    TFrmPersoon& venster = programma.venster();
    auto& privacy = Nsinstellingen::PreferencesPrivacy;
    const auto vorigePrivacy = privacy;
    privacy.Active = true;
    privacy.PublishNothing = true;
    privacy.PublishName = privacy.PublishNameBirth = privacy.PublishText = false;
    privacy.YearsAfterBirth = 100;
    privacy.YearsAfterRelation = 75;
    privacy.YearsAfterDeath = 0;
    const QString uitvoer = map.filePath(u"Rapportuitvoer"_s) + u'/';
    const QString vorigeUitvoer = Nskestrumfolder::Instelling(Nskestrumfolder::Mapinstelling::ReportOutput);
    Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::ReportOutput, uitvoer);
    QDir().mkpath(uitvoer);
    const auto terug = qScopeGuard([&] {
        Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::ReportOutput, vorigeUitvoer);
        privacy = vorigePrivacy;
    });
    // Variant C: the index is written only when it is not there.
    WizardKeuzes keuzes;
    keuzes.naam = u"Privacysite"_s;
    QString tekst;
    QStringList fouten;
    const QString wizardmap =
        QDir::cleanPath(qEnvironmentVariable("KESTRUM_TESTDATA") + u"/../../templates/Kestrum-sjablonen/Wizard"_s) + u'/';
    ASSERT_TRUE(NsWebpublicatie::MaakSjabloontekst(keuzes, wizardmap, uitvoer, tekst, fouten)) << fouten.join(u' ').toStdString();
    const QString sjabloon = map.filePath(u"Privacysite.ksj"_s);
    ASSERT_TRUE(NsWebpublicatie::BewaarSjabloon(tekst, sjabloon));
    const QString site = Nskestrumfolder::WizardFolder();
    const std::string alle = gesorteerd(Gepubliceerd + Levend);
    const std::string gepubliceerd = gesorteerd(Gepubliceerd);
    const auto pagina = [&](const QString& naam) {
        QFile f(site + naam);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    const auto zetPagina = [&](const QString& naam, const QString& inhoud) {
        QFile f(site + naam);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhoud.toUtf8());
    };

    const Uitkomst nee = website(venster, sjabloon, site, false, QString());
    EXPECT_EQ(nee.namen, alle);
    const qsizetype paginas = QDir(site).entryList({u"*.html"_s}, QDir::Files).size();
    // The user's own page, which no run writes, names a living person.
    zetPagina(u"eigen.html"_s, u"<p>Over Pieter, door mij geschreven</p>"_s);

    QStringList levendePaginas = QDir(site).entryList({u"*.html"_s}, QDir::Files);
    const Uitkomst ja = website(venster, sjabloon, site, true, u"rapport-opnieuw-ja"_s, false);
    for (const QString& naam : QDir(site).entryList({u"*.html"_s}, QDir::Files))
        levendePaginas.removeAll(naam);
    EXPECT_EQ(ja.verslag.toStdString(),
              "3 personen niet opgenomen wegens privacy; 3 bestanden van een eerdere uitvoer verwijderd");
    EXPECT_EQ(QDir(site).entryList({u"*.html"_s}, QDir::Files).size(), paginas - 3 + 1);
    EXPECT_EQ(voornamenIn(pagina(u"index.html"_s)), gepubliceerd) << pagina(u"index.html"_s).toStdString();
    EXPECT_FALSE(pagina(u"index.html"_s).contains(u"12-03-1990"_s));
    EXPECT_EQ(pagina(u"eigen.html"_s), u"<p>Over Pieter, door mij geschreven</p>"_s);
    QString zonderEigen = leesAlles(site);
    zonderEigen.remove(pagina(u"eigen.html"_s));
    EXPECT_EQ(voornamenIn(zonderEigen), gepubliceerd);

    // The user's edit of the index stays while a run makes the same index.
    const QString bewerkt = pagina(u"index.html"_s).replace(u"<h1>Index</h1>"_s, u"<h1>Onze familie</h1>"_s);
    zetPagina(u"index.html"_s, bewerkt);
    const Uitkomst weerJa = website(venster, sjabloon, site, true, QString(), false);
    EXPECT_EQ(weerJa.verslag.toStdString(), "3 personen niet opgenomen wegens privacy");
    EXPECT_EQ(pagina(u"index.html"_s), bewerkt);

    // A run that would make another index leaves the user's edit of it, and says so.
    const QString jaIndex = pagina(u"index.html"_s).replace(u"<h1>Onze familie</h1>"_s, u"<h1>Index</h1>"_s);
    const Uitkomst neeBewerkt = website(venster, sjabloon, site, false, QString(), false);
    EXPECT_EQ(neeBewerkt.verslag,
              u"Privacyfilter niet toegepast; 1 bestand door u gewijzigd, niet vernieuwd: "_s + QDir(site).canonicalPath()
                  + u"/index.html"_s)
        << neeBewerkt.verslag.toStdString();
    EXPECT_EQ(pagina(u"index.html"_s), bewerkt);

    // The other way round: without the edit the index gains the persons published again.
    zetPagina(u"index.html"_s, jaIndex);
    const Uitkomst weerNee = website(venster, sjabloon, site, false, QString(), false);
    EXPECT_EQ(weerNee.verslag.toStdString(), "Privacyfilter niet toegepast");
    EXPECT_EQ(voornamenIn(pagina(u"index.html"_s)), alle);
    EXPECT_EQ(QDir(site).entryList({u"*.html"_s}, QDir::Files).size(), paginas + 1);
    EXPECT_EQ(pagina(u"eigen.html"_s), u"<p>Over Pieter, door mij geschreven</p>"_s);

    // A living person's page the user added a paragraph to stays, and the run says plainly
    // that it is still published.
    ASSERT_FALSE(levendePaginas.isEmpty());
    const QString kees = levendePaginas.front();
    const QString keesBewerkt = pagina(kees).replace(u"</body>"_s, u"<p>Kees speelt viool.</p></body>"_s);
    zetPagina(kees, keesBewerkt);
    const Uitkomst jaBewerkt = website(venster, sjabloon, site, true, QString(), false);
    EXPECT_EQ(jaBewerkt.verslag,
              u"3 personen niet opgenomen wegens privacy; 2 bestanden van een eerdere uitvoer verwijderd; "
              u"1 bestand door u gewijzigd, niet verwijderd: "_s
                  + QDir(site).canonicalPath() + u'/' + kees
                  + u" (het wordt nog gepubliceerd, ook als het een persoon toont die wegens privacy niet is opgenomen; "
                    u"verwijder het dan zelf)"_s)
        << jaBewerkt.verslag.toStdString();
    EXPECT_EQ(pagina(kees), keesBewerkt);
    EXPECT_EQ(QDir(site).entryList({u"*.html"_s}, QDir::Files).size(), paginas - 2 + 1);
    ASSERT_TRUE(QFile::remove(site + kees));
    website(venster, sjabloon, site, false, QString(), false);
    EXPECT_EQ(QDir(site).entryList({u"*.html"_s}, QDir::Files).size(), paginas + 1);

    // The record of what the runs published is not in the folder, which is uploaded whole.
    EXPECT_EQ(QDir(site).entryList({u"*.uitvoer"_s}, QDir::Files | QDir::Hidden), QStringList());
    // A site made before records were kept: the run with Ja cannot tell the living persons'
    // pages from the user's own, keeps both and says so.
    const QString record = ClsUitvoerregister(sjabloon).Registerpad(QDir(site).canonicalPath());
    ASSERT_TRUE(QFile::remove(record)) << record.toStdString();
    const Uitkomst zonderRecord = website(venster, sjabloon, site, true, QString(), false);
    EXPECT_TRUE(zonderRecord.verslag.startsWith(u"3 personen niet opgenomen wegens privacy; "_s))
        << zonderRecord.verslag.toStdString();
    EXPECT_TRUE(zonderRecord.verslag.endsWith(u" bestanden in de map niet gecontroleerd"_s))
        << zonderRecord.verslag.toStdString();
    EXPECT_EQ(QDir(site).entryList({u"*.html"_s}, QDir::Files).size(), paginas + 1);
    EXPECT_TRUE(QFile::exists(record));
}

} // namespace
