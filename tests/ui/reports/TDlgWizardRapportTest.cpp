/*
 * Tests the report wizard from the text of its template up to the website as a browser engine
 * shows it. The first tests call the identifier list and the NsWebpublicatie functions directly
 * and compare their text with one put together here from the shipped .dat files; the next drive
 * TDlgWizardRapport through its buttons; the last run the written template through
 * ClsThreadRapport and read or load the pages. A Wizardomgeving or Rapportboom is made before the
 * dialog, since it points the folder settings at a temporary folder. Messages and answers pass
 * through ScriptGebruikersdiensten, which therefore also has to stand before the dialog is used.
 */
#include "Rapporttesthulp.h"
#include "platform/Dienstvervanging.h"
#include "Schermafdruk.h"
#include "Gedeeldetestmap.h"
#include "ui/Indelingscontrole.h"
#include "util/ScriptGebruikersdiensten.h"

#include "reports/ClsRapportageWizardIdentifierLijst.h"
#include "reports/ClsThreadRapport.h"
#include "reports/NsWebpublicatie.h"
#include "settings/Nsinstellingen.h"
#include "util/Bestandsbewerkingen.h"
#include "ui/reports/TDlgWizardRapport.h"
#include "ui/reports/Previewtesthulp.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <functional>
#include <QFontDialog>
#include <QColorDialog>
#include <QTimer>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Rapportvenstertest;

namespace {

// A copy of the shipped wizard files for this test program: the reader opens a file without
// sharing, so tests that run at the same time must not read the same files.
QString Wizardmap()
{
    // Both statics are made once, on the first call, and the copy is removed when the program
    // ends. kopie has to be declared before map, whose initialiser copies into it.
    static const QTemporaryDir kopie(Gedeeldetestmap() + u"/wizard-XXXXXX"_s);
    static const QString map = [] {
        const QString bron = Bronmap() + u"/templates/Kestrum-sjablonen/Wizard/"_s;
        const QString doel = kopie.path() + u"/Wizard/"_s;
        // QFile::copy makes no folders, so the target must stand before the first file is copied.
        QDir().mkpath(doel);
        for (const QString& naam : QDir(bron).entryList(QDir::Files))
            QFile::copy(bron + naam, doel + naam);
        return doel;
    }();
    return map;
}

// A file that cannot be opened gives an empty string, just as an empty file does, so a caller to
// whom the difference matters has to check that the file exists.
QString leesUtf8(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The shipped wizard file with its identifiers replaced: the files hold them as whole words
// only, so a plain replacement (the longer names first) is the expected text.
QString vervangen(const QString& bestand, const WizardKeuzes& k)
{
    QString t = leesUtf8(Wizardmap() + bestand);
    // The order matters, as the replacement is plain text: _WIZFONTSIZE must go before _WIZFONT,
    // or it would turn into TahomaSIZE. The fixed values are the wizard's defaults as the template
    // writes them; the range and the letter count follow k.
    const std::pair<const char16_t*, QString> tabel[] = {
        {u"_WIZBEREIK", NsWebpublicatie::Bereiktekst(k)},
        {u"_WIZSORT1", QString()},
        {u"_WIZSORT2", QString()},
        {u"_WIZSORT3", QString()},
        {u"_WIZ_ACTIVE_KLEUR", u"#000099"_s},
        {u"_WIZ_VISIT_KLEUR", u"#000099"_s},
        {u"_WIZ_LINK_KLEUR", u"#0000FF"_s},
        {u"_WIZ_HOVER_KLEUR", u"#FF0000"_s},
        {u"_WIZBGKLEUR", u"#FFFFCC"_s},
        {u"_WIZTBKLEUR", u"#FFFF99"_s},
        {u"_WIZKLEUR", u"#000000"_s},
        {u"_WIZFONTSIZE", u"10pt"_s},
        {u"_WIZFONT", u"Tahoma"_s},
        {u"_WIZPAR1", k.beginletters ? k.letters : u"0"_s},
    };
    for (const auto& [naam, waarde] : tabel)
        t.replace(QString::fromUtf16(naam), waarde);
    return t;
}

// The template text of the worked example for a variant: A, B or C.
QString verwacht(char variant, const WizardKeuzes& k)
{
    // The variants share one skeleton and differ in a few files: C takes sj5 for naam.html and sj6
    // for index.html, while A and B take sj2 for naam.html and then sj3 or sj8 for index.html.
    const bool c = variant == 'C';
    QString t = u"[?\n_METAPATH( \"Wizard\\\", \"g\" )\n\n?]"_s;
    t += vervangen(u"sj7.dat"_s, k);
    t += u"[?\n_FILEMODE( \".html\", \"ifNewer\" )\n_FILENAME( \"naam.html\" )\n?]_FILENAME\n[?"_s;
    t += vervangen(c ? u"sj5.dat"_s : u"sj2.dat"_s, k) + u"?]"_s;
    t += u"[?\n_FILEMODE( \".html\", \"ifNewer\" )\n?]_SETBEGI( MOEDERSET ).[?\n_FILENAME( _METALINK )\n_WRITBEGI"_s;
    t += vervangen(u"sj1.dat"_s, k) + u"_WRITEND\n?]_SETEND\n\n[?\n?]"_s;
    // start.html and index.html exchange their modes: with C start.html is ifNewer and index.html
    // ifNotExist, with A and B it is the other way round.
    t += u"[?\n_FILEMODE( \".html\", \""_s + (c ? u"ifNewer"_s : u"ifNotExist"_s)
        + u"\" )\n_FILENAME( \"start.html\" )\n?]_FILENAME\n[?"_s;
    t += vervangen(u"sj4.dat"_s, k) + u"?]"_s;
    t += u"[?\n_FILEMODE( \".html\", \""_s + (c ? u"ifNotExist"_s : u"ifNewer"_s)
        + u"\" )\n_FILENAME( \"index.html\" )\n?]_FILENAME\n[?"_s;
    t += vervangen(variant == 'A' ? u"sj3.dat"_s : variant == 'B' ? u"sj8.dat"_s : u"sj6.dat"_s, k) + u"?]"_s;
    return t;
}

// Replaces an existing file whole and makes the folders on the way. The content comes as a
// QByteArray, which keeps its length, so zero bytes inside it are written too.
void schrijf(const QString& pad, const QByteArray& inhoud)
{
    QDir().mkpath(QFileInfo(pad).path());
    QFile f(pad);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(inhoud);
}

// A report output and plug-in folder of their own, and the wizard reading the shipped files.
struct Wizardomgeving {
    // The empty name makes Rapportboom open a new tree and skip the import. Its constructor also
    // sets the two folders that plugin() and uitvoer() read back, so those have meaning as long as
    // this member lives.
    Rapportboom boom{QString()};
    ScriptGebruikersdiensten gebruiker;
    QString plugin() const { return Nskestrumfolder::PluginFolder(); }
    QString uitvoer() const { return Nskestrumfolder::ReportOutputFolder(); }
};

// Walks a fresh wizard with the defaults to its last step and types the name.
void naarLaatsteStap(TDlgWizardRapport& w, const QString& naam)
{
    // Five clicks lead from the first of the six pages to the last. The sixth click, which
    // finishes the wizard, is left to the caller, so that a test can lay an answer ready or look
    // at the page first.
    for (int i = 0; i < 5; ++i)
        w.WizzardVolgend->click();
    w.NaamMenuNaam->setText(naam);
}

} // namespace

TEST(ClsRapportageWizardIdentifierLijst, FindsTheFourteenIdentifiersExactlyAndKeepsAFirstEntry)
{
    ClsRapportageWizardIdentifierLijst lijst;
    EXPECT_EQ(lijst.Aantal(), 14);
    EXPECT_EQ(lijst.Nummer(u"_WIZBEREIK"_s), 0);
    EXPECT_EQ(lijst.Nummer(u"_WIZ_ACTIVE_KLEUR"_s), 8);
    EXPECT_EQ(lijst.Nummer(u"_WIZFONT"_s), 11);
    EXPECT_EQ(lijst.Nummer(u"_WIZFONTSIZE"_s), 12);
    EXPECT_EQ(lijst.Nummer(u"_WIZPAR1"_s), 13);
    // Near misses must end at End(): the same name in small letters, an empty one, and one with a
    // letter too many. A search that ignored case or accepted a matching beginning would find
    // something here.
    for (const QString& geen : {u"_wizfont"_s, QString(), u"_WIZFONTS"_s})
        EXPECT_TRUE(lijst.IteratorEquals(lijst.Find(geen), lijst.End())) << geen.toStdString();
    // -1 tells that the name is already in the list. The entry that was there first stays, so the
    // number remains 11 and does not become 99.
    EXPECT_EQ(lijst.VoegToe({u"_WIZFONT"_s, 99}), -1);
    EXPECT_EQ(lijst.Nummer(u"_WIZFONT"_s), 11);
}

TEST(NsWebpublicatie, TheDefaultsAndBothIndexVariantsGiveTheTemplateOfTheShippedFilesByteForByte)
{
    const QString uitvoer = u"/home/u/Rapportuitvoer/"_s;
    // C has no surname index, B has one, and A adds the initial letters to it. letters is 2 in
    // every round, but only A passes it on: with B and C _WIZPAR1 becomes 0, because beginletters
    // is off.
    for (char variant : {'C', 'A', 'B'}) {
        WizardKeuzes k;
        k.map = uitvoer + u"Wizard/"_s;
        k.achternaamindex = variant != 'C';
        k.beginletters = variant == 'A';
        k.letters = u"2"_s;
        QString tekst;
        QStringList fouten;
        ASSERT_TRUE(NsWebpublicatie::MaakSjabloontekst(k, Wizardmap(), uitvoer, tekst, fouten)) << fouten.join(u'|').toStdString();
        EXPECT_EQ(tekst, verwacht(variant, k)) << variant;
        // The comparison above would still hold if both sides left the same identifier standing;
        // this check catches that.
        EXPECT_FALSE(tekst.contains(u"_WIZ"_s)) << variant;
    }
}

TEST(NsWebpublicatie, IdentifiersAreReplacedOnlyAsWholeWordsAndTheRangeFollowsTheChoices)
{
    QTemporaryDir map;
    const QString m = map.path() + u'/';
    // The characters around the names test the word boundary. A plain letter on either side blocks
    // the replacement, as in x_WIZFONT and _WIZFONTy, but a digit in front does not: 1_WIZFONT
    // becomes 1Georgia. An accented letter does not block it either, before or after the name. The
    // long run of w's puts the last identifier far into the text.
    schrijf(m + u"sj.dat"_s, "x_WIZFONT _WIZFONTy 1_WIZFONT _wizfont a_WIZSORT2b _WIZSORT2é_WIZPAR1 "
                            "[_WIZ_ACTIVE_KLEUR=_WIZ_VISIT_KLEUR] _WIZFONTSIZE _WIZKLEUR "
                            + QByteArray(3000, 'w') + " _WIZBEREIK");
    WizardKeuzes k;
    k.lettertype = u"Georgia"_s;
    k.lettergrootte = 14;
    k.kleurTekst = 0x336699;   // red 99, green 66, blue 33
    QString tekst;
    QString fout;
    ASSERT_TRUE(NsWebpublicatie::VoegWizardbestandToe(tekst, QString(), QString(), QString(), u"sj.dat"_s, m, k, fout));
    // _WIZSORT2 is replaced by nothing and _WIZPAR1 by 0, since the initial letters are off, so
    // _WIZSORT2é_WIZPAR1 leaves é0.
    EXPECT_EQ(tekst, u"x_WIZFONT _WIZFONTy 1Georgia _wizfont a_WIZSORT2b é0 [#000099=#000099] 14pt #996633 "_s
                         + QString(3000, u'w') + u" _FAMIFILE"_s);

    // Range 2 is the one that looks at the boxes: both directions give _FAMITREE, one gives _ASCE
    // or _DESC, none gives _PERS, and a single sex adds _MALE or _FEMA. The rows for 1 and 3 have
    // boxes checked as well, to show that these change nothing there.
    const struct {
        int32_t bereik;
        bool voor, na, man, vrouw;
        const char* tekst;
    } bereiken[] = {
        {1, true, true, true, false, "_FAMIFILE"},  {2, true, false, false, false, "_ASCE"},
        {2, false, true, false, true, "_DESC,_FEMA"}, {2, true, true, false, false, "_FAMITREE"},
        {2, false, false, true, false, "_PERS,_MALE"}, {3, true, true, true, false, "_PERS"},
    };
    for (const auto& b : bereiken) {
        WizardKeuzes r;
        r.bereik = b.bereik;
        r.voorgeslacht = b.voor;
        r.nageslacht = b.na;
        r.mannen = b.man;
        r.vrouwen = b.vrouw;
        EXPECT_EQ(NsWebpublicatie::Bereiktekst(r), QString::fromUtf8(b.tekst));
    }
    // The initial-letter level left checked without the surname index: variant C, yet the count.
    WizardKeuzes c;
    c.beginletters = true;
    c.letters = u"3"_s;
    // Number 13 is _WIZPAR1 in the identifier list. The count follows beginletters alone, whatever
    // achternaamindex says.
    EXPECT_EQ(NsWebpublicatie::Vervanging(13, c), u"3"_s);
    // Colours are kept as blue, green, red from the highest byte down, so 0xFF0000 is pure blue
    // and FF moves to the end of the web form.
    EXPECT_EQ(NsWebpublicatie::Kleurtekst(0xFF0000), u"#0000FF"_s);
}

TEST(NsWebpublicatie, TheFolderBlockAndTheTemplateNameFollowWhatWasTyped)
{
    const QString uitvoer = u"/r/Uit/"_s;
    // Each row holds the typed folder, the choice to make it, and the expected start of the
    // template. The output folder itself gives no block, with or without its closing slash. A
    // folder below it is named relative to it, with backslashes, and mapMaken adds the "g". An
    // empty field falls back to Wizard.
    const struct {
        const char* map;
        bool maken;
        const char* blok;   // empty: no block
    } gevallen[] = {
        {"", true, "[?\n_METAPATH( \"Wizard\\\", \"g\" )\n\n?]"},
        {"/r/Uit/", true, ""},
        {"/r/Uit", true, ""},
        {"/r/Uit/Site/Één", false, "[?\n_METAPATH( \"Site\\Één\\\" )\n\n?]"},
        {"Website", true, "[?\n_METAPATH( \"Website\\\", \"g\" )\n\n?]"},
        // A backslash in a folder's name stays part of it: the block names the whole folder.
        {"/r/Uit/Site\\oud", false, "[?\n_METAPATH( \"/r/Uit/Site\\oud/\" )\n\n?]"},
        {"Mijn\\site\\", true, "[?\n_METAPATH( \"/r/Uit/Mijn\\site\\/\", \"g\" )\n\n?]"},
    };
    for (const auto& g : gevallen) {
        WizardKeuzes k;
        k.map = QString::fromUtf8(g.map);
        k.mapMaken = g.maken;
        QString tekst;
        QStringList fouten;
        ASSERT_TRUE(NsWebpublicatie::MaakSjabloontekst(k, Wizardmap(), uitvoer, tekst, fouten));
        const QString blok = QString::fromUtf8(g.blok);
        // Without a block the template has to begin with sj7.dat at once; its first ten characters
        // are compared to show that nothing stands before it.
        EXPECT_TRUE(blok.isEmpty() ? tekst.startsWith(leesUtf8(Wizardmap() + u"sj7.dat"_s).left(10)) : tekst.startsWith(blok))
            << g.map << ": " << tekst.left(60).toStdString();
        // The call completes the folder in k itself, so the choices come back changed: /r/Uit
        // returns with a closing slash, and an empty folder is filled in.
        EXPECT_TRUE(k.map.endsWith(u'/')) << g.map;
    }
    // An extension typed with the name gives way to .ksj, and a folder without its closing slash
    // gets one, so both forms lead to a proper path.
    EXPECT_EQ(NsWebpublicatie::Sjabloonpad(u"/p/"_s, u"Familie.web"_s), u"/p/Familie.ksj"_s);
    EXPECT_EQ(NsWebpublicatie::Sjabloonpad(u"/p"_s, u"Website"_s), u"/p/Website.ksj"_s);
}

TEST(NsWebpublicatie, AMissingWizardFileOrAnUnreadableOneWritesNoTemplateAndRemovesAnOldOne)
{
    QTemporaryDir map;
    const QString m = map.path() + u'/';
    // The copy of the first file fails because the folder wizard is not there yet; only then does
    // the right-hand side make the folder and copy again. For the files after it the first copy
    // succeeds and the rest is skipped.
    for (const QString& naam : QDir(Wizardmap()).entryList({u"*.dat"_s}))
        QFile::copy(Wizardmap() + naam, m + u"wizard/"_s + naam) || (QDir().mkpath(m + u"wizard"_s), QFile::copy(Wizardmap() + naam, m + u"wizard/"_s + naam));
    // sj4.dat is part of every variant, so its absence stops the template whatever the choices in
    // k are.
    QFile::remove(m + u"wizard/sj4.dat"_s);
    schrijf(m + u"plugin/Site.ksj"_s, "oud");
    WizardKeuzes k;
    k.naam = u"Site"_s;
    NsWebpublicatie::Uitkomst u = NsWebpublicatie::GenereerWebpublicatie(k, m + u"plugin/"_s, m + u"wizard/"_s, m + u"uit/"_s);
    EXPECT_FALSE(u.geslaagd);
    EXPECT_EQ(u.fouten, (QStringList{u"Rapportagewizard-bestand sj4.dat ontbreekt"_s,
                                     u"Fouten tijdens genereren rapportbeschrijving"_s}));
    // An old template left in place would pass for the result of this run, so a failed run has to
    // take it away.
    EXPECT_FALSE(QFileInfo::exists(m + u"plugin/Site.ksj"_s));

    // A UTF-32 file is refused by the reader: a message, and nothing written.
    schrijf(m + u"wizard/sj4.dat"_s, QByteArray("\xFF\xFE\0\0x\0\0\0", 8));
    u = NsWebpublicatie::GenereerWebpublicatie(k, m + u"plugin/"_s, m + u"wizard/"_s, m + u"uit/"_s);
    EXPECT_FALSE(u.geslaagd);
    // One message here, against the two that the missing file gave above.
    EXPECT_EQ(u.fouten.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(m + u"plugin/Site.ksj"_s));
    // Looks at the whole folder and not just at Site.ksj, so a half-written file under another
    // name would show as well.
    EXPECT_TRUE(QDir(m + u"plugin"_s).entryList(QDir::Files).isEmpty());
}

TEST(TDlgWizardRapport, EveryPageIsLaidOutWithoutClippingAtSmallAndLargeFonts)
{
    Wizardomgeving o;
    // The font size is a program-wide preference. It is saved here and put back at the end, so
    // that later tests do not run with the large font.
    const int32_t vorige = Nsinstellingen::PreferencesMain.FontSize;
    for (int grootte : {10, 15}) {
        Nsinstellingen::PreferencesMain.FontSize = grootte;
        TDlgWizardRapport w(nullptr);
        w.show();
        for (int pagina = 0; pagina < 6; ++pagina) {
            w.PageControl1->setCurrentIndex(pagina);
            // Qt carries out a new layout through posted events. Without handling them first, the
            // check would measure the page before its widgets have their places.
            QApplication::processEvents();
            EXPECT_TRUE(Indelingscontrole::Fouten(w).isEmpty())
                << grootte << " " << pagina << ": " << Indelingscontrole::Fouten(w).join(u'|').toStdString();
            if (grootte == 15) {
                EXPECT_TRUE(BewaarSchermafdruk(w, u"wizard_stap%1_15"_s.arg(pagina + 1)));
            }
        }
    }
    Nsinstellingen::PreferencesMain.FontSize = vorige;
}

TEST(TDlgWizardRapport, TheColourAndFontChoicesAreLaidOutAtSmallAndLargeFontsAndGiveTheStyle)
{
    Wizardomgeving o;
    const int32_t vorige = Nsinstellingen::PreferencesMain.FontSize;
    for (int grootte : {10, 15}) {
        Nsinstellingen::PreferencesMain.FontSize = grootte;
        TDlgWizardRapport w(nullptr);
        w.show();
        w.PageControl1->setCurrentIndex(3);
        QApplication::processEvents();
        // Each choice window is checked and photographed while it is open, then answered.
        QStringList fouten;
        int getoond = 0;
        // The click that opens a choice window does not return until the window is closed, so the
        // answer is planned beforehand: the zero timer fires in the window's own event loop.
        // venster, naam and kies are captured by value because this function has long returned by
        // then, and naam may refer to a temporary. The outer variables can go by reference, as
        // they outlive the click.
        const auto beantwoord = [&](QDialog* venster, const QString& naam, const std::function<void()>& kies) {
            QTimer::singleShot(0, venster, [&, venster, naam, kies] {
                QApplication::processEvents();
                ++getoond;
                for (const QString& f : Indelingscontrole::Fouten(*venster))
                    fouten << naam + u": "_s + f;
                EXPECT_TRUE(BewaarSchermafdruk(*venster, u"wizard_%1_%2"_s.arg(naam).arg(grootte)));
                kies();
                venster->accept();
            });
        };
        // The link colour: the chosen colour goes into the style sample.
        beantwoord(w.ColorDialog2, u"kleur"_s, [&] { w.ColorDialog2->setCurrentColor(QColor(0x12, 0x34, 0x56)); });
        w.StijlLink->click();
        EXPECT_EQ(w.KleurLink, 0x563412u);   // kept as blue, green, red
        // The text style: the font dialog, then the colour dialog for the text colour.
        QFont gekozen(u"Sans Serif"_s, 13);
        beantwoord(w.FontDialog2, u"lettertype"_s, [&] {
            w.FontDialog2->setCurrentFont(gekozen);
            // Planned while the font dialog is still open: once that is accepted, the same click
            // goes on to the colour dialog, which then finds its answer waiting.
            beantwoord(w.ColorDialog2, u"tekstkleur"_s, [&] { w.ColorDialog2->setCurrentColor(QColor(0x80, 0, 0)); });
        });
        w.StijlTekst->click();
        // One colour dialog for the link, then a font dialog and a colour dialog for the text make
        // three. The checks on a window run inside its timer, so a window that did not open would
        // otherwise skip them without a sound.
        EXPECT_EQ(getoond, 3) << grootte;
        EXPECT_EQ(w.Lettertype.pointSize(), 13);
        // Red stands in the lowest byte, so the dialog's colour 0x80, 0, 0 is kept as 0x000080.
        EXPECT_EQ(w.Letterkleur, 0x000080u);
        EXPECT_TRUE(fouten.isEmpty()) << grootte << ": " << fouten.join(u'|').toStdString();
    }
    Nsinstellingen::PreferencesMain.FontSize = vorige;
}

TEST(TDlgWizardRapport, TheStepsEnableNextAndPreviousAndNumberTheirPages)
{
    Wizardomgeving o;
    TDlgWizardRapport w(nullptr);
    w.Wizardmap = Wizardmap();
    w.show();
    EXPECT_TRUE(w.SoortWeb->isChecked());
    EXPECT_FALSE(w.WizzardPrevious->isEnabled());
    EXPECT_TRUE(w.WizzardVolgend->isEnabled());
    EXPECT_EQ(w.PlaatsMap->text(), o.uitvoer() + u"Wizard/"_s);
    const char* namen[] = {"soort", "map", "bereik", "index", "stijl", "naam"};
    // Steps count from 1, as their titles do, but pages and Stapkaders from 0; hence the stap - 1
    // throughout.
    for (int stap = 1; stap <= 6; ++stap) {
        EXPECT_EQ(w.PageControl1->currentIndex(), stap - 1);
        EXPECT_EQ(w.Stapkaders[stap - 1]->title(), u"Stap "_s + QString::number(stap));
        EXPECT_EQ(w.WizzardVolgend->text(), stap == 6 ? u"OK"_s : u"Volgende"_s) << stap;
        EXPECT_TRUE(BewaarSchermafdruk(w, u"wizard_stap"_s + QString::number(stap) + u'_' + QString::fromUtf8(namen[stap - 1])));
        if (stap == 3) {
            w.BereikDeel->click();
            EXPECT_TRUE(w.BereikVoor->isEnabled() && w.BereikBeide->isEnabled());
            EXPECT_TRUE(w.BereikNa->isChecked() && w.BereikBeide->isChecked());
            // Going back to the full range disables the boxes but leaves their marks, so the
            // earlier choice is still there when the part is chosen again.
            w.BereikVolledig->click();
            EXPECT_FALSE(w.BereikVoor->isEnabled());
            EXPECT_TRUE(w.BereikNa->isChecked());
        }
        if (stap == 4) {
            // ExtraHoofd is free only while ExtraNaam is checked. Unchecking ExtraNaam locks it
            // but keeps its mark, so the wizard can finish with beginletters on and the surname
            // index off; the check of Vervanging(13, c) above covers that very state.
            EXPECT_FALSE(w.ExtraHoofd->isEnabled());
            w.ExtraNaam->click();
            w.ExtraHoofd->click();
            EXPECT_TRUE(w.ExtraLetters->isEnabled());
            w.ExtraNaam->click();
            EXPECT_FALSE(w.ExtraHoofd->isEnabled());
            EXPECT_TRUE(w.ExtraHoofd->isChecked());
        }
        if (stap < 6)
            w.WizzardVolgend->click();
    }
    // Text in the field is what frees OK; whether the name can be used is judged on the click, as
    // the next test shows with ../x.
    EXPECT_FALSE(w.WizzardVolgend->isEnabled());
    w.NaamMenuNaam->setText(u"x"_s);
    EXPECT_TRUE(w.WizzardVolgend->isEnabled());
    w.NaamMenuNaam->clear();
    EXPECT_FALSE(w.WizzardVolgend->isEnabled());
    for (int stap = 5; stap >= 1; --stap) {
        w.WizzardPrevious->click();
        EXPECT_EQ(w.PageControl1->currentIndex(), stap - 1);
        EXPECT_EQ(w.WizzardPrevious->isEnabled(), stap != 1);
    }
}

TEST(TDlgWizardRapport, NamesAndFoldersThatWouldLeaveTheirFoldersAreRefusedAndNothingIsWritten)
{
    Wizardomgeving o;
    for (const QString& naam : {u"../x"_s, u"a/b"_s, u"   "_s, u"a\\b"_s}) {
        TDlgWizardRapport w(nullptr);
        w.Wizardmap = Wizardmap();
        naarLaatsteStap(w, naam);
        w.WizzardVolgend->click();
        // A refused name keeps the wizard on its name page and is reported as an error; a refused
        // folder, in the next loop, is reported as information.
        EXPECT_EQ(w.PageControl1->currentIndex(), TDlgWizardRapport::PaginaNaam) << naam.toStdString();
        ASSERT_FALSE(o.gebruiker.meldingen().isEmpty());
        EXPECT_EQ(o.gebruiker.meldingen().back().soort, Meldingsoort::Fout);
    }
    // The entries go wrong in different ways: climbing out with backslashes, climbing out after
    // first going down (a/../../b ends one level above the start), a quote that would end the name
    // in the _METAPATH line early, and a full path elsewhere.
    for (const QString& map : {u"..\\..\\x"_s, u"a/../../b"_s, u"Site\"x"_s, u"/tmp/buiten"_s}) {
        TDlgWizardRapport w(nullptr);
        w.WizzardVolgend->click();
        w.PlaatsMap->setText(map);
        w.WizzardVolgend->click();
        EXPECT_EQ(w.PageControl1->currentIndex(), TDlgWizardRapport::PaginaMap) << map.toStdString();
        // The refused text does not stay in the field: it goes back to the proposal, Wizard below
        // the output folder.
        EXPECT_EQ(w.PlaatsMap->text(), o.uitvoer() + u"Wizard/"_s);
        EXPECT_EQ(o.gebruiker.meldingen().back().soort, Meldingsoort::Informatie);
    }
    // The last message belongs to the last entry, the full path outside the output folder.
    EXPECT_EQ(o.gebruiker.meldingen().back().tekst, u"De map moet in de standaarduitvoermap van de rapporten gemaakt worden."_s);
    EXPECT_TRUE(QDir(o.plugin()).entryList(QDir::Files).isEmpty());
    // The folder chooser refuses a folder outside the report output folder.
    TDlgWizardRapport w(nullptr);
    {
        // This chooser hands back /tmp at once and returns true, as if the user had picked that
        // folder. The block around it keeps the replacement to this one click.
        const Dienstvervanging kiezer(&ClsDiensten::mapkiezer, [](QObject*, const QString&, const QString&, QString& map) {
            map = u"/tmp"_s;
            return true;
        });
        w.PlaatsMapKnopClick();
    }
    // After a refused choice the field holds the output folder itself, not Wizard below it as
    // after a refused typed folder.
    EXPECT_EQ(w.PlaatsMap->text(), o.uitvoer());
    EXPECT_EQ(o.gebruiker.meldingen().back().tekst, u"De map moet in de standaarduitvoermap van de rapporten gemaakt worden."_s);
}

TEST(TDlgWizardRapport, AnExistingTemplateIsReplacedOnlyAfterYes)
{
    Wizardomgeving o;
    // The template named Familie.web is stored as Familie.ksj, so this file must raise the
    // question although the typed extension differs.
    schrijf(o.plugin() + u"Familie.ksj"_s, "oud");
    {
        TDlgWizardRapport w(nullptr);
        w.Wizardmap = Wizardmap();
        naarLaatsteStap(w, u"Familie.web"_s);
        // The answer is laid ready before the click, because the question is asked and answered
        // while the click runs.
        o.gebruiker.antwoord(Antwoord::Nee);
        w.WizzardVolgend->click();
        EXPECT_EQ(o.gebruiker.vragen().size(), 1);
        EXPECT_TRUE(o.gebruiker.vragen().back().tekst.contains(u"Sjabloon Familie.web bestaat al, overschrijven?"_s));
        // No empties the name, which locks OK again, so another name has to be typed before going
        // on. The old file keeps its content.
        EXPECT_TRUE(w.NaamMenuNaam->text().isEmpty());
        EXPECT_FALSE(w.WizzardVolgend->isEnabled());
        EXPECT_EQ(leesUtf8(o.plugin() + u"Familie.ksj"_s), u"oud"_s);
    }
    TDlgWizardRapport w(nullptr);
    w.Wizardmap = Wizardmap();
    naarLaatsteStap(w, u"Familie"_s);
    o.gebruiker.antwoord(Antwoord::Ja);
    w.WizzardVolgend->click();
    EXPECT_TRUE(leesUtf8(o.plugin() + u"Familie.ksj"_s).startsWith(u"[?\n_METAPATH( \"Wizard\\\", \"g\" )"_s));
    EXPECT_EQ(o.gebruiker.meldingen().back().tekst,
              u"Rapportbeschrijving is klaar. Genereer dit rapport onder 'Overige rapporten'."_s);
    EXPECT_TRUE(QDir(o.plugin()).entryList(QDir::Files) == QStringList{u"Familie.ksj"_s});
}

TEST(TDlgWizardRapport, ThePublishedSiteListsEveryPersonWithPagesLinkedToTheirParents)
{
    for (const char* gedcom : {"555SAMPLE.GED", "TGC551.ged"}) {
        for (bool variantA : {false, true}) {
            Rapportboom boom{QString::fromUtf8(gedcom)};
            ASSERT_TRUE(boom.db);
            ScriptGebruikersdiensten gebruiker;
            {
                TDlgWizardRapport w(nullptr);
                w.Wizardmap = Wizardmap();
                // Green is the middle byte and reads the same in either byte order; the browser
                // test further down uses colours in which a swap would show.
                w.KleurLink = 0x00AA00;   // green, as #00AA00
                // Three clicks lead to the fourth page, where the boxes for the surname index and
                // the initial letters stand; ExtraNaam goes first, as it frees ExtraHoofd. Two
                // more clicks reach the name page.
                if (variantA) {
                    for (int i = 0; i < 3; ++i)
                        w.WizzardVolgend->click();
                    w.ExtraNaam->click();
                    w.ExtraHoofd->click();
                    for (int i = 0; i < 2; ++i)
                        w.WizzardVolgend->click();
                    w.NaamMenuNaam->setText(u"Website"_s);
                } else {
                    naarLaatsteStap(w, u"Website"_s);
                }
                w.WizzardVolgend->click();
            }
            const QString sjabloon = Nskestrumfolder::PluginFolder() + u"Website.ksj"_s;
            QStringList meldingen;
            for (const auto& m : gebruiker.meldingen())
                meldingen << m.tekst;
            ASSERT_TRUE(QFileInfo::exists(sjabloon)) << gedcom << ": " << meldingen.join(u'|').toStdString();
            RapportParameters opdracht;
            // A single person is handed to the run, the first of the tree. That the site still
            // holds everybody comes from the wizard's default range, which writes _FAMIFILE into
            // the template.
            opdracht.Personen = {boom.db->leesPersoon(boom.db->personen[0].Id)};
            opdracht.Sjabloonbestand = sjabloon;
            opdracht.Uitvoermap = boom.uitvoermap() + u"job/"_s;
            QDir().mkpath(opdracht.Uitvoermap);
            {
                ClsThreadRapport draad(opdracht, nullptr);
                draad.start();
                // Status and the pages are read below, so the run has to be over first.
                draad.wachtOpEinde();
            }
            ASSERT_EQ(opdracht.Status.load(), RapportParameters::Geslaagd) << gedcom;
            // The pages are not in job/, the folder given to the run, but in Wizard/ beside it:
            // the _METAPATH block at the start of the template names that folder.
            const QString site = boom.uitvoermap() + u"Wizard/"_s;
            const QString index = leesUtf8(site + u"index.html"_s);
            ASSERT_FALSE(index.isEmpty()) << gedcom << " " << QDir(site).entryList().join(u' ').toStdString();
            // Every person of the file is listed, each linking to a page of the site: on the
            // index, or with the surname index on the surname page.
            const QString lijst = variantA ? leesUtf8(site + u"naam.html"_s) : index;
            // Fits both lists: an li on the index, a paragraph of class persoon on the surname
            // page.
            const QRegularExpression link(u"<(?:li|p class=\"persoon\")><a href=\"([^\"]+)\">"_s);
            QStringList paginas;
            for (auto m = link.globalMatch(lijst); m.hasNext();)
                paginas << m.next().captured(1);
            EXPECT_EQ(paginas.size(), int(boom.db->aantalPersonen())) << gedcom;
            // A link must be a bare file name, as a slash or .. could lead out of the site folder,
            // and the page it names must have been written.
            for (const QString& p : paginas) {
                EXPECT_FALSE(p.contains(u'/') || p.contains(u".."_s)) << p.toStdString();
                EXPECT_TRUE(QFileInfo::exists(site + p)) << p.toStdString();
            }
            // A page links on to its parents' pages, which exist.
            int ouderlinks = 0;
            for (const QString& p : paginas) {
                const QString pagina = leesUtf8(site + p);
                const QRegularExpression ouder(u"class=\"(?:vader|moeder)\" href=\"([^\"]+)\""_s);
                for (auto m = ouder.globalMatch(pagina); m.hasNext();) {
                    ++ouderlinks;
                    EXPECT_TRUE(QFileInfo::exists(site + m.next().captured(1))) << p.toStdString();
                }
                EXPECT_TRUE(pagina.contains(u"a:link { color: #00AA00; }"_s)) << p.toStdString();
                EXPECT_FALSE(pagina.contains(u"<script"_s));
            }
            // On a site without parent links the loop above would have nothing to check and would
            // pass; this makes it fail.
            EXPECT_GT(ouderlinks, 0) << gedcom;
            EXPECT_TRUE(QFileInfo::exists(site + u"naam.html"_s));
            EXPECT_TRUE(QFileInfo::exists(site + u"start.html"_s));
        }
    }
}

namespace {

// The anchors (id) of a page and the targets of its links.
QStringList vang(const QString& tekst, const QString& patroon)
{
    // Gives the first group of each match, in the order of the page and with repeats kept, so
    // callers can compare the order and look for doubles. The pattern has to contain that one
    // group.
    QStringList uit;
    for (auto m = QRegularExpression(patroon).globalMatch(tekst); m.hasNext();)
        uit << m.next().captured(1);
    return uit;
}

// A small tree whose surnames hold markup, an ampersand, a letter outside ASCII and none
// at all; gives its path.
QString Namenboom(const QTemporaryDir& map)
{
    // Seven persons share five surnames, the empty one counted: two are called Bakker & Zn and two
    // Bos. Kees Bos is entered before Bram Bos, so a list in file order differs from a sorted one.
    // The family gives Kees two parents, which the tests that follow parent links need.
    const QString gedcom = map.filePath(u"namen.ged"_s);
    QFile f(gedcom);
    if (f.open(QIODevice::WriteOnly))
        f.write("0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n"
                "0 @I1@ INDI\n1 NAME Jan <b>Piet /Bakker & Zn/\n1 SEX M\n1 FAMS @F1@\n"
                "0 @I2@ INDI\n1 NAME Anna /Bakker & Zn/\n1 SEX F\n1 FAMS @F1@\n"
                "0 @I3@ INDI\n1 NAME Kees /Bos/\n1 SEX M\n1 FAMC @F1@\n"
                "0 @I4@ INDI\n1 NAME \xc3\x89mile /\xc3\x8bvers/\n1 SEX M\n"
                "0 @I5@ INDI\n1 NAME Zo\xc3\xab /<script>alert(1)<script>/\n1 SEX F\n"
                "0 @I6@ INDI\n1 NAME Naamloos //\n1 SEX U\n"
                "0 @I7@ INDI\n1 NAME Bram /Bos/\n1 SEX M\n"
                "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n0 TRLR\n");
    return gedcom;
}

} // namespace

TEST(TDlgWizardRapport, TheNameIndexesGroupThePersonsBySurnameAndInitialLetterWithEveryNameAsText)
{
    QTemporaryDir map;
    const QString gedcom = Namenboom(map);
    // Both rounds have the surname index, and the second adds the initial letters: variants B and
    // A.
    for (bool letters : {false, true}) {
        Rapportboom boom{gedcom};
        ASSERT_TRUE(boom.db);
        ASSERT_EQ(boom.db->aantalPersonen(), 7u);
        ScriptGebruikersdiensten gebruiker;
        {
            TDlgWizardRapport w(nullptr);
            w.Wizardmap = Wizardmap();
            for (int i = 0; i < 3; ++i)
                w.WizzardVolgend->click();
            w.ExtraNaam->click();
            if (letters)
                w.ExtraHoofd->click();
            for (int i = 0; i < 2; ++i)
                w.WizzardVolgend->click();
            w.NaamMenuNaam->setText(u"Namen"_s);
            w.WizzardVolgend->click();
        }
        RapportParameters opdracht;
        opdracht.Personen = {boom.db->leesPersoon(boom.db->personen[0].Id)};
        opdracht.Sjabloonbestand = Nskestrumfolder::PluginFolder() + u"Namen.ksj"_s;
        opdracht.Uitvoermap = boom.uitvoermap() + u"job/"_s;
        QDir().mkpath(opdracht.Uitvoermap);
        {
            ClsThreadRapport draad(opdracht, nullptr);
            draad.start();
            draad.wachtOpEinde();
        }
        QStringList meldingen;
        for (const auto& m : gebruiker.meldingen())
            meldingen << m.tekst;
        ASSERT_EQ(opdracht.Status.load(), RapportParameters::Geslaagd) << letters << meldingen.join(u'|').toStdString();
        const QString site = boom.uitvoermap() + u"Wizard/"_s;
        const QString naam = leesUtf8(site + u"naam.html"_s);
        const QString index = leesUtf8(site + u"index.html"_s);

        // The surname page: one group per surname, the empty one included, in surname order,
        // with every person under it linking to an existing page of the site.
        const QStringList groepen = vang(naam, u"<h2 id=\"(n-[^\"]*)\">"_s);
        EXPECT_EQ(groepen.size(), 5) << naam.toStdString();
        // With two equal anchors the browser would go to the first of them, and the links of two
        // surnames would end at the same group.
        EXPECT_EQ(groepen.size(), QSet<QString>(groepen.begin(), groepen.end()).size()) << naam.toStdString();
        const QStringList personen = vang(naam, u"<p class=\"persoon\"><a href=\"([^\"]+)\">"_s);
        EXPECT_EQ(personen.size(), 7) << naam.toStdString();
        for (const QString& p : personen) {
            // The colon is refused as well, because it could turn the link into an address with a
            // scheme of its own.
            EXPECT_FALSE(p.contains(u'/') || p.contains(u".."_s) || p.contains(u':')) << p.toStdString();
            EXPECT_TRUE(QFileInfo::exists(site + p)) << p.toStdString();
        }
        // From the heading Bos on, Bram must come before Kees, and Kees before the next heading.
        // If Bos were the last group there would be no next heading, indexOf would give -1, and
        // the end of the page serves as the limit.
        const qsizetype bos = naam.indexOf(u">Bos<"_s);
        ASSERT_GE(bos, 0) << naam.toStdString();
        EXPECT_LT(naam.indexOf(u"Bos, Bram"_s, bos), naam.indexOf(u"Bos, Kees"_s, bos));
        const qsizetype volgende = naam.indexOf(u"<h2"_s, bos);
        EXPECT_LT(naam.indexOf(u"Bos, Kees"_s), volgende < 0 ? naam.size() : volgende) << naam.toStdString();

        // Every name is text: markup and ampersands escaped, other letters as UTF-8.
        for (const QString& pagina : {naam, index}) {
            EXPECT_FALSE(pagina.contains(u"<script"_s)) << pagina.toStdString();
            EXPECT_FALSE(pagina.contains(u"<b>"_s));
            EXPECT_FALSE(pagina.contains(u"Bakker & Zn"_s));
        }
        EXPECT_TRUE(naam.contains(u"Bakker &amp; Zn"_s)) << naam.toStdString();
        EXPECT_TRUE(naam.contains(u"&lt;script&gt;"_s));
        EXPECT_TRUE(naam.contains(u"\u00cbvers"_s));

        // The index links each surname to its group on the surname page.
        const QStringList naamlinks = vang(index, u"href=\"naam\\.html#([^\"]+)\""_s);
        // Compared as sets: the order and repeats do not count here, but a link without a group
        // fails, and so does a group to which no link leads.
        EXPECT_EQ(QSet<QString>(naamlinks.begin(), naamlinks.end()), QSet<QString>(groepen.begin(), groepen.end()))
            << index.toStdString();
        if (letters) {
            // A bar of initial letters, each leading to its heading on the index, under which
            // its surnames stand.
            const QStringList koppen = vang(index, u"<h2 id=\"(l-[^\"]*)\">"_s);
            const QStringList balk = vang(index, u"href=\"#(l-[^\"]*)\""_s);
            // Bakker & Zn and Bos share the B, so five surnames give four headings.
            EXPECT_EQ(koppen.size(), 4) << index.toStdString();
            // Compared as lists: the bar has to name the headings in the order in which they
            // stand, each as often as it occurs.
            EXPECT_EQ(balk, koppen);
            // The anchor carries the place of its first person, so that letters alike once
            // their accents are folded still get anchors of their own.
            const qsizetype b = index.indexOf(QRegularExpression(u"<h2 id=\"l-b-\\d+\">B</h2>"_s));
            ASSERT_GE(b, 0) << index.toStdString();
            EXPECT_GT(index.indexOf(u">Bakker &amp; Zn<"_s), b);
            EXPECT_GT(index.indexOf(u">Bos<"_s), b);
        } else {
            EXPECT_FALSE(index.contains(u"<h2 id=\"l-"_s)) << index.toStdString();
        }
    }
}

namespace {

using Previewtest::script;
using Previewtest::wachtOp;

// Runs the wizard with the defaults (variant C) or with the surname index and its initial
// letters (variant A) and the given colours, then the template through the report thread;
// gives the website folder, empty when no site was made.
QString maakWebsite(Rapportboom& boom, bool variantA, const std::function<void(TDlgWizardRapport&)>& kies)
{
    // Takes in the message with which the wizard reports its result, so no window has to be
    // answered.
    ScriptGebruikersdiensten gebruiker;
    {
        TDlgWizardRapport w(nullptr);
        w.Wizardmap = Wizardmap();
        // The choices go straight into the fields of the dialog before the first step, and the
        // walk below leaves the colours as they are.
        kies(w);
        for (int i = 0; i < 3; ++i)
            w.WizzardVolgend->click();
        if (variantA) {
            w.ExtraNaam->click();
            w.ExtraHoofd->click();
        }
        for (int i = 0; i < 2; ++i)
            w.WizzardVolgend->click();
        w.NaamMenuNaam->setText(u"Website"_s);
        w.WizzardVolgend->click();
    }
    RapportParameters opdracht;
    opdracht.Personen = {boom.db->leesPersoon(boom.db->personen[0].Id)};
    opdracht.Sjabloonbestand = Nskestrumfolder::PluginFolder() + u"Website.ksj"_s;
    opdracht.Uitvoermap = boom.uitvoermap() + u"job/"_s;
    QDir().mkpath(opdracht.Uitvoermap);
    {
        ClsThreadRapport draad(opdracht, nullptr);
        draad.start();
        draad.wachtOpEinde();
    }
    if (opdracht.Status.load() != RapportParameters::Geslaagd)
        return {};
    return boom.uitvoermap() + u"Wizard/"_s;
}

// Loads a page into the view and waits until it is shown; false when it did not load.
bool laad(QWebEngineView& view, const QUrl& url)
{
    // Two flags, as the end of loading and its success are separate: a failed load ends the wait
    // at once and gives false, instead of using up the time that wachtOp allows.
    bool geladen = false;
    bool gelukt = false;
    // Connected before the load is asked for, so the signal cannot slip by, and disconnected
    // before returning, because the lambda refers to variables of this function.
    const auto verbinding = QObject::connect(view.page(), &QWebEnginePage::loadFinished, [&](bool ok) {
        geladen = true;
        gelukt = ok;
    });
    view.page()->load(url);
    wachtOp([&] { return geladen; });
    QObject::disconnect(verbinding);
    return gelukt;
}

// Clicks the first link the selector finds, as a user would, and waits for the page it
// leads to; gives that page's address.
QUrl volg(QWebEngineView& view, const QString& selector)
{
    // The connection comes before the click because script runs the event loop while it waits for
    // its own answer, so the new page may already finish loading in there. A failed load leaves
    // geladen false: the wait then runs to its limit and an empty address comes back.
    bool geladen = false;
    const auto verbinding =
        QObject::connect(view.page(), &QWebEnginePage::loadFinished, [&](bool ok) { geladen = ok; });
    // The selector is placed between single quotes and so must not contain one; attribute values
    // in it take double quotes, as in a[href="start.html"]. When nothing matches, the click fails
    // within the page, no load follows, and the caller gets an empty address.
    script(view.page(), u"document.querySelector('"_s + selector + u"').click()"_s);
    wachtOp([&] { return geladen; });
    QObject::disconnect(verbinding);
    return geladen ? view.page()->url() : QUrl();
}

QString tekstVan(QWebEngineView& view, const QString& selector)
{
    // Without a match the spare object supplies an empty text, so the script does not fail.
    // simplified turns line breaks and runs of blanks into single blanks, as naamVan does, which
    // makes the two comparable.
    return script(view.page(), u"(document.querySelector('"_s + selector + u"') || {innerText: ''}).innerText"_s)
        .toString()
        .simplified();
}

// Every link of the shown page as the engine resolves it, with the elements the page holds
// that only markup in a name could have made.
QStringList linksVan(QWebEngineView& view)
{
    // The href property holds the full address, where the attribute holds what the page wrote:
    // start.html comes back as the address of the site with start.html behind it, so its beginning
    // can be checked.
    return script(view.page(), u"Array.from(document.querySelectorAll('a[href]')).map(a => a.href)"_s).toStringList();
}

QString naamVan(ClsDatabase& db, uint32_t id)
{
    // As the main window shows a name: first names, prefix, surname.
    const ClsPersoonRecord p = db.leesPersoon(id);
    const QString voornaam = db.geefTekst(Teksttabel::Voornaam, uint32_t(p.VoornaamId), false);
    const QString voorvoegsel = db.geefTekst(Teksttabel::Tussenvoegsel, uint32_t(p.TussenvoegselId), false);
    // simplified clears the blanks that an empty part leaves: Kees and Bos without a prefix are
    // joined with two blanks between them and come out as Kees Bos, and a lone first name loses
    // the blanks behind it.
    return (voornaam + u' ' + voorvoegsel + u' ' + db.geefTekst(Teksttabel::Achternaam, uint32_t(p.AchternaamId), false))
        .simplified();
}

} // namespace

TEST(TDlgWizardRapport, APersonWithoutASurnameIsListedByTheNameAloneAndTheNamesPageGroupsBySurname)
{
    // On every list of the site a person without a surname reads as the given name alone.
    // Without the surname index the index lists everyone; the names page then groups them by
    // surname instead of repeating that list.
    QTemporaryDir map;
    const QString gedcom = Namenboom(map);
    for (const bool variantA : {false, true}) {
        SCOPED_TRACE(variantA);
        Rapportboom boom{gedcom};
        ASSERT_TRUE(boom.db);
        const QString site = maakWebsite(boom, variantA, [](TDlgWizardRapport&) {});
        ASSERT_FALSE(site.isEmpty());
        const QString naam = leesUtf8(site + u"naam.html"_s);
        const QString index = leesUtf8(site + u"index.html"_s);
        // With variant A the index names surnames instead of persons, so only the names page is
        // looked at; with C both pages list persons.
        for (const QString& pagina : variantA ? QStringList{naam} : QStringList{naam, index}) {
            EXPECT_TRUE(pagina.contains(u"\">Naamloos</a>"_s)) << pagina.toStdString();
            // Surname and first name are joined by a comma, so an empty surname treated like the
            // others would leave a comma in front.
            EXPECT_FALSE(pagina.contains(u", Naamloos"_s)) << pagina.toStdString();
            EXPECT_TRUE(pagina.contains(u"\">Bos, Kees</a>"_s)) << pagina.toStdString();
        }
        EXPECT_NE(naam, index);
        EXPECT_EQ(vang(naam, u"<h2 id=\"(n-[^\"]*)\">"_s).size(), 5) << naam.toStdString();
        EXPECT_EQ(vang(naam, u"<p class=\"persoon\"><a href=\"([^\"]+)\">"_s).size(), 7) << naam.toStdString();
    }
}

TEST(TDlgWizardRapport, ThePublishedSiteOpensInTheBrowserWithEveryPersonItsLinksItsColoursAndNamesAsText)
{
    QTemporaryDir map;
    const QString namen = Namenboom(map);
    // Colours kept as blue-green-red, each of its own, so that a swap of the channels shows.
    const auto kies = [](TDlgWizardRapport& w) {
        w.Letterkleur = 0x000080;       // #800000, the text colour of the font choice
        w.KleurLink = 0x00AA00;         // #00AA00
        w.KleurAchtergrond = 0x336699;  // #996633
        w.KleurBlad = 0xEEDDCC;         // #CCDDEE
    };
    TFrmPreview::ZetSandboxVoorRoot();   // as the program does before its first page
    QWebEngineProfile profiel;           // off the record: nothing of the run stays on disk
    for (const QString& gedcom : {u"555SAMPLE.GED"_s, u"TGC551.ged"_s, namen}) {
        for (bool variantA : {false, true}) {
            // Names the round in a failure message: three trees, each as variant A and as C.
            const std::string geval = QFileInfo(gedcom).fileName().toStdString() + (variantA ? " A" : " C");
            Rapportboom boom{gedcom};
            ASSERT_TRUE(boom.db) << geval;
            const QString site = maakWebsite(boom, variantA, kies);
            ASSERT_FALSE(site.isEmpty()) << geval;
            // The address keeps the closing slash of the folder, so a neighbouring folder whose
            // name merely begins the same way does not count as part of the site.
            const QString siteUrl = QUrl::fromLocalFile(site).toString();

            QWebEngineView view;
            // The view owns the page, so the page goes at the end of each round, while profiel
            // stands outside the loops. A profile has to outlive the pages that use it.
            view.setPage(new QWebEnginePage(&profiel, &view));
            view.resize(900, 700);
            view.show();
            ASSERT_TRUE(laad(view, QUrl::fromLocalFile(site + u"index.html"_s))) << geval;
            // Gathers links that leave the site from the pages visited on the walk, by calling
            // bewaarLinks after each stop. It is checked once, at the end of the round, and as a
            // set it names a repeated link one time.
            QSet<QString> buiten;
            const auto bewaarLinks = [&] {
                for (const QString& link : linksVan(view))
                    if (!link.startsWith(siteUrl))
                        buiten.insert(link);
            };
            bewaarLinks();

            // The chosen colours as the engine computes them.
            const auto stijl = [&](const QString& selector, const QString& eigenschap) {
                return script(view.page(), u"getComputedStyle(document.querySelector('"_s + selector + u"'))."_s
                                               + eigenschap)
                    .toString();
            };
            // The engine gives colours in decimal, red first: 0x336699 is kept as blue, green,
            // red, so red is 0x99 = 153, green 0x66 = 102 and blue 0x33 = 51.
            EXPECT_EQ(stijl(u"body"_s, u"backgroundColor"_s), u"rgb(153, 102, 51)"_s) << geval;
            EXPECT_EQ(stijl(u"div.blad"_s, u"backgroundColor"_s), u"rgb(204, 221, 238)"_s) << geval;
            EXPECT_EQ(stijl(u"h1"_s, u"color"_s), u"rgb(128, 0, 0)"_s) << geval;
            EXPECT_EQ(stijl(u"a[href]"_s, u"color"_s), u"rgb(0, 170, 0)"_s) << geval;

            // The list of persons: the index itself, or with the surname index the page its
            // first surname leads to.
            if (variantA) {
                // The first surname on the index leads to its own group on naam.html, so the
                // address must carry a fragment besides the file name.
                const QUrl naampagina = volg(view, u"p.naam a"_s);
                ASSERT_EQ(naampagina.fileName(), u"naam.html"_s) << geval;
                EXPECT_FALSE(naampagina.fragment().isEmpty()) << geval;
                bewaarLinks();
            }
            // innerText is the text as a reader sees it, with escapes resolved: what the file
            // holds as &amp; is a bare ampersand here, so names can be compared as the database
            // gives them.
            const QString lijst = script(view.page(), u"document.body.innerText"_s).toString();
            const QString persoonlink = variantA ? u"p.persoon a"_s : u"ul.personen a"_s;
            const QStringList personen =
                script(view.page(), u"Array.from(document.querySelectorAll('"_s + persoonlink + u"')).map(a => a.href)"_s)
                    .toStringList();
            // Counted as a set, so two persons whose links lead to one page make the number fall
            // short.
            EXPECT_EQ(QSet<QString>(personen.begin(), personen.end()).size(), int(boom.db->aantalPersonen())) << geval;
            ClsDatabase& db = *boom.db;
            uint32_t metOuder = 0;
            for (const ClsPersoonRecord& p : db.personen.records()) {
                const ClsPersoonRecord persoon = db.leesPersoon(p.Id);
                const QString achternaam = db.geefTekst(Teksttabel::Achternaam, uint32_t(persoon.AchternaamId), false);
                const QString voornaam = db.geefTekst(Teksttabel::Voornaam, uint32_t(persoon.VoornaamId), false);
                // An empty text is contained in every text, so for a person without a surname it
                // is the first name that is really looked for.
                EXPECT_TRUE(lijst.contains(achternaam.simplified()) && lijst.contains(voornaam.simplified()))
                    << geval << ": " << naamVan(db, p.Id).toStdString();
                // Keeps the first person with a father or mother in the tree. 0 stands for none
                // here, both for metOuder itself and for the parents.
                if (metOuder == 0 && (db.vader(p.Id) != 0 || db.moeder(p.Id) != 0))
                    metOuder = p.Id;
            }
            if (gedcom == namen) {
                // Markup in a name is text: no element came of it.
                EXPECT_TRUE(lijst.contains(u"<script>alert(1)<script>"_s)) << lijst.toStdString();
                EXPECT_TRUE(lijst.contains(u"Jan <b>"_s)) << lijst.toStdString();
                EXPECT_TRUE(lijst.contains(u"Bakker & Zn"_s));
                // The site has neither element of its own, so one found here could have come only
                // from a name.
                EXPECT_EQ(script(view.page(), u"document.querySelectorAll('script, b').length"_s).toInt(), 0);
            }
            if (gedcom.endsWith(u"555SAMPLE.GED"_s)) {
                EXPECT_TRUE(BewaarSchermafdruk(view, variantA ? u"website_naam_A"_s : u"website_index"_s));
            }

            // From the list to a person with a parent, and on to that parent.
            ASSERT_NE(metOuder, 0u) << geval;
            // A page name holds the person's number alone or after an underscore: for 5 the
            // pattern accepts 5.html and a name ending in _5.html, but not 15.html. The attribute
            // is fetched and not the full address, as the selector below has to match what the
            // page wrote. Without a match the script fails and the text stays empty.
            const QString pagina =
                script(view.page(), u"Array.from(document.querySelectorAll('"_s + persoonlink
                                        + u"')).find(a => /(^|[/_])"_s + QString::number(metOuder)
                                        + u"\\.html$/.test(a.href)).getAttribute('href')"_s)
                    .toString();
            ASSERT_FALSE(pagina.isEmpty()) << geval;
            const QUrl persoonUrl = volg(view, persoonlink + u"[href=\""_s + pagina + u"\"]"_s);
            EXPECT_EQ(persoonUrl, QUrl::fromLocalFile(site + pagina)) << geval;
            // That the page exists is not enough: its heading must give the name from the
            // database, which shows that the link led to the right person.
            EXPECT_EQ(tekstVan(view, u"h1"_s), naamVan(db, metOuder)) << geval;
            // Browsers report the computed colour of a link as if it had not been visited, so the
            // link colour is expected here as well, after several pages have been opened.
            EXPECT_EQ(stijl(u"a[href]"_s, u"color"_s), u"rgb(0, 170, 0)"_s) << geval;
            bewaarLinks();
            if (gedcom.endsWith(u"555SAMPLE.GED"_s)) {
                EXPECT_TRUE(BewaarSchermafdruk(view, variantA ? u"website_persoon_A"_s : u"website_persoon"_s));
            }
            // The father goes first, and the mother is used when there is none. The selector on
            // the next line makes the same choice, so the number and the link followed belong to
            // one parent.
            const uint32_t ouder = db.vader(metOuder) != 0 ? db.vader(metOuder) : db.moeder(metOuder);
            const QUrl ouderUrl = volg(view, db.vader(metOuder) != 0 ? u"a.vader"_s : u"a.moeder"_s);
            // The file name alone is tested here, without its folder, so the number stands at the
            // very start or behind an underscore.
            EXPECT_TRUE(QRegularExpression(u"(^|_)"_s + QString::number(ouder) + u"\\.html$"_s).match(ouderUrl.fileName()).hasMatch())
                << geval << ": " << ouderUrl.toString().toStdString();
            EXPECT_EQ(tekstVan(view, u"h1"_s), naamVan(db, ouder)) << geval;
            bewaarLinks();
            // And back through the bar of every page.
            EXPECT_EQ(volg(view, u"a[href=\"start.html\"]"_s).fileName(), u"start.html"_s) << geval;
            bewaarLinks();

            EXPECT_TRUE(buiten.isEmpty()) << geval << ": " << QStringList(buiten.begin(), buiten.end()).join(u' ').toStdString();
        }
    }
}
