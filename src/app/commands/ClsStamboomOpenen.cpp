/*
 * Opens a file by its extension: a report is shown, a tree is opened, a backup is restored and
 * then opened. OpenBestand checks the path, passes it to OpenStamboom or OpenVeiligheidskopie, and
 * goes on only when it gets a name back and the window has a database. Both routes test the new
 * file before the open tree is closed, so a refused file leaves that tree in place. After a
 * successful open the bookmarks are cleaned, the window shows the tree and a person, and the file
 * sizes are checked before NaOpenenStarten.
 */
#include "app/commands/ClsStamboomOpenen.h"

#include "app/ClsHoofdvensterToegang.h"
#include "app/commands/ClsRecenteBestanden.h"
#include "app/commands/ClsStamboomSluiten.h"
#include "app/commands/ClsStamboomvenster.h"
#include "database/ClsBewerkingsblok.h"
#include "database/ClsDatabase.h"
#include "database/ClsStamboomslot.h"
#include "database/ClsStamboomcontainer.h"
#include "database/Stamboombestanden.h"
#include "maintenance/NsVeiligheidskopieUitpakken.h"
#include "settings/Nseigenschappen.h"
#include "settings/Nsprogrammasettings.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/KleineTekstfuncties.h"
#include "util/Nskestrumfolder.h"
#include "util/Vertaal.h"

#include <QMainWindow>

bool ClsStamboomOpenen::BestandOpenenBezig = false;

namespace {

QString extensieVan(const QString& pad)
{
    // The result keeps its dot and starts at the last one: "boom.2020.kst" gives ".kst". A name
    // without a dot gives an empty string, which SoortVan turns into Overig.
    const QString naam = NaamVanSysteempad(pad);
    const qsizetype punt = naam.lastIndexOf(QLatin1Char('.'));
    return punt < 0 ? QString() : naam.mid(punt);
}

// Puts back the window's enabled state and clears the opening flag on every way out.
class Openbewaker {
public:
    // Remembers the enabled state before the open changes it. A null window counts as enabled and
    // is not touched later.
    explicit Openbewaker(QMainWindow* venster) : m_venster(venster), m_ingeschakeld(!venster || venster->isEnabled())
    {
        ClsStamboomOpenen::BestandOpenenBezig = true;
    }
    // Runs on the early returns of OpenBestand as well, so a refusal after OpenStamboom or
    // OpenVeiligheidskopie disabled the window does not leave it disabled.
    ~Openbewaker()
    {
        if (m_venster)
            m_venster->setEnabled(m_ingeschakeld);
        ClsStamboomOpenen::BestandOpenenBezig = false;
    }
    // A copy would clear the flag and reset the window a second time, possibly while the open is
    // still going on.
    Openbewaker(const Openbewaker&) = delete;
    Openbewaker& operator=(const Openbewaker&) = delete;

private:
    QMainWindow* m_venster;
    bool m_ingeschakeld;
};

} // namespace

ClsStamboomOpenen::Soort ClsStamboomOpenen::SoortVan(const QString& pad)
{
    const QString ext = extensieVan(pad).toUpper();
    if (ext == QLatin1String(".HTM") || ext == QLatin1String(".HTML") || ext == QLatin1String(".SHTM") || ext == QLatin1String(".SHTML"))
        return Soort::Html;
    if (ext == QLatin1String(".KST") || ext == QLatin1String(".KSTF"))
        return Soort::Stamboom;
    if (ext == QLatin1String(".KSX"))
        return Soort::Veiligheidskopie;
    return Soort::Overig;
}

void ClsStamboomOpenen::OpenBestand(const QString& pad, bool vragen, uint32_t laatstGetoond)
{
    // VraagOpslaanEnSluiten leaves this flag set until the window is emptied. Left over from an
    // earlier close, it would make a later manual backup wait and leave out the material.
    ClsStamboomSluiten::StamboomWordtGesloten = false;
    // A path too long for the system is no proof that the file is absent: said first.
    if (!IsStamboomPadKortGenoeg(pad)) {
        ShowError(Vertaal(QStringLiteral("Padnaam is te lang")) + QStringLiteral(": ") + PadVoorMelding(pad));
        return;
    }
    // The message names the file: a start from the command line has no dialog that shows it.
    // A look that fails says its own cause, never that the file is not there.
    if (const std::optional<bool> daar = Bestandsdiensten().bestaatZeker(pad); !daar) {
        ShowError(BestandNietTeOpenenMelding(PadVoorMelding(pad), QString(), QString(), Bestandsdiensten().laatsteFout()));
        return;
    } else if (!*daar) {
        ShowError(Vertaal(QStringLiteral("Bestand bestaat niet")) + QStringLiteral(": ") + PadVoorMelding(pad));
        return;
    }
    // Created after the path checks, so their messages appear with the flag and the window
    // untouched.
    const Openbewaker bewaker(m_venster.Hoofdvenster().Venster());
    QString naam;
    switch (SoortVan(pad)) {
    case Soort::Html:
        m_venster.ToonHtmlBestand(pad);
        return;
    case Soort::Stamboom:
        if (IsStamboomInGebruik(pad)) {
            QString melding = Vertaal(QStringLiteral("Het bestand")) + QLatin1Char(' ') + PadVoorMelding(pad) + QLatin1Char(' ')
                              + Vertaal(QStringLiteral("is al in een andere Kestrum-sessie geopend."));
            // An open without questions may have no window to open another file in (a report
            // from the command line).
            if (vragen)
                melding += QStringLiteral("\r\n") + Vertaal(QStringLiteral("Als u een nieuwe Kestrum-sessie hebt gestart kunt u "
                                                                          "een ander bestand openen via Bestand -> Open..."));
            ShowInformation(melding);
            return;
        }
        // The name may differ from pad, since a ".kst" file is renamed; what follows has to use
        // naam.
        naam = OpenStamboom(pad, vragen);
        break;
    case Soort::Veiligheidskopie:
        naam = OpenVeiligheidskopie(pad);
        break;
    case Soort::Overig:
        // An unknown extension ends here without a message.
        return;
    }
    // Fetched again, because the call above may have replaced the window's database. Both tests
    // are needed: OpenStamboom returns the name even when the open itself failed, and the database
    // is then null.
    ClsDatabase* database = m_venster.Database();
    if (naam.isEmpty() || !database)
        return;
    // Reached only with an open tree, so a failed open does not become the last tree.
    ClsRecenteBestanden::BewaarLaatste(naam);
    BladwijzersOpschonen(*database);
    m_venster.NaOpenenTonen(naam);
    // TeTonenPersoon gives 0 for a tree without persons; there is then nobody to go to.
    if (const uint32_t persoon = TeTonenPersoon(*database, laatstGetoond))
        m_venster.Hoofdvenster().GaNaarPersoon(persoon, true, true);
    // Both open routes disabled the window; it is usable again before the size messages and
    // NaOpenenStarten, not just when the guard ends.
    if (QMainWindow* venster = m_venster.Hoofdvenster().Venster())
        venster->setEnabled(true);
    int groottefout = 0;
    // Three outcomes: no value means the sizes could not be read, with the cause in groottefout;
    // false means they do not match; true says nothing. The tree stays open in all three.
    if (const std::optional<bool> groottesGoed = database->controleerBestandsgroottes(groottefout); !groottesGoed)
        ShowError(ClsBewerkingsblok::metOorzaak(
            Vertaal(QStringLiteral("De grootte van de bestanden van de stamboom kon niet worden gelezen.")), groottefout,
            database->werkMap));
    else if (!*groottesGoed)
        ShowInformation(Vertaal(QStringLiteral("Dit bestand is de vorige keer niet goed opgeslagen")) + QStringLiteral(". ") +
                        Vertaal(QStringLiteral("U wordt dringend geadviseerd een recente veiligheidskopie terug te zetten")) +
                        QStringLiteral("."));
    m_venster.NaOpenenStarten();
}

QString ClsStamboomOpenen::OpenStamboom(const QString& pad, bool vragen)
{
    QString naam = pad;
    const bool oudFormaat = extensieVan(pad).toLower() == QLatin1String(".kst");
    const QString nieuweNaam = NormaliseerMapnaam(pad) + QStringLiteral(".kstf");
    // A rename must not meet an existing file, so this is refused before anything is closed or
    // changed. With "boom.kst" and "boom.kstf" side by side, the user has to rename one.
    if (oudFormaat && Bestandsdiensten().bestaat(nieuweNaam)) {
        ShowError(QStringLiteral("Kestrum kan het bestand ") + NaamVanSysteempad(pad) + QStringLiteral(" niet hernoemen in ") +
                  NaamVanSysteempad(nieuweNaam) + QStringLiteral(", omdat het laatstgenoemde bestand al aanwezig is.") +
                  QStringLiteral("\r\n\r\n") + QStringLiteral("Hernoem één van de beide bestanden en probeer het dan opnieuw."));
        return {};
    }
    // The file is read through before the open tree is closed: a damaged one is refused with
    // that tree still open, and nothing is written beside it.
    if (const QString reden = ClsStamboomcontainer::Toets(pad, NormaliseerMapnaam(NaamVanSysteempad(pad)));
        !reden.isEmpty()) {
        QString melding = Vertaal(QStringLiteral("De stamboom ")) + pad + Vertaal(QStringLiteral(" kan niet worden geopend: "))
                          + reden + (reden.endsWith(u'.') ? QString() : QStringLiteral("."));
        if (m_venster.Database())
            melding += QLatin1Char(' ') + Vertaal(QStringLiteral("De geopende stamboom blijft open."));
        melding += QStringLiteral("\r\n") + Vertaal(QStringLiteral("Zet zo nodig een recente veiligheidskopie terug."));
        ShowError(melding);
        return {};
    }
    // 0 means the user kept the open tree, and the new file has not been touched yet. The rename
    // below waits for this answer.
    if (ClsStamboomSluiten(m_venster).SluitStamboom(true) == 0)
        return {};
    if (oudFormaat) {
        ZetBestandAttribuut(pad, 128);
        HernoemBestand(pad, nieuweNaam);
        naam = nieuweNaam;
    }
    auto database = std::make_unique<ClsDatabase>(naam, Directmodus);
    ClsRecenteBestanden::MruBijwerken(naam);
    if (QMainWindow* venster = m_venster.Hoofdvenster().Venster())
        venster->setEnabled(false);
    // The window gets the database only after openStamboom succeeded. The null in the other branch
    // is how OpenBestand recognises the failure, as the name is returned either way.
    if (database->openStamboom(vragen))
        m_venster.ZetDatabase(std::move(database));
    else
        m_venster.ZetDatabase(nullptr);
    // The flag is program-wide: what was noted before this point must not count as a change of the
    // tree just opened.
    BladwijzersGewijzigd = false;
    return naam;
}

// The order is: test the archive, ask for the targets, settle what happens to a tree in the way,
// check the folders, then unpack, open and save. Each step before the unpacking can end the
// restore with an empty result and the open tree untouched.
QString ClsStamboomOpenen::OpenVeiligheidskopie(const QString& archief)
{
    // A damaged archive is refused before any question about where to restore it.
    if (!NsVeiligheidskopieUitpakken::ToetsVeiligheidskopie(archief))
        return {};
    // Proposals for the dialog, which may change them and sets the two choices.
    QString doel = Nskestrumfolder::FamilyTreeFolder() + NormaliseerMapnaam(NaamVanSysteempad(archief)) + QStringLiteral(".kstf");
    QString materiaal = m_venster.Database() ? Nseigenschappen::MaterialFolder : QString();
    bool boom = false;
    bool metMateriaal = false;
    if (!m_venster.KiesVeiligheidskopieDoel(archief, doel, materiaal, boom, metMateriaal))
        return {};
    // A choice without a path counts as not made; with neither left there is nothing to restore.
    boom = boom && !doel.isEmpty();
    metMateriaal = metMateriaal && !materiaal.isEmpty();
    if (!boom && !metMateriaal)
        return {};
    if (boom) {
        // The tree it would replace: held by another session, it is not touched; open here,
        // it is closed first, when the user agrees.
        const QString& boomdoel = doel;
        const ClsDatabase* open = m_venster.Database();
        // Tested before the check on use, so a tree open in this window leads to a question and
        // not to the refusal meant for other sessions.
        if (open && IsZelfdeBestand(boomdoel, open->stamboompad())) {
            const QString vraag = Vertaal(QStringLiteral("De veiligheidskopie vervangt de geopende stamboom ")) + boomdoel
                                  + QStringLiteral(".\r\n")
                                  + Vertaal(QStringLiteral("De stamboom wordt daarvoor eerst gesloten. Wilt u de stamboom "
                                                           "sluiten en de veiligheidskopie terugzetten?"));
            if (AskYesNo(vraag) != 1) {
                ClsLog::Instantie().Schrijf(QStringLiteral("Veiligheidskopie niet teruggezet: de geopende stamboom blijft open"));
                return {};
            }
        } else if (IsStamboomInGebruik(boomdoel)) {
            ShowError(Vertaal(QStringLiteral("De stamboom ")) + boomdoel
                      + Vertaal(QStringLiteral(" is in een andere Kestrum-sessie geopend. Sluit hem daar en zet de "
                                               "veiligheidskopie dan opnieuw terug. Er is niets gewijzigd.")));
            return {};
        }
    }
    if (!NsVeiligheidskopieUitpakken::VeiligheidskopieMappenControleren(archief, MapVanSysteempad(doel), materiaal, boom, metMateriaal))
        return {};
    if (QMainWindow* venster = m_venster.Hoofdvenster().Venster())
        venster->setEnabled(false);
    // The open tree is closed only once the whole archive has passed its tests and every
    // question is answered: a refused restore leaves it open.
    const auto sluitOpenStamboom = [this, boom] {
        if (boom)
            ClsStamboomSluiten(m_venster).SluitStamboom(false);
    };
    // Held from before the restore writes until the open: no other session opens the tree
    // meanwhile, the old one or the one restored.
    ClsStamboomslot slot;
    // A restore of material alone also returns empty here, even when it succeeded, so OpenBestand
    // does not treat it as a newly opened tree.
    if (NsVeiligheidskopieUitpakken::HerstelVeiligheidskopie(archief, doel, materiaal, boom, metMateriaal, sluitOpenStamboom,
                                                             &slot) != NsVeiligheidskopieUitpakken::Terugzetuitslag::Uitgepakt
        || !boom)
        return {};
    ClsRecenteBestanden::MruBijwerken(doel);
    auto database = std::make_unique<ClsDatabase>(doel, Directmodus);
    // Released directly before the open, to keep the gap in which the tree is not held as short as
    // possible.
    slot.geefVrij();
    if (!database->openStamboom(true)) {
        ShowError(QStringLiteral("Het openen van de veiligheidskopie is niet gelukt."));
        m_venster.ZetDatabase(nullptr);
        return {};
    }
    // The restored material may be in another folder than the one the tree names; marking the tree
    // changed gets the new folder saved with it.
    if (materiaal != Nseigenschappen::MaterialFolder) {
        Nseigenschappen::MaterialFolder = materiaal;
        database->zetGewijzigd(1);
    }
    // The restored tree is saved at once, unless it is still to be converted and nothing changed.
    // With TeConverteren and a new material folder, isGewijzigd() is true through the step above,
    // so it is saved after all.
    if (!(database->versieControle == VersieControleVlag::TeConverteren && !database->isGewijzigd())) {
        database->zetGewijzigd(1);
        database->bewaarStamboom();
    }
    m_venster.ZetDatabase(std::move(database));
    return doel;
}

void ClsStamboomOpenen::BladwijzersOpschonen(ClsDatabase& database)
{
    QList<Bladwijzer>& bladwijzers = Nseigenschappen::Bookmarks;
    // The index moves on only past a kept bookmark. With persons 5, 9 and 12 where 9 is gone, the
    // removal at index 1 brings 12 to index 1, and it is looked at next.
    for (qsizetype i = 0; i < bladwijzers.size();) {
        const std::optional<ClsPersoonRecord> persoon = database.zoekPersoonRecord(static_cast<uint32_t>(bladwijzers[i].persoonId));
        // The id is also tested itself, since the cast for the lookup hides a negative one.
        if (!persoon || bladwijzers[i].persoonId <= 0) {
            bladwijzers.removeAt(i);
            continue;
        }
        if (bladwijzers[i].isNaamregel) {
            ClsPersoonRecord p = *persoon;
            bladwijzers[i].beschrijving = database.persoonWeergavenaam(p, false, false);
        }
        ++i;
    }
}

uint32_t ClsStamboomOpenen::TeTonenPersoon(ClsDatabase& database, uint32_t laatstGetoond)
{
    // Also guards personen[0] at the end.
    if (database.personen.aantal() == 0)
        return 0;
    // Without a person from the caller, the one the tree record says was shown last.
    if (laatstGetoond == 0)
        laatstGetoond = database.stamboomrecord().gereserveerd;
    // The id may be of a person deleted since, whether it came from the caller or the tree record.
    // With 0 passed and 17 in the record, 17 is shown if it exists, else the first person in the
    // list.
    if (laatstGetoond != 0 && database.zoekPersoonRecord(laatstGetoond))
        return laatstGetoond;
    return database.personen[0].Id;
}
