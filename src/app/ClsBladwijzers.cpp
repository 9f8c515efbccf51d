/*
 * Keeps two parallel rows in step: the tabs, and the bookmark list in the tree's properties.
 * TabsOpbouwen makes tab i stand for list entry i, and adding, removing and moving change both
 * sides alike. Commands act on m_doelTab, set by the mouse, the person shown or a caller, which
 * may differ from the current tab. Code that can change the current tab blocks the bar's signals,
 * because such a change otherwise navigates to that tab's person. User edits set
 * BladwijzersGewijzigd, and some of them also write the properties file at once.
 */
#include "app/ClsBladwijzers.h"

#include "app/ClsBladwijzerTabbalk.h"
#include "app/ClsHoofdvensterToegang.h"
#include "app/GetoondePersoon.h"
#include "database/ClsDatabase.h"
#include "platform/widgets/NsKleuren.h"
#include "settings/ClsIniVelden.h"
#include "settings/Nseigenschappen.h"
#include "ui/person/TDlgBladwijzer.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QTabBar>
#include <exception>

using namespace Qt::StringLiterals;

namespace {

QList<Bladwijzer>& Bladwijzers()
{
    return Nseigenschappen::Bookmarks;
}

// The protection mark: a small padlock.
QIcon Slotteken()
{
    QPixmap beeld(12, 14);
    beeld.fill(Qt::transparent);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 1.6));
    // Qt counts angles in sixteenths of a degree, so this is the upper half of the oval. Its ends
    // lie at height 0.8 + 8 / 2 = 4.8, at x 2.5 and 9.5, where the two lines take over down to the
    // body at 6.5.
    p.drawArc(QRectF(2.5, 0.8, 7, 8), 0, 180 * 16);
    p.drawLine(QPointF(2.5, 4.8), QPointF(2.5, 6.5));
    p.drawLine(QPointF(9.5, 4.8), QPointF(9.5, 6.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 150, 30));
    p.drawRoundedRect(QRectF(1, 6.5, 10, 7), 1.5, 1.5);
    return QIcon(beeld);
}

bool persoonBestaat(ClsDatabase* db, int32_t id)
{
    // The id is tested before the cast, as -1 would become 4294967295. A null database gives
    // false, so callers may use *db once this has returned true.
    return db != nullptr && id > 0 && db->zoekPersoonRecord(uint32_t(id)).has_value();
}

QString weergavenaam(ClsDatabase& db, int32_t id)
{
    return db.persoonWeergavenaam(db.leesPersoon(uint32_t(id)), false, false);
}

} // namespace

ClsBladwijzers::ClsBladwijzers(ClsHoofdvensterToegang& venster, QTabBar& pagTabPersoon, QMenu& pupTabPerson,
                               QObject* eigenaar)
    : QObject(eigenaar), m_venster(venster), m_tabs(pagTabPersoon), m_menu(pupTabPerson)
{
    m_tabs.setShape(QTabBar::RoundedSouth);
    // Without tracking, moves arrive only while a button is down, and hovering could not set the
    // target tab in eventFilter.
    m_tabs.setMouseTracking(true);
    m_tabs.setToolTip(Vertaal(u"Gebruik rechtermuisknop voor bladwijzermenu"_s));
    m_tabs.installEventFilter(this);
    m_tabs.setVisible(m_tabs.count() > 0);
    // Both signals are needed: a click on the tab that is already current raises only
    // tabBarClicked, while a change by keyboard raises only currentChanged. When one click raises
    // both, gaNaarTab ignores the second once the person is shown.
    connect(&m_tabs, &QTabBar::tabBarClicked, this, [this](int tab) {
        if (!m_vult && tab >= 0)
            gaNaarTab(tab);
    });
    connect(&m_tabs, &QTabBar::currentChanged, this, [this](int tab) {
        if (!m_vult && tab >= 0)
            gaNaarTab(tab);
    });
    connect(&m_menu, &QMenu::aboutToShow, this, &ClsBladwijzers::MenuVullen);
}

ClsDatabase* ClsBladwijzers::database() const
{
    return Nskestrum::OpenDatabase;
}

int32_t ClsBladwijzers::tabPersoon(int tab) const
{
    return tab >= 0 && tab < m_tabs.count() ? m_tabs.tabData(tab).toInt() : 0;
}

void ClsBladwijzers::gaNaarTab(int tab)
{
    const int32_t id = tabPersoon(tab);
    if (id > 0 && !m_venster.WordtOpgebouwd() && uint32_t(id) != GetoondePersoon(m_venster))
        m_venster.GaNaarPersoon(uint32_t(id), true, true);
}

void ClsBladwijzers::toonTab(int tab, const Bladwijzer& bladwijzer)
{
    m_tabs.setTabData(tab, bladwijzer.persoonId);
    m_tabs.setTabText(tab, bladwijzer.beschrijving);
    m_tabs.setTabTextColor(tab, NsKleuren::NaarQColor(bladwijzer.kleur));
    // The empty icon matters when an existing tab is refreshed: it takes away the lock of a
    // bookmark no longer protected.
    m_tabs.setTabIcon(tab, bladwijzer.nietVerwijderen ? Slotteken() : QIcon());
}

void ClsBladwijzers::maakTab(const Bladwijzer& bladwijzer)
{
    toonTab(m_tabs.addTab(bladwijzer.beschrijving), bladwijzer);
}

void ClsBladwijzers::toonRij()
{
    m_tabs.setVisible(m_tabs.count() > 0);
}

void ClsBladwijzers::bewaar()
{
    ClsDatabase* db = database();
    if (db == nullptr)
        return;
    const QString pad = db->basisPad + u".ini"_s;
    NsIniVelden::BewaarOfMeld(Vertaal(u"De bladwijzers konden niet worden bewaard"_s), pad, [&pad] { Nseigenschappen::Save(pad); });
}

void ClsBladwijzers::TabsOpbouwen()
{
    const QSignalBlocker stil(m_tabs);
    m_vult = true;
    while (m_tabs.count() > 0)
        m_tabs.removeTab(0);
    ClsDatabase* db = database();
    QList<Bladwijzer>& lijst = Bladwijzers();
    // Without an open tree no person can be tested; the list stays as it is.
    for (qsizetype i = 0; db != nullptr && i < lijst.size();) {
        // After a removal the next entry moves to place i, so i does not advance. With entries A,
        // B, C and no person for B, C is tested at 1 and becomes tab 1, equal to its new place in
        // the list.
        if (!persoonBestaat(db, lijst[i].persoonId)) {
            lijst.removeAt(i);
            continue;
        }
        if (lijst[i].isNaamregel)
            lijst[i].beschrijving = weergavenaam(*db, lijst[i].persoonId);
        maakTab(lijst[i]);
        ++i;
    }
    m_doelTab = -1;
    m_vult = false;
    toonRij();
}

// Only the tabs go; the bookmark list itself is not touched.
void ClsBladwijzers::Leegmaken()
{
    const QSignalBlocker stil(m_tabs);
    m_vult = true;
    while (m_tabs.count() > 0)
        m_tabs.removeTab(0);
    m_vult = false;
    m_doelTab = -1;
    m_tabs.hide();
}

void ClsBladwijzers::BladwijzerNamenBijwerken()
{
    const uint32_t getoond = GetoondePersoon(m_venster);
    m_doelTab = getoond == 0 ? -1 : ZoekBladwijzerTab(int32_t(getoond));
    ClsDatabase* db = database();
    QList<Bladwijzer>& lijst = Bladwijzers();
    const QSignalBlocker stil(m_tabs);
    m_vult = true;
    for (qsizetype i = 0; i < lijst.size(); ++i) {
        // A bookmark with a caption of its own keeps it. Without an open tree the second test
        // skips every entry, so *db below is not reached on null.
        if (!lijst[i].isNaamregel || !persoonBestaat(db, lijst[i].persoonId))
            continue;
        lijst[i].beschrijving = weergavenaam(*db, lijst[i].persoonId);
        const int tab = ZoekBladwijzerTab(lijst[i].persoonId);
        if (tab >= 0)
            m_tabs.setTabText(tab, lijst[i].beschrijving);
    }
    // The shown person's tab becomes the active one. A tab bar always has a current tab;
    // for a person without a bookmark none is drawn as active.
    if (m_doelTab >= 0)
        m_tabs.setCurrentIndex(m_doelTab);
    // The row may be a plain QTabBar, which has no such state; the cast then gives null and the
    // step is skipped.
    if (auto* balk = qobject_cast<ClsBladwijzerTabbalk*>(&m_tabs))
        balk->zetActiefGetoond(m_doelTab >= 0);
    m_vult = false;
}

int ClsBladwijzers::ZoekBladwijzerTab(int32_t persoonId) const
{
    for (int i = 0; i < m_tabs.count(); ++i)
        if (m_tabs.tabData(i).toInt() == persoonId)
            return i;
    return -1;
}

int ClsBladwijzers::BladwijzerIndex(int32_t persoonId) const
{
    const QList<Bladwijzer>& lijst = Bladwijzers();
    for (qsizetype i = 0; i < lijst.size(); ++i)
        if (lijst[i].persoonId == persoonId)
            return int(i);
    return -1;
}

bool ClsBladwijzers::BladwijzerToevoegen()
{
    ClsDatabase* db = database();
    const uint32_t getoond = GetoondePersoon(m_venster);
    if (db == nullptr || getoond == 0)
        return false;
    // A person gets one bookmark: if its tab exists, that tab is only activated, and the list, the
    // file and m_doelTab stay as they were.
    const int bestaand = ZoekBladwijzerTab(int32_t(getoond));
    if (bestaand >= 0) {
        const QSignalBlocker stil(m_tabs);
        m_tabs.setCurrentIndex(bestaand);
        if (auto* balk = qobject_cast<ClsBladwijzerTabbalk*>(&m_tabs))
            balk->zetActiefGetoond(true);
        return false;
    }
    ClsLog& log = ClsLog::Instantie();
    log.Actie(u"Persoon -> Bladwijzer -> Bladwijzer toevoegen"_s);
    const QString naam = weergavenaam(*db, int32_t(getoond));
    Bladwijzer nieuw;
    nieuw.persoonId = int32_t(getoond);
    nieuw.beschrijving = naam;
    nieuw.kleur = 0;
    TDlgBladwijzer dialoog(m_venster.Venster(), db);
    dialoog.Load(nieuw);
    if (dialoog.exec() != QDialog::Accepted) {
        log.Actie(u"Persoon -> Bladwijzer -> Bladwijzer toevoegen geannuleerd"_s);
        return false;
    }
    Bladwijzer uit = dialoog.Store();
    uit.persoonId = int32_t(getoond);
    // A caption left as proposed makes this a name line, which BladwijzerNamenBijwerken keeps
    // equal to the person's name. A caption changed to, say, Opa stays Opa whatever the name
    // becomes.
    uit.isNaamregel = uit.beschrijving == naam;
    Bladwijzers().append(uit);
    {
        const QSignalBlocker stil(m_tabs);
        maakTab(uit);
        m_tabs.setCurrentIndex(m_tabs.count() - 1);
        if (auto* balk = qobject_cast<ClsBladwijzerTabbalk*>(&m_tabs))
            balk->zetActiefGetoond(true);
    }
    m_doelTab = m_tabs.count() - 1;
    toonRij();
    bewaar();
    BladwijzersGewijzigd = true;
    m_venster.BijwerkenMenusEnKnoppen();
    return true;
}

void ClsBladwijzers::BladwijzerBewerken(int tab)
{
    ClsDatabase* db = database();
    if (tab < 0 || tab >= m_tabs.count() || db == nullptr)
        return;
    const int positie = BladwijzerIndex(tabPersoon(tab));
    if (positie < 0)
        return;
    // A reference into the list, so the assignments below change the bookmark itself. Each field
    // is compared first, so accepting the dialog unchanged does not mark the tree changed.
    Bladwijzer& bladwijzer = Bladwijzers()[positie];
    TDlgBladwijzer dialoog(m_venster.Venster(), db);
    dialoog.Load(bladwijzer);
    if (dialoog.exec() != QDialog::Accepted)
        return;
    const Bladwijzer uit = dialoog.Store();
    bool gewijzigd = false;
    if (bladwijzer.beschrijving != uit.beschrijving) {
        bladwijzer.beschrijving = uit.beschrijving;
        gewijzigd = true;
    }
    if (bladwijzer.kleur != uit.kleur) {
        bladwijzer.kleur = uit.kleur;
        gewijzigd = true;
    }
    if (bladwijzer.nietVerwijderen != uit.nietVerwijderen) {
        bladwijzer.nietVerwijderen = uit.nietVerwijderen;
        gewijzigd = true;
    }
    // Compared with the name as it is now: typing that name back makes the caption follow the
    // person again, and any other text ends that.
    const bool naamregel = uit.beschrijving == weergavenaam(*db, bladwijzer.persoonId);
    if (bladwijzer.isNaamregel != naamregel) {
        bladwijzer.isNaamregel = naamregel;
        gewijzigd = true;
    }
    toonTab(tab, bladwijzer);
    if (gewijzigd)
        BladwijzersGewijzigd = true;
    m_venster.BijwerkenMenusEnKnoppen();
}

void ClsBladwijzers::BladwijzerVerwijderen(int32_t persoonId)
{
    const int positie = BladwijzerIndex(persoonId);
    if (positie < 0)
        return;
    Bladwijzers().removeAt(positie);
    bewaar();
    BladwijzersGewijzigd = true;
}

void ClsBladwijzers::VerwijderTab(int tab)
{
    if (tab < 0 || tab >= m_tabs.count())
        return;
    // The person is read while the tab still exists; after removeTab the same number stands for
    // its right neighbour. Protection is not tested here, so PersoonVergeten also removes a
    // protected bookmark.
    BladwijzerVerwijderen(tabPersoon(tab));
    {
        const QSignalBlocker stil(m_tabs);
        m_vult = true;
        m_tabs.removeTab(tab);
        m_vult = false;
    }
    // Later tabs have shifted, so the target is dropped rather than left pointing at another
    // bookmark.
    m_doelTab = -1;
    toonRij();
}

void ClsBladwijzers::AlleBladwijzersVerwijderen()
{
    ClsLog::Instantie().Actie(u"Stamboom -> Alle bladwijzers verwijderen"_s);
    // Removal shifts the rest left, so tab advances only past a protected bookmark. With A,
    // protected B and C: A goes at 0, B is kept at 0, C goes at 1, and the loop ends with one tab
    // left.
    for (int tab = 0; tab < m_tabs.count();) {
        const int positie = BladwijzerIndex(tabPersoon(tab));
        if (positie >= 0 && Bladwijzers()[positie].nietVerwijderen) {
            ++tab;
            continue;
        }
        VerwijderTab(tab);
    }
    toonRij();
    m_venster.BijwerkenMenusEnKnoppen();
}

void ClsBladwijzers::NietVerwijderenWisselen(int tab)
{
    if (tab < 0 || tab >= m_tabs.count() || tab >= Bladwijzers().size())
        return;
    // The tab number serves as the list position, which relies on both being in the same order.
    Bladwijzer& bladwijzer = Bladwijzers()[tab];
    bladwijzer.nietVerwijderen = !bladwijzer.nietVerwijderen;
    toonTab(tab, bladwijzer);
    BladwijzersGewijzigd = true;
}

void ClsBladwijzers::PersoonVergeten(int32_t persoonId)
{
    const int tab = ZoekBladwijzerTab(persoonId);
    if (tab >= 0)
        VerwijderTab(tab);
    else
        BladwijzerVerwijderen(persoonId);
    toonRij();
}

bool ClsBladwijzers::Verplaats(int van, int naar)
{
    const int aantal = m_tabs.count();
    // The same two numbers are applied to the tabs and the list, so both must be equally long. A
    // drop beside the tabs gives naar -1 and is refused here too.
    if (van < 0 || naar < 0 || van >= aantal || naar >= aantal || van == naar || aantal != Bladwijzers().size())
        return false;
    // The target is remembered by person, since its number can change. Moving 0 to 2 turns A B C D
    // into B C A D: a target on B goes from 1 to 0.
    const int32_t doelPersoon = tabPersoon(m_doelTab);
    {
        const QSignalBlocker stil(m_tabs);
        m_vult = true;
        m_tabs.moveTab(van, naar);
        m_vult = false;
    }
    // The list moves with the tabs: each bookmark takes its caption, colour, protection and
    // name-line flag along.
    Bladwijzers().move(van, naar);
    m_doelTab = doelPersoon == 0 ? -1 : ZoekBladwijzerTab(doelPersoon);
    bewaar();
    BladwijzersGewijzigd = true;
    return true;
}

void ClsBladwijzers::MenuVullen()
{
    if (m_doelTab < 0 || m_doelTab >= m_tabs.count())
        return;
    m_menu.clear();
    const uint32_t getoond = GetoondePersoon(m_venster);
    const auto voegToe = [this](const QString& tekst, int32_t tag) {
        QAction* actie = m_menu.addAction(tekst);
        actie->setData(tag);
        connect(actie, &QAction::triggered, this, [this, tag] { MenuKeuze(tag); });
        return actie;
    };
    for (int i = 0; i < m_tabs.count(); ++i) {
        QAction* actie = voegToe(m_tabs.tabText(i), tabPersoon(i));
        actie->setCheckable(true);
        // The check marks the person on screen, not the target: after a right click on tab 3 while
        // the person of tab 1 is shown, tab 1 is checked and the commands below act on tab 3.
        actie->setChecked(uint32_t(tabPersoon(i)) == getoond);
    }
    m_menu.addSeparator();
    const QList<Bladwijzer>& lijst = Bladwijzers();
    const bool doelBeschermd = m_doelTab < lijst.size() && lijst[m_doelTab].nietVerwijderen;
    const int positie = BladwijzerIndex(tabPersoon(m_doelTab));
    // Stays false for an empty list or one with only protected bookmarks, which disables the item
    // that removes them all.
    bool eenOnbeschermd = false;
    for (const Bladwijzer& b : lijst)
        eenOnbeschermd = eenOnbeschermd || !b.nietVerwijderen;

    QAction* beschermen = voegToe(Vertaal(u"Bladwijzer niet verwijderen"_s), NietVerwijderen);
    beschermen->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V));
    beschermen->setCheckable(true);
    beschermen->setChecked(doelBeschermd);
    voegToe(Vertaal(u"Bladwijzer bewerken"_s), Bewerken)->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_B));
    QAction* verwijderen = voegToe(Vertaal(u"Bladwijzer verwijderen"_s), Verwijderen);
    verwijderen->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T));
    verwijderen->setEnabled(positie >= 0 && !lijst[positie].nietVerwijderen);
    voegToe(Vertaal(u"Alle bladwijzers verwijderen"_s), AllesVerwijderen)->setEnabled(eenOnbeschermd);
}

void ClsBladwijzers::MenuKeuze(int32_t tag)
{
    // Items of persons carry a positive id and commands a negative tag, so one number tells them
    // apart; 0 does nothing.
    if (tag >= 1) {
        m_venster.GaNaarPersoon(uint32_t(tag), true, true);
        return;
    }
    switch (tag) {
    case Verwijderen:
        if (m_doelTab < 0)
            return;
        VerwijderTab(m_doelTab);
        m_venster.BijwerkenMenusEnKnoppen();
        break;
    case AllesVerwijderen:
        AlleBladwijzersVerwijderen();
        break;
    case Bewerken:
        BladwijzerBewerken(m_doelTab);
        break;
    case NietVerwijderen:
        if (m_doelTab < 0)
            return;
        NietVerwijderenWisselen(m_doelTab);
        m_venster.BijwerkenMenusEnKnoppen();
        break;
    default:
        break;
    }
}

bool ClsBladwijzers::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    if (object != &m_tabs)
        return QObject::eventFilter(object, gebeurtenis);
    switch (gebeurtenis->type()) {
    case QEvent::MouseMove: {
        const auto* muis = static_cast<QMouseEvent*>(gebeurtenis);
        const int tab = m_tabs.tabAt(muis->position().toPoint());
        if (tab >= 0)
            m_doelTab = tab;
        break;
    }
    case QEvent::MouseButtonPress: {
        const auto* muis = static_cast<QMouseEvent*>(gebeurtenis);
        const QPoint punt = muis->position().toPoint();
        const int tab = m_tabs.tabAt(punt);
        if (tab >= 0)
            m_doelTab = tab;
        if (muis->button() == Qt::RightButton) {
            m_sleepTab = -1;
            // Filled for the tab just made the target; popup raises aboutToShow, which fills it
            // once more. Returning true keeps the press from the tab bar, so a right click does
            // not switch tabs.
            MenuVullen();
            m_menu.popup(muis->globalPosition().toPoint());
            return true;
        }
        m_sleepTab = tab;
        m_sleepBegin = punt;
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto* muis = static_cast<QMouseEvent*>(gebeurtenis);
        const QPoint punt = muis->position().toPoint();
        const int van = m_sleepTab;
        m_sleepTab = -1;
        // The Manhattan length adds both distances: with a drag distance of 10, a shift of 6 by 5
        // counts 11 and is a drag, while 4 by 3 counts 7 and stays a click. A release on the
        // starting tab is refused by Verplaats.
        if (van >= 0 && (punt - m_sleepBegin).manhattanLength() >= QApplication::startDragDistance())
            Verplaats(van, m_tabs.tabAt(punt));
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(object, gebeurtenis);
}
