/*
 * Clears out the leftovers of earlier versions and moves what is still wanted to the folders given
 * in Mappen. StandaardMappenMaken does the whole run and calls BonusRapportenMappen halfway, which
 * can also be called by itself. The order matters: the language files leave the old files folder
 * before that folder is tested for being empty, and the unwanted templates go before the rest is
 * copied. Failed folder copies and renames are logged, and the old folder then stays for a later
 * run.
 */
#include "app/ClsProgrammamapOpruimen.h"

#include "platform/ClsBestandsdiensten.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsLog.h"
#include "util/Nskestrumfolder.h"

#include <QStringList>
#include <exception>

using namespace Qt::StringLiterals;

namespace {

bool bestaat(const QString& pad)
{
    return Bestandsdiensten().bestaat(pad);
}

bool isMap(const QString& pad)
{
    return Bestandsdiensten().isMap(pad);
}

// A subfolder counts as content too. The entries "." and ".." are skipped, because a listing that
// carries them would make every folder look filled.
bool isLeeg(const QString& map)
{
    for (const ClsMapItem& item : Bestandsdiensten().zoekInMap(map, u"*"_s))
        if (item.naam != u"."_s && item.naam != u".."_s)
            return false;
    return true;
}

// A folder with everything in it, the folder itself included.
void verwijderMap(const QString& map)
{
    if (isMap(map))
        VerwijderBestandenUitMap(map, false, {});
}

} // namespace

// The values fill the struct by position, so their order must follow the declaration of the
// fields: program, template, plug-in and language folder, then the executable.
ClsProgrammamapOpruimen::Mappen ClsProgrammamapOpruimen::Mappen::VanProgramma()
{
    return {Nskestrumfolder::ProgramFolder(), Nskestrumfolder::TemplateFolder(), Nskestrumfolder::PluginFolder(),
            Nskestrumfolder::LanguageFolder(), Nskestrumfolder::ExecutablePath()};
}

ClsProgrammamapOpruimen::ClsProgrammamapOpruimen(Mappen mappen) : m_mappen(std::move(mappen))
{
}

// A missing file is passed over quietly, so callers can name files without testing for them first.
// The attribute is reset before the delete, not after it.
void ClsProgrammamapOpruimen::verwijder(const QString& pad)
{
    if (!bestaat(pad))
        return;
    ZetBestandAttribuut(pad, Bestandsattribuut::Normaal);
    VerwijderBestand(pad);
}

void ClsProgrammamapOpruimen::StandaardMappenMaken()
{
    // Paths are made by plain joining, hence the closing "/" on every folder: "/p/" gives
    // "/p/Kestrum Sjablonen/". The executable has none, so "/p/kestrum" gives "/p/kestrumold" as
    // the file to remove.
    const QString oudeSjablonen = m_mappen.programmamap + u"Kestrum Sjablonen/"_s;
    const QString oudeBestanden = m_mappen.programmamap + u"Kestrum bestanden/"_s;

    // 1. An executable left by an update.
    verwijder(m_mappen.programmapad + u"old"_s);
    // 2 to 5. Standard templates of older versions.
    for (const QString& naam :
         {u"Standaard Kestrum rapporten/Nageslacht.ksj"_s, u"Standaard Kestrum rapporten/Persoonskaart.ksj"_s,
          u"Standaard Kestrum rapporten/Voorgeslacht.ksj"_s, u"Standaard ZOV rapporten/Genealogie (ZOV).ksj"_s,
          u"Standaard ZOV rapporten/Nageslacht vrouwelijke lijn (ZOV).ksj"_s,
          u"Standaard ZOV rapporten/Parenteel (ZOV).ksj"_s})
        verwijder(oudeSjablonen + naam);
    verwijder(oudeBestanden + u"categorie.dat"_s);
    // Comes after the loop above, which takes the known templates out of these two folders first.
    Bestandsdiensten().verwijderLegeMap(oudeSjablonen + u"Standaard Kestrum rapporten"_s);
    Bestandsdiensten().verwijderLegeMap(oudeSjablonen + u"Standaard ZOV rapporten"_s);
    verwijder(oudeSjablonen + u"Kestrum rapporten/Nageslacht.ksj"_s);
    verwijder(oudeSjablonen + u"Kestrum rapporten/Voorgeslacht.ksj"_s);
    // 6.
    BonusRapportenMappen();

    // 7. The old files folder.
    if (isMap(oudeBestanden)) {
        // Removes 0.bmp up to and including 19.bmp; the next loop takes sj1.dat to sj8.dat. Only
        // these exact names go, so other files in the folder are kept.
        for (int n = 0; n <= 19; ++n)
            verwijder(oudeBestanden + QString::number(n) + u".bmp"_s);
        for (int n = 1; n <= 8; ++n)
            verwijder(oudeBestanden + u"sj"_s + QString::number(n) + u".dat"_s);
        for (const QString& naam : {u"foutbestand.bmp"_s, u"geenbestand.bmp"_s, u"noreportinfo.html"_s})
            verwijder(oudeBestanden + naam);
        const QString oudeRubriek = oudeBestanden + u"rubriek.dat"_s;
        const QString rubriek = m_mappen.programmamap + u"rubriek.dat"_s;
        // When the program folder already has a rubriek.dat, the test below stops at its first
        // half: nothing is copied over the current file and only the old one goes. If the copy is
        // needed and fails, the old file stays.
        if (bestaat(oudeRubriek)) {
            ZetBestandAttribuut(oudeRubriek, Bestandsattribuut::Normaal);
            // The old categories go only once the program folder holds a file of that name.
            if (bestaat(rubriek) || KopieerBestand(oudeRubriek, rubriek, true))
                verwijder(oudeRubriek);
        }
        // One unknown file is enough to keep the folder. So is a language folder whose copy failed
        // in BonusRapportenMappen.
        if (isLeeg(oudeBestanden))
            verwijderMap(oudeBestanden);
    }

    // 8. The old template folder.
    if (isMap(oudeSjablonen)) {
        WandelDoorMap(oudeSjablonen, Bestandsattribuut::Normaal);
        // These folders and the loose files below are dropped before the copy, so that they don't
        // land in the new template folder. What remains is what gets moved.
        for (const QString& naam : {u"Kestrum rapporten"_s, u"ZOV rapporten"_s, u"Grafische rapporten"_s, u"Lib Kestrum"_s})
            verwijderMap(oudeSjablonen + naam);
        for (const QString& naam : {u"kestrum.css"_s, u"Grafische rapporten.html"_s, u"Grafischerapporten.png"_s,
                                    u"Hooks.html"_s, u"Standaard rapporten.html"_s, u"Tekstrapporten.png"_s})
            verwijder(oudeSjablonen + naam);
        // The old folder goes, and the stored paths follow, only after a complete copy.
        if (!KopieerMap(oudeSjablonen, m_mappen.sjabloonmap)) {
            ClsLog::Instantie().Fout(u"Sjablonen niet gekopieerd naar "_s + m_mappen.sjabloonmap);
            // Leaves the stored paths and m_herschreven as they were, so the settings keep naming
            // the old folder. As that folder still exists, the next run tries again.
            return;
        }
        verwijderMap(oudeSjablonen);
        auto& paden = Nsinstellingen::PreferencesReportPath;
        // Only the matching part of a path changes: "Kestrum sjablonen\ZOV rapporten\a.ksj"
        // becomes "Kestrum-sjablonen\ZOV-rapporten\a.ksj". A path without that text stays as it
        // is.
        for (QString* pad : {&paden.TextAncestor, &paden.TextTreeRoot, &paden.TextDecendant}) {
            pad->replace(u"Kestrum sjablonen\\Kestrum rapporten"_s, u"Kestrum-sjablonen\\Kestrum-rapporten"_s);
            pad->replace(u"Kestrum sjablonen\\ZOV rapporten"_s, u"Kestrum-sjablonen\\ZOV-rapporten"_s);
        }
        for (QString* pad : {&paden.GraphicAncestor, &paden.GraphicDecendant})
            pad->replace(u"Kestrum sjablonen\\Grafische rapporten"_s, u"Kestrum-sjablonen\\Grafische rapporten"_s);
        // Set before the save, so it is true even when writing the preferences throws. The new
        // paths then still hold in memory.
        m_herschreven = true;
        try {
            Nsinstellingen::Save(Nsprogrammasettings::PreferencesPath(m_mappen.programmamap));
        } catch (const std::exception& fout) {
            ClsLog::Instantie().Fout(QString::fromUtf8(fout.what()));
        }
    }
}

void ClsProgrammamapOpruimen::BonusRapportenMappen()
{
    // 1. The language files to their current folder; the old copy goes after a whole copy.
    const QString oudeTaal = m_mappen.programmamap + u"Kestrum bestanden/Language Kestrum/"_s;
    // After a failed copy the old language folder stays, and the next call copies again.
    if (isMap(oudeTaal)) {
        if (KopieerMap(oudeTaal, m_mappen.taalmap))
            verwijderMap(oudeTaal);
        else
            ClsLog::Instantie().Fout(u"Taalbestanden niet gekopieerd naar "_s + m_mappen.taalmap);
    }
    // 2. Bonus reports installed the old way are set aside; they are outdated.
    const QString oud = m_mappen.sjabloonmap + u"-Oude bonus rapporten"_s;
    // An existing set-aside folder ends the method, so an earlier one is never renamed over.
    if (isMap(oud))
        return;
    const QString bonus = m_mappen.sjabloonmap + u"Bonus rapporten"_s;
    // Both signs are needed: the "Lib Bonus" folder is there and bonus.kplg is not. A bonus folder
    // that has bonus.kplg is left in place.
    if (!isMap(bonus + u"/Lib Bonus"_s) || bestaat(bonus + u"/bonus.kplg"_s))
        return;
    if (!HernoemBestand(bonus, oud))
        ClsLog::Instantie().Fout(u"Oude bonusrapporten niet hernoemd: "_s + bonus);
}
