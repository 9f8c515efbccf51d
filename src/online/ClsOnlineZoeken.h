#pragma once
// The online search of the open tree's queued persons, one request at a time at idle time:
// directly to the matching service with an access token (asked from the online search
// service first when none is valid), or relayed through the online search service. The
// end handlers store the answers and refresh what the windows show. It is the program's
// online services (ClsOnlinediensten): the database builds its queued requests with it and
// the idle steps run through it. Main thread only.

#include "database/ClsOnlinediensten.h"
#include "online/ClsMyHeritageAccessToken.h"
#include "online/ClsThreadOndersteuningVelta.h"

#include <QByteArray>
#include <functional>
#include <memory>

class ClsDatabase;

// One snapshot of the online state for the monitor window.
struct ClsMyHeritageMonitorData {
    ClsDatumEnTijd TokenExpiry{ClsDatum(), ClsTijd(0u)};   // filled from the token; no clock read
    int32_t ServerStatus = 0;
    uint32_t QueuedRequests = 0;
    int32_t Window = 0;
    int32_t Limit = 0;
    int32_t Remaining = 0;
    int32_t RetryAfter = 0;
    bool QueueOpen = false;
};

class ClsOnlineZoeken final : public ClsOnlinediensten {
public:
    // What the windows above provide; each may stay empty.
    struct Aanroepen {
        std::function<void(uint32_t persoonId)> weergaveBijwerken;   // after an online event for the person
        std::function<void()> huidigePersoonTonen;                 // after the queue was emptied
        std::function<bool()> alleenLezen;                         // the user's read-only mode
        std::function<bool()> bezig;                               // a group operation runs, or the program closes
        std::function<void(const QString&, bool metTijd)> monitorLog;
    };

    ClsOnlineZoeken();
    ~ClsOnlineZoeken() override;

    void zetAanroepen(Aanroepen aanroepen) { m_aanroepen = std::move(aanroepen); }
    // The limits of one exchange (tests shorten them).
    void zetTijdslimieten(std::chrono::milliseconds timeout, std::chrono::milliseconds verbindTimeout);

    // ---- ClsOnlinediensten
    Namenblok FillNames(ClsDatabase& database, const ClsPersoonRecord& persoon) override;
    std::optional<QString> BuildRequest(ClsDatabase& database, const ClsPersoonRecord& persoon,
                                        const Namenblok& namen) override;
    void OnlineZoekenStarten() override;
    void OnlineBerichtOpbouwen() override;
    void MonitorLog(const QString& tekst, bool metTijd) override;

    // The tree is closed: the running request is given up.
    void Cancel() { m_ondersteuning.Cancel(); }
    // A tree was opened or imported.
    void Heropenen() { m_ondersteuning.ZetCancelled(false); }
    // The online services were switched off: the running request ends.
    void Stoppen() { m_ondersteuning.Stop(false); }

    ClsMyHeritageMonitorData MonitorGegevens() const;
    ClsMyHeritageAccessToken& OnlineToken() { return *m_token; }
    ClsThreadOndersteuningVelta& OnlineOndersteuning() { return m_ondersteuning; }

private:
    bool magVerzenden(ClsDatabase*& db) const;
    void OnlineMatchesAanvragen(const QByteArray& verzoekId, const QByteArray& verzoek);
    void OnlineTokenAanvragen(uint32_t persoonId, const QByteArray& verzoekId, const QByteArray& verzoek);
    void OnlineMatchesOntvangen(ClsThreadVelta& thread);
    void OnlineTokenOntvangen(ClsThreadVelta& thread);
    void OnlineVeltaAntwoordOntvangen(ClsThreadVelta& thread);
    bool handlerMag() const;
    void weergave(uint32_t persoonId);
    void wachtrijLegen(ClsDatabase& db);
    ClsThreadVelta::Verbinding verbinding(bool direct) const;

    std::shared_ptr<ClsMyHeritageAccessToken> m_token = std::make_shared<ClsMyHeritageAccessToken>();
    Aanroepen m_aanroepen;
    std::chrono::milliseconds m_timeout{30000};
    std::chrono::milliseconds m_verbindTimeout{10000};
    // Last, so that its threads have ended before the members above go.
    ClsThreadOndersteuningVelta m_ondersteuning;
};
