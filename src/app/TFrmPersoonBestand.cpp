// The main window: its start, the command line, and opening, saving and closing the tree.

#include "app/TFrmPersoon.h"

#include "app/ClsProgrammamapOpruimen.h"
#include "app/commands/ClsGedcomCommandos.h"
#include "app/commands/ClsRecenteBestanden.h"
#include "app/commands/ClsStamboomOpenen.h"
#include "app/commands/ClsStamboomSluiten.h"
#include "app/commands/ClsStamboomvenster.h"
#include "database/ClsBewerkingsblok.h"
#include "database/ClsDatabase.h"
#include "database/Stamboombestanden.h"
#include "database/Werkmapslot.h"
#include "platform/ClsAfsluitsignalen.h"
#include "platform/ClsLopendeTaken.h"
#include "gedcom/ClsGedcom.h"
#include "gedcom/GedcomImportopties.h"
#include "gedcom/NsGedcomBestand.h"
#include "platform/ClsBestandsdiensten.h"
#include "reports/RapportParameters.h"
#include "settings/Nseigenschappen.h"
#include "settings/Nsprogrammasettings.h"
#include "ui/base/TDlgVraag.h"
#include "ui/gedcom/TDlgGedcomImport.h"
#include "ui/base/ClsKestrumHelp.h"
#include "ui/person/TFrmKoppelen.h"
#include "ui/person/ClsPersoonHoofdvenster.h"
#include "ui/reports/TFrmRapport.h"
#include "util/Bestandsbewerkingen.h"
#include "util/ClsGebruikersdiensten.h"
#include "util/ClsLog.h"
#include "util/ClsProgrammaVersie.h"
#include "util/KleineTekstfuncties.h"
#include "util/Nskestrum.h"
#include "util/Nskestrumfolder.h"
#include "util/Tekstbestand.h"
#include "util/Vertaal.h"

#include <algorithm>
#include <cstdio>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <QFileSystemWatcher>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

// Sets a flag for the time of a step.
class ClsVlagBewaking {
public:
    explicit ClsVlagBewaking(bool& vlag) : m_vlag(vlag), m_vorige(vlag) { m_vlag = true; }
    ~ClsVlagBewaking() { m_vlag = m_vorige; }
    ClsVlagBewaking(const ClsVlagBewaking&) = delete;
    ClsVlagBewaking& operator=(const ClsVlagBewaking&) = delete;

private:
    bool& m_vlag;
    bool m_vorige;
};

// A scripted run that cannot do its job says why in the log beside the tree it was given,
// also when that tree was never opened (its log then holds no line of the run yet): first
// what the run would have said to a user, then the end.
void logOpdrachtregelFout(const QString& stamboom, const QString& regel,
                          const QList<ClsAchtergehoudenMeldingen::Melding>& meldingen)
{
    ClsLog& log = ClsLog::Instantie();
    const bool eigenLog = !log.IsOpen();
    // Without a tree there is no log beside it: standard error says it alone.
    if (eigenLog && stamboom.isEmpty())
        return;
    if (eigenLog) {
        const QFileInfo boom(stamboom);
        log.Open(boom.path() + u'/' + boom.completeBaseName());
        for (const ClsAchtergehoudenMeldingen::Melding& melding : meldingen) {
            if (melding.soort == Meldingsoort::Fout)
                log.Fout(melding.tekst);
            else
                log.Informatie(melding.tekst);
        }
    }
    log.Fout(regel);
    if (eigenLog)
        log.Sluit();
}

} // namespace

bool TFrmPersoon::Starten(const QList<Opdrachtregelwoord>& opdrachtregel)
{
    // The program keeps its settings in its folder; without a writable one it cannot run.
    const QString programmamap = Nskestrumfolder::ProgramFolder();
    if (!Bestandsdiensten().isSchrijfbaar(programmamap)) {
        QString map = programmamap;
        if (map.endsWith(u'/'))
            map.chop(1);
        const QString tekst = u"Kestrum is in de map "_s + map
                              + u" geïnstalleerd. Voor een correcte werking dient Kestrum in een andere map "
                                u"geïnstalleerd te worden."_s;
        ClsLog::Instantie().Fout(tekst);
        if (QGuiApplication::platformName() != u"offscreen")
            QMessageBox::critical(nullptr, QString(), tekst);
        return false;
    }
    if (DlgVraag == nullptr)
        DlgVraag = new TDlgVraag(this);

    const ClsProgrammaVersie versie = ClsProgrammaVersie::ditProgramma();
    Nskestrum::VersionText = Vertaal(u"versie"_s) + u' ' + versie.alsTekst(u"-"_s);
    Nskestrum::VersionNumber = int32_t(versie.alsGetal());

    Nsprogrammasettings::ReadMain();
    ClsProgrammamapOpruimen().StandaardMappenMaken();
    menuExtraStarten();
    IndelingToepassen();

    // Ctrl held at this moment starts without a tree.
    if (!QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier)) {
        if (!opdrachtregel.isEmpty())
            OpdrachtregelVerwerken(opdrachtregel);
        // A tree the command line opened or imported is not replaced by the last one.
        const QString recent = Nsprogrammasettings::Main.Recent;
        if (!m_opdrachtregelBoom && !recent.isEmpty() && IsBestand(recent))
            OpenBestand(recent, true);
    }
    BijwerkenMenusEnKnoppen();
    Nskestrum::Starting = false;
    dpGezinResize();
    return true;
}

void TFrmPersoon::OpdrachtregelVerwerken(const QList<Opdrachtregelwoord>& opdrachtregel)
{
    // Each key is a word of its own; a key given twice with two values is no choice to
    // make for the user, and a word that cannot be read names no file: nothing is done and
    // the line says why.
    QString stamboom;
    QString persoonTekst;
    QString rapport;
    bool rapportGenoemd = false;
    QString dubbel;
    QString onleesbaar;
    for (const Opdrachtregelwoord& woord : opdrachtregel) {
        if (!woord.leesbaar && onleesbaar.isEmpty())
            onleesbaar = woord.tekst();
        QString* waarde = woord.sleutel == u"stamboom" ? &stamboom
                          : woord.sleutel == u"persoon" ? &persoonTekst
                          : woord.sleutel == u"rapport" ? &rapport
                                                        : nullptr;
        if (!woord.metWaarde || waarde == nullptr)
            continue;
        const bool eerder = woord.sleutel == u"rapport" ? rapportGenoemd : !waarde->isEmpty();
        if (eerder && *waarde != woord.waarde && dubbel.isEmpty())
            dubbel = woord.sleutel + u'=' + Vertaal(u" staat twee keer in de opdrachtregel, met "_s) + *waarde
                     + Vertaal(u" en met "_s) + woord.waarde + Vertaal(u"; de opdrachtregel is niet uitgevoerd"_s);
        if (!eerder)
            *waarde = woord.waarde;
        if (woord.sleutel == u"rapport")
            rapportGenoemd = true;
    }
    bool getal = false;
    const int32_t persoon = persoonTekst.toInt(&getal);
    // A script that names a report ends, also when it names no tree or an empty report.
    if (stamboom.isEmpty() && !rapportGenoemd)
        return;
    m_opdrachtregelBoom = true;
    m_rapportGevraagd = rapportGenoemd;
    // The open itself asks nothing; a run that goes on as a session of the user (no report)
    // keeps what it would have said and says it once the window shows (NaTonen), a report
    // run keeps it for its log.
    if (!m_achtergehouden)
        m_achtergehouden = std::make_unique<ClsAchtergehoudenMeldingen>();
    Nskestrum::Silent = true;
    QString weigering = dubbel;
    if (!onleesbaar.isEmpty()) {
        weigering = onleesbaar
                    + Vertaal(u" kan niet worden gelezen: het is geen tekst in de tekencodering van bestandsnamen op "
                              u"dit systeem (UTF-8); de opdrachtregel is niet uitgevoerd"_s);
        // No log is written beside a tree whose name could not be read.
        stamboom.clear();
    }
    if (weigering.isEmpty() && stamboom.isEmpty())
        weigering = Vertaal(u"stamboom= noemt geen stamboom"_s);
    else if (weigering.isEmpty() && rapportGenoemd && rapport.isEmpty())
        weigering = Vertaal(u"rapport= noemt geen rapport (rapport= neemt het pad van een sjabloon of de naam van een "
                            u"rapport zoals een menu die toont)"_s);
    const QString extensie = u'.' + QFileInfo(stamboom).suffix().toLower();
    if (!weigering.isEmpty()) {
        if (!m_rapportGevraagd)
            ShowError(Vertaal(u"Opdrachtregel"_s) + u": "_s + weigering + u'.');
    } else if (extensie == u".kstf") {
        // As every start: a session with windows asks whether to go on with edits set aside
        // (no questions about the file itself, Nskestrum::Silent), a run without windows
        // says what it found.
        m_opdrachtregelOpende = OpenBestand(stamboom, !m_rapportGevraagd);
    } else if (extensie == u".ged") {
        m_opdrachtregelOpende = opdrachtregelImport(stamboom);
    } else if (extensie == u".kst") {
        ShowError(Vertaal(u"Het bestand "_s) + stamboom
                  + Vertaal(u" is een stamboom in het vorige formaat en is niet geopend. Open het via Bestand > Open."_s));
    } else {
        ShowError(Vertaal(u"Het bestand "_s) + stamboom
                  + Vertaal(u" is geen stamboom (.kstf) of GEDCOM-bestand (.ged) en is niet geopend."_s));
    }
    if (m_database)
        zegZonderVensters();
    // The person and report steps need a tree with persons.
    QString geenPersoon;
    if (m_database && m_database->aantalPersonen() > 0) {
        uint32_t id = getal && persoon > 0 ? uint32_t(persoon) : 0;
        // A person the command line names that the tree does not hold is said, with which
        // number is meant; a report is then not made for someone else.
        if (!persoonTekst.isEmpty() && (id == 0 || !m_database->zoekPersoonRecord(id))) {
            geenPersoon = PersoonsnummerMelding(persoonTekst, getal);
            if (m_rapportGevraagd)
                ClsLog::Instantie().Fout(u"Opdrachtregel: "_s + geenPersoon);
            else
                ShowError(Vertaal(u"Opdrachtregel"_s) + u": "_s + geenPersoon);
        }
        if (id == 0 || !m_database->zoekPersoonRecord(id))
            id = m_database->personen[0].Id;
        GaNaarPersoon(id, true, true);
    } else if (m_database) {
        BijwerkenMenusEnKnoppen();
        zetBijschrift();
    }
    if (m_rapportGevraagd) {
        // The report is made without windows; the program then ends, with 1 when it failed
        // and 2 when the person it was asked for is not in the tree. Why, is the last line
        // of the log and of the standard error.
        QString reden;
        bool eigenOorzaak = false;
        QList<ClsAchtergehoudenMeldingen::Melding> achtergehouden;
        if (!m_database && m_achtergehouden)
            achtergehouden = m_achtergehouden->neem();
        if (!weigering.isEmpty()) {
            reden = weigering;
        } else if (!geenPersoon.isEmpty()) {
            reden = geenPersoon;
        } else if (!m_database) {
            reden = Vertaal(u"de stamboom "_s) + PadVoorMelding(stamboom) + Vertaal(u" is niet geopend"_s);
            // The open's own refusal says why, on one line: its last error, or what it said
            // otherwise (a tree another session holds is told as information).
            auto waarom = std::find_if(achtergehouden.crbegin(), achtergehouden.crend(),
                                       [](const auto& m) { return m.soort == Meldingsoort::Fout; });
            if (waarom == achtergehouden.crend())
                waarom = achtergehouden.crbegin();
            if (waarom != achtergehouden.crend())
                reden += u": "_s + waarom->tekst.simplified();
        } else if (m_database->aantalPersonen() == 0) {
            reden = Vertaal(u"de stamboom "_s) + PadVoorMelding(stamboom) + Vertaal(u" bevat geen personen"_s);
        } else {
            OpdrachtregelRapportMaken(rapport, reden);
            // A run that ended by its own cause (a bound, an error it names, a person withheld)
            // says that alone, also when a signal came once it had ended; one the signal
            // cancelled or stopped at any step before its end says the signal.
            eigenOorzaak = (TFrmRapport::LaatsteStatus == RapportParameters::Mislukt && !TFrmRapport::LaatsteReden.isEmpty())
                           || TFrmRapport::LaatsteStatus == RapportParameters::Geweigerd;
            // What the run said meanwhile is in the log and, when it failed, in its reason.
            if (m_achtergehouden)
                static_cast<void>(m_achtergehouden->neem());
        }
        if (!reden.isEmpty() && m_signaalAfsluiten && !eigenOorzaak)
            reden += Vertaal(u" (het programma kreeg een signaal om af te sluiten)"_s);
        if (!reden.isEmpty()) {
            const QString regel = Vertaal(u"Rapport niet gemaakt"_s) + u": "_s + reden;
            // With the tree open, the line follows what its close writes (OpdrachtregelSlotSchrijven).
            if (m_database && ClsLog::Instantie().IsOpen())
                m_opdrachtregelSlot = {stamboom, regel};
            else
                logOpdrachtregelFout(stamboom, regel,
                                     m_database && m_achtergehouden ? m_achtergehouden->neem() : achtergehouden);
            std::fputs((regel + u'\n').toUtf8().constData(), stderr);
            std::fflush(stderr);
            m_afsluitcode = geenPersoon.isEmpty() ? 1 : 2;
        } else if (m_database && m_achtergehouden) {
            // What the open said of damaged files it could not take up reaches the standard
            // error also when the report was made from the tree it did open.
            for (const ClsAchtergehoudenMeldingen::Melding& m : m_achtergehouden->neem()) {
                if (m.soort != Meldingsoort::Fout)
                    continue;
                std::fputs((Vertaal(m.tekst).simplified() + u'\n').toUtf8().constData(), stderr);
                std::fflush(stderr);
            }
        }
    }
}

void TFrmPersoon::zegZonderVensters()
{
    if (!m_rapportGevraagd || !m_achtergehouden)
        return;
    for (const ClsAchtergehoudenMeldingen::Melding& melding : m_achtergehouden->neem())
        std::fputs((Vertaal(melding.tekst).simplified() + u'\n').toUtf8().constData(), stderr);
    std::fflush(stderr);
}

void TFrmPersoon::OpdrachtregelSlotSchrijven()
{
    // What the close of the tree said (edits set aside for the next open) comes first.
    zegZonderVensters();
    if (m_opdrachtregelSlot.second.isEmpty())
        return;
    logOpdrachtregelFout(m_opdrachtregelSlot.first, m_opdrachtregelSlot.second, {});
    m_opdrachtregelSlot = {};
}

QString TFrmPersoon::PersoonsnummerMelding(const QString& persoonTekst, bool getal)
{
    const QString waar = Vertaal(u"het interne nummer van een persoon, dat de statusbalk als \"Intern#\" en de "
                                 u"personenlijst in de kolom \"Intern nummer\" toont"_s);
    const QString begin = u"persoon="_s + persoonTekst + Vertaal(u" is geen nummer van een persoon in de stamboom"_s);
    if (getal)
        return begin + Vertaal(u": geen persoon heeft dat nummer (persoon= neemt "_s) + waar + u')';
    // The tree numbers its persons itself; a GEDCOM file's own ids (I3062) are not kept.
    return begin + Vertaal(u": persoon= neemt "_s) + waar + Vertaal(u", niet de referentie uit een GEDCOM-bestand"_s);
}

// The GEDCOM file of the command line into a new tree beside it, never over an existing one
// nor one another session holds; a file that is not GEDCOM leaves no tree behind. The empty
// tree an earlier import left when a crash broke it off is no tree of the user's: it is
// replaced. The tree file appears only once the import is complete and saved.
bool TFrmPersoon::opdrachtregelImport(const QString& stamboom)
{
    const QFileInfo gedcom(stamboom);
    const QString doel = gedcom.path() + u'/' + gedcom.completeBaseName() + u".kstf"_s;
    // Opened once to know it can be read: the message says so before a tree is made.
    if (const QString melding = NsGedcomBestand::NietTeImporterenMelding(stamboom); !melding.isEmpty()) {
        ShowError(melding);
        return false;
    }
    ClsBestandsdiensten& diensten = Bestandsdiensten();
    if (IsStamboomInGebruik(doel)) {
        ShowError(Vertaal(u"De stamboom "_s) + doel
                  + Vertaal(u" is al in een andere Kestrum-sessie geopend; het GEDCOM-bestand wordt niet ingelezen."_s));
        return false;
    }
    const bool afgebroken = IsStamboomVanAfgebrokenImport(doel);
    const std::optional<bool> doelDaar = afgebroken ? std::optional<bool>(false) : diensten.bestaatZeker(doel);
    if (!doelDaar) {
        ShowError(BestandNietTeOpenenMelding(doel, QString(), MapVanSysteempad(doel),
                                             diensten.laatsteFout()));
        return false;
    }
    if (*doelDaar) {
        ShowError(Vertaal(u"De stamboom "_s) + doel
                  + Vertaal(u" bestaat al; het GEDCOM-bestand wordt niet ingelezen. Open de stamboom, of kies in "
                            u"Bestand > GEDCOM importeren een andere naam."_s));
        return false;
    }
    uint32_t lengte = 0;
    TekstCodering codering = TekstCodering::Onleesbaar;
    QString tekst;
    try {
        tekst = NsGedcomBestand::LeesTekst(stamboom, lengte, codering);
    } catch (const std::exception& fout) {
        ShowError(Vertaal(u"Het GEDCOM-bestand "_s) + stamboom + Vertaal(u" kan niet gelezen worden: "_s)
                  + QString::fromUtf8(fout.what()));
        return false;
    }
    if (codering == TekstCodering::Onleesbaar || !NsGedcomBestand::IsGedcomTekst(tekst)) {
        ShowError(NsGedcomBestand::GeenGedcomMelding(stamboom));
        return false;
    }
    if (SluitStamboom(false) == 0)
        return false;
    if (afgebroken) {
        ClsLog::Instantie().Schrijf(u"GEDCOM-import: "_s + doel + u" is de lege stamboom van een afgebroken import en wordt vervangen"_s);
        if (!VerwijderAfgebrokenImport(doel)) {
            ShowError(Vertaal(u"De stamboom "_s) + doel
                      + Vertaal(u" van een eerder afgebroken import kan niet vervangen worden; het GEDCOM-bestand wordt niet ingelezen."_s));
            return false;
        }
    }
    auto database = std::make_unique<ClsDatabase>(doel, Directmodus);
    // The tree is made in its working folder; its file appears with the save at the end of
    // the import, whole. A tree that could not be made has said why and left nothing.
    if (!database->maakImportstamboom(Nseigenschappen::MaterialFolder))
        return false;
    m_database = std::move(database);
    Nskestrum::OpenDatabase = m_database.get();
    int64_t fouten = 0;
    QStringList tellingen;
    ClsGedcom import([](int32_t, int32_t) {},
                     [&fouten, &tellingen](const QString& regel, int32_t niveau) {
                         if (niveau > 0) {
                             ++fouten;
                             ClsLog::Instantie().Fout(u"GEDCOM-import: "_s + regel);
                             // Media and citations the tree did not take are said in the summary too.
                             if (regel.contains(Vertaal(u" mediabestanden niet overgenomen: "_s))
                                 || regel.contains(Vertaal(u" mediakoppelingen niet overgenomen "_s))
                                 || regel.contains(Vertaal(u" bronvermeldingen niet overgenomen "_s)))
                                 tellingen << regel;
                         } else {
                             ClsLog::Instantie().Schrijf(u"GEDCOM-import: "_s + regel);
                             // The counts the check of the file gives, as the import window shows them.
                             static const QStringList soorten = {u"Personen: "_s, u"Families: "_s, u"Notities: "_s,
                                                                 u"Bronnen: "_s, u"Materiaal: "_s, u"Koppelingen: "_s};
                             for (const QString& soort : soorten) {
                                 const QString label = Vertaal(soort);
                                 if (!regel.startsWith(label))
                                     continue;
                                 bool getal = false;
                                 static_cast<void>(QStringView(regel).mid(label.size()).toLongLong(&getal));
                                 if (getal)
                                     tellingen << regel;
                             }
                         }
                     },
                     [](const QString&) {});
    import.SetImportParameters(std::move(tekst), int32_t(codering));
    // The choice the user last made in the import window, as that window would run it.
    GedcomImportopties::Lees(Nskestrum::LayoutIniPath()).ZetOp(import);
    import.ImportUserSettings = true;
    const bool bulk = m_database->zetBulkModus(Geheugenmodus, true);
    // On its own thread, as the import window runs it: a job from its start to its end,
    // which a signal to end the program cancels while this waits for it.
    import.Start();
    import.wachtOpEinde();
    // A run that did not end in a saved tree leaves none: not the working folder, and not a
    // tree file a save put in place but could not make durable.
    const auto gooiWeg = [&](const QString& melding) {
        if (bulk)
            static_cast<void>(m_database->zetBulkModus(Directmodus, false));
        m_database->zetGewijzigd(0);
        VensterLeegmaken();
        // Under the tree's lock: a session that opens the tree meanwhile is refused, or has
        // it after, and never loses its folder to this removal.
        const QString werkmap = WerkmapVanStamboom(doel);
        ClsStamboomslot slot;
        if (int fout = 0; MaakWerkmapEnNeemSlot(slot, werkmap, fout) == Werkmapslot::Genomen) {
            Bestandsdiensten().verwijderBestand(doel);
            Bestandsdiensten().verwijderBestand(doel + u"_tmp"_s);
            VerwijderWerkmapSlotLaatst(werkmap);
        }
        ShowError(Vertaal(u"Het GEDCOM-bestand "_s) + stamboom + melding);
        return false;
    };
    if (import.Cancelled.load() && m_signaalAfsluiten)
        return gooiWeg(Vertaal(u" is niet ingelezen: de import is afgebroken; er is geen stamboom gemaakt."_s));
    if (import.Cancelled.load()) {
        // What stopped it and where, as the log has it: a script has only this line.
        QString reden = import.Stopreden;
        if (const QString fout = Vertaal(u"Fout: "_s); reden.startsWith(fout))
            reden.remove(0, fout.size());
        while (reden.endsWith(u'.'))
            reden.chop(1);
        return gooiWeg(reden.isEmpty() ? Vertaal(u" kon niet worden ingelezen; er is geen stamboom gemaakt."_s)
                                       : Vertaal(u" kon niet worden ingelezen: "_s) + reden
                                             + Vertaal(u"; er is geen stamboom gemaakt."_s));
    }
    // Told with the cause of the write that failed, as the failure carried it.
    const auto nietBewaard = [&](int fout) {
        const QString oorzaak = SchrijffoutOorzaak(fout, m_database->werkMap);
        return gooiWeg(Vertaal(u" is ingelezen, maar de stamboom kon niet worden bewaard"_s)
                       + (oorzaak.isEmpty() ? QString() : u": "_s + oorzaak)
                       + Vertaal(u"; er is geen stamboom gemaakt."_s));
    };
    if (bulk && !m_database->zetBulkModus(Directmodus, true)) {
        ClsLog::Instantie().Fout(u"GEDCOM-import: de tabellen zijn niet bewaard"_s);
        return nietBewaard(m_database->modusfout());
    }
    if (!m_database->bewaarStamboom()) {
        ClsLog::Instantie().Fout(u"GEDCOM-import: de stamboom is niet bewaard"_s);
        return nietBewaard(m_database->bewaarfout());
    }
    m_wachter->addPath(doel);
    // The imported tree is the user's last tree, as after the import window.
    ClsRecenteBestanden::MruBijwerken(doel);
    ClsRecenteBestanden::BewaarLaatste(doel);
    // The imported tree is brought into the window as every opened tree is: the reference
    // person the file marked gets its lines of descent here.
    Stamboomvenster().NaOpenenTonen(doel);
    QString samenvatting = Vertaal(u"GEDCOM-import gereed"_s) + u": "_s + stamboom + u"\r\n"_s + tellingen.join(u"\r\n"_s)
                           + u"\r\n"_s + Vertaal(u"Fouten en waarschuwingen: "_s) + QString::number(fouten);
    // A file that breaks off is kept as far as it goes; the summary says where it ends.
    if (import.IngekortOpRegel > 0)
        samenvatting += u"\r\n"_s + ClsGedcom::IngekortMelding(import.IngekortOpRegel) + u'.';
    if (fouten > 0)
        samenvatting += u"\r\n"_s + Vertaal(u"De meldingen staan in het logboek."_s);
    ShowInformation(samenvatting);
    return true;
}

// The window shows: a start from the command line that goes on as the user's session shows
// again what is said to the user, first what its open said.
void TFrmPersoon::NaTonen()
{
    if (!m_achtergehouden || m_rapportGevraagd)
        return;
    const QList<ClsAchtergehoudenMeldingen::Melding> meldingen = m_achtergehouden->neem();
    m_achtergehouden.reset();
    Nskestrum::Silent = false;
    if (!meldingen.isEmpty())
        QTimer::singleShot(0, this, [meldingen] { ClsAchtergehoudenMeldingen::toon(meldingen); });
}

// The window's entry points to open, save and close hand the work to the commands, so that
// there is one way to do each.
bool TFrmPersoon::OpenBestand(const QString& bestand, bool metBouwvragen)
{
    const ClsVlagBewaking openen(Nskestrum::Opening);
    VeldOpslaan();
    const ClsDatabase* vorige = m_database.get();
    // The questions about the file itself are asked only where messages show (Nskestrum::Silent).
    ClsStamboomOpenen(Stamboomvenster()).OpenBestand(bestand, metBouwvragen);
    return m_database != nullptr && m_database.get() != vorige;
}

bool TFrmPersoon::WijzigingenBewaard()
{
    if (!m_database)
        return false;
    VeldOpslaan();
    return ClsStamboomSluiten(Stamboomvenster()).WijzigingenBewaard();
}

int TFrmPersoon::SluitStamboom(bool metAnnuleren)
{
    if (!m_database)
        return 2;
    VeldOpslaan();
    const ClsVlagBewaking sluiten(Nskestrum::TreeClosing);
    if (ClsStamboomSluiten(Stamboomvenster()).SluitStamboom(metAnnuleren) == 0)
        return 0;
    // A tree that was never opened completely is let go as well.
    if (m_database)
        VensterLeegmaken();
    return 1;
}

void TFrmPersoon::SluitNaSignaal(int signaal)
{
    ClsLog::Instantie().Schrijf(u"Signaal "_s + ClsAfsluitsignalen::Naam(signaal)
                                + u" ontvangen: Kestrum sluit af zonder vragen"_s);
    if (m_signaalAfsluiten)
        return;
    m_signaalAfsluiten = true;
    // The running jobs were cancelled as their Annuleer cancels them (ClsAfsluitbewaking):
    // the close waits below for them to end, and no longer than the end's bound.
    QTimer::singleShot(0, this, [this] { probeerSignaalAfsluiten(); });
}

void TFrmPersoon::probeerSignaalAfsluiten()
{
    if (m_sluitenGoedgekeurd)
        return;
    // A window that waits for an answer gets none: it closes as with its close button
    // (a question then answers Annuleer), and the code that showed it goes on first. The
    // next look is asked before the close: a close that asks a question of its own waits
    // for it in that question's loop, where only this look can close it.
    QWidget* wachtend = QApplication::activePopupWidget();
    if (wachtend == nullptr)
        wachtend = QApplication::activeModalWidget();
    if (wachtend != nullptr) {
        QTimer::singleShot(0, this, [this] { probeerSignaalAfsluiten(); });
        wachtend->close();
        return;
    }
    // A job that holds the window (an open, a save, an import) or still runs after its
    // cancel ends first: the close would take the tree from under it.
    const ClsLopendeTaken* taken = LopendeTaken();
    const bool bezig = (taken != nullptr && !taken->Namen().isEmpty()) || Nskestrum::Starting || Nskestrum::Opening || Nskestrum::TreeClosing
                       || ClsStamboomOpenen::BestandOpenenBezig || !isEnabled()
                       || QGuiApplication::overrideCursor() != nullptr || QThread::currentThread()->loopLevel() > 1;
    if (bezig) {
        QTimer::singleShot(100, this, [this] { probeerSignaalAfsluiten(); });
        return;
    }
    close();
}

void TFrmPersoon::sluitZonderVragen()
{
    // What the close says goes to the log only: there is no one to answer it.
    const ClsVlagBewaking stil(Nskestrum::Silent);
    if (m_database) {
        const ClsVlagBewaking sluiten(Nskestrum::TreeClosing);
        ClsStamboomSluiten(Stamboomvenster()).SluitZonderVragen();
        VensterLeegmaken();
    }
}

void TFrmPersoon::VensterLeegmaken()
{
    delenLeegmaken();
    pagTabPersoon->hide();
    if (!m_wachter->files().isEmpty())
        m_wachter->removePaths(m_wachter->files());
    VooruitStapel.clear();
    TerugStapel.clear();
    VeldenLeegmaken();
    Nskestrum::PersonView = nullptr;
    m_view.reset();
    const bool actief = isEnabled();
    setEnabled(false);
    if (m_database) {
        if (Nskestrum::OpenDatabase == m_database.get())
            Nskestrum::OpenDatabase = nullptr;
        m_database.reset();
    }
    setEnabled(actief);
    VensterRegister.wisRecords();
    bouwDelen(true);
    vulGaNaarMenus();
    zetBijschrift();
    BijwerkenMenusEnKnoppen();
}

void TFrmPersoon::volgBestand()
{
    if (!m_database)
        return;
    const QString pad = m_database->stamboompad();
    const std::optional<bool> daar = Bestandsdiensten().bestaatZeker(pad);
    if (!daar) {
        // No answer is no sign that the file went: the next change of it looks again.
        ClsLog::Instantie().Waarschuwing(u"Stamboombestand "_s + pad + u" niet na te gaan: "_s
                                         + SchrijffoutOorzaak(Bestandsdiensten().laatsteFout(), MapVanSysteempad(pad)));
        return;
    }
    if (*daar) {
        // A save puts a new file in place; the watch follows the name.
        if (!m_wachter->files().contains(pad))
            m_wachter->addPath(pad);
        return;
    }
    StamboombestandVerdwenen();
}

void TFrmPersoon::StamboombestandVerdwenen()
{
    if (!m_database)
        return;
    const QString pad = m_database->stamboompad();
    const bool gewijzigd = m_database->isGewijzigd();
    ClsLog::Instantie().Fout(u"Het stamboombestand is verdwenen: "_s + pad);
    m_database->zetGewijzigd(0);
    VensterLeegmaken();
    QString tekst = Vertaal(u"Het stamboombestand "_s) + pad + Vertaal(u" is niet meer te vinden. De stamboom is gesloten."_s);
    if (gewijzigd)
        tekst += u"\r\n"_s + Vertaal(u"De wijzigingen sinds de laatste keer opslaan zijn niet bewaard."_s);
    ShowError(tekst);
}

void TFrmPersoon::openGedcomImport()
{
    TDlgGedcomImport dialoog(this);
    dialoog.SluitStamboom = [this] { return SluitStamboom(true) != 0; };
    dialoog.MruBijwerken = [](const QString& stamboom) {
        ClsRecenteBestanden::MruBijwerken(stamboom);
        ClsRecenteBestanden::BewaarLaatste(stamboom);
    };
    VensterVerversen(false, 1, true);
    const bool geaccepteerd = dialoog.exec() == QDialog::Accepted;
    if (std::unique_ptr<ClsDatabase> nieuw = dialoog.NeemNieuweStamboom()) {
        Stamboomvenster().ZetDatabase(std::move(nieuw));
        Stamboomvenster().NaOpenenTonen(m_database->stamboompad());
    }
    if (!geaccepteerd || !m_database)
        return;
    if (m_database->aantalPersonen() > 0)
        GaNaarPersoon(m_database->personen[0].Id, true, true);
    else
        BijwerkenMenusEnKnoppen();
}

void TFrmPersoon::openGedcomExport()
{
    // The one road of the export, with its privacy question: the filter the user chose
    // there is the one the file is written with.
    NsGedcomCommandos::GedcomExporteren(Stamboomvenster());
}

void TFrmPersoon::NieuwePersoon()
{
    if (!m_database)
        return;
    ClsLog::Instantie().Actie(u"Persoon -> Nieuw"_s);
    TFrmKoppelen dialoog(this, m_database.get());
    dialoog.setProperty(HelpContextEigenschap, 11411000);
    uint32_t laatste = 0;
    int resultaat = 0;
    do {
        // The person's new texts and the person: one unit on disk.
        ClsBewerkingsblok blok(*m_database, ClsBewerkingsblok::Foutmelding());
        ClsPersoonNieuw nieuw;
        nieuw.bereidNieuwePersoonVoor();
        dialoog.Voorbereiden(nieuw);
        resultaat = dialoog.exec();
        if ((resultaat == 4 || resultaat == 1) && dialoog.Uitvoeren(nieuw))
            laatste = nieuw.persoon.Id;
    } while (resultaat == 4);
    if (laatste != 0)
        GaNaarPersoon(laatste, true, true);
    else
        VensterVerversen(false, 1, true);
}
