#pragma once
// The one registry of the services that lower layers call upward: the user services, the
// translation lookup, the folder chooser, the tree packer, the tree conversion, the person
// colour of lists, the generation prefix of link words, the window calls, the online and the selection services, the run of a
// person-scope rule, the registry of running jobs, the report preview and its person links, the shell's opener,
// starter and Shift state, and what the windows ask of the main window (the person lists'
// calls, applying the preferences, the tables' aliases). The program start fills it in one place (src/app); a test
// fixture replaces it as a whole and gets the previous set back when it ends.
//
// Every service has a default that holds while it is not installed, given beside its field.
// The function that callers use (Gebruikersdiensten(), Vertaal, KiesMap, PakStamboomIn,
// PersoonFontColor, Vensteraanroepen(), NsShell::open, ...) applies that default; callers
// never test the fields themselves.
//
// The registry only holds the services. Their interfaces live in the layer that defines
// them and are only named here, so no layer includes a higher one to reach them.
//
// The operating-system seam for files (ClsBestandsdiensten) is held here too, so that a test
// replaces it like any other service; it is the operating system's unless replaced.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

class ClsBestandsdiensten;
class ClsDatabase;
class ClsGebruikersdiensten;
class ClsLopendeTaken;
class ClsOnlinediensten;
class ClsPersoonsbereikUitvoering;
class ClsPersoonRecord;
struct ClsPersonenlijstAanroepen;
struct ClsGroepvensterAanroepen;
class ClsSelectiediensten;
class ClsVensteraanroepen;
class QObject;
class QUrl;

// Gives the translation of tekst, or an empty text when there is none.
using Vertaalfunctie = QString (*)(const QString& tekst);

// The folder dialog: gets its caption and title already translated and the start folder,
// which it replaces with the folder chosen; false when nothing was chosen.
using Mapkiezer = std::function<bool(QObject* eigenaar, const QString& bijschrift,
                                     const QString& titel, QString& map)>;

// Packs (inpakken) or unpacks a family-tree container, usually through its progress window.
using Stamboompakker = std::function<bool(bool inpakken, ClsDatabase* database,
                                          const QString& bron, const QString& stamboomNaam,
                                          const QString& doel)>;

// Converts a tree of the previous format into the current one under the same path; it
// reports its own failures.
using Stamboomconversie = std::function<bool(const QString& stamboompad)>;

// Shows a written internal report: its path and the job folder made for it, which the
// preview removes when it closes, under its title (what the report is, not where it lies).
using Voorbeeldopener = std::function<void(const QString& pad, const QString& jobmap, const QString& titel)>;

// Makes the main window go to a person (a person link in a preview).
using Persoonspringer = std::function<void(int32_t persoon)>;

// The date (ClsDatum::waarde) that a date text of a GEDCOM file gives, as its import stores it.
using Datumtekstlezer = uint32_t (*)(const QString& tekst);
// The word for the generations above a parent ("groot" for 3, "overgroot" for 4, ...).
using Generatievoorvoegselfunctie = QString (*)(int32_t generatie);

// The opening colour tag of a person in lists and kinship words.
using Persoonkleurfunctie = QString (*)(const ClsPersoonRecord& persoon);

// Applies the preferences in force to the main window: the font size, the report
// compatibility mode and the address recognition as they were before, whether the mode and
// the recognition changed, and whether the person window is rebuilt.
using Instellingentoepasser =
    std::function<void(int32_t vorigeFontSize, bool ieModusGewijzigd, bool markUrlGewijzigd, bool opbouwen)>;

// Replaces each alias of the open tree's tables by the given lookup, in ascending table number.
using Aliasvertaling = std::function<void(const std::function<QString(const QString&)>& vertaal)>;

// A test action or dump of a template test run that works on the main window or on the layers
// above the templates (save as, clean-up, repair, GEDCOM export and import, the window and list
// dumps). Gets the token's name ("_TESTEXECFILESAVEAS"), its parameters as text and the file it
// is about (already checked and, for a dump, cleared); runs on the main thread. False: the token
// is not served; melding: an error to report. A failure to write throws.
using Sjabloontestdienst = std::function<bool(const QString& token, const QStringList& parameters,
                                              const QString& bestand, QString& melding)>;

namespace NsShell {
using Opener = std::function<bool(const QUrl& adres)>;
using Starter = std::function<bool(const QString& programma, const QStringList& argumenten)>;
using Shiftbron = std::function<bool()>;
}

// Pointers are not owned: whoever installs a service keeps it alive while it is installed.
struct ClsDiensten {
    // nullptr: messages go to the log only, each question gets its default button.
    ClsGebruikersdiensten* gebruikersdiensten = nullptr;
    // nullptr: texts pass unchanged.
    Vertaalfunctie vertaling = nullptr;
    // empty: choosing a folder fails (logged).
    Mapkiezer mapkiezer{};
    // empty: packing and unpacking a tree fail.
    Stamboompakker stamboompakker{};
    // empty: a tree of the previous format is refused.
    Stamboomconversie stamboomconversie{};
    // nullptr: every person is shown in black.
    Persoonkleurfunctie persoonkleur = nullptr;
    // nullptr: link words get no generation prefix ("vader" for every generation above).
    Generatievoorvoegselfunctie generatievoorvoegsel = nullptr;
    // nullptr: there are no windows; every window call does nothing, a choice is cancelled.
    ClsVensteraanroepen* vensteraanroepen = nullptr;
    // nullptr: no match request can be built, so no person is queued.
    ClsOnlinediensten* onlinediensten = nullptr;
    // nullptr: no group with rules is recomputed.
    ClsSelectiediensten* selectiediensten = nullptr;
    // nullptr: a person-scope rule logs once and stores nothing (the groups window installs it).
    ClsPersoonsbereikUitvoering* persoonsbereikuitvoering = nullptr;
    // empty: a written internal report is not shown.
    Voorbeeldopener voorbeeldopener{};
    // empty: a person link in a preview does nothing.
    Persoonspringer persoonspringer{};
    // empty: the desktop's own opener and starter, and the keyboard's Shift state.
    NsShell::Opener opener{};
    NsShell::Starter starter{};
    NsShell::Shiftbron shiftbron{};
    // nullptr: the person lists leave the items that need the main window disabled.
    ClsPersonenlijstAanroepen* personenlijstaanroepen = nullptr;
    // nullptr: the groups window's calls of the main window do nothing.
    ClsGroepvensterAanroepen* groepvensteraanroepen = nullptr;
    // empty: the preferences dialog applies nothing to the main window.
    Instellingentoepasser instellingentoepasser{};
    // empty: renaming the aliases of the window list does nothing.
    Aliasvertaling aliasvertaling{};
    // empty: the test actions and dumps that need the main window are not available.
    Sjabloontestdienst sjabloontestdienst{};
    // nullptr: long jobs register nowhere, and nothing cancels them all at once.
    ClsLopendeTaken* lopendetaken = nullptr;
    // nullptr: the operating system's files (a test puts in one that makes steps fail or counts).
    ClsBestandsdiensten* bestandsdiensten = nullptr;
    // nullptr: a date text kept from a GEDCOM file is not shown; its event shows its date.
    Datumtekstlezer datumtekstlezer = nullptr;
    // The end of the range or period that such a text gives ("BET 1450 AND 1456": 1456), 0
    // for a text of one date. nullptr: the end of a kept range counts nowhere.
    Datumtekstlezer datumtekstEinde = nullptr;
};

// The installed set. The snapshot stays whole while another thread replaces the set; hold
// it only for the call at hand, so that a replacement takes effect.
std::shared_ptr<const ClsDiensten> Diensten();

// The current snapshot's translation lookup (Diensten()->vertaling) without taking the snapshot.
Vertaalfunctie geinstalleerdeVertaling();
// The same for the file services (Diensten()->bestandsdiensten), reached on every file step.
ClsBestandsdiensten* geinstalleerdeBestandsdiensten();

// Replaces the whole set and gives the previous one back.
ClsDiensten installeerDiensten(ClsDiensten diensten);

// Replaces one service and gives the previous one back, leaving the others as they are
// (a window that takes over the progress for the time of a job, a test double of one
// service): vervangDienst(&ClsDiensten::mapkiezer, kiezer).
void wijzigDiensten(const std::function<void(ClsDiensten&)>& wijziging);
// The field names the type: a lambda or {} is taken as the service it becomes.
template <typename T>
T vervangDienst(T ClsDiensten::*dienst, std::type_identity_t<T> nieuw)
{
    wijzigDiensten([&](ClsDiensten& diensten) { std::swap(diensten.*dienst, nieuw); });
    return nieuw;
}

// Installs a whole set for its lifetime and puts the previous set back after: the program
// start and the test fixtures.
class ClsDienstenInstallatie {
public:
    explicit ClsDienstenInstallatie(ClsDiensten diensten) : m_vorige(installeerDiensten(std::move(diensten))) {}
    ~ClsDienstenInstallatie() { installeerDiensten(std::move(m_vorige)); }
    ClsDienstenInstallatie(const ClsDienstenInstallatie&) = delete;
    ClsDienstenInstallatie& operator=(const ClsDienstenInstallatie&) = delete;

private:
    ClsDiensten m_vorige;
};
