// A report that ends with a message (the person may not be published, the template fails,
// the user cancels) leaves a program that answers: the message is shown once the report's
// thread is done, and after it the main window takes events again and can close.

#include "app/Hoofdvenstertesthulp.h"

#include "Schermafdruk.h"
#include "Waakhond.h"
#include "database/ClsDatabase.h"
#include "settings/Nsinstellingen.h"
#include "ui/base/TDlgVraag.h"
#include "ui/reports/TFrmRapport.h"

#include <QLabel>
#include <QPlainTextEdit>

using namespace Hoofdvenstertest;
using namespace Qt::StringLiterals;

namespace {

// Jan and Maria died long ago; their son Pieter (born 1990) lives.
void schrijfBoom(const QString& pad)
{
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n"
            "0 @I1@ INDI\n1 NAME Jan /de Vries/\n1 SEX M\n1 BIRT\n2 DATE 1855\n1 DEAT\n2 DATE 1910\n1 FAMS @F1@\n"
            "0 @I2@ INDI\n1 NAME Maria /Jansen/\n1 SEX F\n1 BIRT\n2 DATE 1858\n1 DEAT\n2 DATE 1915\n1 FAMS @F1@\n"
            "0 @I3@ INDI\n1 NAME Pieter /de Vries/\n1 SEX M\n1 BIRT\n2 DATE 12 MAR 1990\n1 FAMC @F1@\n"
            "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n"
            "0 TRLR\n");
}

// The privacy filter on, publishing nothing of the living, for the test's length.
struct Privacyfilter {
    decltype(Nsinstellingen::PreferencesPrivacy) vorige = Nsinstellingen::PreferencesPrivacy;
    Privacyfilter()
    {
        auto& privacy = Nsinstellingen::PreferencesPrivacy;
        privacy.Active = true;
        privacy.PublishNothing = true;
        privacy.PublishName = privacy.PublishNameBirth = privacy.PublishText = false;
        privacy.YearsAfterBirth = 100;
        privacy.YearsAfterRelation = 75;
        privacy.YearsAfterDeath = 0;
    }
    ~Privacyfilter() { Nsinstellingen::PreferencesPrivacy = vorige; }
};

// Works the windows of one report run as a user does: the report window's OK once its run
// is over (after a screenshot), Annuleer while it runs when asked, and the OK of an error
// message (after a screenshot), whose text it keeps.
class Gebruiker {
public:
    Gebruiker(QString naam, bool annuleren) : m_naam(std::move(naam)), m_annuleren(annuleren)
    {
        m_klok.setInterval(5);
        QObject::connect(&m_klok, &QTimer::timeout, [this] { stap(); });
        m_klok.start();
    }
    QStringList meldingen;
    QString rapportgezicht;   // what the report window's face said at its end
    bool geannuleerd = false;

private:
    void stap()
    {
        QWidget* modaal = QApplication::activeModalWidget();
        if (auto* vraag = qobject_cast<TDlgVraag*>(modaal); vraag && vraag->busy && vraag->butNo->isVisible()) {
            if (!meldingen.contains(vraag->tekst())) {
                meldingen << vraag->tekst();
                EXPECT_TRUE(BewaarSchermafdruk(*vraag, m_naam + u"_melding"_s));
            }
            vraag->butNo->click();
            return;
        }
        auto* rapport = qobject_cast<TFrmRapport*>(modaal);
        if (!rapport || !rapport->isVisible())
            return;
        if (m_annuleren && !geannuleerd && rapport->Afbreken->text() == u"Annuleer"_s && !rapport->IsKlaar()) {
            geannuleerd = true;
            rapport->Afbreken->click();
            return;
        }
        // An ended run's one button: OK shows the result, Sluiten closes a run without one.
        if (rapport->IsKlaar() && (rapport->Afbreken->text() == u"OK"_s || rapport->Afbreken->text() == u"Sluiten"_s)) {
            rapportgezicht = rapport->Naam->text();
            EXPECT_TRUE(BewaarSchermafdruk(*rapport, m_naam + u"_rapport"_s));
            rapport->Afbreken->click();
        }
    }
    QString m_naam;
    bool m_annuleren;
    QTimer m_klok;
};

// The main window takes an event within a bounded wait and has no window left over it.
void verwachtAntwoordendVenster(TFrmPersoon& venster)
{
    bool beantwoord = false;
    QTimer::singleShot(0, &venster, [&] { beantwoord = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return beantwoord; }, 5000));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(venster.isEnabled());
    EXPECT_TRUE(venster.findChildren<TFrmRapport*>().isEmpty() || !venster.findChild<TFrmRapport*>()->isVisible());
}

// Closes the main window as the user does, Ja on its question; the window then goes.
void sluitMetJa(TFrmPersoon& venster)
{
    QStringList vragen;
    QTimer antwoord;
    QObject::connect(&antwoord, &QTimer::timeout, [&] {
        if (auto* vraag = qobject_cast<TDlgVraag*>(QApplication::activeModalWidget()); vraag && vraag->busy) {
            vragen << vraag->tekst();
            vraag->butYes->click();
        }
    });
    antwoord.start(5);
    const Waakhond hond("het hoofdvenster sluiten");
    QTimer::singleShot(0, &venster, [&venster] { venster.close(); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !venster.isVisible(); }, 10000)) << vragen.join(u" | "_s).toStdString();
}

class Rapporteinde : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_map.isValid());
        const QString ged = m_map.filePath(u"levend.ged"_s);
        schrijfBoom(ged);
        {
            const Programma import({u"stamboom="_s + ged});
            ASSERT_NE(Nskestrum::OpenDatabase, nullptr);
        }
        kstf = m_map.filePath(u"levend.kstf"_s);
        ASSERT_TRUE(QFile::exists(kstf));
        Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::ReportOutput, m_map.filePath(u"uitvoer"_s) + u'/');
        QDir().mkpath(m_map.filePath(u"uitvoer"_s));
    }
    void TearDown() override
    {
        Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::ReportOutput, m_vorigeUitvoer);
        Nsinstellingen::PreferencesReportPath.TextAncestor = m_vorigVoorgeslacht;
    }
    QString sjabloon(const QString& naam, const QByteArray& tekst)
    {
        const QString pad = m_map.filePath(naam);
        QFile f(pad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tekst);
        return pad;
    }

    QString kstf;

private:
    QTemporaryDir m_map;
    const QString m_vorigeUitvoer = Nskestrumfolder::Instelling(Nskestrumfolder::Mapinstelling::ReportOutput);
    const QString m_vorigVoorgeslacht = Nsinstellingen::PreferencesReportPath.TextAncestor;
};

// Persoon > Kwartierstaat of the living son with the filter on, Ja on the privacy question:
// the refusal is said once the report's thread is done, and the window goes on working (it
// shows another person, runs the report of a published one) and closes.
TEST_F(Rapporteinde, AReportThePrivacyRuleRefusesSaysSoAndTheMainWindowAnswersAndCloses)
{
    Programma programma({u"stamboom="_s + kstf, u"persoon=3"_s});
    ASSERT_TRUE(programma.toon());
    TFrmPersoon& venster = programma.venster();
    venster.NaTonen();
    const Privacyfilter filter;
    Nsinstellingen::PreferencesReportPath.TextAncestor = QDir::cleanPath(
        QString::fromUtf8(QT_TESTCASE_SOURCEDIR) + u"/../../templates/Kestrum-sjablonen/Kestrum-rapporten/Kwartierstaat.ksj"_s);
    ASSERT_TRUE(QFileInfo::exists(Nsinstellingen::PreferencesReportPath.TextAncestor));
    ASSERT_EQ(programma.persoon(), 3);
    {
        Gebruiker gebruiker(u"rapport_geweigerd"_s, false);
        const Waakhond hond("Kwartierstaat van een levende persoon met het privacyfilter aan");
        voerUit(venster, ActieId::ActPersoonRapportenVoorgeslachtTekst);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !gebruiker.meldingen.isEmpty(); }, 10000));
        EXPECT_EQ(gebruiker.meldingen.join(u" | "_s).toStdString(), "Huidige persoon mag niet gepubliceerd worden");
        verwachtAntwoordendVenster(venster);
    }
    EXPECT_EQ(TFrmRapport::LaatsteStatus, RapportParameters::Geweigerd);
    // Going on in the same window: another person, and a report of him (a template of text
    // lines, which ends on the report window's OK).
    venster.GaNaarPersoon(1, true, true);
    EXPECT_EQ(programma.persoon(), 1);
    Nsinstellingen::PreferencesReportPath.TextAncestor = sjabloon(u"regels.ksj"_s, "Hallo\n");
    {
        Gebruiker gebruiker(u"rapport_na_weigering"_s, false);
        const Waakhond hond("een rapport van een overleden persoon na een weigering");
        voerUit(venster, ActieId::ActPersoonRapportenVoorgeslachtTekst);
        EXPECT_TRUE(QTest::qWaitFor([&] { return TFrmRapport::LaatsteStatus == RapportParameters::Geslaagd; }, 30000));
        EXPECT_TRUE(gebruiker.meldingen.isEmpty()) << gebruiker.meldingen.join(u" | "_s).toStdString();
        verwachtAntwoordendVenster(venster);
    }
    EXPECT_TRUE(BewaarSchermafdruk(venster, u"hoofdvenster_na_geweigerd_rapport"_s));
    sluitMetJa(venster);
}

// A template that fails and a run the user cancels end on the report window's face, with
// OK; after it the main window answers and closes.
TEST_F(Rapporteinde, AFailingTemplateAndACancelledRunLeaveTheMainWindowAnswering)
{
    Programma programma({u"stamboom="_s + kstf, u"persoon=1"_s});
    ASSERT_TRUE(programma.toon());
    TFrmPersoon& venster = programma.venster();
    venster.NaTonen();
    const struct {
        const char* naam;
        QByteArray tekst;
        bool annuleren;
        int32_t status;
        const char16_t* gezicht;
    } gevallen[] = {
        {"mislukt", "_LOOPBEGI\nx\n", false, RapportParameters::Mislukt, u"Afgebroken wegens fout"},
        {"geannuleerd", "_LOOPBEGI\nx\n_LOOPEND\n", true, RapportParameters::Afgebroken, u"Afgebroken"},
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        Nsinstellingen::PreferencesReportPath.TextAncestor = sjabloon(QString::fromLatin1(geval.naam) + u".ksj"_s, geval.tekst);
        TFrmRapport::LaatsteStatus = -1;
        Gebruiker gebruiker(u"rapport_"_s + QString::fromLatin1(geval.naam), geval.annuleren);
        const Waakhond hond(std::string("rapport dat eindigt: ") + geval.naam);
        voerUit(venster, ActieId::ActPersoonRapportenVoorgeslachtTekst);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !gebruiker.rapportgezicht.isEmpty(); }, 30000));
        EXPECT_EQ(TFrmRapport::LaatsteStatus, geval.status);
        EXPECT_TRUE(gebruiker.rapportgezicht.startsWith(QString::fromUtf16(geval.gezicht)))
            << gebruiker.rapportgezicht.toStdString();
        EXPECT_EQ(gebruiker.geannuleerd, geval.annuleren);
        verwachtAntwoordendVenster(venster);
    }
    sluitMetJa(venster);
}

} // namespace
