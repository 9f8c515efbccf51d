#include "ui/base/ClsKestrumHelp.h"

#include "DialoogTesthulp.h"
#include "platform/ClsIniBestand.h"
#include "settings/Nsprogrammasettings.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QDir>
#include <QLineEdit>
#include <QTextBrowser>

using namespace Qt::StringLiterals;

namespace {

class KestrumHelpTest : public Dialoogtest::Omgeving {
protected:
    void SetUp() override
    {
        Omgeving::SetUp();
        Nsprogrammasettings::HelpRead = false;
        Nsprogrammasettings::Help = {};
        QDir().mkpath(pad(u"kestrum.help"_s));
        schrijf(u"kestrum.help/index.html"_s, "<html><body><h1>Welkom</h1></body></html>");
        schrijf(u"kestrum.help/personenlijst.html"_s, "<html><body><h1>Personenlijst</h1></body></html>");
        schrijf(u"geheim.html"_s, "<html><body>buiten</body></html>");
        schrijf(u"kestrum.help/helpcontext.ini"_s, "[Map]\r\n20000000=personenlijst.html\r\n30000000=../geheim.html\r\n");
        ClsKestrumHelp& help = ClsKestrumHelp::Instance();
        help.ZetHelpmap(pad(u"kestrum.help"_s));
        help.ZetLayoutpad(layout());
    }
    void TearDown() override
    {
        ClsKestrumHelp::Beeindig();
        Omgeving::TearDown();
    }

    void schrijf(const QString& naam, const QByteArray& inhoud)
    {
        QFile f(pad(naam));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
    }
    QString layout() const { return pad(u"kestrum.iniprogram"_s); }
    static QString getoond()
    {
        QTextBrowser* venster = ClsKestrumHelp::Instance().venster();
        return venster && venster->isVisible() ? venster->source().fileName() : QString();
    }
};

TEST_F(KestrumHelpTest, OpentDePaginaVanDeHelpcontextVanEenOuder)
{
    {
        ClsIniBestand ini(layout());
        ini.schrijfGetal(u"Help", u"ScreenTop", 40);
        ini.schrijfGetal(u"Help", u"ScreenLeft", 50);
        ini.schrijfGetal(u"Help", u"ScreenHeight", 300);
        ini.schrijfGetal(u"Help", u"ScreenWidth", 400);
        ini.bewaar();
    }
    QWidget paneel;
    paneel.setProperty(HelpContextEigenschap, 20000000);
    auto* veld = new QLineEdit(&paneel);

    ClsKestrumHelp::Instance().ZoekHelpContext(veld);
    EXPECT_EQ(getoond(), u"personenlijst.html"_s);
    QTextBrowser* venster = ClsKestrumHelp::Instance().venster();
    ASSERT_NE(venster, nullptr);
    EXPECT_EQ(venster->geometry(), QRect(50, 40, 400, 300));
    EXPECT_TRUE(venster->toPlainText().contains(u"Personenlijst"_s));

    // The user moves it; closing keeps the new place, and the next showing uses it.
    venster->setGeometry(60, 70, 500, 350);
    ClsKestrumHelp::Instance().SluitHelpvenster();
    EXPECT_EQ(ClsKestrumHelp::Instance().venster(), nullptr);
    const ClsIniBestand ini(layout());
    EXPECT_EQ(ini.leesGetal(u"Help", u"ScreenTop", 0), 70);
    EXPECT_EQ(ini.leesGetal(u"Help", u"ScreenLeft", 0), 60);
    EXPECT_EQ(ini.leesGetal(u"Help", u"ScreenHeight", 0), 350);
    EXPECT_EQ(ini.leesGetal(u"Help", u"ScreenWidth", 0), 500);
    ClsKestrumHelp::Instance().ToonHelp(20000000);
    EXPECT_EQ(ClsKestrumHelp::Instance().venster()->geometry(), QRect(60, 70, 500, 350));
}

TEST_F(KestrumHelpTest, ZonderPaginaDeStartpagina)
{
    struct Geval {
        const char* naam;
        std::function<void()> vraag;
    };
    QWidget los;
    const Geval gevallen[] = {
        {"geen besturing", [] { ClsKestrumHelp::Instance().ZoekHelpContext(nullptr); }},
        {"geen context", [&los] { ClsKestrumHelp::Instance().ZoekHelpContext(&los); }},
        {"onbekend nummer", [] { ClsKestrumHelp::Instance().ToonHelp(123); }},
        // A page outside the help folder is refused.
        {"buiten de map", [] { ClsKestrumHelp::Instance().ToonHelp(30000000); }},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        g.vraag();
        EXPECT_EQ(getoond(), u"index.html"_s);
        ClsKestrumHelp::Instance().SluitHelpvenster();
    }
    EXPECT_TRUE(logregels().contains(u"WAARSCHUWING|Helppagina buiten de helpmap geweigerd: ../geheim.html"_s));
}

TEST_F(KestrumHelpTest, OntbrekendeHelpmapWordtGemeld)
{
    ScriptGebruikersdiensten script;
    ClsKestrumHelp::Instance().ZetHelpmap(pad(u"kestrum-ontbreekt.help"_s));
    ClsKestrumHelp::Instance().ToonHelp(20000000);
    EXPECT_EQ(ClsKestrumHelp::Instance().venster(), nullptr);
    ASSERT_EQ(script.meldingen().size(), 1);
    const QString programma = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_EQ(script.meldingen()[0].tekst, u"Het bestand kestrum-ontbreekt.help is niet gevonden.\r\n"
                                           "Dit bestand moet in dezelfde map staan als "_s + programma + u'.');
    // The standard folder is named after the executable.
    ClsKestrumHelp::Instance().ZetHelpmap(QString());
    EXPECT_TRUE(ClsKestrumHelp::Instance().Helpmap().endsWith(QFileInfo(programma).completeBaseName() + u".help/"_s));
}

TEST_F(KestrumHelpTest, GeminimaliseerdOfNooitGeopendSchrijftGeenPlaats)
{
    ClsKestrumHelp::Beeindig();
    EXPECT_FALSE(ClsKestrumHelp::Bestaat());
    ClsKestrumHelp::Instance().ZetLayoutpad(layout());
    ClsKestrumHelp::Instance().SluitHelpvenster();
    EXPECT_FALSE(QFileInfo::exists(layout()));

    ClsKestrumHelp::Instance().ZetHelpmap(pad(u"kestrum.help"_s));
    ClsKestrumHelp::Instance().ToonHelp(0);
    ClsKestrumHelp::Instance().venster()->showMinimized();
    ClsKestrumHelp::Beeindig();
    EXPECT_FALSE(ClsIniBestand(layout()).bestaatSectie(u"Help"));
}

} // namespace
