#pragma once
// One parsed answer of the online services: a token answer fills the token, a match answer
// the match record with its value-add records and link, an error answer the error fields.

#include "database/ClsMyHeritageMatchRecord.h"
#include "database/ClsMyHeritageValueAddRecord.h"
#include "online/ClsMyHeritageAccessToken.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

struct ClsMyHeritageMatchCompleteRecord {
    ClsMyHeritageMatchCompleteRecord() { Match.Clear(); }

    ClsMyHeritageAccessToken Token;
    ClsMyHeritageMatchRecord Match;
    std::vector<ClsMyHeritageValueAddRecord> ValueAdds;
    QByteArray Link;
    int32_t ErrorCode = 0;
    QString ErrorDescription;
    int32_t RetryAfter = 0;
};
