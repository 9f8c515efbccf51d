/*
 * Checks that messages, questions and progress calls go through whichever user services are
 * installed at that moment. Most tests put a ScriptGebruikersdiensten on the stack: while it lives
 * it takes the place of the default services, hands out the answers queued with antwoord() and
 * records what was shown or asked. The free functions such as ShowError and AskQuestion are then
 * called, and their results are compared with that record and with the lines read back from a real
 * log in a temporary folder. The log, the Silent switch and the installed services are shared by
 * the whole process, so they have to be put back after each test.
 */
#include "util/ClsGebruikersdiensten.h"

#include "platform/Dienstvervanging.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// An open log in a folder of its own, so that the lines that messages write can be read.
class DienstenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(m_tmp.isValid());
        m_silent = Nskestrum::Silent;
        Nskestrum::Silent = false;
        ClsLog::Instantie().Open(m_tmp.path() + QStringLiteral("/familie"));
    }
    void TearDown() override
    {
        // Closes the log while the folder still exists; m_tmp removes it later, when the fixture
        // is destroyed.
        ClsLog::Instantie().Sluit();
        Nskestrum::Silent = m_silent;
    }
    // The text fields (level|text) of the log lines.
    QStringList logregels() const
    {
        QFile f(m_tmp.path() + QStringLiteral("/familie.log"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        // Skips the two bytes of the byte-order mark, so that what remains is two bytes for each
        // UTF-16 unit.
        const QByteArray b = f.readAll().mid(2);
        QString tekst(b.size() / 2, Qt::Uninitialized);
        qFromLittleEndian<char16_t>(b.constData(), tekst.size(), tekst.data());
        QStringList lijst;
        // Drops the date, time and thread fields: "date|time|[0x0000ABCD]|FOUT|mis" becomes
        // "FOUT|mis". Bars inside the text survive, because section() takes everything from field
        // 3 on. Skipping empty parts removes the piece behind the last line end.
        for (const QString& regel : tekst.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            lijst.append(regel.section(u'|', 3));
        return lijst;
    }

    QTemporaryDir m_tmp;
    bool m_silent = false;
};

TEST_F(DienstenTest, MeldingenGaanNaarHetLogEnWordenGetoond)
{
    ScriptGebruikersdiensten script;
    ShowError(QStringLiteral("Bestand is beschadigd"), 3000);
    ShowInformation(QStringLiteral("Klaar"));
    ShowError(QString());   // an empty dialog, no log line

    const auto meldingen = script.meldingen();
    // Three dialogs against two log lines below: the empty text is shown but not logged.
    ASSERT_EQ(meldingen.size(), 3);
    EXPECT_EQ(meldingen[0].soort, Meldingsoort::Fout);
    EXPECT_EQ(meldingen[0].titel, QStringLiteral("Fout"));
    EXPECT_EQ(meldingen[0].tekst, QStringLiteral("Bestand is beschadigd"));
    EXPECT_EQ(meldingen[0].autoSluitenMs, 3000);
    EXPECT_EQ(meldingen[1].soort, Meldingsoort::Informatie);
    EXPECT_EQ(meldingen[1].titel, QStringLiteral("Informatie"));
    EXPECT_EQ(meldingen[2].tekst, QString());
    EXPECT_EQ(logregels(), QStringList({QStringLiteral("FOUT|Bestand is beschadigd"), QStringLiteral("INFORMATIE|Klaar")}));
}

TEST_F(DienstenTest, ToonGelogdeFoutShowsTheErrorWithoutLoggingItAgain)
{
    ScriptGebruikersdiensten script;
    ToonGelogdeFout(QStringLiteral("Kan record niet toevoegen aan Relatie"));
    ASSERT_EQ(script.meldingen().size(), 1);
    EXPECT_EQ(script.meldingen()[0].soort, Meldingsoort::Fout);
    EXPECT_EQ(script.meldingen()[0].tekst, QStringLiteral("Kan record niet toevoegen aan Relatie"));
    // The caller is expected to have logged the error itself, so a line here would be a double
    // one.
    EXPECT_TRUE(logregels().isEmpty());
}

TEST_F(DienstenTest, StilToontNietsMaarLogtWel)
{
    ScriptGebruikersdiensten script;
    Nskestrum::Silent = true;
    ShowError(QStringLiteral("stil"));
    // Silent holds back the dialog, not the log line.
    EXPECT_TRUE(script.meldingen().isEmpty());
    EXPECT_EQ(logregels(), QStringList({QStringLiteral("FOUT|stil")}));
    // Questions are still asked.
    script.antwoord(Antwoord::Nee);
    EXPECT_EQ(AskQuestion(QStringLiteral("Doorgaan?")), 0);
    EXPECT_EQ(script.vragen().size(), 1);
}

TEST_F(DienstenTest, GeforceerdeAntwoordenVragenNiets)
{
    ScriptGebruikersdiensten script;
    struct Geval {
        int geforceerd;
        int8_t vraag, jaNee;
    };
    // The result is the forced value minus one: 1 gives 0, 2 gives 1 and 3 gives 2. No answer is
    // queued, so the results can come from the forced value alone.
    for (const Geval& g : {Geval{1, 0, 0}, Geval{2, 1, 1}, Geval{3, 2, 2}}) {
        EXPECT_EQ(AskQuestion(QStringLiteral("?"), 1, g.geforceerd), g.vraag);
        EXPECT_EQ(AskRememberedQuestion(12, QStringLiteral("?"), g.geforceerd), g.vraag);
        EXPECT_EQ(AskYesNo(QStringLiteral("?"), g.geforceerd), g.jaNee);
    }
    EXPECT_TRUE(script.vragen().isEmpty());
    // A forced answer to question 12 is not stored, so a later unforced call would still ask.
    EXPECT_TRUE(script.onthouden().isEmpty());
}

TEST_F(DienstenTest, AntwoordenVanDeVraag)
{
    ScriptGebruikersdiensten script;
    script.antwoord(Antwoord::Ja);
    script.antwoord(Antwoord::Nee);
    script.antwoord(Antwoord::Annuleer);
    // Queued answers are used up in order. Ja gives 6, Nee gives 0 and Annuleer gives 2, so a
    // caller that tests for nonzero would take a cancel for a yes.
    EXPECT_EQ(AskQuestion(QStringLiteral("Opslaan?"), 1), 6);
    EXPECT_EQ(AskQuestion(QStringLiteral("Opslaan?"), 1), 0);
    EXPECT_EQ(AskQuestion(QStringLiteral("Opslaan?"), 1), 2);
    const ClsVraag vraag = script.vragen().value(0);
    EXPECT_EQ(vraag.titel, QStringLiteral("Vraag"));
    EXPECT_EQ(vraag.tekst, QStringLiteral("Opslaan?"));
    EXPECT_TRUE(vraag.metAnnuleren);
    EXPECT_FALSE(vraag.neeStandaard);
    // Mode -1 is a question without the check box to remember the answer.
    EXPECT_EQ(vraag.onthoudmodus, -1);
    // Questions are not logged.
    EXPECT_TRUE(logregels().isEmpty());
}

TEST_F(DienstenTest, OnthoudenAntwoorden)
{
    ScriptGebruikersdiensten script;
    script.antwoord(Antwoord::Nee, true);
    EXPECT_EQ(AskRememberedQuestion(12, QStringLiteral("Veiligheidskopie maken?")), 0);
    // Nee is stored as 7, although the call itself returns 0.
    EXPECT_EQ(script.onthouden().value(12), 7);
    EXPECT_EQ(AskRememberedQuestion(12, QStringLiteral("Veiligheidskopie maken?")), 0);
    // The second call was answered from the store: no answer was queued for it and the count of
    // questions stayed at one.
    EXPECT_EQ(script.vragen().size(), 1);
    EXPECT_FALSE(script.vragen()[0].metAnnuleren);

    script.antwoord(Antwoord::Ja, true);
    EXPECT_EQ(AskRememberedQuestion(2, QStringLiteral("?")), 6);
    EXPECT_EQ(script.onthouden().value(2), 6);
    // A yes has two forms: 6 when the user was asked just now, 1 when it comes from the store.
    // Callers must accept both.
    EXPECT_EQ(AskRememberedQuestion(2, QStringLiteral("?")), 1);

    // Mode 6 stores 6; a ticked box without a number and a cancel store nothing.
    script.antwoord(Antwoord::Ja, true);
    EXPECT_EQ(AskQuestionWithRememberMode(5, 6, QStringLiteral("Afsluiten?")), 6);
    EXPECT_EQ(script.onthouden().value(5), 6);
    script.antwoord(Antwoord::Ja, true);
    AskQuestionWithRememberMode(0, 0, QStringLiteral("?"));
    script.antwoord(Antwoord::Annuleer, true);
    AskQuestionCore(9, 0, QStringLiteral("?"), QStringLiteral("Vraag"), 1, 0);
    // The answers were stored in the order 12, 2, 5; keys() gives them in ascending order. Numbers
    // 0 and 9 are absent.
    EXPECT_EQ(script.onthouden().keys(), QList<int>({2, 5, 12}));

    // A remembered Ja answers also a call without a check box.
    script.zetOnthouden(8, 6);
    const auto vragen = script.vragen().size();
    EXPECT_EQ(AskQuestionCore(8, -1, QStringLiteral("?"), QStringLiteral("Vraag"), 0, 0), 1);
    EXPECT_EQ(script.vragen().size(), vragen);
}

TEST_F(DienstenTest, JaNeeVraag)
{
    ScriptGebruikersdiensten script;
    script.antwoord(Antwoord::Ja, true);
    script.antwoord(Antwoord::Nee);
    script.antwoord(Antwoord::Annuleer);
    // Here a yes is 1, not 6 as with AskQuestion, and a cancel counts as a no. The ticked box has
    // no effect, since the call carries no question number to store it under.
    EXPECT_EQ(AskYesNo(QStringLiteral("Verwijderen?")), 1);
    EXPECT_EQ(AskYesNo(QStringLiteral("Verwijderen?")), 0);
    EXPECT_EQ(AskYesNo(QStringLiteral("Verwijderen?")), 0);
    EXPECT_TRUE(script.vragen().value(0).neeStandaard);
    EXPECT_TRUE(script.onthouden().isEmpty());
}

TEST_F(DienstenTest, ZonderVensterLogEnStandaardknop)
{
    // The default services: nothing shown, the default button answers, the question is logged.
    ASSERT_EQ(dynamic_cast<ClsLogGebruikersdiensten*>(&Gebruikersdiensten()), &Gebruikersdiensten());
    EXPECT_EQ(AskQuestion(QStringLiteral("Doorgaan?")), 6);
    EXPECT_EQ(AskYesNo(QStringLiteral("Verwijderen?")), 0);
    EXPECT_EQ(AskRememberedQuestion(3, QStringLiteral("Onthouden?")), 6);
    ShowError(QStringLiteral("mis"));
    const QStringList regels = logregels();
    ASSERT_EQ(regels.size(), 4);
    // The level field is empty, so the line starts with the bar that follows it.
    EXPECT_EQ(regels[0], QStringLiteral("|Vraag zonder venster beantwoord met Ja: Doorgaan?"));
    EXPECT_EQ(regels[1], QStringLiteral("|Vraag zonder venster beantwoord met Nee: Verwijderen?"));
    EXPECT_EQ(regels[3], QStringLiteral("FOUT|mis"));
    // There is no result to compare here; it is enough that these calls return without a window.
    StartVoortgang(QStringLiteral("bezig"), 10);
    StapVoortgang(1);
    EindeVoortgang();
    VerwerkWachtendeGebeurtenissen();
    VensterVerversen();
}

TEST_F(DienstenTest, VoortgangEnGebeurtenissenGaanNaarDeGeinstalleerdeDiensten)
{
    // Kept to show that the end of the script's scope brings back this very object, not just one
    // of the same type.
    ClsGebruikersdiensten* standaard = &Gebruikersdiensten();
    {
        ScriptGebruikersdiensten script;
        EXPECT_EQ(&Gebruikersdiensten(), &script);
        StartVoortgang(QStringLiteral("Importeren"), 3);
        StapVoortgang(1, QStringLiteral("personen"));
        EindeVoortgang();
        VerwerkWachtendeGebeurtenissen();
        VensterVerversen();
        VensterVerversen();
        EXPECT_EQ(script.voortgang(),
                  QStringList({QStringLiteral("start 3 Importeren"), QStringLiteral("stap 1 personen"), QStringLiteral("einde")}));
        EXPECT_EQ(script.aantalVerwerkingen(), 1);
        EXPECT_EQ(script.aantalVerversingen(), 2);
    }
    EXPECT_EQ(&Gebruikersdiensten(), standaard);
    // A field of the registry put in directly is used too; emptied, the log services are back.
    ClsLogGebruikersdiensten eigen;
    // Empties the registry field, as the nullptr returned by the next call confirms; vervangDienst
    // gives back the value it replaces.
    const Dienstvervanging<ClsGebruikersdiensten*> terug(&ClsDiensten::gebruikersdiensten, nullptr);
    EXPECT_EQ(vervangDienst(&ClsDiensten::gebruikersdiensten, &eigen), nullptr);
    EXPECT_EQ(&Gebruikersdiensten(), &eigen);
    EXPECT_EQ(vervangDienst(&ClsDiensten::gebruikersdiensten, nullptr), &eigen);
    EXPECT_EQ(&Gebruikersdiensten(), standaard);
}

} // namespace
