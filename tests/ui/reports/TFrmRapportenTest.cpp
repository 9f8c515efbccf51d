/*
 * Builds a small plugin folder on disk, opens the report overview on it at two font sizes and
 * checks what the tree, the description pane and the link handler do with it. The files have to
 * exist before the window is made, since its tree is compared with them. Each pass then selects
 * the Website report, waits for its description to load in the browser, tries two links that must
 * be refused, and ends with a layout check and a screenshot. The line heights gathered in the
 * passes are compared after the loop.
 */
#include "Previewtesthulp.h"
#include "Rapporttesthulp.h"
#include "Schermafdruk.h"
#include "ui/Indelingscontrole.h"

#include "settings/Nsinstellingen.h"
#include "ui/reports/TFrmRapporten.h"
#include "util/Nskestrumfolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QWebEngineView>

#include <gtest/gtest.h>
#include <map>

using namespace Qt::StringLiterals;
using namespace Rapportvenstertest;

namespace {

// Creates the parent folders first, so a path such as Zeta/Lijst.ksj works in a folder that does
// not exist yet. An existing file is replaced.
void schrijf(const QString& pad, const QByteArray& inhoud)
{
    QDir().mkpath(QFileInfo(pad).path());
    QFile f(pad);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(inhoud);
}

// Depth-first search on the start of the column 0 text. A child is tested before its own children,
// so the first match in tree order wins, and ouder itself is not tested. Returns null when nothing
// matches.
QTreeWidgetItem* zoek(QTreeWidgetItem* ouder, const QString& tekst)
{
    for (int i = 0; i < ouder->childCount(); ++i) {
        if (ouder->child(i)->text(0).startsWith(tekst))
            return ouder->child(i);
        if (QTreeWidgetItem* dieper = zoek(ouder->child(i), tekst))
            return dieper;
    }
    return nullptr;
}

} // namespace

TEST(TFrmRapporten, TheOverviewListsTheOtherReportsWithTheirDescriptionAndRefusesAReportLinkOutsideItsFolders)
{
    Rapportboom boom{QString()};
    const QString plugins = Nskestrumfolder::PluginFolder();
    schrijf(plugins + u"Website.ksj"_s, "_FILEMODE(\"html\")_WRITBEGI\nx\n_WRITEND\n");
    schrijf(plugins + u"Website.html"_s, "<html><body><h1>Een website van de stamboom</h1></body></html>");
    schrijf(plugins + u"Zeta/Lijst.ksj"_s, "x");
    schrijf(plugins + u"-Verborgen/Geheim.ksj"_s, "x");
    schrijf(plugins + u"Oud.lnk"_s, "L");
    QTemporaryDir buiten;
    schrijf(buiten.filePath(u"Vreemd.ksj"_s), "x");

    const int32_t vorige = Nsinstellingen::PreferencesMain.FontSize;
    std::map<int, int> regelhoogte;
    for (int grootte : {10, 15}) {
        Nsinstellingen::PreferencesMain.FontSize = grootte;
        // Owned as in the program (the main window), so that the font size reaches it.
        QWidget eigenaar;
        // Declared after its owner, so it is destroyed first; otherwise the owner would delete a
        // child that lives on the stack.
        TFrmRapporten overzicht(&eigenaar);
        regelhoogte[grootte] = QFontMetrics(overzicht.TreeViewRapporten->font()).height();
        overzicht.Layoutbestand = boom.pad(u"kestrum.iniprogram"_s);
        overzicht.resize(760, 480);
        overzicht.show();
        QApplication::processEvents();
        QTreeWidgetItem* wortel = overzicht.TreeViewRapporten->invisibleRootItem();
        QTreeWidgetItem* overige = zoek(wortel, u"Overige rapporten"_s);
        ASSERT_TRUE(overige);
        ASSERT_TRUE(zoek(overige, u"Website"_s));
        EXPECT_TRUE(zoek(overige, u"Zeta"_s));
        EXPECT_FALSE(zoek(overige, u"-Verborgen"_s));
        // Searched separately from its folder: the report must not turn up at another place in the
        // tree either.
        EXPECT_FALSE(zoek(overige, u"Geheim"_s));

        overzicht.TreeViewRapporten->setCurrentItem(zoek(overige, u"Website"_s));
        EXPECT_TRUE(overzicht.ButRapport->isEnabled());
        EXPECT_EQ(overzicht.Beschrijving(zoek(overige, u"Website"_s)).toLocalFile(), plugins + u"Website.html"_s);
        QString tekst;
        // The page loads asynchronously. The text is kept outside the lambda, so the expectation
        // below can print what was there if the wait ran out.
        Previewtest::wachtOp([&] {
            tekst = Previewtest::script(overzicht.Browser->page(), u"document.body ? document.body.innerText : ''"_s)
                        .toString();
            return tekst.contains(u"Een website"_s);
        });
        EXPECT_TRUE(tekst.contains(u"Een website van de stamboom"_s)) << tekst.toStdString();
        // A report link may only start a report of the program's or the user's folders.
        EXPECT_FALSE(overzicht.BrowserBeforeNavigate2(QUrl(u"file://"_s + buiten.filePath(u"Vreemd.ksj"_s) + u"[REPORT]"_s)));
        EXPECT_FALSE(overzicht.BrowserBeforeNavigate2(QUrl(u"https://example.org/"_s)));

        const QStringList fouten = Indelingscontrole::Fouten(overzicht);
        EXPECT_TRUE(fouten.isEmpty()) << grootte << ": " << fouten.join(u'|').toStdString();
        // The font size is part of the name, so the second pass does not overwrite the picture of
        // the first.
        EXPECT_TRUE(BewaarSchermafdruk(overzicht, u"rapportenoverzicht_%1"_s.arg(grootte)));
        overzicht.close();
    }
    Nsinstellingen::PreferencesMain.FontSize = vorige;
    EXPECT_GT(regelhoogte[15], regelhoogte[10]);
}
