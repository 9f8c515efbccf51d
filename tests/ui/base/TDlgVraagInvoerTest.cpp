/*
 * Checks the dialog that asks for one line of text: OK on an empty field reports an error and
 * keeps the window open, Annuleer ends with 2 without that check, and a flag limits the field to
 * digits. ScriptGebruikersdiensten collects the messages raised meanwhile, so the tests can count
 * and read them.
 */
#include "ui/base/TDlgVraagInvoer.h"

#include "DialoogTesthulp.h"
#include "util/ScriptGebruikersdiensten.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using Dialoogtest::bedien;

namespace {

using VraagInvoerTest = Dialoogtest::Omgeving;

// QLineEdit inserts the text of the key event, so key code 0 will do. Typing, unlike setText,
// passes the field's input check, one character at a time.
void typ(QWidget* veld, const QString& tekst)
{
    for (const QChar teken : tekst) {
        QKeyEvent neer(QEvent::KeyPress, 0, Qt::NoModifier, QString(teken));
        QApplication::sendEvent(veld, &neer);
    }
}

TEST_F(VraagInvoerTest, LeegAntwoordWordtGeweigerdEnHetVensterBlijftOpen)
{
    ScriptGebruikersdiensten script;
    TDlgVraagInvoer dlg(nullptr, u"Als profiel opslaan"_s, u"Profielnaam"_s, false);
    EXPECT_EQ(dlg.windowTitle(), u"Als profiel opslaan"_s);
    EXPECT_EQ(dlg.Vraag->text(), u"Profielnaam"_s);
    bool nogOpen = false;
    // One showing covers both clicks, because a refused OK does not end the dialog.
    const int r = bedien(dlg, [&] {
        dlg.butOK->click();
        nogOpen = dlg.isVisible();
        // Blanks are an answer, taken as they are.
        typ(dlg.Antwoord, u"  "_s);
        dlg.butOK->click();
    });
    EXPECT_TRUE(nogOpen);
    ASSERT_EQ(script.meldingen().size(), 1);
    EXPECT_EQ(script.meldingen()[0].soort, Meldingsoort::Fout);
    EXPECT_EQ(script.meldingen()[0].tekst, u"Geen antwoord ingevoerd"_s);
    EXPECT_EQ(logregels(), QStringList({u"FOUT|Geen antwoord ingevoerd"_s}));
    EXPECT_EQ(r, 1);
    EXPECT_EQ(dlg.Antwoord->text(), u"  "_s);
    EXPECT_EQ(dlg.antwoord(), u"  "_s);
}

TEST_F(VraagInvoerTest, AnnuleerGeeftTweeZonderControle)
{
    ScriptGebruikersdiensten script;
    TDlgVraagInvoer dlg(nullptr, u"Vraag"_s, u"Naam"_s, false);
    bool naEscape = false;
    // reject() is the route QDialog takes for Escape.
    const int r = bedien(dlg, [&] {
        // No button answers to Escape.
        dlg.reject();
        naEscape = dlg.isVisible();
        dlg.butCancel->click();
    });
    EXPECT_TRUE(naEscape);
    EXPECT_EQ(r, 2);
    EXPECT_TRUE(script.meldingen().isEmpty());
}

TEST_F(VraagInvoerTest, AlleenCijfersLaatGeenLettersToe)
{
    // The same keys with the flag off show that letters do arrive.
    for (const bool alleenCijfers : {true, false}) {
        TDlgVraagInvoer dlg(nullptr, u"Vraag"_s, u"Aantal"_s, alleenCijfers);
        dlg.show();
        typ(dlg.Antwoord, u"1a2b"_s);
        EXPECT_EQ(dlg.Antwoord->text(), alleenCijfers ? u"12"_s : u"1a2b"_s);
    }
}

} // namespace
