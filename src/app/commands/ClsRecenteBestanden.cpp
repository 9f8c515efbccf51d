/*
 * Keeps the list of recently opened trees in order, saves the latest name and builds the menu from
 * the list. The reordering works in place and never changes the list's length; the menu takes its
 * own copies of the paths.
 */
#include "app/commands/ClsRecenteBestanden.h"

#include "database/ClsDatabase.h"
#include "database/Stamboombestanden.h"
#include "settings/ClsIniVelden.h"
#include "settings/Nsprogrammasettings.h"
#include "util/ClsLog.h"
#include "util/Vertaal.h"

#include <QAction>
#include <QMenu>

void ClsRecenteBestanden::MruBijwerken(Lijst& lijst, const QString& naam)
{
    size_t i = 0;
    while (i < lijst.size() && lijst[i] != naam)
        ++i;
    // Zero means that the name is already in front or that the list is empty; the latter must stop
    // here, or size() - 1 below would wrap around.
    if (i == 0)
        return;
    // An unknown name takes the place of the last entry, which drops out. In A B C D, adding E
    // gives E A B C, while C, found at 2, gives C A B D.
    if (i == lijst.size())
        i = lijst.size() - 1;
    // Runs from the back, so that each entry is moved before it is overwritten.
    for (size_t n = i; n > 0; --n)
        lijst[n] = lijst[n - 1];
    lijst[0] = naam;
}

void ClsRecenteBestanden::MruBijwerken(const QString& naam)
{
    MruBijwerken(Nsprogrammasettings::Path.FileHistory, naam);
}

void ClsRecenteBestanden::BewaarLaatste(const QString& naam)
{
    NsIniVelden::BewaarOfMeld(Vertaal(QStringLiteral("De laatst geopende stamboom kon niet worden bewaard")), Nsprogrammasettings::LayoutPad(QString()),
                              [&naam] { Nsprogrammasettings::WriteRecent(naam); });
}

void ClsRecenteBestanden::BouwMenu(QMenu& menu, const Lijst& lijst, const ClsDatabase* huidige,
                                   const std::function<void(const QString&)>& openen)
{
    menu.clear();
    ClsLog& log = ClsLog::Instantie();
    const bool boomOpen = huidige && huidige->isGeopend;
    // The first empty entry ends the list; a missing file is only skipped.
    for (size_t i = 0; i < lijst.size() && !lijst[i].isEmpty(); ++i) {
        const QString pad = lijst[i];
        if (boomOpen)
            log.Schrijf(QStringLiteral("Menu bestandenlijst: voeg toe ") + pad);
        if (!Bestandsdiensten().bestaat(pad)) {
            if (boomOpen)
                log.Fout(QStringLiteral("Menu bestandenlijst: ") + pad + QStringLiteral(" bestaat niet."));
            continue;
        }
        const QString voorvoegsel = IsStamboomInGebruikVoorDatabase(huidige, pad)
                                        ? Vertaal(QStringLiteral("[Geopend in andere Kestrum-sessie]")) + QLatin1Char(' ')
                                        : QString();
        // A name is shown as it is: "&" would otherwise mark a shortcut.
        QAction* item = menu.addAction(QString(voorvoegsel + pad).replace(QLatin1Char('&'), QStringLiteral("&&")));
        // The index in the list, not in the menu: if entry 1 is missing, the items carry 0 and 2.
        item->setData(static_cast<int>(i));
        item->setEnabled(!IsStamboomInGebruik(pad));
        // Both are captured by value, since the click comes after this call has returned; the path
        // goes on without prefix or doubled "&".
        QObject::connect(item, &QAction::triggered, &menu, [openen, pad] { openen(pad); });
    }
}
