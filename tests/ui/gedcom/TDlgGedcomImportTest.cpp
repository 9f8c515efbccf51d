#include "ui/gedcom/TDlgGedcomImport.h"

#include "../base/DialoogTesthulp.h"
#include "database/DatabaseTesthulp.h"
#include "gedcom/ClsGedcom.h"
#include "platform/ClsIniBestand.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Nskestrumfolder.h"
#include "util/ScriptGebruikersdiensten.h"

#include "Schermafdruk.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QScrollBar>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QByteArray KleinBestand = "0 HEAD\r\n1 SOUR Test\r\n1 GEDC\r\n2 VERS 5.5.1\r\n2 FORM LINEAGE-LINKED\r\n"
                                "1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME Jan /Smit/\r\n1 SEX M\r\n"
                                "0 @I2@ INDI\r\n1 NAME Marie /Bakker/\r\n1 SEX F\r\n"
                                "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n0 TRLR\r\n";

class GedcomImportDialoog : public Dialoogtest::Omgeving {
protected:
    void SetUp() override
    {
        Omgeving::SetUp();
        Databasetest::zorgVoorPakker();
        Nskestrum::OpenDatabase = nullptr;
        QDir().mkpath(pad(u"Stambomen"_s));
        Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::FamilyTree, pad(u"Stambomen/"_s));
        QDir().mkpath(pad(u"gedcom"_s));
        gedcom = pad(u"gedcom/Smit.ged"_s);
        QFile f(gedcom);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(KleinBestand);
        f.close();
        dlg = std::make_unique<TDlgGedcomImport>();
        dlg->IniPad = pad(u"kestrum.iniprogram"_s);
        dlg->open();
    }
    void TearDown() override
    {
        if (dlg && dlg->ImportThread() && !dlg->IsKlaar())
            dlg->StopImport();
        dlg.reset();
        Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::FamilyTree, QString());
        Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::GedcomImport, QString());
        Omgeving::TearDown();
    }

    // The log lines (level|text) of a log file in the test folder; an opened tree writes
    // the program log beside its file.
    QStringList log(const QString& naam) const
    {
        QFile f(pad(naam));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray b = f.readAll().mid(2);
        QString tekst(b.size() / 2, Qt::Uninitialized);
        qFromLittleEndian<char16_t>(b.constData(), tekst.size(), tekst.data());
        QStringList lijst;
        for (const QString& regel : tekst.split(u"\r\n"_s, Qt::SkipEmptyParts))
            lijst.append(regel.section(u'|', 3));
        return lijst;
    }

    QStringList fouten() const
    {
        QStringList uit;
        for (const auto& m : diensten.meldingen())
            if (m.soort == Meldingsoort::Fout)
                uit << m.tekst;
        return uit;
    }

    ScriptGebruikersdiensten diensten;
    QString gedcom;
    std::unique_ptr<TDlgGedcomImport> dlg;
};

TEST_F(GedcomImportDialoog, ImportsIntoANewTreeBesideTheFileAndEndsWithOk)
{
    dlg->Import->setText(gedcom);
    dlg->Output->setText(u"Nieuw"_s);
    ASSERT_TRUE(dlg->ButImport->isEnabled());
    dlg->StartImport(0, Qt::NoModifier);
    ASSERT_NE(dlg->ImportThread(), nullptr);
    EXPECT_FALSE(dlg->PnlDialog->isVisible());
    EXPECT_TRUE(dlg->PnlLog->isVisible());
    EXPECT_FALSE(dlg->ButImport->isEnabled());
    // A tree-file name without folder goes beside the GEDCOM file.
    EXPECT_EQ(dlg->Output->text(), pad(u"gedcom/Nieuw.kstf"_s));

    ASSERT_TRUE(Dialoogtest::wachtTot([&] { return dlg->IsKlaar(); }, 60000));
    EXPECT_FALSE(dlg->ImportThread()->Cancelled.load());
    EXPECT_EQ(dlg->butOK->text(), u"OK"_s);
    EXPECT_EQ(dlg->LblBar->text(), u"GEDCOM-import gereed"_s);
    EXPECT_FALSE(dlg->Bar->isVisible());
    EXPECT_TRUE(dlg->MemoLog->toPlainText().contains(u" -> "_s));
    const QStringList regels = log(u"gedcom/Nieuw.log"_s);
    EXPECT_TRUE(regels.contains(u"|START GEDCOM-IMPORT"_s));
    EXPECT_TRUE(regels.contains(u"|EINDE GEDCOM-IMPORT"_s));

    std::unique_ptr<ClsDatabase> db = dlg->NeemNieuweStamboom();
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(Nskestrum::OpenDatabase, db.get());
    EXPECT_EQ(db->modus, Directmodus);
    EXPECT_EQ(db->aantalPersonen(), 2u);

    dlg->butOKClick();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_FALSE(dlg->isVisible());
    db.reset();
    EXPECT_EQ(Nskestrum::OpenDatabase, nullptr);
}

TEST_F(GedcomImportDialoog, ImportsIntoTheOpenTreeAndPutsItBackInDirectMode)
{
    Databasetest::Testboom open;
    std::unique_ptr<ClsDatabase> db = open.maakEnOpen();
    ASSERT_NE(db, nullptr);
    ASSERT_NE(db->voegPersoonToe(Databasetest::maakPersoon(*db, 0, u"Vries"_s, u"Piet"_s), false), 0u);
    Nskestrum::OpenDatabase = db.get();
    ClsLog::Instantie().Open(pad(u"test"_s));
    TDlgGedcomImport huidig;
    huidig.IniPad = dlg->IniPad;
    huidig.open();
    ASSERT_TRUE(huidig.ChkHuidig->isEnabled());
    huidig.ChkHuidig->click();
    EXPECT_FALSE(huidig.Output->isEnabled());
    huidig.Import->setText(gedcom);
    ASSERT_TRUE(huidig.ButImport->isEnabled());
    huidig.StartImport(0, Qt::NoModifier);
    EXPECT_EQ(db->modus, Geheugenmodus);
    ASSERT_TRUE(Dialoogtest::wachtTot([&] { return huidig.IsKlaar(); }, 60000));
    EXPECT_FALSE(huidig.ImportThread()->Cancelled.load());
    EXPECT_EQ(Nskestrum::OpenDatabase, db.get());
    EXPECT_EQ(db->modus, Directmodus);
    EXPECT_EQ(db->aantalPersonen(), 3u);
    EXPECT_EQ(huidig.NeemNieuweStamboom(), nullptr);
    huidig.butOKClick();
    EXPECT_EQ(huidig.result(), QDialog::Accepted);
    EXPECT_TRUE(ClsIniBestand(huidig.IniPad).leesBool(u"GEDCOM import", u"InCurrenTree", false));
    db.reset();
}

TEST_F(GedcomImportDialoog, WithShiftHeldTheDialogClosesItselfWithCancelAtTheEnd)
{
    dlg->Import->setText(gedcom);
    dlg->Output->setText(pad(u"Stambomen/Shift"_s));
    dlg->StartImport(0, Qt::ShiftModifier);
    ASSERT_TRUE(Dialoogtest::wachtTot([&] { return !dlg->isVisible(); }, 60000));
    EXPECT_TRUE(dlg->IsKlaar());
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_NE(dlg->NeemNieuweStamboom(), nullptr);
}

TEST_F(GedcomImportDialoog, StoppedImportDiscardsTheNewTree)
{
    dlg->Import->setText(gedcom);
    dlg->Output->setText(pad(u"Stambomen/Gestopt"_s));
    dlg->StartImport(0, Qt::NoModifier);
    ASSERT_NE(dlg->ImportThread(), nullptr);
    ASSERT_NE(Nskestrum::OpenDatabase, nullptr);

    // No: the import goes on and the dialog stays.
    diensten.antwoord(Antwoord::Nee);
    dlg->reject();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_NE(dlg->ImportThread(), nullptr);
    // Yes: stopped, before the end handler could have run on its own.
    ASSERT_FALSE(dlg->IsKlaar());
    diensten.antwoord(Antwoord::Ja);
    dlg->butOKClick();
    EXPECT_EQ(diensten.vragen().size(), 2);
    EXPECT_EQ(diensten.vragen().back().tekst, u"GEDCOM-import afbreken?"_s);
    EXPECT_EQ(dlg->ImportThread(), nullptr);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_EQ(Nskestrum::OpenDatabase, nullptr);
    EXPECT_EQ(dlg->NeemNieuweStamboom(), nullptr);
    const QStringList regels = log(u"Stambomen/Gestopt.log"_s);
    EXPECT_TRUE(regels.contains(u"|START GEDCOM-IMPORT"_s));
    EXPECT_FALSE(regels.contains(u"|EINDE GEDCOM-IMPORT"_s));
}

TEST_F(GedcomImportDialoog, ImportButtonFollowsTheFilesAndTheGedcomFolderIsRefused)
{
    EXPECT_FALSE(dlg->ButImport->isEnabled());
    EXPECT_FALSE(dlg->ChkHuidig->isEnabled());   // no tree open
    dlg->Import->setText(gedcom);
    // The typed file proposes its tree.
    EXPECT_EQ(dlg->Output->text(), pad(u"Stambomen/Smit.kstf"_s));
    EXPECT_TRUE(dlg->ButImport->isEnabled());
    dlg->Output->clear();
    EXPECT_FALSE(dlg->ButImport->isEnabled());
    dlg->Output->setText(Nskestrumfolder::GedcomFolder() + u"x"_s);
    EXPECT_FALSE(dlg->ButImport->isEnabled());
    EXPECT_EQ(fouten().size(), 1);
    EXPECT_EQ(fouten().back(), u"Stamboombestand mag niet opgeslagen worden in de map "_s + Nskestrumfolder::GedcomFolder());
    dlg->Output->setText(Nskestrumfolder::GedcomFolder().toLower() + u"x"_s);
    EXPECT_EQ(dlg->ButImport->isEnabled(), Nskestrumfolder::GedcomFolder() != Nskestrumfolder::GedcomFolder().toLower());
    dlg->Output->setText(pad(u"Stambomen/x"_s));
    EXPECT_TRUE(dlg->ButImport->isEnabled());

    // A GEDCOM file that is not there.
    dlg->Import->setText(pad(u"weg.ged"_s));
    dlg->StartImport(0, Qt::NoModifier);
    EXPECT_EQ(fouten().back(), u"GEDCOM-bestand "_s + pad(u"weg.ged"_s) + u" bestaat niet."_s);
    EXPECT_EQ(dlg->ImportThread(), nullptr);
    EXPECT_TRUE(dlg->PnlDialog->isVisible());
}

TEST_F(GedcomImportDialoog, ProposesTreeNamesAndRemembersTheOptions)
{
    const int teller = TDlgGedcomImport::FamilieTeller;
    TDlgGedcomImport::FamilieTeller = 0;
    EXPECT_EQ(dlg->StamboomVoorstel(), u"Familie"_s);
    dlg->StamboomGekozen(pad(u"Stambomen/Eerste.kstf"_s));
    EXPECT_EQ(dlg->StamboomVoorstel(), u"Familie1"_s);
    dlg->GedcomGekozen(gedcom);
    EXPECT_EQ(dlg->Output->text(), pad(u"Stambomen/Smit.kstf"_s));
    EXPECT_EQ(dlg->StamboomVoorstel(), pad(u"Stambomen/Smit"_s));
    // A family-tree folder inside the GEDCOM file's folder: no proposal.
    Nskestrumfolder::ZetInstelling(Nskestrumfolder::Mapinstelling::FamilyTree, pad(u"gedcom/Stambomen/"_s));
    dlg->GedcomGekozen(gedcom);
    EXPECT_TRUE(dlg->Output->text().isEmpty());
    TDlgGedcomImport::FamilieTeller = teller;

    dlg->ChkNotitie->setChecked(true);
    dlg->ChkTussenvoegsel->setChecked(false);
    dlg->ChkGebruiker->setChecked(true);
    dlg->butOKClick();
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    const ClsIniBestand ini(dlg->IniPad);
    EXPECT_FALSE(ini.leesBool(u"GEDCOM import", u"InCurrenTree", true));
    EXPECT_TRUE(ini.leesBool(u"GEDCOM import", u"UnknownToNote", false));
    EXPECT_FALSE(ini.leesBool(u"GEDCOM import", u"ConvertPrefix", true));

    TDlgGedcomImport tweede;
    tweede.IniPad = dlg->IniPad;
    tweede.open();
    EXPECT_TRUE(tweede.ChkNotitie->isChecked());
    EXPECT_FALSE(tweede.ChkTussenvoegsel->isChecked());
    EXPECT_FALSE(tweede.ChkGebruiker->isChecked());
    tweede.done(QDialog::Rejected);
}

// A path typed or pasted into the GEDCOM field does what the chooser does once it names a
// file that can be read: the tree name is proposed and Import can be pressed. Until then
// the dialog says why Import is grey; a tree name of the user's own is never replaced.
TEST_F(GedcomImportDialoog, ATypedPathThatNamesAReadableFileProposesTheTreeAndOtherwiseSaysWhyImportIsGrey)
{
    QDir().mkpath(pad(u"gedcom/map.ged"_s));
    struct Geval {
        QString getypt;
        QString reden;   // empty: Import can be pressed
        QString stamboom;
    };
    const Geval gevallen[] = {
        {QString(), u"Kies het GEDCOM-bestand dat u wilt importeren."_s, QString()},
        {pad(u"gedcom/Smi"_s), u"Het GEDCOM-bestand bestaat niet: Smi"_s, QString()},
        {pad(u"gedcom/map.ged"_s), u"map.ged is een map, geen GEDCOM-bestand."_s, QString()},
        {gedcom, QString(), pad(u"Stambomen/Smit.kstf"_s)},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.getypt.toStdString());
        // Typed over what was there (insert is what a key press or a paste does), then Tab.
        dlg->Import->setFocus();
        dlg->Import->selectAll();
        dlg->Import->del();
        dlg->Import->insert(g.getypt);
        dlg->Output->setFocus();
        EXPECT_EQ(dlg->Output->text(), g.stamboom);
        EXPECT_EQ(dlg->ButImport->isEnabled(), g.reden.isEmpty());
        EXPECT_EQ(dlg->LblWaaromGrijs->text(), g.reden.isEmpty() ? u"Klaar om te importeren."_s : g.reden);
        EXPECT_EQ(dlg->ButImport->toolTip(), g.reden);
        if (g.getypt.endsWith(u"Smi"_s)) {
            EXPECT_TRUE(BewaarSchermafdruk(*dlg, u"TDlgGedcomImport_getypt-onbekend"_s));
        }
    }
    EXPECT_TRUE(BewaarSchermafdruk(*dlg, u"TDlgGedcomImport_getypt"_s));

    // No tree name: said. A name of the user's own stays when the GEDCOM path changes.
    dlg->Output->clear();
    EXPECT_EQ(dlg->LblWaaromGrijs->text(), u"Kies de naam van het nieuwe stamboombestand."_s);
    dlg->Output->setText(pad(u"Stambomen/Eigen.kstf"_s));
    const QString ander = pad(u"gedcom/Ander.ged"_s);
    ASSERT_TRUE(QFile::copy(gedcom, ander));
    dlg->Import->setText(ander);
    EXPECT_EQ(dlg->Output->text(), pad(u"Stambomen/Eigen.kstf"_s));
    EXPECT_TRUE(dlg->ButImport->isEnabled());
    EXPECT_TRUE(fouten().isEmpty()) << fouten().join(u" / "_s).toStdString();
}

// The chooser opens in the folder of the path in the field, and when it closes its
// completion list goes with it rather than staying over the dialog.
TEST_F(GedcomImportDialoog, TheChooserOpensInTheFieldsFolderAndTakesItsCompletionListAlong)
{
    QDir().mkpath(pad(u"elders"_s));
    const QString elders = pad(u"elders/Elders.ged"_s);
    ASSERT_TRUE(QFile::copy(gedcom, elders));
    dlg->Import->setText(elders);
    dlg->DlgOpen->setOption(QFileDialog::DontUseNativeDialog);
    QString geopendIn;
    bool lijstGetoond = false;
    Dialoogtest::zodraGetoond(*dlg->DlgOpen, [&] {
        geopendIn = dlg->DlgOpen->directory().absolutePath();
        // The user types a name and the completion list opens under it.
        auto* naam = dlg->DlgOpen->findChild<QLineEdit*>(u"fileNameEdit"_s);
        ASSERT_NE(naam, nullptr);
        naam->setFocus();
        naam->setText(u"Ele"_s);
        QCompleter* aanvulling = naam->completer();
        ASSERT_NE(aanvulling, nullptr);
        aanvulling->popup()->show();
        lijstGetoond = aanvulling->popup()->isVisible();
        // And then types the name out. (selectFile leaves the text of a field that has the
        // focus as it is, and whether it has the focus yet depends on when the chooser's
        // window became active: the chooser would say that "Ele" does not exist.)
        naam->setText(u"Elders.ged"_s);
        static_cast<QDialog*>(dlg->DlgOpen)->accept();
    });
    dlg->ImportClick();
    EXPECT_EQ(geopendIn, QDir(pad(u"elders"_s)).absolutePath());
    EXPECT_TRUE(lijstGetoond);
    for (QCompleter* aanvulling : dlg->DlgOpen->findChildren<QCompleter*>())
        EXPECT_FALSE(aanvulling->popup()->isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(dlg->Import->text(), elders);
    EXPECT_EQ(dlg->Output->text(), pad(u"Stambomen/Elders.kstf"_s));
    EXPECT_TRUE(dlg->ButImport->isEnabled());
}

// When the import ends the dialog shows first what it read and how many warnings it gave,
// and its log is at its top, however long the log is.
TEST_F(GedcomImportDialoog, TheSummaryOpensWithTheCountsAndTheNumberOfWarningsFirst)
{
    QByteArray tekst = KleinBestand;
    // Forty tags unknown to the program: forty warnings, more lines than the log shows at once.
    QByteArray onbekend;
    for (int i = 0; i < 40; ++i)
        onbekend += "1 QQ" + QByteArray::number(10 + i) + " iets\r\n";
    tekst.insert(tekst.indexOf("0 @I2@"), onbekend);
    tekst.replace("0 TRLR", "0 @S1@ SOUR\r\n1 TITL Doopboek\r\n0 TRLR");
    // The sources read are the source records: neither the header's program nor a citation.
    tekst.replace("1 SEX M\r\n", "1 SEX M\r\n1 SOUR @S1@\r\n");
    const QString lang = pad(u"gedcom/Lang.ged"_s);
    QFile f(lang);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(tekst);
    f.close();
    dlg->Import->setText(lang);
    dlg->Output->setText(pad(u"Stambomen/Lang"_s));
    dlg->StartImport(0, Qt::NoModifier);
    ASSERT_TRUE(Dialoogtest::wachtTot([&] { return dlg->IsKlaar(); }, 60000));
    ASSERT_FALSE(dlg->ImportThread()->Cancelled.load());
    QApplication::processEvents();
    EXPECT_TRUE(dlg->LblSamenvatting->isVisible());
    // The warnings counted are the log's red lines.
    int rood = 0;
    for (QTextBlock regel = dlg->MemoLog->document()->begin(); regel.isValid(); regel = regel.next())
        if (regel.begin() != regel.end() && regel.begin().fragment().charFormat().foreground().color() == QColor(255, 0, 0))
            ++rood;
    EXPECT_GE(rood, 40);
    EXPECT_EQ(dlg->MemoLog->toPlainText().count(u"Onbekende tag QQ"_s), 40);
    EXPECT_EQ(dlg->LblSamenvatting->text(), u"Gelezen: 2 personen, 1 familie, 1 bron, 1 koppeling.\n"_s
                                                + QString::number(rood) + u" waarschuwingen (rood in het log hieronder)."_s);
    QScrollBar* balk = dlg->MemoLog->verticalScrollBar();
    EXPECT_GT(balk->maximum(), 0);
    EXPECT_EQ(balk->value(), 0);
    EXPECT_TRUE(BewaarSchermafdruk(*dlg, u"TDlgGedcomImport_samenvatting"_s));
    std::unique_ptr<ClsDatabase> db = dlg->NeemNieuweStamboom();
    dlg->butOKClick();
    db.reset();
}

} // namespace
