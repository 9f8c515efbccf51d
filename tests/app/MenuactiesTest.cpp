/*
 * Starts the program on an imported tree and walks its menus and toolbars, looking for actions
 * without a command. An action whose object name ActieVoorNaam knows is looked up in the window's
 * commands; another is judged by counting the receivers of its signals. The first test ties a
 * missing command to a disabled action with a fixed status tip, and the second names the one
 * action that may lack a command while a tree is open. The last needs no window and checks that
 * the name tables agree.
 */
#include "app/Hoofdvenstertesthulp.h"

#include "app/ActieId.h"
#include "app/NsMenuTags.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

using namespace Hoofdvenstertest;
using namespace Qt::StringLiterals;

namespace {

const QString NietBeschikbaar = u"Deze opdracht is in deze versie nog niet beschikbaar."_s;

// Whether anything listens to the action: the window's command or a pop-up's own slot.
// receivers() is QObject's; naming it through a class of our own reaches it.
struct Luisteraars : QAction {
    static int tel(const QAction* actie)
    {
        // Taken through the derived class, the protected member still has the type of a QObject
        // member pointer, so it can be called on a plain QAction without a cast to Luisteraars.
        const auto ontvangers = &Luisteraars::receivers;
        // Both signals count, since a checkable action may be connected through toggled alone.
        return (actie->*ontvangers)(SIGNAL(triggered(bool))) + (actie->*ontvangers)(SIGNAL(toggled(bool)));
    }
};

// Whether anything listens to a tool button of its own.
struct Klikluisteraars : QToolButton {
    static int tel(const QToolButton* knop)
    {
        const auto ontvangers = &Klikluisteraars::receivers;
        return (knop->*ontvangers)(SIGNAL(clicked(bool))) + (knop->*ontvangers)(SIGNAL(pressed()));
    }
};

// Every menu of the main window, the menu bar's and the pop-ups, down through the submenus.
QList<QMenu*> alleMenus(TFrmPersoon& venster)
{
    // The search is recursive and so finds nested menus. A menu of the menu bar may have its
    // parent elsewhere, so the loop below adds those not yet found, each once.
    QList<QMenu*> menus = venster.findChildren<QMenu*>();
    for (QAction* actie : venster.menuBar()->actions())
        if (actie->menu() != nullptr && !menus.contains(actie->menu()))
            menus.append(actie->menu());
    return menus;
}

TEST(Menuacties, EveryActionOfEveryMenuHasACommandOrSaysItIsNotThereYet)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=3"_s});
    ASSERT_TRUE(programma.toon());
    TFrmPersoon& venster = programma.venster();

    const QList<QMenu*> menus = alleMenus(venster);
    // Guards against an empty pass: with no menus found, the loops below would check nothing.
    ASSERT_GT(menus.size(), 10);
    int gezien = 0, metOpdracht = 0, zonder = 0;
    for (QMenu* menu : menus) {
        for (QAction* actie : menu->actions()) {
            if (actie->isSeparator() || actie->menu() != nullptr)
                continue;
            ++gezien;
            SCOPED_TRACE((menu->objectName() + u" > "_s + actie->objectName() + u" "_s + actie->text()).toStdString());
            const std::optional<ActieId> id = ActieVoorNaam(actie->objectName());
            // ActBestandOpen, for example, gives an id and is asked of the window; a name outside
            // the list, such as ActBestandOpenen, gives none and falls back to the receiver count.
            const bool opdracht = id ? venster.HeeftOpdracht(*id) : Luisteraars::tel(actie) > 0;
            if (opdracht) {
                ++metOpdracht;
                // Whether it is enabled is not checked here, as a command may exist and still be
                // disabled.
                EXPECT_NE(actie->statusTip(), NietBeschikbaar);
                if (id) {
                    // Compares pointers, so a second action bearing the same name fails.
                    EXPECT_EQ(venster.Actie(*id), actie);
                }
            } else {
                ++zonder;
                EXPECT_FALSE(actie->isEnabled());
                EXPECT_EQ(actie->statusTip(), NietBeschikbaar);
            }
        }
    }
    EXPECT_GT(metOpdracht, 80);
    RecordProperty("acties", gezien);
    RecordProperty("zonderOpdracht", zonder);

    // An action of the window that carries an action's name is that symbol's action: no name
    // outside the list.
    for (QAction* actie : venster.findChildren<QAction*>(Qt::FindDirectChildrenOnly)) {
        const QString naam = actie->objectName();
        if (naam.startsWith(u"Act") || naam.startsWith(u"MenuItemStamboomOnderhoud") || naam == u"mitLog") {
            SCOPED_TRACE(naam.toStdString());
            const std::optional<ActieId> id = ActieVoorNaam(naam);
            // ASSERT, because the next line dereferences the id.
            ASSERT_TRUE(id.has_value());
            EXPECT_EQ(Actienaam(*id), naam);
        }
    }
}

// The name by which a test reports an action: its menu or toolbar, its symbol, its caption.
QString plaats(const QString& houder, const QAction& actie)
{
    return houder + u" > "_s + actie.objectName() + u" "_s + actie.text();
}

TEST(Menuacties, WithATreeOpenEveryMenuAndToolbarActionHasItsCommandButTheDebugWindow)
{
    const Boommap map;
    ASSERT_TRUE(MaakStamboom(map));
    Programma programma({u"stamboom="_s + map.Kstf(), u"persoon=3"_s});
    ASSERT_TRUE(programma.toon());
    TFrmPersoon& venster = programma.venster();
    ASSERT_NE(venster.HuidigePersoon(), nullptr);

    QStringList zonder;
    int gezien = 0;
    const auto bekijk = [&](const QString& houder, QAction* actie) {
        if (actie == nullptr || actie->isSeparator() || actie->menu() != nullptr)
            return;
        ++gezien;
        const std::optional<ActieId> id = ActieVoorNaam(actie->objectName());
        const bool opdracht = id ? venster.HeeftOpdracht(*id) : Luisteraars::tel(actie) > 0;
        if (!opdracht)
            zonder << plaats(houder, *actie);
    };
    for (QMenu* menu : alleMenus(venster))
        for (QAction* actie : menu->actions())
            bekijk(menu->objectName(), actie);
    // The toolbars: their actions, the buttons that carry an action, and the buttons of
    // their own, which must be connected.
    for (QToolBar* balk : venster.Knoppenbalken) {
        for (QAction* actie : balk->actions()) {
            // A widget placed on a toolbar is represented by a QWidgetAction, so the button behind
            // it is examined instead. One with a default action is judged by that action, one
            // without by its own clicked and pressed signals, and a widget that is no tool button
            // is passed over uncounted.
            if (qobject_cast<QWidgetAction*>(actie) == nullptr) {
                bekijk(balk->objectName(), actie);
                continue;
            }
            auto* knop = qobject_cast<QToolButton*>(balk->widgetForAction(actie));
            if (knop == nullptr)
                continue;
            if (knop->defaultAction() != nullptr) {
                bekijk(balk->objectName(), knop->defaultAction());
                continue;
            }
            ++gezien;
            if (Klikluisteraars::tel(knop) == 0)
                zonder << balk->objectName() + u" > "_s + knop->objectName();
        }
    }
    EXPECT_GT(gezien, 100);
    // The whole list is compared, so the test fails on an extra action without a command, and also
    // once the debug window gets one.
    EXPECT_EQ(zonder, QStringList{plaats(u"MenuTonen"_s, *venster.Actie(ActieId::ActTonenDebugvenster))});
}

TEST(Menuacties, EverySymbolNamesItselfAndTheMaintenanceItemsFollowTheLists)
{
    for (int i = 0; i < AantalActies; ++i) {
        const auto id = ActieId(i);
        // The round trip also catches two symbols sharing a name, since a name can lead back to
        // only one of them.
        EXPECT_EQ(ActieVoorNaam(Actienaam(id)), id) << Actienaam(id).toStdString();
    }
    EXPECT_FALSE(ActieVoorNaam(u"ActBestandOpenen"));
    EXPECT_EQ(Actienaam(ActieId::ActBestandOpen), u"ActBestandOpen"_s);
    const auto onderhoud = NsMenuTags::Onderhoud();
    // The loop below pairs the lists by position, so an item inserted or moved in just one of them
    // shifts the names and fails.
    ASSERT_EQ(onderhoud.size(), 24u);
    for (size_t i = 0; i < onderhoud.size(); ++i)
        EXPECT_EQ(Actienaam(Onderhoudsactie(int(i))), QString::fromLatin1(onderhoud[i].naam));
}

} // namespace
