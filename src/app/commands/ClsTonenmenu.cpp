/*
 * Connects the View menu's actions to what they show or hide. Tool windows are passed on to
 * ClsVensteropeners, panel switches flip a flag in the screen preferences and refresh the main
 * window, and toolbar items act on the toolbar that their tag names. The toolbars are held through
 * guarded pointers, so one that is missing or destroyed is skipped. The lambdas made in koppel use
 * this object, which must therefore outlive the actions.
 */
#include "app/commands/ClsTonenmenu.h"

#include "app/ClsHoofdvensterToegang.h"
#include "app/commands/ClsStamboomvenster.h"
#include "app/commands/ClsVensteropeners.h"
#include "settings/Nsinstellingen.h"
#include "ui/base/ClsVensterbasis.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QToolBar>

ClsTonenmenu::ClsTonenmenu(ClsStamboomvenster& venster, ClsVensteropeners& openers) : m_venster(venster), m_openers(openers) {}

void ClsTonenmenu::zetKnoppenbalken(const std::array<QToolBar*, 9>& balken)
{
    for (size_t i = 0; i < balken.size(); ++i)
        m_balken[i] = balken[i];
}

void ClsTonenmenu::koppel(const ClsTonenActies& acties)
{
    const std::pair<QAction*, int32_t> vensters[] = {
        {acties.aantekeningen, ClsVensteropeners::Aantekeningen}, {acties.groepen, ClsVensteropeners::Groepen},
        {acties.kalender, ClsVensteropeners::Kalender},           {acties.materiaal, ClsVensteropeners::Materiaal},
        {acties.personenlijst, ClsVensteropeners::Personenlijst}, {acties.rapporten, ClsVensteropeners::Rapporten},
        {acties.verwantschap, ClsVensteropeners::Verwantschap},
    };
    for (const auto& [actie, soort] : vensters)
        m_openers.koppel(actie, soort);
    auto& scherm = Nsinstellingen::PreferencesScreenMain;
    const std::pair<QAction*, bool*> panelen[] = {
        {acties.leeftijdoverzicht, &scherm.ChronologyVisible}, {acties.panelMateriaal, &scherm.ShowImages}, {acties.notitie, &scherm.ShowNote}};
    // The flag's address is captured, so the switch changes the preference itself. The
    // init-capture is there because a structured binding cannot be captured by name in every C++
    // standard.
    for (const auto& [actie, voorkeur] : panelen)
        if (actie)
            QObject::connect(actie, &QAction::triggered, actie, [this, voorkeur = voorkeur] { PaneelSchakelen(*voorkeur); });
    for (QAction* actie : acties.standaardindeling)
        if (actie)
            QObject::connect(actie, &QAction::triggered, actie, [this, actie] { Standaardindeling(actie); });
    m_items = acties.knoppenbalkItems;
    for (QAction* item : m_items)
        if (item) {
            // Without a check mark that flips on a click, KnoppenbalkItem would have no wanted
            // state to read.
            item->setCheckable(true);
            QObject::connect(item, &QAction::triggered, item, [this, item] { KnoppenbalkItem(*item); });
        }
}

void ClsTonenmenu::KnoppenbalkMenuOpenen()
{
    for (QAction* item : m_items) {
        const int tag = item ? item->data().toInt() : 0;
        // Tag 1 is index 0 and tag 9 index 8; an item without data gives 0 and is skipped.
        // setChecked does not emit triggered, so updating the marks does not switch any toolbar.
        if (tag >= 1 && tag <= 9 && m_balken[size_t(tag - 1)])
            item->setChecked(m_balken[size_t(tag - 1)]->isVisible());
    }
}

void ClsTonenmenu::KnoppenbalkItem(const QAction& item)
{
    const int tag = item.data().toInt();
    if (tag < 1 || tag > 9 || !m_balken[size_t(tag - 1)])
        return;
    // A checkable item has flipped its mark already: the mark now says what is wanted.
    m_balken[size_t(tag - 1)]->setVisible(item.isChecked());
}

void ClsTonenmenu::PaneelSchakelen(bool& voorkeur)
{
    // Inverted before the refresh, so that the refresh runs with the new value.
    voorkeur = !voorkeur;
    m_venster.Hoofdvenster().VensterVerversen(false, 1, true);
}

ClsTonenmenu::Bereik ClsTonenmenu::BereikVanToetsen()
{
    // Asks for the keys held at this moment rather than the state of the last event handled. Shift
    // is tested first, so Shift with Ctrl gives AlleVensters.
    const Qt::KeyboardModifiers toetsen = QGuiApplication::queryKeyboardModifiers();
    if (toetsen & Qt::ShiftModifier)
        return Bereik::AlleVensters;
    if (toetsen & Qt::ControlModifier)
        return Bereik::HuidigVenster;
    return Bereik::Hoofdvenster;
}

void ClsTonenmenu::Standaardindeling(QObject* afzender)
{
    // Without an active window nothing is reset, not even in the scope AlleVensters.
    QWidget* actief = QApplication::activeWindow();
    if (!actief)
        return;
    const Bereik bereik = BereikVanToetsen();
    QMainWindow* hoofd = m_venster.Hoofdvenster().Venster();
    for (QWidget* venster : QApplication::topLevelWidgets()) {
        // Dialogs and popups that are not a ClsVensterbasis drop out here, as do hidden windows.
        // If the active window is such a dialog, HuidigVenster resets nothing.
        auto* basis = dynamic_cast<ClsVensterbasis*>(venster);
        if (!basis || !venster->isVisible())
            continue;
        const bool inBereik = bereik == Bereik::AlleVensters || (bereik == Bereik::HuidigVenster && venster == actief) ||
                              (bereik == Bereik::Hoofdvenster && venster == hoofd);
        if (inBereik)
            basis->Standaardindeling(afzender);
    }
}
