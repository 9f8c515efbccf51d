#pragma once
// The matching service's side of a tree: the match request of a person with the close
// family (names, events, relatives, photo count), the messages to the online search
// service, and the answers taken into the tree (the access token renewed, the match and
// value-add records stored with the person's search flags).

#include "database/ClsMyHeritageMatchRecord.h"
#include "database/ClsMyHeritageValueAddRecord.h"
#include "database/ClsOnlinediensten.h"
#include "dates/ClsDatum.h"
#include "store/ClsFeitRecord.h"
#include "store/ClsPersoonRecord.h"
#include "store/ClsRelatieRecord.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

class ClsDatabase;
class ClsMyHeritageAccessToken;
struct ClsMyHeritageMatchCompleteRecord;

struct ClsMyHeritageMatchApiNamesRecord {
    QString FirstName;
    QString NickName;
    QString LastName;
    QString MarriedLastName;
    QString FatherLastName;
    QString HusbandLastName;

    bool HeeftNaam() const
    {
        return !FirstName.isEmpty() || !NickName.isEmpty() || !LastName.isEmpty() || !MarriedLastName.isEmpty()
            || !FatherLastName.isEmpty() || !HusbandLastName.isEmpty();
    }
};

struct ClsMyHeritageMatchApiEventRecord {
    int32_t Kind = -1;   // 0 an event of the person, 1 of a relation
    QStringView EventType;   // one of the program's constant type names
    QString Header;
    ClsDatum Date;
    ClsDatum EndDate;
    uint32_t Place = 0;
};

class ClsMyHeritageMatchApi {
public:
    // ---- The request

    static ClsMyHeritageMatchApiNamesRecord FillNames(ClsDatabase& db, const ClsPersoonRecord& persoon);
    static ClsOnlinediensten::Namenblok AlsNamenblok(const ClsMyHeritageMatchApiNamesRecord& namen);
    // The whole document without line breaks.
    static QString BuildRequest(ClsDatabase& db, const ClsPersoonRecord& proband);
    static QString FormatDate(ClsDatum datum, ClsDatum eind);
    static void MovePrefix(ClsMyHeritageMatchApiNamesRecord& namen, const QString& voorvoegsel);
    // The tree's GUID in its registry form without braces (36 characters, upper case).
    static QString StamboomGuid(ClsDatabase& db);
    static QString IndividualId(ClsDatabase& db, uint32_t persoonId);

    // ---- Messages to the online search service

    static QString WriteSettingsXml();
    // Type 5 (token request) without JSON, type 3 (relayed match request) with it. Inside
    // the JSON "<", ">" and "&" are written as JSON escapes, so the envelope stays whole.
    static QByteArray Bericht(ClsDatabase& db, int32_t type, int32_t referentie, const QByteArray& json = {});

    // ---- The match request's address

    static QByteArray MatchAdres(const QString& basis, const QByteArray& verzoekId, const QString& token);

    // ---- Answers into the tree

    static void ApplyTokenResponse(const ClsMyHeritageMatchCompleteRecord* antwoord, ClsMyHeritageAccessToken& token);
    static void ReportMatches(ClsDatabase& db, ClsMyHeritageMatchCompleteRecord* antwoord, uint32_t persoonId,
                              int32_t reden);
    static void UpdatePersonMatchState(ClsDatabase& db, uint32_t persoonId, int32_t count, int32_t score, bool fout,
                                       bool wacht);
    static bool HasUnmatchedValueAdd(const std::vector<ClsMyHeritageValueAddRecord>& eerste,
                                     const std::vector<ClsMyHeritageValueAddRecord>& tweede, bool materiaal);
    static bool SameMatchResult(const ClsMyHeritageMatchRecord& a, const ClsMyHeritageMatchRecord& b);
};
