// The readers of the online services' answers: the envelope of the online search service,
// match answers, token answers and the record of a server error. JSON is parsed whole and
// only the known fields are taken, each of the type it must have.

#include "online/ClsThreadVelta.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

using Record = ClsMyHeritageMatchCompleteRecord;

QJsonObject leesObject(const QByteArray& json)
{
    QJsonParseError fout{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &fout);
    if (fout.error != QJsonParseError::NoError)
        throw ClsThreadVelta::Antwoordfout(("geen geldige JSON: " + fout.errorString().toStdString()));
    if (!document.isObject())
        throw ClsThreadVelta::Antwoordfout("het antwoord is geen JSON-object");
    return document.object();
}

// A whole number within 32 bits; anything else counts as absent.
bool geheelGetal(const QJsonValue& waarde, int32_t& getal)
{
    if (!waarde.isDouble())
        return false;
    const double d = waarde.toDouble();
    if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int32_t>::min()
        || d > std::numeric_limits<int32_t>::max())
        return false;
    getal = int32_t(d);
    return true;
}

int32_t getal(const QJsonObject& object, QStringView sleutel)
{
    int32_t n = 0;
    return geheelGetal(object.value(sleutel), n) ? n : 0;
}

QString tekst(const QJsonObject& object, QStringView sleutel)
{
    const QJsonValue waarde = object.value(sleutel);
    return waarde.isString() ? waarde.toString() : QString();
}

QJsonObject object(const QJsonObject& ouder, QStringView sleutel)
{
    const QJsonValue waarde = ouder.value(sleutel);
    return waarde.isObject() ? waarde.toObject() : QJsonObject();
}

// The match stamps: asked now, due again in 30 days.
void stempel(Record& record)
{
    const ClsDatumEnTijd nu = ClsDatumEnTijd::Nu();
    ClsDatumEnTijd volgende = nu;
    volgende.TelDagenOp(30);
    record.Match.SetCalled(nu);
    record.Match.SetNextCall(volgende);
}

struct Sectie {
    const char16_t* sleutel;
    int32_t categorie;
};
constexpr Sectie Secties[] = {{u"record_matches", 1}, {u"smart_matches", 2}, {u"all", 0}};

void zetTellers(ClsMyHeritageMatchRecord& m, int32_t categorie, int32_t pending, int32_t confirmed, int32_t rejected)
{
    switch (categorie) {
    case 1: m.SetRecordPending(pending); m.SetRecordConfirmed(confirmed); m.SetRecordRejected(rejected); break;
    case 2: m.SetSmartPending(pending); m.SetSmartConfirmed(confirmed); m.SetSmartRejected(rejected); break;
    default: m.SetAllPending(pending); m.SetAllConfirmed(confirmed); m.SetAllRejected(rejected); break;
    }
}

void zetScore(ClsMyHeritageMatchRecord& m, int32_t categorie, int32_t score)
{
    switch (categorie) {
    case 1: m.SetRecordScore(score); break;
    case 2: m.SetSmartScore(score); break;
    default: m.SetScore(score); break;
    }
}

} // namespace

int32_t ClsThreadVelta::ValueAddFieldKind(const QString& naam)
{
    static constexpr const char16_t* Namen[] = {
        u"father", u"mother", u"birthdate", u"birthplace", u"deathdate", u"deathplace", u"burialplace", u"story",
        u"personalphoto", u"additionalphoto", u"middlename", u"occupation", u"residence", u"education", u"sibling",
        u"spouse", u"child",
    };
    const QString klein = naam.toLower();
    for (size_t i = 0; i < std::size(Namen); ++i)
        if (klein == QStringView(Namen[i]))
            return int32_t(i + 1);
    return 0;
}

QByteArray ClsThreadVelta::TextBetween(const QByteArray& tekst, QByteArrayView open, QByteArrayView sluit)
{
    const qsizetype begin = tekst.indexOf(open);
    if (begin < 0)
        return {};
    const qsizetype start = begin + open.size();
    const qsizetype einde = tekst.indexOf(sluit, start);
    if (einde < 0)
        return {};
    QByteArray deel = tekst.mid(start, einde - start);
    if (deel.isNull())
        deel = QByteArray("");   // present but empty
    return deel;
}

std::unique_ptr<Record> ClsThreadVelta::ParseResponse(const QByteArray& tekst, int32_t mode, bool direct,
                                                      ClsMyHeritageRateLimitingRecord* rate)
{
    if (tekst.isEmpty())
        return nullptr;
    if (direct && mode == ModeMatch) {
        auto record = ParseMatchResponse(tekst, rate);
        if (record)
            stempel(*record);
        return record;
    }
    return ParseEnvelope(tekst, rate);
}

std::unique_ptr<Record> ClsThreadVelta::ParseEnvelope(const QByteArray& tekst, ClsMyHeritageRateLimitingRecord* rate)
{
    const QByteArray bericht = TextBetween(tekst, "<Message", "</Message>");
    if (bericht.isNull())
        return nullptr;
    int32_t type = 0;
    const QByteArray typetekst = TextBetween(bericht, "<MessageType>", "</MessageType>");
    if (!typetekst.isNull()) {
        bool goed = false;
        type = typetekst.trimmed().toInt(&goed);
        if (!goed)
            throw Antwoordfout("berichtsoort '" + typetekst.left(20).toStdString() + "' is geen getal");
    }
    if (type != ModeMatch && type != ModeToken)
        return nullptr;
    const QByteArray json = TextBetween(tekst, "<JSON>", "</JSON>");
    if (json.isNull())
        return nullptr;
    if (type == ModeToken)
        return ParseTokenResponse(json);
    auto record = ParseMatchResponse(json, rate);
    if (record)
        stempel(*record);
    return record;
}

std::unique_ptr<Record> ClsThreadVelta::ParseMatchResponse(const QByteArray& json, ClsMyHeritageRateLimitingRecord* rate)
{
    const QJsonObject antwoord = leesObject(json);
    auto record = std::make_unique<Record>();
    ClsMyHeritageMatchRecord& m = record->Match;

    int32_t fout = 0;
    if (geheelGetal(antwoord.value(u"error"), fout)) {
        record->ErrorCode = fout;
        record->ErrorDescription = tekst(antwoord, u"error_description");
        record->RetryAfter = std::max(getal(antwoord, u"retry_after"), 0);
        if (rate != nullptr && (fout == 429 || fout == 503))
            ZetRetryAfter(*rate, record->RetryAfter);
        return record;
    }

    QString link = tekst(antwoord, u"link");
    link.remove(u'\\');
    record->Link = link.toUtf8();
    m.SetRequestId(tekst(antwoord, u"request_id").toUtf8());
    m.SetMinimalConfidence(getal(antwoord, u"match_confidence"));
    m.SetCount(getal(antwoord, u"count"));

    const QJsonObject valueAdd = object(antwoord, u"aggregate_value_add");
    for (const Sectie& sectie : Secties) {
        const QJsonObject blok = object(antwoord, sectie.sleutel);
        zetTellers(m, sectie.categorie, getal(blok, u"pending"), getal(blok, u"confirmed"), getal(blok, u"rejected"));
        const QJsonObject soort = object(valueAdd, sectie.sleutel);
        if (soort.isEmpty())
            continue;
        zetScore(m, sectie.categorie, getal(soort, u"score"));
        const QJsonValue factoren = soort.value(u"factors");
        if (!factoren.isArray())
            continue;
        for (const QJsonValue& f : factoren.toArray()) {
            if (!f.isObject())
                continue;
            const QJsonObject factor = f.toObject();
            ClsMyHeritageValueAddRecord v;
            v.Clear();
            v.SetCategory(sectie.categorie);
            if (factor.value(u"name").isString())
                v.SetVeldSoort(ValueAddFieldKind(factor.value(u"name").toString()));
            if (factor.value(u"modifier").isString())
                v.SetModifier(factor.value(u"modifier").toString() == u"adds"_s ? 0 : 1);
            record->ValueAdds.push_back(v);
        }
    }

    QJsonValue extern_ = antwoord.value(u"external_matches");
    if (extern_.isArray())
        extern_ = extern_.toArray().isEmpty() ? QJsonValue() : extern_.toArray().at(0);
    if (extern_.isObject()) {
        const QString id = tekst(extern_.toObject(), u"individual_id");
        bool goed = false;
        const uint32_t persoon = id.mid(id.lastIndexOf(u'-') + 1).toUInt(&goed);
        if (goed && !id.isEmpty())
            m.SetPersonId(persoon);
    }
    m.SetProvider(1);
    return record;
}

std::unique_ptr<Record> ClsThreadVelta::ParseTokenResponse(const QByteArray& json)
{
    const QJsonObject antwoord = leesObject(json);
    auto record = std::make_unique<Record>();
    int32_t fout = 0;
    if (geheelGetal(antwoord.value(u"error"), fout)) {
        record->ErrorCode = fout;
        record->ErrorDescription = tekst(antwoord, u"error_description");
        return record;
    }
    ClsMyHeritageAccessToken token;
    token.SetToken(tekst(antwoord, u"bearer_token"));
    token.SetExpiry(ClsMyHeritageAccessToken::ExpiryVanaf(ClsDatumEnTijd::Nu(), getal(antwoord, u"life_time")));
    record->Token = token;
    record->Match.SetProvider(1);
    return record;
}

std::unique_ptr<Record> ClsThreadVelta::ServerErrorResult(int32_t code, int32_t uren, int32_t count)
{
    auto record = std::make_unique<Record>();
    record->ErrorCode = code;
    record->Match.SetProvider(1);
    record->Match.SetCount(count);
    const ClsDatumEnTijd nu = ClsDatumEnTijd::Nu();
    ClsDatumEnTijd volgende = nu;
    volgende.TelTijdOp(int16_t(uren), 0, 0, 0);
    record->Match.SetCalled(nu);
    record->Match.SetNextCall(volgende);
    return record;
}

void ClsThreadVelta::ReadRetryAfter(const ClsHttpClient::Antwoord& antwoord, ClsMyHeritageRateLimitingRecord& rate)
{
    const QList<QByteArray> waarden = antwoord.koppen("Retry-After");
    if (!waarden.isEmpty()) {
        int32_t getal = 0;
        if (HeaderNumber(waarden.first(), getal))
            ZetRetryAfter(rate, getal);
        return;
    }
    QJsonParseError fout{};
    const QJsonDocument document = QJsonDocument::fromJson(antwoord.body, &fout);
    if (fout.error != QJsonParseError::NoError || !document.isObject())
        return;
    const QJsonObject body = document.object();
    int32_t code = 0;
    int32_t seconden = 0;
    if (geheelGetal(body.value(u"error"), code) && code == 429 && geheelGetal(body.value(u"retry_after"), seconden))
        ZetRetryAfter(rate, seconden);
}
