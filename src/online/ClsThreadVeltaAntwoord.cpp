// The readers of the online services' answers: the envelope of the online search service,
// match answers, token answers and the record of a server error. JSON is read whole and
// strictly in one pass; only the known fields are taken, each of the type it must have.

#include "online/ClsThreadVelta.h"

#include "online/ClsJsonLezer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

using Record = ClsMyHeritageMatchCompleteRecord;
using Lezer = ClsJsonLezer;
using Soort = ClsJsonLezer::Soort;

bool gelijk(QByteArrayView tekst, std::string_view naam)
{
    return size_t(tekst.size()) == naam.size() && std::memcmp(tekst.data(), naam.data(), naam.size()) == 0;
}

// A whole number within 32 bits; anything else counts as absent (and is still read).
std::optional<int32_t> geheelGetal(Lezer& lezer)
{
    if (lezer.Volgende() != Soort::Getal) {
        lezer.SlaOver();
        return std::nullopt;
    }
    const double d = lezer.LeesGetal();
    if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int32_t>::min()
        || d > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int32_t(d);
}

int32_t getal(Lezer& lezer)
{
    return geheelGetal(lezer).value_or(0);
}

QString tekst(Lezer& lezer)
{
    if (lezer.Volgende() == Soort::Tekst)
        return lezer.LeesTekst();
    lezer.SlaOver();
    return {};
}

// The members of an object, each handed to the reader of its key. A value of another type
// than an object counts as an empty object. A key given twice counts by its last value, as
// every reader resets its field before it reads.
template <typename Lid>
bool leesLeden(Lezer& lezer, Lid&& lid)
{
    if (lezer.Volgende() != Soort::Object) {
        lezer.SlaOver();
        return false;
    }
    lezer.BeginObject();
    QByteArrayView sleutel;
    bool leden = false;
    while (lezer.VolgendLid(sleutel)) {
        leden = true;
        if (!lid(sleutel))
            lezer.SlaOver();
    }
    return leden;
}

// The document as one object; Antwoordfout for anything malformed.
template <typename Lid>
void leesDocument(QByteArrayView json, Lid&& lid)
{
    try {
        Lezer lezer(json);
        if (lezer.Volgende() != Soort::Object) {
            lezer.SlaOver();
            lezer.Einde();
            throw ClsThreadVelta::Antwoordfout("het antwoord is geen JSON-object");
        }
        leesLeden(lezer, [&](QByteArrayView sleutel) { return lid(lezer, sleutel); });
        lezer.Einde();
    } catch (const Lezer::Fout& e) {
        throw ClsThreadVelta::Antwoordfout(std::string("geen geldige JSON: ") + e.what());
    }
}

// The error members that every answer may carry.
struct Foutleden {
    std::optional<int32_t> fout;
    QString beschrijving;
    std::optional<int32_t> retryAfter;

    bool lees(Lezer& lezer, QByteArrayView sleutel)
    {
        if (gelijk(sleutel, "error"))
            fout = geheelGetal(lezer);
        else if (gelijk(sleutel, "error_description"))
            beschrijving = tekst(lezer);
        else if (gelijk(sleutel, "retry_after"))
            retryAfter = geheelGetal(lezer);
        else
            return false;
        return true;
    }

    // The record of an error answer: its code and description, and for a match answer
    // also the wait it asks for (0 when it names none), taken into the rate record for
    // 429 and 503.
    std::unique_ptr<Record> foutrecord(bool metWachttijd, ClsMyHeritageRateLimitingRecord* rate = nullptr) const
    {
        auto record = std::make_unique<Record>();
        record->ErrorCode = *fout;
        record->ErrorDescription = beschrijving;
        if (metWachttijd) {
            record->RetryAfter = std::max(retryAfter.value_or(0), 0);
            if (rate != nullptr && (record->ErrorCode == 429 || record->ErrorCode == 503))
                ClsThreadVelta::ZetRetryAfter(*rate, record->RetryAfter);
        }
        return record;
    }
};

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
    std::string_view sleutel;
    int32_t categorie;
};
constexpr Sectie Secties[] = {{"record_matches", 1}, {"smart_matches", 2}, {"all", 0}};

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

namespace {

constexpr const char* ValueAddNamen[] = {
    "father", "mother", "birthdate", "birthplace", "deathdate", "deathplace", "burialplace", "story",
    "personalphoto", "additionalphoto", "middlename", "occupation", "residence", "education", "sibling",
    "spouse", "child",
};

int32_t veldSoort(QByteArrayView naam)
{
    // The names are ASCII; a name with other characters is lowered as Unicode text.
    if (std::any_of(naam.begin(), naam.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return ClsThreadVelta::ValueAddFieldKind(QString::fromUtf8(naam));
    for (size_t i = 0; i < std::size(ValueAddNamen); ++i)
        if (naam.compare(QByteArrayView(ValueAddNamen[i]), Qt::CaseInsensitive) == 0)
            return int32_t(i + 1);
    return 0;
}

} // namespace

int32_t ClsThreadVelta::ValueAddFieldKind(const QString& naam)
{
    const QString klein = naam.toLower();
    for (size_t i = 0; i < std::size(ValueAddNamen); ++i)
        if (klein == QLatin1StringView(ValueAddNamen[i]))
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
    struct Tellers {
        int32_t pending = 0, confirmed = 0, rejected = 0;
    };
    struct ValueAdd {
        bool aanwezig = false;
        int32_t score = 0;
        std::vector<ClsMyHeritageValueAddRecord> factoren;
    };
    Foutleden foutleden;
    QString link;
    QString verzoekId;
    int32_t confidence = 0;
    int32_t count = 0;
    Tellers tellers[std::size(Secties)];
    ValueAdd valueAdds[std::size(Secties)];
    std::optional<uint32_t> persoon;

    const auto sectie = [](QByteArrayView sleutel) -> int {
        for (size_t i = 0; i < std::size(Secties); ++i)
            if (gelijk(sleutel, Secties[i].sleutel))
                return int(i);
        return -1;
    };
    const auto leesFactor = [](Lezer& lezer, int32_t categorie, std::vector<ClsMyHeritageValueAddRecord>& factoren) {
        if (lezer.Volgende() != Soort::Object) {
            lezer.SlaOver();
            return;
        }
        ClsMyHeritageValueAddRecord v;
        v.Clear();
        v.SetCategory(categorie);
        const ClsMyHeritageValueAddRecord leeg = v;
        leesLeden(lezer, [&](QByteArrayView sleutel) {
            if (gelijk(sleutel, "name")) {
                v.SetVeldSoort(leeg.VeldSoort());
                if (lezer.Volgende() == Soort::Tekst)
                    v.SetVeldSoort(veldSoort(lezer.LeesTekstBytes()));
                else
                    lezer.SlaOver();
            } else if (gelijk(sleutel, "modifier")) {
                v.SetModifier(leeg.Modifier());
                if (lezer.Volgende() == Soort::Tekst)
                    v.SetModifier(gelijk(lezer.LeesTekstBytes(), "adds") ? 0 : 1);
                else
                    lezer.SlaOver();
            } else {
                return false;
            }
            return true;
        });
        factoren.push_back(v);
    };
    const auto leesValueAdd = [&](Lezer& lezer, size_t i) {
        ValueAdd& va = valueAdds[i];
        va = {};
        va.aanwezig = leesLeden(lezer, [&](QByteArrayView sleutel) {
            if (gelijk(sleutel, "score")) {
                va.score = getal(lezer);
            } else if (gelijk(sleutel, "factors")) {
                va.factoren.clear();
                if (lezer.Volgende() != Soort::Array)
                    return false;
                lezer.BeginArray();
                while (lezer.VolgendElement())
                    leesFactor(lezer, Secties[i].categorie, va.factoren);
            } else {
                return false;
            }
            return true;
        });
    };

    leesDocument(json, [&](Lezer& lezer, QByteArrayView sleutel) {
        if (foutleden.lees(lezer, sleutel)) {
        } else if (gelijk(sleutel, "link")) {
            link = tekst(lezer);
        } else if (gelijk(sleutel, "request_id")) {
            verzoekId = tekst(lezer);
        } else if (gelijk(sleutel, "match_confidence")) {
            confidence = getal(lezer);
        } else if (gelijk(sleutel, "count")) {
            count = getal(lezer);
        } else if (const int i = sectie(sleutel); i >= 0) {
            Tellers& t = tellers[i];
            t = {};
            leesLeden(lezer, [&](QByteArrayView naam) {
                if (gelijk(naam, "pending"))
                    t.pending = getal(lezer);
                else if (gelijk(naam, "confirmed"))
                    t.confirmed = getal(lezer);
                else if (gelijk(naam, "rejected"))
                    t.rejected = getal(lezer);
                else
                    return false;
                return true;
            });
        } else if (gelijk(sleutel, "aggregate_value_add")) {
            for (ValueAdd& va : valueAdds)
                va = {};
            leesLeden(lezer, [&](QByteArrayView naam) {
                const int j = sectie(naam);
                if (j < 0)
                    return false;
                leesValueAdd(lezer, size_t(j));
                return true;
            });
        } else if (gelijk(sleutel, "external_matches")) {
            // The first match of a list, or the match itself.
            persoon.reset();
            bool lijst = lezer.Volgende() == Soort::Array;
            if (lijst) {
                lezer.BeginArray();
                if (!lezer.VolgendElement())
                    return true;
            }
            leesLeden(lezer, [&](QByteArrayView naam) {
                if (!gelijk(naam, "individual_id"))
                    return false;
                persoon.reset();
                const QString id = tekst(lezer);
                bool goed = false;
                const uint32_t nummer = id.mid(id.lastIndexOf(u'-') + 1).toUInt(&goed);
                if (goed && !id.isEmpty())
                    persoon = nummer;
                return true;
            });
            if (lijst)
                while (lezer.VolgendElement())
                    lezer.SlaOver();
        } else {
            return false;
        }
        return true;
    });

    if (foutleden.fout)
        return foutleden.foutrecord(true, rate);
    auto record = std::make_unique<Record>();
    ClsMyHeritageMatchRecord& m = record->Match;
    link.remove(u'\\');
    record->Link = link.toUtf8();
    m.SetRequestId(verzoekId.toUtf8());
    m.SetMinimalConfidence(confidence);
    m.SetCount(count);
    for (size_t i = 0; i < std::size(Secties); ++i) {
        const int32_t categorie = Secties[i].categorie;
        zetTellers(m, categorie, tellers[i].pending, tellers[i].confirmed, tellers[i].rejected);
        if (!valueAdds[i].aanwezig)
            continue;
        zetScore(m, categorie, valueAdds[i].score);
        record->ValueAdds.insert(record->ValueAdds.end(), valueAdds[i].factoren.begin(), valueAdds[i].factoren.end());
    }
    if (persoon)
        m.SetPersonId(*persoon);
    m.SetProvider(1);
    return record;
}

std::unique_ptr<Record> ClsThreadVelta::ParseTokenResponse(const QByteArray& json)
{
    Foutleden foutleden;
    QString bearer;
    int32_t levensduur = 0;
    leesDocument(json, [&](Lezer& lezer, QByteArrayView sleutel) {
        if (foutleden.lees(lezer, sleutel)) {
        } else if (gelijk(sleutel, "bearer_token")) {
            bearer = tekst(lezer);
        } else if (gelijk(sleutel, "life_time")) {
            levensduur = getal(lezer);
        } else {
            return false;
        }
        return true;
    });
    if (foutleden.fout)
        return foutleden.foutrecord(false);
    auto record = std::make_unique<Record>();
    ClsMyHeritageAccessToken token;
    token.SetToken(bearer);
    token.SetExpiry(ClsMyHeritageAccessToken::ExpiryVanaf(ClsDatumEnTijd::Nu(), levensduur));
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
    Foutleden foutleden;
    try {
        leesDocument(antwoord.body, [&](Lezer& lezer, QByteArrayView sleutel) { return foutleden.lees(lezer, sleutel); });
    } catch (const Antwoordfout&) {
        return;   // a body without a usable retry leaves the wait as it is
    }
    if (foutleden.fout == 429 && foutleden.retryAfter)
        ZetRetryAfter(rate, *foutleden.retryAfter);
}
