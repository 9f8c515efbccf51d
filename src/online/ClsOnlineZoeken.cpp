#include "online/ClsOnlineZoeken.h"

#include "database/ClsDatabase.h"
#include "online/ClsMyHeritageMatchApi.h"
#include "online/NsOnlineInstellingen.h"
#include "settings/Nsinstellingen.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"

using namespace Qt::StringLiterals;

namespace {

QString redenWoord(int32_t reden) { return OnlineZoekOpdracht::AanvraagRedenTekst(reden); }
QString relatieWoord(int32_t relatie) { return OnlineZoekOpdracht::RelatieTekst(relatie); }

int32_t serverStatus() { return int32_t(Nskestrum::OnlineMode); }
void zetServerStatus(int32_t status) { Nskestrum::OnlineMode = uint32_t(status); }

// The log line of a server status an answer handler reports: wait, offline and a bad token
// after every answer, a bad request and an unknown error after a match answer only.
QString Statusregel(int32_t code, bool metVerzoekfouten)
{
    static const QHash<int32_t, QString> Regels = {{1, u"Server: wait"_s},        {2, u"Server: offline"_s},
                                                   {4, u"Server: bad token"_s},   {5, u"Server: bad request"_s},
                                                   {6, u"Server: unknown error"_s}};
    if (!metVerzoekfouten && code >= 5)
        return {};
    return Regels.value(code);
}

} // namespace

ClsOnlineZoeken::ClsOnlineZoeken() = default;
ClsOnlineZoeken::~ClsOnlineZoeken() = default;

void ClsOnlineZoeken::zetTijdslimieten(std::chrono::milliseconds timeout, std::chrono::milliseconds verbindTimeout)
{
    m_timeout = timeout;
    m_verbindTimeout = verbindTimeout;
}

ClsThreadVelta::Verbinding ClsOnlineZoeken::verbinding(bool direct) const
{
    ClsThreadVelta::Verbinding v;
    v.caBestand = NsOnlineInstellingen::CaFile().toLocal8Bit();
    v.timeout = m_timeout;
    v.verbindTimeout = m_verbindTimeout;
    v.direct = direct;
    return v;
}

ClsOnlinediensten::Namenblok ClsOnlineZoeken::FillNames(ClsDatabase& database, const ClsPersoonRecord& persoon)
{
    return ClsMyHeritageMatchApi::AlsNamenblok(ClsMyHeritageMatchApi::FillNames(database, persoon));
}

std::optional<QString> ClsOnlineZoeken::BuildRequest(ClsDatabase& database, const ClsPersoonRecord& persoon,
                                                     const Namenblok&)
{
    QString verzoek = ClsMyHeritageMatchApi::BuildRequest(database, persoon);
    if (verzoek.isEmpty())
        return std::nullopt;
    return verzoek;
}

void ClsOnlineZoeken::MonitorLog(const QString& tekst, bool metTijd)
{
    if (Nskestrum::OnlineMonitor && m_aanroepen.monitorLog)
        m_aanroepen.monitorLog(tekst, metTijd);
}

bool ClsOnlineZoeken::magVerzenden(ClsDatabase*& db) const
{
    db = Nskestrum::OpenDatabase;
    if (db != nullptr && !db->isGeopend)
        db = nullptr;
    return db != nullptr && !(m_aanroepen.bezig && m_aanroepen.bezig()) && serverStatus() != ClsThreadVelta::Offline
        && serverStatus() != ClsThreadVelta::Uitgeschakeld && m_ondersteuning.IsIdle() && !db->onlineLijst.empty();
}

void ClsOnlineZoeken::weergave(uint32_t persoonId)
{
    if (m_aanroepen.weergaveBijwerken)
        m_aanroepen.weergaveBijwerken(persoonId);
}

void ClsOnlineZoeken::wachtrijLegen(ClsDatabase& db)
{
    db.onlineLijst.clear();
    if (m_aanroepen.huidigePersoonTonen)
        m_aanroepen.huidigePersoonTonen();
}

void ClsOnlineZoeken::OnlineZoekenStarten()
{
    ClsDatabase* db = nullptr;
    if (!magVerzenden(db) || (m_aanroepen.alleenLezen && m_aanroepen.alleenLezen()))
        return;
    while (!db->onlineLijst.empty() && db->leesPersoon(db->onlineLijst.front().PersoonId).Id == 0) {
        ClsLog::Instantie().Schrijf(u"Velta: persoon is inmiddels verwijderd"_s);
        db->onlineLijst.erase(db->onlineLijst.begin());
    }
    if (db->onlineLijst.empty())
        return;
    OnlineZoekOpdracht& eerste = db->onlineLijst.front();
    MonitorLog(u"Request collection: "_s + QString::number(eerste.Volgnummer), true);
    MonitorLog(u"Start request matches for "_s + relatieWoord(eerste.Relatie) + u": "_s
                   + QString::number(eerste.PersoonId) + u' ' + eerste.Naam,
               true);
    MonitorLog(u"Expected next request: "_s + eerste.VolgendeAanvraag.AlsTekst(), true);
    MonitorLog(u"Reason for requiring match: "_s + redenWoord(eerste.AanvraagReden), true);
    eerste.Bezig = true;
    const uint32_t persoonId = eerste.PersoonId;
    const QByteArray id = eerste.VerzoekId.toLatin1();
    const QByteArray verzoek = eerste.Verzoek;
    if (m_token->IsValid())
        OnlineMatchesAanvragen(id, verzoek);
    else
        OnlineTokenAanvragen(persoonId, id, verzoek);
    weergave(persoonId);
}

void ClsOnlineZoeken::OnlineMatchesAanvragen(const QByteArray& verzoekId, const QByteArray& verzoek)
{
    m_ondersteuning.Stop(false);
    const QByteArray adres =
        ClsMyHeritageMatchApi::MatchAdres(NsOnlineInstellingen::MatchingServiceAddress(), verzoekId, m_token->BearerToken());
    VeltaRequest request;
    request.Mode = ClsThreadVelta::ModeMatch;
    request.AccessToken = m_token;
    m_ondersteuning.Start(adres, verzoek, request, [this](ClsThreadVelta& t) { OnlineMatchesOntvangen(t); },
                          verbinding(true));
}

void ClsOnlineZoeken::OnlineTokenAanvragen(uint32_t persoonId, const QByteArray& verzoekId, const QByteArray& verzoek)
{
    ClsDatabase* db = Nskestrum::OpenDatabase;
    if (db == nullptr || !db->isGeopend)
        return;
    if (m_token->Attempts() > 5) {
        ClsLog::Instantie().Fout(u"Maximum aantal pogingen voor het verkrijgen van een access token bereikt"_s);
        zetServerStatus(ClsThreadVelta::Offline);
        return;
    }
    const QByteArray bericht = ClsMyHeritageMatchApi::Bericht(*db, 5, int32_t(persoonId));
    m_ondersteuning.Stop(false);
    VeltaRequest request;
    request.Mode = ClsThreadVelta::ModeToken;
    request.PendingId = verzoekId;
    request.PendingJson = verzoek;
    request.AccessToken = m_token;
    m_ondersteuning.Start(NsOnlineInstellingen::VeltaAdres().toUtf8(), bericht, request,
                          [this](ClsThreadVelta& t) { OnlineTokenOntvangen(t); }, verbinding(true));
}

void ClsOnlineZoeken::OnlineBerichtOpbouwen()
{
    ClsDatabase* db = nullptr;
    if (!magVerzenden(db))
        return;
    const OnlineZoekOpdracht& eerste = db->onlineLijst.front();
    const uint32_t referentie = db->leesPersoon(eerste.PersoonId).Id;
    const QByteArray bericht = ClsMyHeritageMatchApi::Bericht(*db, 3, int32_t(referentie), eerste.Verzoek);
    m_ondersteuning.Stop(false);
    VeltaRequest request;
    request.Mode = ClsThreadVelta::ModeMatch;
    request.AccessToken = m_token;
    m_ondersteuning.Start(NsOnlineInstellingen::VeltaAdres().toUtf8(), bericht, request,
                          [this](ClsThreadVelta& t) { OnlineVeltaAntwoordOntvangen(t); }, verbinding(false));
}

bool ClsOnlineZoeken::handlerMag() const
{
    return Nskestrum::OpenDatabase != nullptr && Nskestrum::OpenDatabase->isGeopend && !Nskestrum::Closing && !(m_aanroepen.bezig && m_aanroepen.bezig())
        && !m_ondersteuning.Cancelled();
}

void ClsOnlineZoeken::OnlineMatchesOntvangen(ClsThreadVelta& thread)
{
    if (!handlerMag())
        return;
    ClsDatabase& db = *Nskestrum::OpenDatabase;
    const int32_t code = thread.ResultCode();
    zetServerStatus(code);
    std::unique_ptr<ClsMyHeritageMatchCompleteRecord> antwoord = thread.NeemResult();
    if (code == ClsThreadVelta::Online && antwoord && !db.onlineLijst.empty()) {
        const OnlineZoekOpdracht eerste = db.onlineLijst.front();
        ClsMyHeritageMatchApi::ReportMatches(db, antwoord.get(), eerste.PersoonId, eerste.AanvraagReden);
        MonitorLog(u"Planned next request: "_s + antwoord->Match.NextCall().AlsTekst(), true);
        MonitorLog(u"Finished request for matches"_s, true);
        MonitorLog(u" "_s, false);
    }
    if (const QString regel = Statusregel(code, true); !regel.isEmpty())
        ClsLog::Instantie().Debug(regel);
    m_ondersteuning.Stop(true);
    if (code == ClsThreadVelta::Offline) {
        wachtrijLegen(db);
        return;
    }
    if (db.onlineLijst.empty())
        return;
    const uint32_t persoonId = db.onlineLijst.front().PersoonId;
    db.onlineLijst.erase(db.onlineLijst.begin());
    weergave(persoonId);
}

void ClsOnlineZoeken::OnlineTokenOntvangen(ClsThreadVelta& thread)
{
    if (!handlerMag())
        return;
    ClsDatabase& db = *Nskestrum::OpenDatabase;
    const int32_t code = thread.ResultCode();
    zetServerStatus(code);
    if (code != ClsThreadVelta::Online) {
        if (const QString regel = Statusregel(code, false); Nskestrum::DebugLogging && !regel.isEmpty())
            ClsLog::Instantie().Schrijf(regel);
        if (code == ClsThreadVelta::Offline)
            wachtrijLegen(db);
        m_ondersteuning.Stop(true);
        return;
    }
    const std::unique_ptr<ClsMyHeritageMatchCompleteRecord> antwoord = thread.NeemResult();
    ClsMyHeritageMatchApi::ApplyTokenResponse(antwoord.get(), *m_token);
    m_ondersteuning.Stop(true);
    if (m_token->IsValid()) {
        m_token->ResetAttempts();
        VeltaRequest& wachtend = m_ondersteuning.Request();
        const QByteArray id = std::exchange(wachtend.PendingId, {});
        const QByteArray json = std::exchange(wachtend.PendingJson, {});
        OnlineMatchesAanvragen(id, json);
    } else {
        m_token->CountAttempt();
    }
}

void ClsOnlineZoeken::OnlineVeltaAntwoordOntvangen(ClsThreadVelta& thread)
{
    if (!handlerMag())
        return;
    ClsDatabase& db = *Nskestrum::OpenDatabase;
    const int32_t code = thread.ResultCode();
    zetServerStatus(code);
    std::unique_ptr<ClsMyHeritageMatchCompleteRecord> antwoord = thread.NeemResult();
    if (code == ClsThreadVelta::Online && !db.onlineLijst.empty()) {
        const OnlineZoekOpdracht eerste = db.onlineLijst.front();
        ClsMyHeritageMatchApi::ReportMatches(db, antwoord.get(), eerste.PersoonId, eerste.AanvraagReden);
    }
    if (const QString regel = Statusregel(code, false); !regel.isEmpty())
        ClsLog::Instantie().Debug(regel);
    m_ondersteuning.Stop(true);
    if (code == ClsThreadVelta::Offline) {
        wachtrijLegen(db);
        return;
    }
    if (db.onlineLijst.empty())
        return;
    const uint32_t persoonId = db.onlineLijst.front().PersoonId;
    weergave(persoonId);
    if (!db.onlineLijst.empty())
        db.onlineLijst.erase(db.onlineLijst.begin());
}

ClsMyHeritageMonitorData ClsOnlineZoeken::MonitorGegevens() const
{
    ClsMyHeritageMonitorData d;
    d.TokenExpiry = m_token->Expiry();
    d.ServerStatus = serverStatus();
    const ClsMyHeritageRateLimitingRecord& rate = *m_ondersteuning.RateLimits();
    d.Window = rate.Window();
    d.Limit = rate.Limit();
    d.Remaining = rate.Remaining();
    d.RetryAfter = rate.RetryAfter();
    if (const ClsDatabase* db = Nskestrum::OpenDatabase; db != nullptr && db->isGeopend) {
        d.QueuedRequests = uint32_t(db->onlineLijst.size());
        d.QueueOpen = db->onlineActief;
    }
    return d;
}
