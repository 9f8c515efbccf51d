#include "reports/ClsThreadRapport.h"

#include "database/ClsDatabase.h"
#include "reports/ClsRapportvensterdiensten.h"
#include "settings/Nsinstellingen.h"
#include "templates/ClsSjabloonBestand.h"
#include "templates/ClsSjabloonBlokContext.h"
#include "templates/ClsSjabloonParser.h"
#include "templates/ClsSjabloonSetContainer.h"
#include "templates/ClsSjabloonSetDialoogitems.h"
#include "templates/ClsUitvoerregister.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"
#include "util/Vertaal.h"

#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>

using namespace Qt::StringLiterals;

QString RapportParameters::Resultaatpad() const
{
    const bool extensie = !QFileInfo(Uitvoernaam).suffix().isEmpty() || Uitvoernaam.endsWith(u'.');
    if (Uitvoermap.isEmpty() || Uitvoernaam.isEmpty() || !extensie)
        return {};
    return Uitvoermap.endsWith(u'/') ? Uitvoermap + Uitvoernaam : Uitvoermap + u'/' + Uitvoernaam;
}

ClsThreadRapport::ClsThreadRapport(RapportParameters& opdracht, ClsRapportvensterdiensten* vensters, QObject* ouder)
    : ClsThreadBasis(ouder), Stamboom(Nskestrum::OpenDatabase), StartSchakelaarActief(Nskestrum::Testmodus),
      m_opdracht(opdracht), m_vensters(vensters),
      m_sjabloonNaam(opdracht.Sjabloonbestand)
{
    zetNaam(u"Rapport"_s);
}

ClsThreadRapport::~ClsThreadRapport()
{
    m_opdracht.AfbreekVerzoek = true;
    beeindig();
}

void ClsThreadRapport::annuleer()
{
    m_opdracht.AfbreekVerzoek = true;
    vraagStop();
}

void ClsThreadRapport::voerUit()
{
    Execute();
}

int32_t ClsThreadRapport::Eindstatus(bool afbreken, int32_t fouten)
{
    if (afbreken && fouten != -1)
        return RapportParameters::Afgebroken;
    if (fouten == -1)
        return RapportParameters::Geweigerd;
    return fouten == 0 ? RapportParameters::Geslaagd : RapportParameters::Mislukt;
}

void ClsThreadRapport::Execute()
{
    m_opdracht.Status = RapportParameters::Bezig;
    // The pages are written beside the run, which waits for them at its end.
    SchrijfBestandenErnaast();
    // The folders keep what this template's runs publish there (ClsUitvoerregister); the
    // numbered job folder of this run is its own and keeps no record.
    const QString jobmap = m_opdracht.Uitvoermap;
    HoudUitvoerBij(m_sjabloonNaam, QString(), jobmap);
    QString foutTekst;
    bool uitzondering = false;
    int32_t fouten = 0;
    std::unique_ptr<ClsSjabloonParser> parser;
    ClsSjabloonBestand uitvoer = ClsSjabloonBestand::MaakRegeluitvoer(this, QString());
    try {
        parser = std::make_unique<ClsSjabloonParser>();
        parser->Draad = this;
        parser->Stopvlag = &m_opdracht.AfbreekVerzoek;
        parser->Stamboom = Stamboom;
        parser->RapportMap = m_opdracht.Uitvoermap;
        parser->JobBibliotheekMap = m_opdracht.Pakketbibliotheek;
        parser->ZonderGebruikersbibliotheek = m_opdracht.ZonderGebruikersbibliotheken;
        parser->StartSchakelaarActief = StartSchakelaarActief;
        if (m_vensters)
            ClsThreadBasis::synchroniseer([this] { m_vensters->ZetVoortgangMaximum(1000); });
        uitvoer.Open(false);
        if (m_opdracht.Personen.empty())
            throw std::runtime_error("het rapport heeft geen persoon om van uit te gaan");
        ClsSjabloonBestand sjabloon(nullptr, m_sjabloonNaam, ClsSjabloonBestand::Overschrijven);
        if (sjabloon.Open(true) != ClsSjabloonBestand::OpenGereed)
            throw std::runtime_error((u"het sjabloon "_s + m_sjabloonNaam + u" kan niet worden gelezen"_s).toStdString());
        // The person the report starts from comes from the window that asked for it, read
        // there without the filter: read again as this thread reads every person, so that a
        // person the filter withholds is no report's subject and a reduced one is shown so.
        ClsPersoonRecord begin = m_opdracht.Personen.front();
        const bool geweigerd = [&] {
            if (!Stamboom || begin.Id == 0 || !ClsDatabase::privacyfilterWerkt())
                return false;
            begin = Stamboom->leesPersoon(begin.Id);
            return begin.Id == 0;
        }();
        ClsSjabloonBlokContext context;
        if (geweigerd)
            fouten = -1;
        else {
            if (parser->Preprocess(sjabloon, uitvoer, context))
                parser->Run(sjabloon, uitvoer, begin);
            fouten = parser->AantalFouten();
        }
    } catch (const std::bad_alloc&) {
        uitzondering = true;
        foutTekst = u"onvoldoende geheugen"_s;
    } catch (const std::exception& e) {
        uitzondering = true;
        foutTekst = QString::fromUtf8(e.what());
    } catch (...) {
        uitzondering = true;
        foutTekst = u"onbekende fout"_s;
    }
    // After an exception the run did not wait for its files; nothing reads them before they are.
    WachtOpBestanden();
    if (uitzondering) {
        // With errors treated as warnings an exception counts as none, as template errors do.
        const int32_t eerder = parser ? parser->AantalFouten() : 0;
        fouten = Nsinstellingen::Mystery.TreatParserErrorAsWarning ? 0 : std::max(eerder, 0) + 1;
    }
    if (parser) {
        m_opdracht.Uitvoernaam = parser->UitvoerNaam;
        m_opdracht.Uitvoerformaat = parser->RapportExtensie;
        const QString map = parser->RapportMap;
        if (!map.isEmpty() && map != m_opdracht.Uitvoermap) {
            // The template declared a folder of its own: it stays.
            m_opdracht.MapModus = 0;
            m_opdracht.Uitvoermap = map;
        } else {
            m_opdracht.MapModus = 1;
        }
    }
    const bool afbreken = m_opdracht.AfbreekVerzoek.load();
    int32_t status = Eindstatus(afbreken, fouten);
    if (status == RapportParameters::Geweigerd)
        m_opdracht.Reden = Vertaal(u"Huidige persoon mag niet gepubliceerd worden"_s);
    else if (status == RapportParameters::Mislukt)
        m_opdracht.Reden = !foutTekst.isEmpty() ? foutTekst
                           : parser && !parser->EersteFout().isEmpty() ? parser->EersteFout()
                                                                       : Vertaal(u"fout in het sjabloon"_s);
    // A run made whole leaves in its folders what it publishes and nothing of earlier runs:
    // said line by line, and in the end message; what cannot go fails the run.
    QString opgeruimd;
    if (ClsUitvoerregister* reg = Uitvoerregister()) {
        const bool privacyfilterAan = Stamboom != nullptr && ClsDatabase::privacyfilterWerkt();
        const ClsUitvoerregister::Afronding afronding = reg->RondAf(status == RapportParameters::Geslaagd);
        const qsizetype n = afronding.verwijderd.size();
        if (n > 0) {
            m_opdracht.Opruimverslag = QString::number(n) + u' '
                + Vertaal(n == 1 ? u"bestand van een eerdere uitvoer verwijderd"_s
                                 : u"bestanden van een eerdere uitvoer verwijderd"_s);
            // The removal itself is in the program log (VerwijderBestand); the run says it here.
            for (const QString& pad : afronding.verwijderd)
                opgeruimd += Vertaal(u"Verwijderd (niet meer in deze uitvoer)"_s) + u": "_s + pad + u"\n"_s;
        }
        // A folder that kept no record yet (made before runs kept one): what this run did not
        // write may be a page of a person it now leaves out or the user's own; both stay.
        if (const qsizetype m = afronding.nietGecontroleerd.size(); m > 0) {
            const QString verslag = QString::number(m) + u' '
                + Vertaal(m == 1 ? u"bestand in de map niet gecontroleerd"_s : u"bestanden in de map niet gecontroleerd"_s);
            m_opdracht.Opruimverslag += (m_opdracht.Opruimverslag.isEmpty() ? QString() : u"; "_s) + verslag;
            opgeruimd += Vertaal(u"De map bevatte al bestanden voordat Kestrum vastlegde wat een uitvoer publiceert. "
                                 u"Bestanden die deze uitvoer niet schreef zijn niet verwijderd; staan daar pagina's "
                                 u"of foto's van personen die nu niet zijn opgenomen, verwijder die dan zelf."_s)
                + u"\n"_s;
            constexpr qsizetype Getoond = 20;
            for (qsizetype i = 0; i < std::min(m, Getoond); ++i)
                opgeruimd += Vertaal(u"Niet gecontroleerd"_s) + u": "_s + afronding.nietGecontroleerd[i] + u"\n"_s;
            if (m > Getoond)
                opgeruimd += Vertaal(u"en nog"_s) + u' ' + QString::number(m - Getoond) + u"\n"_s;
        }
        // What an earlier run wrote and the user changed since stays, and is named: the run no
        // longer publishes it, yet the folder does. Where the filter left persons out, such a
        // page may show one of them.
        const auto meldGewijzigd = [&](const QStringList& paden, bool verwijderen) {
            const qsizetype g = paden.size();
            if (g == 0)
                return;
            QString verslag = QString::number(g) + u' ' + Vertaal(g == 1 ? u"bestand"_s : u"bestanden"_s) + u' '
                + Vertaal(verwijderen ? u"door u gewijzigd, niet verwijderd"_s : u"door u gewijzigd, niet vernieuwd"_s)
                + u": "_s + paden.join(u", "_s);
            if (privacyfilterAan)
                verslag += u" ("_s
                    + Vertaal(g == 1 ? u"het wordt nog gepubliceerd, ook als het een persoon toont die wegens privacy "
                                       u"niet is opgenomen; verwijder het dan zelf"_s
                                     : u"ze worden nog gepubliceerd, ook als ze personen tonen die wegens privacy "
                                       u"niet zijn opgenomen; verwijder die dan zelf"_s)
                    + u')';
            m_opdracht.Opruimverslag += (m_opdracht.Opruimverslag.isEmpty() ? QString() : u"; "_s) + verslag;
            for (const QString& pad : paden)
                opgeruimd += Vertaal(verwijderen ? u"Door u gewijzigd, niet verwijderd (wordt nog gepubliceerd)"_s
                                                 : u"Door u gewijzigd, niet vernieuwd (wordt nog gepubliceerd zoals het is)"_s)
                    + u": "_s + pad + u"\n"_s;
        };
        meldGewijzigd(afronding.gewijzigdNietVerwijderd, true);
        meldGewijzigd(afronding.gewijzigdNietVernieuwd, false);
        if (!afronding.nietVerwijderd.isEmpty() && status == RapportParameters::Geslaagd) {
            status = RapportParameters::Mislukt;
            m_opdracht.Reden = Vertaal(u"een bestand van een eerdere uitvoer kan niet worden verwijderd en wordt nog gepubliceerd"_s)
                + u": "_s + afronding.nietVerwijderd.join(u"; "_s);
            foutTekst = m_opdracht.Reden;
        } else if (!afronding.registerfouten.isEmpty() && status == RapportParameters::Geslaagd) {
            status = RapportParameters::Mislukt;
            m_opdracht.Reden = Vertaal(u"wat de uitvoer publiceert kan niet worden bijgehouden"_s) + u": "_s
                + afronding.registerfouten.join(u"; "_s);
            foutTekst = m_opdracht.Reden;
        }
    }
    // The closing line reaches the log also after a cancel, when the line output no longer
    // writes: piece by piece as the line output would hand it over.
    QString slot = opgeruimd;
    if (status == RapportParameters::Afgebroken)
        slot += u"\n"_s + Vertaal(u"Export afgebroken"_s) + u"\n\n"_s;
    else if (status == RapportParameters::Mislukt)
        slot += foutTekst.isEmpty() ? Vertaal(u"Afgebroken wegens fout in het sjabloon"_s) + u"\r\n"_s
                                   : Vertaal(u"Afgebroken wegens fout"_s) + u": "_s + foutTekst + u"\r\n"_s;
    try {
        qsizetype begin = 0;
        for (qsizetype i = 0; i <= slot.size(); ++i) {
            const bool eind = i == slot.size();
            if (!eind && slot[i] != u'\r' && slot[i] != u'\n')
                continue;
            if (i > begin)
                WriteOutputLine(slot.mid(begin, i - begin));
            if (!eind && slot[i] == u'\n')
                WriteOutputLine(u"\n"_s);
            begin = i + 1;
        }
        // Everything the run said is in the window before its end is known.
        leverNu();
    } catch (const std::exception&) {
        // The closing line could not reach the window; the state still says it all.
    }
    sluitStandaarduitvoer();
    // The output is part of the report: a run whose lines did not all go out failed, also
    // when only the last write found the reader gone.
    if (m_uitvoerfout != 0) {
        status = RapportParameters::Mislukt;
        m_opdracht.Reden = StandaarduitvoerMelding(m_uitvoerfout);
    }
    m_opdracht.Status = status;
}

void ClsThreadRapport::planLevering()
{
    {
        std::lock_guard slot(m_leveringMutex);
        if (m_leveringGepland)
            return;
        m_leveringGepland = true;
    }
    inWachtrij([this] { leverOpTijd(); });
}

namespace {

int64_t klokMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

void ClsThreadRapport::leverOpTijd()
{
    // Still planned meanwhile: what comes in waits for this delivery.
    const int64_t sinds = klokMs() - m_laatsteLeveringMs;
    if (m_laatsteLeveringMs >= 0 && sinds < Leveringsafstand) {
        QTimer::singleShot(int(Leveringsafstand - sinds), this, [this] { lever(); });
        return;
    }
    lever();
}

void ClsThreadRapport::lever()
{
    std::deque<Vensterregel> regels;
    int64_t overgeslagen = 0;
    {
        std::lock_guard slot(m_leveringMutex);
        regels.swap(m_vensterregels);
        m_wachtendeTekens = 0;
        overgeslagen = std::exchange(m_overgeslagen, 0);
        m_leveringGepland = false;
    }
    m_laatsteLeveringMs = klokMs();
    if (!m_vensters)
        return;
    if (overgeslagen > 0 || !regels.empty())
        m_vensters->BeginLogLevering();
    if (overgeslagen > 0) {
        if (m_vensterregelOpen)
            m_vensters->VoegLogToe(u"\n"_s);
        m_vensters->VoegLogToe(u"… "_s + QString::number(overgeslagen) + Vertaal(u" regels van de uitvoer niet getoond"_s));
        m_vensters->VoegLogToe(u"\n"_s);
        m_vensterregelOpen = false;
    }
    for (const Vensterregel& regel : regels) {
        if (!regel.tekst.isEmpty())
            m_vensters->VoegLogToe(regel.tekst);
        m_vensterregelOpen = !regel.af;
        if (regel.af)
            m_vensters->VoegLogToe(u"\n"_s);
    }
    if (overgeslagen > 0 || !regels.empty())
        m_vensters->EindeLogLevering();
    if (const int32_t positie = m_positie.exchange(-1); positie >= 0)
        m_vensters->ZetVoortgang(positie);
    // The bar goes round in 101 steps; more steps than one round show as one round.
    if (const int32_t n = std::min(m_stappen.exchange(0), 101); n > 0)
        m_vensters->StappenVoortgang(n);
}

void ClsThreadRapport::leverNu()
{
    if (RegelsNaarStandaarduitvoer)
        schrijfStandaarduitvoer();
    if (m_vensters)
        ClsThreadBasis::synchroniseer([this] { lever(); });
}

void ClsThreadRapport::WriteOutputLine(const QString& tekst)
{
    if (RegelsNaarStandaarduitvoer)
        regelVoorStandaarduitvoer(tekst);
    else if (m_vensters)
        regelVoorVenster(tekst);
}

void ClsThreadRapport::regelVoorVenster(const QString& tekst)
{
    {
        std::lock_guard slot(m_leveringMutex);
        if (tekst == u"\n"_s) {
            if (m_vensterregels.empty() || m_vensterregels.back().af)
                m_vensterregels.push_back({});
            m_vensterregels.back().af = true;
        } else {
            for (qsizetype van = 0; van < tekst.size();) {
                if (m_vensterregels.empty() || m_vensterregels.back().af)
                    m_vensterregels.push_back({});
                Vensterregel& laatste = m_vensterregels.back();
                const qsizetype deel = std::min(tekst.size() - van, LangsteVensterregel - laatste.tekst.size());
                laatste.tekst += QStringView(tekst).sliced(van, deel);
                m_wachtendeTekens += deel;
                van += deel;
                if (laatste.tekst.size() >= LangsteVensterregel)
                    laatste.af = true;
            }
        }
        // The oldest ended lines go first; an open last line always stays.
        while (m_vensterregels.size() > 1
               && (qsizetype(m_vensterregels.size()) > MaximumRegelsPerLevering
                   || m_wachtendeTekens > MaximumTekensPerLevering)) {
            m_wachtendeTekens -= m_vensterregels.front().tekst.size();
            m_vensterregels.pop_front();
            ++m_overgeslagen;
        }
    }
    planLevering();
}

void ClsThreadRapport::regelVoorStandaarduitvoer(const QString& tekst)
{
    constexpr qsizetype LangsteLogregel = 1000;
    constexpr qsizetype Buffergrootte = qsizetype(64) << 10;
    if (tekst != u"\n"_s) {
        m_uitvoerbuffer += tekst.toUtf8();
        if (m_uitvoerregel.size() < LangsteLogregel)
            m_uitvoerregel += QStringView(tekst).left(LangsteLogregel - m_uitvoerregel.size());
    } else {
        m_uitvoerbuffer += '\n';
        QString regel = std::exchange(m_uitvoerregel, QString());
        if (!regel.trimmed().isEmpty()) {
            if (m_uitvoerregels < LogregelsBegin) {
                ClsLog::Instantie().Schrijf(regel);
            } else {
                m_logstaart.push_back(std::move(regel));
                if (qsizetype(m_logstaart.size()) > LogregelsEinde)
                    m_logstaart.pop_front();
            }
            ++m_uitvoerregels;
        }
    }
    if (m_uitvoerbuffer.size() >= Buffergrootte)
        schrijfStandaarduitvoer();
}

void ClsThreadRapport::schrijfStandaarduitvoer()
{
    if (m_uitvoerbuffer.isEmpty())
        return;
    // A write that fails ends the run as failed; what follows is no longer written.
    if (m_uitvoerfout == 0) {
        errno = 0;
        const size_t lengte = size_t(m_uitvoerbuffer.size());
        if (std::fwrite(m_uitvoerbuffer.constData(), 1, lengte, stdout) != lengte || std::fflush(stdout) != 0) {
            m_uitvoerfout = errno != 0 ? errno : EIO;
            m_opdracht.AfbreekVerzoek = true;
        }
    }
    m_uitvoerbuffer.clear();
}

QString ClsThreadRapport::StandaarduitvoerMelding(int fout)
{
    if (fout == EPIPE)
        return Vertaal(u"de standaarduitvoer is gesloten"_s);
    return Vertaal(u"de standaarduitvoer kan niet worden geschreven"_s) + u" ("_s
           + QString::fromLocal8Bit(std::strerror(fout)) + u')';
}

void ClsThreadRapport::sluitStandaarduitvoer()
{
    if (!RegelsNaarStandaarduitvoer)
        return;
    if (!m_uitvoerregel.trimmed().isEmpty())
        regelVoorStandaarduitvoer(u"\n"_s);
    schrijfStandaarduitvoer();
    const int64_t weggelaten = m_uitvoerregels - LogregelsBegin - int64_t(m_logstaart.size());
    if (weggelaten > 0)
        ClsLog::Instantie().Schrijf(u"… "_s + QString::number(weggelaten)
                                    + u" regels van de uitvoer staan niet in het log (alle regels staan op de standaarduitvoer)"_s);
    for (const QString& regel : m_logstaart)
        ClsLog::Instantie().Schrijf(regel);
    m_logstaart.clear();
}

bool ClsThreadRapport::Afbreken() const
{
    return m_opdracht.AfbreekVerzoek.load();
}

void ClsThreadRapport::Voortgangsstap()
{
    if (!m_vensters || Afbreken())
        return;
    // A position set earlier in the batch comes first; the steps follow it.
    ++m_stappen;
    planLevering();
}

void ClsThreadRapport::ZetVoortgang(int32_t positie)
{
    if (!m_vensters || Afbreken())
        return;
    m_stappen = 0;
    m_positie = positie;
    planLevering();
}

bool ClsThreadRapport::Stil() const
{
    return !m_vensters || Nskestrum::TestblokActief;
}

void ClsThreadRapport::ShowError(const QString& tekst)
{
    if (Stil() || Afbreken()) {
        ClsRapportRegeluitvoer::ShowError(tekst);
        return;
    }
    leverNu();
    ClsThreadBasis::synchroniseer([this, &tekst] { m_vensters->ToonFout(tekst); });
}

void ClsThreadRapport::ShowInformation(const QString& tekst)
{
    if (Stil() || Afbreken()) {
        ClsRapportRegeluitvoer::ShowInformation(tekst);
        return;
    }
    leverNu();
    ClsThreadBasis::synchroniseer([this, &tekst] { m_vensters->ToonInformatie(tekst); });
}

bool ClsThreadRapport::ShowSimpleDialog(ClsSjabloonSetDialoogitems& dialoog)
{
    if (Afbreken())
        return false;
    if (dialoog.getoond)
        return true;
    if (Stil())
        return ClsRapportRegeluitvoer::ShowSimpleDialog(dialoog);
    bool bevestigd = false;
    leverNu();
    ClsThreadBasis::synchroniseer([&] { bevestigd = m_vensters->ToonEenvoudigeDialoog(dialoog, m_sjabloonNaam); });
    dialoog.getoond = true;
    // Not confirmed: the run ends as cancelled.
    if (!bevestigd)
        m_opdracht.AfbreekVerzoek = true;
    return bevestigd;
}

bool ClsThreadRapport::ShowComposedDialog(const QString& naam, ClsSjabloonSetContainer& tabbladen,
                                          ClsSjabloonSetContainer& dialoogitems)
{
    if (Afbreken())
        return false;
    ClsSjabloonSetIdentifier item;
    ClsSjabloonSetDialoogTabbladen* tabs = nullptr;
    if (tabbladen.Lees(naam, item) == ClsSjabloonSetContainer::Gelezen)
        tabs = dynamic_cast<ClsSjabloonSetDialoogTabbladen*>(item.setObject);
    if (!tabs)
        return false;
    if (tabs->getoond)
        return true;
    if (Stil())
        return ClsRapportRegeluitvoer::ShowComposedDialog(naam, tabbladen, dialoogitems);
    bool bevestigd = false;
    leverNu();
    ClsThreadBasis::synchroniseer(
        [&] { bevestigd = m_vensters->ToonSamengesteldeDialoog(*tabs, naam, dialoogitems, m_sjabloonNaam); });
    tabs->getoond = true;
    if (!bevestigd)
        m_opdracht.AfbreekVerzoek = true;
    return bevestigd;
}
