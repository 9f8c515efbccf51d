#include "app/ClsProgrammastart.h"

#include "app/ClsAfsluitbewaking.h"

#include "app/ClsGroepkoppelingen.h"
#include "app/ClsIdleOpbouwen.h"
#include "app/ClsOnlineKoppeling.h"
#include "app/ClsProgrammadiensten.h"
#include "app/ClsSjabloontestdienst.h"
#include "app/ClsVersiebeheer.h"
#include "app/TFrmPersoon.h"
#include "ui/settings/TDlgPrivacyFilter.h"
#include "app/commands/ClsPersoonmenu.h"
#include "app/tabs/ClsPaginaGroepen.h"
#include "database/ClsVensteraanroepen.h"
#include "platform/ClsAfsluitsignalen.h"
#include "platform/NsGeheugen.h"
#include "selection/ClsSelectieVocabulaire.h"
#include "settings/Nsinstellingen.h"
#include "settings/Nsprogrammasettings.h"
#include "ui/base/ClsVensterPersoonkeuze.h"
#include "ui/base/TFrmVensters.h"
#include "ui/base/TFrmVoortgangsbalk.h"
#include "ui/groups/TDlgSelectiePersoonBewaar.h"
#include "ui/groups/TFrmGroep.h"
#include "ui/lists/ClsPersonenLijsten.h"
#include "ui/lists/ClsPersonenlijstAanroepen.h"
#include "ui/media/TFrmMateriaal.h"
#include "ui/person/TFrmSamenvatting.h"
#include "ui/reports/NsrapporthelperMenus.h"
#include "ui/reports/TFrmPreview.h"
#include "ui/settings/TDlgInstellingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/ClsProgrammaVersie.h"
#include "util/ClsSessieregister.h"
#include "util/KleineTekstfuncties.h"
#include "util/Nskestrum.h"
#include "util/Nskestrumfolder.h"
#include "util/Vertaal.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QPointer>
#include <QScopeGuard>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <exception>
#include <pthread.h>

using namespace Qt::StringLiterals;

// What the database asks of the windows, answered by the main window; the choice of a
// person goes to the person selection window. The program start installs it in the registry.
class ClsHoofdvensteraanroepen final : public ClsVensteraanroepen {
public:
    ClsHoofdvensteraanroepen(TFrmPersoon& venster, ClsVensterPersoonkeuze& persoonkeuze)
        : m_venster(venster), m_persoonkeuze(persoonkeuze)
    {
    }
    ClsHoofdvensteraanroepen(const ClsHoofdvensteraanroepen&) = delete;
    ClsHoofdvensteraanroepen& operator=(const ClsHoofdvensteraanroepen&) = delete;

    void zandloper(bool aan) override
    {
        if (aan)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else if (QGuiApplication::overrideCursor() != nullptr)
            QGuiApplication::restoreOverrideCursor();
    }
    void bladwijzerTabsBijwerken(const ClsPersoonRecord& persoon) override
    {
        // A person removed from the tree leaves the visit history; the other entries keep
        // their order.
        m_venster.PersoonVergeten(persoon.Id);
    }
    void voorPersoonWijzigen(uint32_t persoonId) override { ClsPersonenLijsten::VoorWijzigen(persoonId); }
    void naPersoonWijzigen(uint32_t persoonId, bool heleLijst) override
    {
        ClsPersonenLijsten::NaWijzigen(persoonId, heleLijst);
    }
    void voorPersonenVerwijderen() override { ClsPersonenLijsten::VoorVerwijderen(); }
    void naPersonenVerwijderen() override
    {
        ClsPersonenLijsten::NaVerwijderen();
        m_venster.NaPersonenVerwijderd();
    }
    int kiesPersoon(const QString& titel, const QStringList& keuzes) override
    {
        return m_persoonkeuze.kiesPersoon(titel, keuzes);
    }
    bool groepenvensterOpen() const override
    {
        const TFrmGroep* groepen = TFrmGroep::Instantie(nullptr, false);
        return groepen != nullptr && groepen->isVisible();
    }
    void toonGroepRij() override
    {
        if (TFrmGroep* groepen = TFrmGroep::Instantie(nullptr, false))
            groepen->ToonGroepRij();
    }
    void ververMateriaalvenster() override
    {
        if (TFrmMateriaal* materiaal = TFrmMateriaal::Instantie(); materiaal != nullptr && materiaal->isVisible())
            materiaal->Ververs();
    }
    void stopPersonenInGroep() override
    {
        // The listing of the groups tab reads the tables the caller is about to change.
        for (ClsPaginaGroepen* pagina : m_venster.findChildren<ClsPaginaGroepen*>())
            pagina->StopGroepPersonen();
    }

private:
    TFrmPersoon& m_venster;
    ClsVensterPersoonkeuze& m_persoonkeuze;
};

namespace {

// The person lists show the main window's summary pop-up for the person under the mouse,
// and with Shift a summary window of its own, as the main window's own hover does.
void vulSamenvattingen(TFrmPersoon& venster, ClsPersonenlijstAanroepen& aanroepen)
{
    QPointer<TFrmSamenvatting> popup;
    for (TFrmSamenvatting* s : venster.findChildren<TFrmSamenvatting*>())
        if (!s->isVenster)
            popup = s;
    const QPointer<ClsIdleOpbouwen> idle = venster.findChild<ClsIdleOpbouwen*>();
    aanroepen.toonSamenvatting = [popup, idle](uint32_t persoonId, int x, int y, bool apart) {
        if (apart && idle && idle->samenvattingsvenster) {
            if (TFrmSamenvatting* eigen = idle->samenvattingsvenster())
                eigen->ToonSamenvatting(x, y, persoonId, true);
            if (popup)
                popup->hide();
        } else if (popup) {
            popup->ToonSamenvattingStandaard(x, y, persoonId);
        }
    };
    aanroepen.verbergSamenvatting = [popup] {
        if (popup && popup->isVisible())
            popup->hide();
    };
}

} // namespace

ClsKestrumApplicatie::ClsKestrumApplicatie(int& argc, char** argv) : QApplication(argc, argv) {}

bool ClsKestrumApplicatie::notify(QObject* ontvanger, QEvent* gebeurtenis)
{
    bool resultaat = false;
    VangUitzondering([&] {
        resultaat = QApplication::notify(ontvanger, gebeurtenis);
        return true;
    });
    return resultaat;
}

bool ClsKestrumApplicatie::VangUitzondering(const std::function<bool()>& handler)
{
    try {
        return handler();
    } catch (const ClsOnbekendToken&) {
        // The vocabulary's own message is not the user's language.
        ShowError(Vertaal(ClsOnbekendToken::Melding()) + u'.');
    } catch (const std::exception& fout) {
        ShowError(QString::fromUtf8(fout.what()));
    } catch (...) {
        ShowError(Vertaal(u"Er is een onbekende fout opgetreden."_s));
    }
    return false;
}

ClsProgrammastart::ClsProgrammastart(QList<Opdrachtregelwoord> opdrachtregel) : m_opdrachtregel(std::move(opdrachtregel))
{
}

ClsProgrammastart::~ClsProgrammastart()
{
    wijzigDiensten([](ClsDiensten& diensten) {
        diensten.persoonsbereikuitvoering = nullptr;
        diensten.vensteraanroepen = nullptr;
        diensten.voorbeeldopener = {};
        diensten.persoonspringer = {};
        diensten.personenlijstaanroepen = nullptr;
        diensten.groepvensteraanroepen = nullptr;
        diensten.instellingentoepasser = {};
        diensten.sjabloontestdienst = {};
        diensten.onlinediensten = nullptr;
    });
    if (m_diensten)
        m_diensten->gebruikersdiensten().zetVoortgangsvenster(nullptr);
    if (m_hoofdvenster) {
        m_hoofdvenster->ZetPluginbeheer(nullptr);
        m_hoofdvenster->ZetVensterlijst(nullptr);
    }
    m_versiebeheer.reset();
    m_vensters.reset();
    m_voortgang.reset();
    m_hoofdvenster.reset();
    m_aanroepen.reset();
    m_persoonkeuze.reset();
    m_diensten.reset();
    if (m_qtVertaling)
        QCoreApplication::removeTranslator(m_qtVertaling.get());
    if (m_vorigeLocale)
        QLocale::setDefault(*m_vorigeLocale);
}

bool ClsProgrammastart::Starten()
{
    std::setlocale(LC_ALL, "");
    Nskestrum::ZetStartwaarden();
    Nskestrum::Closing = false;
    pthread_setname_np(pthread_self(), "Kestrum - main");
    const ClsProgrammaVersie versie = ClsProgrammaVersie::ditProgramma();
    // A switch is a word of its own: a path that holds its text does not set it.
    const auto schakelaar = [this](const char16_t* naam) {
        return std::any_of(m_opdrachtregel.cbegin(), m_opdrachtregel.cend(), [naam](const Opdrachtregelwoord& woord) {
            return !woord.metWaarde && woord.sleutel == QStringView(naam);
        });
    };
    Nskestrum::ZetBouwsoort(versie.rcNummer, versie.isTestversie(), schakelaar(Nskestrum::OntwikkelaarSchakelaar));
    Nskestrum::Testmodus = schakelaar(Nskestrum::SjabloontestSchakelaar);
    QGuiApplication::setApplicationDisplayName(u"Kestrum - Gratis stamboomprogramma"_s);

    Nsprogrammasettings::ReadProfile();
    Nsprogrammasettings::ReadAll();
    AlleenLezenModus = false;
    Nskestrum::PasTestvoorkeurenToe(Nsinstellingen::Mystery.ShowTestInfo,
                                    Nsinstellingen::PreferencesTest.SimulatieProduction,
                                    Nsinstellingen::PreferencesTest.MyHeritageMonitor);

    installeerQtVertaling();
    m_diensten = std::make_unique<ClsProgrammadiensten>();
    m_persoonkeuze = std::make_unique<ClsVensterPersoonkeuze>();
    m_hoofdvenster = std::make_unique<TFrmPersoon>();
    m_aanroepen = std::make_unique<ClsHoofdvensteraanroepen>(*m_hoofdvenster, *m_persoonkeuze);
    m_voortgang = std::make_unique<TFrmVoortgangsbalk>();
    m_vensters = std::make_unique<TFrmVensters>();
    m_hoofdvenster->ZetVensterlijst(m_vensters.get());
    // Every report, list and export asks it while the privacy filter is on; without it
    // each would go on with whatever mode its thread happened to have.
    auto* privacyvraag = new TDlgPrivacyFilter(m_hoofdvenster.get());   // owned by the window
    privacyvraag->ZetProfielmenu(m_hoofdvenster->PupIniFile);
    m_diensten->gebruikersdiensten().zetVoortgangsvenster(m_voortgang.get());
    TFrmPersoon* venster = m_hoofdvenster.get();
    m_diensten->gebruikersdiensten().zetVerversing([venster] { venster->VensterVerversen(false, 1, true); });
    // The registry's part that needs the main window.
    m_lijstaanroepen.toonPersoon = [venster](uint32_t persoon) { venster->GaNaarPersoon(persoon, true, true); };
    m_lijstaanroepen.volgPersoon = [venster](uint32_t persoon) { venster->GaNaarPersoon(persoon, true, false); };
    vulSamenvattingen(*venster, m_lijstaanroepen);
    ClsGroepkoppelingen::Installeer(*venster, m_vensters.get(), m_lijstaanroepen, m_groepaanroepen);
    // The Person menu's reports, also behind the report toolbar's buttons, run through the
    // report machinery, which reports a template that is not there.
    venster->Persoonmenu().rapporten.RunReport = [](QWidget* eigenaar, const ClsPersoonRecord& persoon,
                                                    const QString& sjabloon, bool ctrl, bool shift, bool alt,
                                                    bool wachten) {
        Nsrapporthelper::RunReport(eigenaar, persoon, sjabloon, ctrl, shift, alt, wachten);
    };
    venster->PersoonmenuDienstenBijwerken();
    auto* online = new ClsOnlineKoppeling(*venster);   // owned by the window
    wijzigDiensten([this, venster, online](ClsDiensten& diensten) {
        diensten.onlinediensten = &online->zoeken();
        diensten.vensteraanroepen = m_aanroepen.get();
        diensten.voorbeeldopener = TFrmPreview::Opener(m_vensters.get());
        diensten.persoonspringer = [venster](int32_t persoon) {
            if (persoon > 0)
                venster->GaNaarPersoon(uint32_t(persoon), true, true);
        };
        diensten.personenlijstaanroepen = &m_lijstaanroepen;
        diensten.groepvensteraanroepen = &m_groepaanroepen;
        diensten.persoonsbereikuitvoering = &TDlgSelectiePersoonBewaar::Uitvoering();
        diensten.instellingentoepasser = [venster](int32_t vorigeFontSize, bool ie, bool, bool opbouwen) {
            venster->InstellingenToepassen(vorigeFontSize, ie, opbouwen);
        };
        diensten.sjabloontestdienst = NsSjabloontestdienst::Maak(*venster);
    });
    if (!m_hoofdvenster->Starten(m_opdrachtregel))
        return false;
    if (MoetLopen()) {
        m_versiebeheer = std::make_unique<ClsVersiebeheer>(*venster);
        venster->ZetPluginbeheer(m_versiebeheer.get());
        // Closing the main window ends a check that still runs.
        ClsVersiebeheer* beheer = m_versiebeheer.get();
        QObject::connect(venster, &TFrmPersoon::Afgesloten, venster, [beheer] { beheer->StopOndersteuning(); });
        if (Nsinstellingen::PreferencesMain.CheckForUpdates)
            m_versiebeheer->StartControle();
        m_versiebeheer->BiedBonusAan(Nskestrumfolder::TemplateFolder() + u"-Oude bonus rapporten"_s);
        if (m_vroegSignaal != 0)
            venster->SluitNaSignaal(m_vroegSignaal);
    }
    return true;
}

void ClsProgrammastart::OpSignaal(int signaal)
{
    if (m_hoofdvenster)
        m_hoofdvenster->SluitNaSignaal(signaal);
    else
        m_vroegSignaal = signaal;
}

void ClsProgrammastart::installeerQtVertaling()
{
    // Qt's own dialogs and buttons (file, colour and font dialogs, "Cancel", ...) speak the
    // program's language: Dutch, unless another program language is chosen, whose Qt
    // texts stay English.
    Nsprogrammasettings::ReadMain();
    const QString taal = Nsprogrammasettings::Main.Language;
    if (!taal.isEmpty() && taal.compare(u"Nederlands"_s, Qt::CaseInsensitive) != 0)
        return;
    // Qt's date widgets and dialogs take their month and day names and the file dialog its
    // type names from the default locale, whatever the system's is.
    const QLocale nederlands(QLocale::Dutch, QLocale::Netherlands);
    if (!m_vorigeLocale)
        m_vorigeLocale = QLocale();
    QLocale::setDefault(nederlands);
    auto vertaling = std::make_unique<QTranslator>();
    const QString map = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!vertaling->load(nederlands, u"qtbase"_s, u"_"_s, map)) {
        ClsLog::Instantie().Waarschuwing(u"De Nederlandse vertaling van Qt (qtbase_nl.qm) is niet gevonden in "_s + map);
        return;
    }
    QCoreApplication::installTranslator(vertaling.get());
    m_qtVertaling = std::move(vertaling);
}

bool ClsProgrammastart::MoetLopen() const { return m_hoofdvenster && !m_hoofdvenster->RapportGevraagd(); }

int ClsProgrammastart::Afsluitcode() const { return m_hoofdvenster ? m_hoofdvenster->Afsluitcode() : 0; }

int KestrumMain(int argc, char** argv)
{
    // A signal to end is caught from the first instant to the last: one that comes before
    // the handlers below are made is served by them once they are (held back while the
    // program may start itself anew), and one that comes once they are gone finds the
    // process ending with its own code.
    ClsAfsluitsignalen::HoudTegen();
    NsGeheugen::GroteBladzijdenBijStart(argv);
    ClsAfsluitsignalen::VangTotProcesEinde();
    TFrmPreview::ZetSandboxVoorRoot();
    ClsKestrumApplicatie applicatie(argc, argv);
    // The arguments as the system has them, after the application object took its own.
    QList<QByteArray> argumenten;
    for (int i = 1; i < argc; ++i)
        argumenten.append(QByteArray(argv[i]));
    const QList<Opdrachtregelwoord> woorden = OpdrachtregelWoorden(argumenten);
    // The running program counts as a session as long as it runs.
    ClsSessieregister sessie;
    sessie.MeldAan();
    // Outlives the start, so that its bound covers the whole end after a signal.
    ClsAfsluitbewaking bewaking;
    // A scripted run whose reader goes away early ("| head") must not end unheard: the
    // failed write is seen and said instead. (Only there: what a window run starts keeps
    // the usual SIGPIPE.)
    if (std::any_of(woorden.cbegin(), woorden.cend(),
                    [](const Opdrachtregelwoord& woord) { return woord.metWaarde && woord.sleutel == u"rapport"; }))
        std::signal(SIGPIPE, SIG_IGN);
    // Ending the program by a signal (a logout, a shutdown, a service manager, Ctrl+C) is a
    // close without questions; the handler only wakes the event loop. Whatever job runs is
    // cancelled as its Annuleer cancels it, and the end is bounded. The handlers are made
    // before the start and stay after it: the start's end closes the tree, and a signal then
    // must not end the process halfway through that close or after it.
    ClsProgrammastart* ontvanger = nullptr;
    const ClsAfsluitsignalen signalen([&ontvanger, &bewaking](int signaal) {
        bewaking.Start();
        if (ontvanger != nullptr)
            ontvanger->OpSignaal(signaal);
    });
    ClsProgrammastart start(woorden);
    ontvanger = &start;
    // While the start ends a signal has nothing to close: the close under way goes on.
    const auto losgelaten = qScopeGuard([&ontvanger] { ontvanger = nullptr; });
    // Each end of the run below: a signal once the handlers' object is gone ends the process
    // with the run's code, so that a hang in the teardown still ends on it.
    const auto eindig = [](int code) { return ClsAfsluitsignalen::EindigVoortaanMet(code); };
    try {
        if (!start.Starten())
            return eindig(-1);
    } catch (const std::exception& fout) {
        ShowError(QString::fromUtf8(fout.what()));
        return eindig(1);
    }
    if (!start.MoetLopen()) {
        // The run ends here, with the tree it opened: changes it holds that were neither
        // saved nor given up (a working folder a killed session left, taken up by the
        // open) are set aside for the next open, never dropped with the folder.
        Nskestrum::Closing = true;
        return eindig(start.Afsluitcode());
    }
    // The program ends with its main window, whatever tool windows are still open.
    QObject::connect(&start.Hoofdvenster(), &TFrmPersoon::Afgesloten, &applicatie, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    start.Hoofdvenster().show();
    start.Hoofdvenster().NaTonen();
    const int code = applicatie.exec();
    return eindig(code != 0 ? code : start.Afsluitcode());
}
