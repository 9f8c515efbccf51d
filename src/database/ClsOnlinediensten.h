#pragma once
// What the online matching above the database provides to the queue of match requests:
// the names and the request document of a person, the language code of the results page,
// and one step of the online search on the main window. The online matching and the main
// window install theirs; until then no request can be built, so no person is queued (the
// database logs that once), and processing the queue does nothing.

#include "store/ClsPersoonRecord.h"

#include <QString>
#include <array>
#include <optional>

class ClsDatabase;

class ClsOnlinediensten {
public:
    // First name, nickname, last name with its prefix, married last name, father's last
    // name, husband's last name; empty where the tree has none.
    using Namenblok = std::array<QString, 6>;

    virtual ~ClsOnlinediensten() = default;
    virtual Namenblok FillNames(ClsDatabase& database, const ClsPersoonRecord& persoon) = 0;
    // The JSON text of the match request for the person with its close family; nothing
    // when it cannot be built.
    virtual std::optional<QString> BuildRequest(ClsDatabase& database, const ClsPersoonRecord& persoon,
                                                const Namenblok& namen) = 0;
    // The two-letter code of the user-interface language ("NL" ... "IT").
    virtual QString Taalcode() { return QStringLiteral("NL"); }
    // One step of the online search: the direct request to the matching service, or the
    // message to the online search service.
    virtual void OnlineZoekenStarten() {}
    virtual void OnlineBerichtOpbouwen() {}
    // A line for the online monitor (main thread only), with the time in front when asked.
    virtual void MonitorLog(const QString& /*tekst*/, bool /*metTijd*/) {}
};

// The installed services (ClsDiensten::onlinediensten), or nullptr while none are installed.
ClsOnlinediensten* Onlinediensten();
