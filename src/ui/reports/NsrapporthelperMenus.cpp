/*
 * Fills menus with report templates, from a folder tree or from the list of recent reports, and
 * runs the template behind a clicked item. Building stores on each item a kind in the Tag property
 * and parents it to the menu it appears in. A click goes the other way: ReportMenuPath climbs
 * those parents to spell a relative path, ReportFileName turns path, kind and position into a file
 * name, and RunReport starts the report. Menu parents, captions and properties must therefore stay
 * as built until the click has been handled.
 */
#include "ui/reports/NsrapporthelperMenus.h"

#include "platform/ClsBestandsdiensten.h"
#include "platform/NsShell.h"
#include "reports/Nsrapporthelper.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "settings/PrivacyModusPerThread.h"
#include "ui/base/ClsVertaaltabel.h"
#include "ui/reports/TFrmRapport.h"
#include "ui/settings/TDlgInstellingen.h"
#include "ui/settings/TDlgPrivacyFilter.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Nskestrumfolder.h"
#include "util/Vertaal.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QTabWidget>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// Lowers just the 26 unaccented letters; "É" stays as it is and, compared by character code, sorts
// after "z".
QString kleinAZ(const QString& tekst)
{
    QString uit = tekst;
    for (QChar& c : uit)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return uit;
}

// Without a loaded translation table the text comes back unchanged.
QString vertaalTerug(const QString& tekst)
{
    return Nskestrum::Translations ? Nskestrum::Translations->VertaalTerug(tekst) : tekst;
}

QString sleutel(const QAction* a)
{
    return kleinAZ(a->text());
}

bool isSubmenu(const QAction* a)
{
    return a->menu() != nullptr;
}

// Decides by name which entries of the top folder belong in a menu; the comparison is
// case-sensitive. The default case takes exactly what the text and graphic modes both leave, and
// below the top folder ModusInMap lets everything through.
bool voldoet(const QString& naam, int modus)
{
    switch (modus) {
    case Nsrapporthelper::ModusTekst:
        return naam.contains(u"Kestrum-rapporten"_s) || naam.contains(u"ZOV-rapporten"_s);
    case Nsrapporthelper::ModusGrafisch: return naam.contains(u"Grafische rapporten"_s);
    case Nsrapporthelper::ModusInMap: return true;
    default:
        return !naam.contains(u"Kestrum-rapporten"_s) && !naam.contains(u"Grafische rapporten"_s)
            && !naam.contains(u"ZOV-rapporten"_s);
    }
}

// Inserts a submenu after the leading submenus that sort before it.
void voegSubmenuIn(QMenu& menu, QMenu* sub)
{
    // Stays null if no later neighbour is found, and Qt then appends. Stopping at the first plain
    // item keeps submenus in front; equal captions keep their order of arrival.
    QAction* voor = nullptr;
    const QString k = kleinAZ(sub->title());
    for (QAction* a : menu.actions()) {
        if (!isSubmenu(a) || sleutel(a) > k) {
            voor = a;
            break;
        }
    }
    menu.insertMenu(voor, sub);
}

void voegItemIn(QMenu& menu, QAction* item)
{
    QAction* voor = nullptr;
    const QString k = sleutel(item);
    for (QAction* a : menu.actions()) {
        // Submenus are passed over, so an item never lands among them, even if its caption sorts
        // before theirs.
        if (isSubmenu(a))
            continue;
        if (sleutel(a) > k) {
            voor = a;
            break;
        }
    }
    menu.insertAction(voor, item);
}

// A menu without the property counts as 0, so the caller has to set Tag on the root menu before
// building if the items need another kind.
int tagVan(const QMenu& menu)
{
    return menu.property(Nsrapporthelper::TagEigenschap).toInt();
}

void leeg(QMenu& menu)
{
    menu.clear();
    // Clearing removes a submenu's entry but not the QMenu itself, which is a child of this menu
    // and would pile up with each rebuild. Direct children suffice, as each deletes its own
    // submenus.
    qDeleteAll(menu.findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
}

// Adds the entries of one folder to the menu and calls itself for subfolders. The folder is read
// unsorted, because voegSubmenuIn and voegItemIn put each entry in its sorted place.
void vul(QMenu& menu, const Nsrapporthelper::Menuklik& klik, const QString& map, int modus, int diepte)
{
    // Directory links are never followed, so a loop of links cannot make the walk endless;
    // the depth bound is a second guard against an absurdly deep tree.
    if (diepte > 32)
        return;
    for (const ClsMapItem& item : MapInhoud(map, Mapvolgorde::Ongesorteerd, false)) {
        const QString naam = item.naam;
        if (naam.startsWith(u'-') || naam.compare(u"lib Kestrum"_s, Qt::CaseInsensitive) == 0
            || naam.compare(u"lib User"_s, Qt::CaseInsensitive) == 0 || !voldoet(naam, modus))
            continue;
        // Folder links are not followed (isMap is never set for one); what cannot be read is not offered.
        const QString pad = QDir(map).filePath(naam);
        if (!(item.isMap || item.isBestand) || !Bestandsdiensten().isLeesbaar(pad))
            continue;
        if (item.isMap) {
            // Pours the matching folder straight into this menu. Its name gets no submenu and is
            // therefore absent from what ReportMenuPath spells.
            if (modus == Nsrapporthelper::ModusGrafisch) {
                vul(menu, klik, pad, Nsrapporthelper::ModusInMap, diepte + 1);
                continue;
            }
            // The parent is the menu it hangs in, which is the chain ReportMenuPath climbs; the
            // kind is handed down so that items deep in the tree still carry the root's.
            auto* sub = new QMenu(Vertaal(naam), &menu);
            sub->setProperty(Nsrapporthelper::TagEigenschap, tagVan(menu));
            vul(*sub, klik, pad, Nsrapporthelper::ModusInMap, diepte + 1);
            // Known just after the recursion: a folder without usable templates, at whatever
            // depth, leaves no empty submenu behind.
            if (sub->actions().isEmpty())
                delete sub;
            else
                voegSubmenuIn(menu, sub);
            continue;
        }
        const QString extensie = u'.' + QFileInfo(naam).suffix().toLower();
        if (extensie != u".ksj"_s && extensie != u".lnk"_s && extensie != u".klnk"_s)
            continue;
        // Only the last extension is dropped, so "a.b.ksj" is shown as "a.b" before translation.
        auto* actie = new QAction(Vertaal(QFileInfo(naam).completeBaseName()), &menu);
        int tag = tagVan(menu);
        // For shortcut files the kind of file replaces the location kind inherited from the menu.
        if (extensie == u".lnk"_s)
            tag = Nsrapporthelper::SoortSnelkoppeling;
        else if (extensie == u".klnk"_s)
            tag = Nsrapporthelper::SoortKlnk;
        actie->setProperty(Nsrapporthelper::TagEigenschap, tag);
        actie->setStatusTip(u"|2"_s);
        // klik is copied into the handler, since the reference passed in may be gone by the time
        // of a click. An empty function is allowed and makes the item do nothing.
        QObject::connect(actie, &QAction::triggered, &menu, [klik, actie] {
            if (klik)
                klik(*actie);
        });
        voegItemIn(menu, actie);
    }
}

} // namespace

namespace Nsrapporthelper {

// Clears the menu in each mode, mode 1 included, so what it held before is lost.
void BuildReportMenu(QMenu& menu, const Menuklik& klik, const QString& map, int modus)
{
    leeg(menu);
    vul(menu, klik, map, modus, 0);
}

void BuildRecentReportsMenu(QMenu& menu, const Menuklik& klik)
{
    leeg(menu);
    auto& lijst = Nsprogrammasettings::Path.RecentReports;
    const QString plugins = Nskestrumfolder::PluginFolder().toLower();
    const QString sjablonen = Nskestrumfolder::TemplateFolder().toLower();
    int i = 0;
    // Handles at most ten entries and stops at the first empty one. After a removal i stays put,
    // which counts on the next entry having moved up into that place.
    while (i < 10 && !lijst[size_t(i)].isEmpty()) {
        const QString ingang = lijst[size_t(i)];
        if (IsRepeatedRecentReport(ingang, i) || !IsBestand(ingang)) {
            RemoveRecentReport(i);
            continue;
        }
        QString p = ingang;
        const qsizetype punt = p.lastIndexOf(u'.');
        // A dot counts as the start of an extension just when no slash follows it, so a dot in a
        // folder name cuts nothing off.
        if (punt > 0 && punt < p.size() - 1 && !p.mid(punt).contains(u'/'))
            p.truncate(punt);
        const QString klein = p.toLower();
        // An empty folder name would be found in any path, hence the test before it. With a
        // template folder "/s/", "/s/Map/Lijst.ksj" loses its extension and its first 3 characters
        // and is shown as "Map > Lijst".
        if (!plugins.isEmpty() && klein.contains(plugins)) {
            p = p.right(p.size() - plugins.size());
            p.remove(u"-Alle sjablonen/"_s);
        } else if (!sjablonen.isEmpty() && klein.contains(sjablonen)) {
            p = p.right(p.size() - sjablonen.size());
        } else {
            RemoveRecentReport(i);
            continue;
        }
        p.replace(u"/"_s, u" > "_s);
        auto* actie = new QAction(Vertaal(QFileInfo(ingang).completeBaseName()) + u" \u2014 "_s + p, &menu);
        actie->setStatusTip(ingang);
        actie->setToolTip(ingang);
        actie->setProperty(TagEigenschap, SoortRecent);
        // The position counts kept entries and holds just while the list is unchanged; after a
        // change the menu has to be built again.
        actie->setProperty(HelpContextEigenschap, i);
        QObject::connect(actie, &QAction::triggered, &menu, [klik, actie] {
            if (klik)
                klik(*actie);
        });
        menu.addAction(actie);
        ++i;
    }
}

// Builds the path from the item upwards, translating each caption back separately: item C in
// submenu B of submenu A gives "A\B\C".
QString ReportMenuPath(const QAction& item)
{
    QString pad = vertaalTerug(item.text());
    // The submenus the item lies in, up to the report menu's root.
    QObject* ouder = item.parent();
    auto* menu = qobject_cast<QMenu*>(ouder);
    while (menu) {
        const QString titel = menu->title();
        const QString naam = menu->objectName().toLower();
        // Marks the root, whose own caption is not part of the path: a menu without a title, one
        // titled with the translation of "tekst", or one of three known object names.
        if (titel.isEmpty() || kleinAZ(titel) == kleinAZ(Vertaal(u"tekst"_s)) || naam == u"menuoverzichtentekst"_s
            || naam == u"menuoverzichtengrafisch"_s || naam == u"menugebruiker"_s)
            break;
        pad = vertaalTerug(titel) + u'\\' + pad;
        menu = qobject_cast<QMenu*>(menu->parent());
    }
    // Removes the mnemonic marks of all captions at once, after they have been translated back.
    pad.remove(u'&');
    return pad;
}

void ReportMenuItemClick(QObject* eigenaar, const ClsPersoonRecord& persoon, QAction& item)
{
    const QString pad = ReportFileName(ReportMenuPath(item), item.property(TagEigenschap).toInt(),
                                       item.property(HelpContextEigenschap).toInt());
    // Asks for the keys held at this moment instead of those of the last event handled.
    const Qt::KeyboardModifiers toetsen = QGuiApplication::queryKeyboardModifiers();
    RunReport(eigenaar, persoon, pad, toetsen.testFlag(Qt::ControlModifier), toetsen.testFlag(Qt::ShiftModifier),
              toetsen.testFlag(Qt::AltModifier), false);
}

bool RunReport(QObject* eigenaar, const ClsPersoonRecord& persoon, const QString& sjabloon, bool ctrl, bool shift,
               bool alt, bool wachten)
{
    // On the command line the message goes to the log, where no one is there to close a dialog.
    if (sjabloon.isEmpty() || !IsBestand(sjabloon)) {
        const QString tekst = Vertaal(u"Rapport niet gevonden"_s) + u": "_s + sjabloon;
        if (TFrmRapport::OpdrachtregelRapport)
            ClsLog::Instantie().Fout(tekst);
        else
            ShowError(tekst);
        return false;
    }
    // Shift alone shows the settings page that fits the path, graphic or text; leaving that dialog
    // without agreement cancels the report.
    if (shift && !ctrl) {
        TDlgInstellingen dialoog(eigenaar);
        QWidget* pagina = sjabloon.toUpper().contains(u"GRAFISCH"_s) ? dialoog.TabOverzichtGrafisch
                                                                      : dialoog.TabOverzichtTekst;
        if (!dialoog.Uitvoeren(dialoog.PageMain->indexOf(pagina), true, false))
            return false;
    }
    if (ctrl && shift) {
        NsShell::open(QUrl::fromLocalFile(sjabloon));
        return false;
    }
    // The user's answer to the privacy question becomes the mode of the report's thread.
    // Without a question (the command line) an active filter applies.
    int32_t modus = Nsinstellingen::PreferencesPrivacy.Active ? PrivacyModusPerThread::Controle
                                                               : PrivacyModusPerThread::GeenControleLijst;
    if (!TFrmRapport::OpdrachtregelRapport) {
        if (TDlgPrivacyFilter* vraag = TDlgPrivacyFilter::Instantie()) {
            if (vraag->Ask(u"Het privacyfilter is actief. Daardoor worden mogelijk niet alle gegevens in het rapport "
                           u"opgenomen. Moet bij het maken van het rapport rekening gehouden worden met het "
                           u"privacyfilter?"_s,
                           PrivacyModusPerThread::GeenControleLijst))
                return false;
            // Has to be read before the mode of this thread is reset below, or the user's answer
            // would be lost.
            modus = PrivacyModusPerThread::HuidigeModus();
        }
    }
    PrivacyModusPerThread::ZetHuidigeModus(PrivacyModusPerThread::GeenControle);
    auto* dialoog = new TFrmRapport(eigenaar, PluginLibFolder(sjabloon), modus);
    // The dialog is deleted by hand below; if closing it deleted it as well, that would be a
    // second delete.
    dialoog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialoog->Start({persoon}, alt, ctrl, sjabloon);
    if (wachten)
        dialoog->WachtOpEinde();
    delete dialoog;
    PrivacyModusPerThread::ZetHuidigeModus(PrivacyModusPerThread::GeenControle);
    // Reached just after a start, so cancelled runs and templates merely opened are not added to
    // the recent reports.
    AddRecentReport(sjabloon);
    return true;
}

} // namespace Nsrapporthelper
