/*
 * Draws the question dialog, first as a question and then as an error, and the information dialog,
 * and saves a picture of each in a fixed folder; it asserts nothing about them.
 */
#include "ui/base/TDlgInformatie.h"
#include "ui/base/TDlgVraag.h"
#include "DialoogTesthulp.h"
#include <QCheckBox>
#include <QPushButton>
TEST(ZzTijdelijk, Schermafdruk)
{
    // The font size is shared by the process, so it is set before the first dialog is built.
    Nsinstellingen::PreferencesMain.FontSize = 12;
    {
        TDlgVraag d;
        d.zetLayoutpad(QStringLiteral("/tmp/uidlg-shot/x.iniprogram"));
        d.setWindowTitle(QStringLiteral("Vraag"));
        d.zetTekst(QStringLiteral("Kestrum afsluiten?"));
        d.rememberMode = AntwoordOnthouden::AltijdJa;
        // The picture has to be taken before the click, because the click ends the dialog.
        Dialoogtest::bedien(d, [&] { d.grab().save(QStringLiteral("/tmp/uidlg-shot/vraag.png")); d.butYes->click(); });
        d.kind = MeldingSoort::Fout; d.zetTekst(QStringLiteral("Het bestand kestrum.help is niet gevonden.\r\nDit bestand moet in dezelfde map staan als kestrum."));
        Dialoogtest::bedien(d, [&] { d.grab().save(QStringLiteral("/tmp/uidlg-shot/fout.png")); d.butNo->click(); });
    }
    auto* i = new TDlgInformatie;
    Dialoogtest::bedien(*i, [&] { i->grab().save(QStringLiteral("/tmp/uidlg-shot/info.png")); i->done(1); });
    Nsinstellingen::PreferencesMain.FontSize = 0;
}
