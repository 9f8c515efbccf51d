/*
 * Starts a standard report for the person shown: it picks the template path from the preferences,
 * copies the person from the open database and passes both to the installed runner with the state
 * of Ctrl, Shift and Alt.
 */
#include "app/commands/ClsPersoonRapporten.h"

#include "app/ClsHoofdvensterToegang.h"
#include "database/ClsDatabase.h"
#include "settings/Nsinstellingen.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "util/Nskestrum.h"

#include <QGuiApplication>
#include <QMainWindow>

ClsPersoonRapporten::ClsPersoonRapporten(ClsHoofdvensterToegang& venster) : m_venster(venster)
{
    // Asks the window system for the keys down now, rather than those of the last event Qt
    // handled.
    toetsen = [] { return QGuiApplication::queryKeyboardModifiers(); };
}

QString ClsPersoonRapporten::SjabloonPad(Rapport rapport, int32_t tag)
{
    // The preferences reader puts the default in place of a template that does not exist.
    const auto& paden = Nsinstellingen::PreferencesReportPath;
    switch (rapport) {
    case Rapport::Persoonskaart: return paden.TextTreeRoot;
    case Rapport::Nageslacht: return tag == 0 ? paden.TextDecendant : paden.GraphicDecendant;
    case Rapport::Voorgeslacht: return tag == 0 ? paden.TextAncestor : paden.GraphicAncestor;
    }
    // Reached only by a value outside the enum, as each named report returns above.
    return QString();
}

void ClsPersoonRapporten::Uitvoeren(Rapport rapport, int32_t tag)
{
    ClsDatabase* database = Nskestrum::OpenDatabase;
    ClsPersoonHoofdvenster* view = m_venster.HuidigePersoon();
    if (!RunReport || database == nullptr || view == nullptr || view->persoonId == 0)
        return;
    // Before the copy is taken, so that an edit still pending in a field can reach the report.
    m_venster.VeldOpslaan();
    const ClsPersoonRecord kopie = database->kopieerPersoon(uint32_t(view->persoonId));
    const Qt::KeyboardModifiers keys = toetsen ? toetsen() : Qt::NoModifier;
    RunReport(m_venster.Venster(), kopie, SjabloonPad(rapport, tag), keys.testFlag(Qt::ControlModifier),
              keys.testFlag(Qt::ShiftModifier), keys.testFlag(Qt::AltModifier), false);
}
