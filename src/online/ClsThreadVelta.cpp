#include "online/ClsThreadVelta.h"

#include "database/ClsOnlinediensten.h"
#include "online/NsOnlineMasker.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"

#include <QFile>
#include <QThread>
#include <algorithm>
#include <thread>

using namespace Qt::StringLiterals;

ClsThreadVelta::ClsThreadVelta(QByteArray url, QByteArray body, int32_t mode,
                               std::shared_ptr<ClsMyHeritageRateLimitingRecord> rateLimits,
                               std::shared_ptr<ClsMyHeritageAccessToken> accessToken, Verbinding verbinding)
    : m_url(std::move(url)), m_body(std::move(body)), m_mode(mode), m_rate(std::move(rateLimits)),
      m_token(std::move(accessToken)), m_verbinding(std::move(verbinding))
{
    zetVrijBijEinde(true);
    zetNaam(u"Velta"_s);
}

ClsThreadVelta::~ClsThreadVelta()
{
    // voerUit uses the members; the thread must have ended before they go.
    m_stop = true;
    wisBijEinde();
    beeindig();
}

void ClsThreadVelta::voerUit()
{
    // The end handler reads the results on the main thread once this has returned; the
    // object is freed after that handler.
    Request();
}

void ClsThreadVelta::Log(const QString& tekst) const
{
    ClsLog::Instantie().Schrijf(NsOnlineMasker::Maskeer(tekst));
}

void ClsThreadVelta::MonitorLog(const QString& tekst) const
{
    if (!Nskestrum::OnlineMonitor)
        return;
    const QString regel = NsOnlineMasker::Maskeer(tekst);
    ClsThreadBasis::synchroniseer([regel] {
        if (Nskestrum::OnlineMonitor)
            if (ClsOnlinediensten* diensten = Onlinediensten())
                diensten->MonitorLog(regel, true);
    });
}

void ClsThreadVelta::Request()
{
    if (!WaitForRateLimit(*m_rate, m_stop) || m_stop.load())
        return;
    m_resultCode = Online;
    const bool token = m_mode == ModeToken;
    MonitorLog(token ? u"Kestrum to Velta: request access token"_s : u"Kestrum to MyHeritage: request for matches"_s);
    if (Nskestrum::DebugLogging)
        Log(u"Server request: "_s + QString::fromUtf8(m_body));

    const auto fout = [this](const QString& melding) {
        const QString regel = u"[FOUT] "_s + melding + u" - URL "_s + QString::fromUtf8(m_url);
        MonitorLog(regel);
        if (Nskestrum::DebugLogging)
            Log(regel);
    };

    ClsHttpClient client;
    ClsHttpClient::Opties opties;
    opties.timeout = m_verbinding.timeout;
    opties.verbindTimeout = m_verbinding.verbindTimeout;
    opties.maxBytes = MaximumAntwoord;
    opties.alleenHttps = true;
    opties.volgDoorverwijzingen = false;
    opties.caBestand = QFile::decodeName(m_verbinding.caBestand);
    opties.afbreken = &m_stop;
    opties.kopregels = {QByteArrayLiteral("Content-Type: UTF-8")};
    ++m_verzonden;
    const ClsHttpClient::Antwoord antwoord = client.post(m_url, m_body, opties);

    if (!antwoord.gelukt) {
        // Refused or broken connection, a certificate refused, a timeout, an oversized body,
        // an abort by the stop flag.
        fout(antwoord.teGroot ? u"antwoord groter dan %1 bytes"_s.arg(MaximumAntwoord)
                              : (antwoord.afgebroken ? u"verzoek afgebroken"_s : antwoord.fout));
        m_resultCode = Offline;
        return;
    }
    const QString statusregel = QString::fromLatin1(antwoord.statusregel);
    MonitorLog((token ? u"Velta response: "_s : u"MyHeritage response: "_s) + statusregel);
    if (Nskestrum::DebugLogging)
        Log(u"Server response: "_s + statusregel);

    try {
        if (antwoord.status >= 400) {
            verwerkStatus(antwoord);
            fout(statusregel);
            return;
        }
        ReadRateLimitHeaders(antwoord, *m_rate);
        MonitorLog((token ? u"Velta sent "_s : u"MyHeritage sent "_s) + QString::number(antwoord.body.size())
                   + u" bytes"_s);
        if (Nskestrum::DebugLogging)
            Log(u"Server result: "_s + QString::fromUtf8(antwoord.body));
        m_result = ParseResponse(antwoord.body, m_mode, m_verbinding.direct, m_rate.get());
        m_resultCode = Online;
    } catch (const Conversiefout& e) {
        fout(QString::fromUtf8(e.what()));
        m_resultCode = Offline;
    } catch (const Antwoordfout& e) {
        m_result.reset();
        ClsLog::Instantie().Fout(NsOnlineMasker::Maskeer(u"Online: onbruikbaar antwoord (%1) - URL %2"_s.arg(
            QString::fromUtf8(e.what()), QString::fromUtf8(m_url))));
        fout(QString::fromUtf8(e.what()));
        m_resultCode = OnbekendeFout;
    }
}

void ClsThreadVelta::verwerkStatus(const ClsHttpClient::Antwoord& antwoord)
{
    switch (antwoord.status) {
    case 401:
        m_token->CountAttempt();
        try {
            m_result = ParseResponse(antwoord.body, m_mode, m_verbinding.direct, m_rate.get());
        } catch (const Antwoordfout&) {
            m_result.reset();   // the status says enough
        }
        m_resultCode = FoutToken;
        if (m_token->Attempts() > 5) {
            Log(u"[FOUT] Maximum aantal pogingen voor het verkrijgen van een access token bereikt"_s);
            MonitorLog(u"[ERROR] Maximum number of attempts to obtain access token is reached"_s);
            m_resultCode = Offline;
        }
        break;
    case 404: m_resultCode = Offline; break;
    case 429:
        ReadRetryAfter(antwoord, *m_rate);
        m_resultCode = Wacht;
        break;
    case 500: m_result = ServerErrorResult(500, 12, 0); break;
    case 503:
        ReadRetryAfter503(antwoord, *m_rate);
        m_resultCode = Offline;
        break;
    case 400: m_resultCode = FoutVerzoek; break;
    default: m_resultCode = OnbekendeFout; break;
    }
}

// ---- Rate limits

std::pair<int64_t, int64_t> ClsThreadVelta::Wachttijden(const ClsMyHeritageRateLimitingRecord& rate)
{
    const int64_t retry = std::clamp<int64_t>(rate.RetryAfter(), 0, MaximumRetryAfter) * 1000;
    const int64_t window = std::clamp<int64_t>(rate.Window(), 0, MaximumRetryAfter);
    const int64_t remaining = rate.Remaining();
    const int64_t spacing = remaining <= 0 ? window : window / remaining;
    return {retry, spacing * 1000};
}

namespace {

bool wacht(int64_t milliseconden, const std::atomic<bool>& stop)
{
    const auto einde = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconden);
    while (!stop.load()) {
        const auto nu = std::chrono::steady_clock::now();
        if (nu >= einde)
            return true;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(einde - nu, std::chrono::milliseconds(100)));
    }
    return false;
}

} // namespace

bool ClsThreadVelta::WaitForRateLimit(const ClsMyHeritageRateLimitingRecord& rate, const std::atomic<bool>& stop)
{
    if (!wacht(Wachttijden(rate).first, stop))
        return false;
    // Window and remaining are read when the second wait begins.
    return wacht(Wachttijden(rate).second, stop);
}

bool ClsThreadVelta::HeaderNumber(QByteArrayView waarde, int32_t& getal)
{
    if (waarde.isEmpty() || !std::all_of(waarde.begin(), waarde.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    int64_t n = 0;
    for (const char c : waarde) {
        n = n * 10 + (c - '0');
        if (n > std::numeric_limits<int32_t>::max())
            throw Conversiefout("'" + waarde.toByteArray().left(40).toStdString() + "' is geen geldige integerwaarde");
    }
    getal = int32_t(n);
    return true;
}

void ClsThreadVelta::ZetRetryAfter(ClsMyHeritageRateLimitingRecord& rate, int32_t seconden)
{
    if (seconden > MaximumRetryAfter) {
        ClsLog::Instantie().Waarschuwing(
            u"Online: een wachttijd van %1 seconden is begrensd tot %2"_s.arg(seconden).arg(MaximumRetryAfter));
        seconden = MaximumRetryAfter;
    }
    rate.SetRetryAfter(std::max(seconden, 0));
}

void ClsThreadVelta::ReadRateLimitHeaders(const ClsHttpClient::Antwoord& antwoord, ClsMyHeritageRateLimitingRecord& rate)
{
    rate.SetRetryAfter(0);
    const auto lees = [&](QByteArrayView naam, void (ClsMyHeritageRateLimitingRecord::*zet)(int32_t)) {
        const QList<QByteArray> waarden = antwoord.koppen(naam);
        int32_t getal = 0;
        if (!waarden.isEmpty() && HeaderNumber(waarden.first(), getal))
            (rate.*zet)(getal);
    };
    lees("X-Rate-Limit-Window", &ClsMyHeritageRateLimitingRecord::SetWindow);
    lees("X-Rate-Limit-Limit", &ClsMyHeritageRateLimitingRecord::SetLimit);
    lees("X-Rate-Limit-Remaining", &ClsMyHeritageRateLimitingRecord::SetRemaining);
}

void ClsThreadVelta::ReadRetryAfter503(const ClsHttpClient::Antwoord& antwoord, ClsMyHeritageRateLimitingRecord& rate)
{
    const QList<QByteArray> waarden = antwoord.koppen("Retry-After");
    int32_t getal = 0;
    if (!waarden.isEmpty() && HeaderNumber(waarden.first(), getal))
        ZetRetryAfter(rate, getal);
}
