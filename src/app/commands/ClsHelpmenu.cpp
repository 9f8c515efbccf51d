/*
 * Carries out the Help menu's commands, logging each one before it acts. For version management it
 * keeps up to two manager windows in guarded pointers, which turn null when a window is deleted,
 * so the next command knows to make a new one.
 */
#include "app/commands/ClsHelpmenu.h"

#include "app/ClsHoofdvensterToegang.h"
#include "app/commands/ClsPluginbeheer.h"
#include "platform/NsShell.h"
#include "ui/base/ClsKestrumHelp.h"
#include "ui/base/TDlgInformatie.h"
#include "util/ClsLog.h"

#include <QApplication>
#include <QMainWindow>
#include <QUrl>

using namespace Qt::StringLiterals;

QString ClsHelpmenu::Supportadres = u"https://forum.kestrum.nl/"_s;

namespace {

size_t plaatsVan(int modus)
{
    // Any mode but ModusPlugins gets place 0. With two places, 1 minus the own place is the other:
    // mode 2 owns place 1 and closes the window at 0.
    return modus == ClsHelpmenu::ModusPlugins ? 1 : 0;
}

} // namespace

ClsHelpmenu::ClsHelpmenu(ClsHoofdvensterToegang& venster) : m_venster(venster) {}

void ClsHelpmenu::Documentatie()
{
    ClsLog::Instantie().Actie(u"Help -> Documentatie"_s);
    QWidget* control = QApplication::focusWidget();
    if (control == nullptr)
        control = QApplication::activeWindow();
    if (control == nullptr)
        control = m_venster.Venster();
    ClsKestrumHelp::Instance().ZoekHelpContext(control);
}

void ClsHelpmenu::OnlineSupport()
{
    ClsLog::Instantie().Actie(u"Help -> Online Support"_s);
    NsShell::open(QUrl(Supportadres));
}

void ClsHelpmenu::Versiebeheer(int modus)
{
    // The log has always had the plug-ins' line without the i.
    ClsLog::Instantie().Actie(modus == ModusPlugins ? u"Help -> Versebeheer invoegtoepassingen"_s
                                                    : u"Help -> Versiebeheer Kestrum"_s);
    if (m_beheer == nullptr)
        return;
    m_beheer->StopOndersteuning();
    QPointer<QWidget>& ander = m_beheervensters[1 - plaatsVan(modus)];
    if (ander) {
        ander->close();
        // close() may merely hide a window, so it is deleted as well, which also empties its place
        // in the array.
        delete ander.data();
    }
    // When this fails no window is shown, though the other mode's window is already gone.
    if (!m_beheer->WachtOpBeschrijvingen(modus))
        return;
    QPointer<QWidget>& eigen = m_beheervensters[plaatsVan(modus)];
    if (!eigen)
        eigen = m_beheer->MaakBeheervenster(modus);
    if (eigen)
        eigen->show();
}

QWidget* ClsHelpmenu::Beheervenster(int modus) const
{
    return m_beheervensters[plaatsVan(modus)].data();
}

void ClsHelpmenu::Informatie()
{
    ClsLog::Instantie().Actie(u"Help -> Informatie"_s);
    // The dialog deletes itself when it closes.
    auto* dialoog = new TDlgInformatie(m_venster.Venster());
    m_venster.VensterVerversen(false, 1, true);
    dialoog->exec();
}
