#include "online/NsOnlineMasker.h"

#include "online/NsOnlineInstellingen.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace NsOnlineMasker {

QString Maskeer(const QString& tekst)
{
    static const QRegularExpression query(uR"((bearer_token|client_key)=[^&#\s"'<]*)"_s);
    static const QRegularExpression json(uR"x("(bearer_token|client_key)"(\s*:\s*)"(\\.|[^"\\])*")x"_s);
    QString uit = tekst;
    uit.replace(query, u"\\1="_s + QString::fromUtf16(Masker));
    uit.replace(json, u"\"\\1\"\\2\""_s + QString::fromUtf16(Masker) + u"\""_s);
    for (const QString& sleutel : {NsOnlineInstellingen::PartnerKey(), QString::fromUtf16(NsOnlineInstellingen::StandaardPartnerKey())})
        if (!sleutel.isEmpty())
            uit.replace(sleutel, QString::fromUtf16(Masker), Qt::CaseInsensitive);
    return uit;
}

} // namespace NsOnlineMasker
