/*
 * Keeps a table from window kind to the function that opens it, and keeps the linked actions in
 * step with it. Installing or removing an opener passes through werkBij, which enables or disables
 * the actions of every kind. The visibility flags in the program settings carry the set of open
 * windows from OpenVenstersOnthouden to VenstersHeropenen.
 */
#include "app/commands/ClsVensteropeners.h"

#include "settings/Nsprogrammasettings.h"
#include "util/ClsLog.h"
#include "util/Vertaal.h"

#include <QAction>

#include <utility>

namespace {

// The nine kinds with their flags, in the order in which they are reopened.
std::pair<int32_t, bool ClsLayoutVisible::*> const Bewaard[] = {
    {ClsVensteropeners::Personenlijst, &ClsLayoutVisible::PersonsList},
    {ClsVensteropeners::Kalender, &ClsLayoutVisible::Calendar},
    {ClsVensteropeners::Rapporten, &ClsLayoutVisible::ReportScreen},
    {ClsVensteropeners::Groepen, &ClsLayoutVisible::Group},
    {ClsVensteropeners::Materiaal, &ClsLayoutVisible::MaterialList},
    {ClsVensteropeners::Aantekeningen, &ClsLayoutVisible::Note},
    {ClsVensteropeners::Onderhoud, &ClsLayoutVisible::Maintenance},
    {ClsVensteropeners::Verwantschap, &ClsLayoutVisible::Relationship},
    {ClsVensteropeners::UitgeslotenDubbelen, &ClsLayoutVisible::ExcludeDouble},
};

} // namespace

QString ClsVensteropeners::NietBeschikbaarHint()
{
    return Vertaal(QStringLiteral("Dit venster is in deze versie nog niet beschikbaar."));
}

void ClsVensteropeners::zetOpener(int32_t soort, Opener opener)
{
    // An empty opener removes the kind instead of being stored, so open can call whatever it finds
    // without testing it.
    if (opener)
        m_openers[soort] = std::move(opener);
    else
        m_openers.erase(soort);
    werkBij();
}

bool ClsVensteropeners::heeftOpener(int32_t soort) const
{
    return m_openers.count(soort) != 0;
}

bool ClsVensteropeners::open(int32_t soort) const
{
    const auto gevonden = m_openers.find(soort);
    if (gevonden == m_openers.end())
        return false;
    gevonden->second();
    return true;
}

void ClsVensteropeners::koppel(QAction* actie, int32_t soort, const QString& actieregel)
{
    if (!actie)
        return;
    // The action's status tip is saved here, because werkBij overwrites it while no opener exists.
    // It must be set before this call; a later change is lost at the next update.
    m_koppelingen.append({actie, soort, actie->statusTip()});
    // The opener is looked up when the action fires, so one installed or replaced afterwards works
    // without connecting again.
    QObject::connect(actie, &QAction::triggered, actie, [this, soort, actieregel] {
        if (!actieregel.isEmpty())
            ClsLog::Instantie().Actie(actieregel);
        open(soort);
    });
    werkBij();
}

void ClsVensteropeners::werkBij()
{
    for (const Koppeling& k : m_koppelingen) {
        if (!k.actie)
            continue;
        const bool beschikbaar = heeftOpener(k.soort);
        k.actie->setEnabled(beschikbaar);
        k.actie->setStatusTip(beschikbaar ? k.hint : NietBeschikbaarHint());
        k.actie->setToolTip(beschikbaar ? k.actie->text() : NietBeschikbaarHint());
    }
}

void ClsVensteropeners::OpenVenstersOnthouden(const std::function<bool(int32_t soort)>& isZichtbaar)
{
    // Every one of the nine flags is overwritten, so a window that is now closed also loses its
    // earlier mark.
    for (const auto& [soort, vlag] : Bewaard)
        Nsprogrammasettings::Visible.*vlag = isZichtbaar(soort);
}

void ClsVensteropeners::VenstersHeropenen() const
{
    // Follows the order of Bewaard, from Personenlijst to UitgeslotenDubbelen. A flagged kind
    // without an opener is passed over, as the result of open is ignored.
    for (const auto& [soort, vlag] : Bewaard)
        if (Nsprogrammasettings::Visible.*vlag)
            open(soort);
}
