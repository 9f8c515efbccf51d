// The answers of the online services taken into the program run and the tree: a token
// answer renews the access token; a match answer becomes the person's stored match and
// value-add records and search flags, unless nothing new came back.

#include "online/ClsMyHeritageMatchApi.h"

#include "database/ClsDatabase.h"
#include "online/ClsMyHeritageMatchCompleteRecord.h"
#include "settings/Nsinstellingen.h"
#include "settings/PrivacyModusPerThread.h"
#include "util/ClsLog.h"
#include "util/Nskestrum.h"

using namespace Qt::StringLiterals;

namespace {

void monitor(const QString& tekst)
{
    if (Nskestrum::OnlineMonitor)
        if (ClsOnlinediensten* diensten = Onlinediensten())
            diensten->MonitorLog(tekst, true);
}

bool gelijk(const ClsMyHeritageValueAddRecord& a, const ClsMyHeritageValueAddRecord& b)
{
    return a.PersoonId == b.PersoonId && a.MatchSoort == b.MatchSoort && a.MatchType == b.MatchType && a.Veld == b.Veld
        && a.Aanvulling == b.Aanvulling && a.Gereserveerd == b.Gereserveerd;
}

bool isFoto(const ClsMyHeritageValueAddRecord& v) { return v.Veld == 9 || v.Veld == 10; }

} // namespace

void ClsMyHeritageMatchApi::ApplyTokenResponse(const ClsMyHeritageMatchCompleteRecord* antwoord,
                                               ClsMyHeritageAccessToken& token)
{
    if (antwoord == nullptr) {
        ClsLog::Instantie().Fout(u"Velta: geen resultaat"_s);
        return;
    }
    if (antwoord->ErrorCode == 0) {
        token.Assign(antwoord->Token);
        return;
    }
    ClsLog::Instantie().Fout(u"Velta]: "_s + QString::number(antwoord->ErrorCode) + u" - "_s + antwoord->ErrorDescription);
}

bool ClsMyHeritageMatchApi::SameMatchResult(const ClsMyHeritageMatchRecord& a, const ClsMyHeritageMatchRecord& b)
{
    return a.PersoonId == b.PersoonId && a.MatchSoort == b.MatchSoort && a.UrlPrefix == b.UrlPrefix
        && a.RequestId() == b.RequestId() && std::equal(std::begin(a.Tellers), std::end(a.Tellers), std::begin(b.Tellers))
        && a.MatchTypeSetting() == b.MatchTypeSetting() && a.StatusSetting() == b.StatusSetting()
        && a.ConfidenceSetting() == b.ConfidenceSetting();
}

bool ClsMyHeritageMatchApi::HasUnmatchedValueAdd(const std::vector<ClsMyHeritageValueAddRecord>& eerste,
                                                 const std::vector<ClsMyHeritageValueAddRecord>& tweede, bool materiaal)
{
    for (const ClsMyHeritageValueAddRecord& v : eerste) {
        if (v.MatchType == 0 || (materiaal && isFoto(v)))
            continue;
        if (std::none_of(tweede.begin(), tweede.end(), [&](const ClsMyHeritageValueAddRecord& w) { return gelijk(v, w); }))
            return true;
    }
    return false;
}

void ClsMyHeritageMatchApi::UpdatePersonMatchState(ClsDatabase& db, uint32_t persoonId, int32_t count, int32_t score,
                                                   bool fout, bool wacht)
{
    const ClsTijdelijkePrivacymodus volledig(PrivacyModusPerThread::GeenControle);
    const ClsPersoonRecord oud = db.leesPersoon(persoonId);
    if (oud.Id == 0)
        return;
    ClsPersoonRecord nieuw = oud;
    nieuw.zetVlag(ClsPersoonRecord::MyHeritageMatchesGezocht, true);
    nieuw.zetVlag(ClsPersoonRecord::MyHeritageMatchesGezochtMaarFout, fout);
    nieuw.zetVlag(ClsPersoonRecord::MyHeritageMatchesGezochtMaarWacht, wacht);
    nieuw.MyHeritageMatches = count;
    nieuw.MyHeritageValueAdd = uint8_t(score & 0xFF);
    db.schrijfPersoon(oud, nieuw, false);
}

void ClsMyHeritageMatchApi::ReportMatches(ClsDatabase& db, ClsMyHeritageMatchCompleteRecord* antwoord,
                                          uint32_t persoonId, int32_t reden)
{
    ClsLog& log = ClsLog::Instantie();
    {
        const ClsTijdelijkePrivacymodus volledig(PrivacyModusPerThread::GeenControle);
        if (db.leesPersoon(persoonId).Id == 0) {
            log.Schrijf(u"Velta: persoon is inmiddels verwijderd"_s);
            return;
        }
    }
    if (antwoord == nullptr) {
        UpdatePersonMatchState(db, persoonId, 0, 0, true, false);
        log.Fout(u"Velta: geen resultaat"_s);
        return;
    }
    if (antwoord->ErrorCode != 0 && antwoord->ErrorCode != 500) {
        UpdatePersonMatchState(db, persoonId, 0, 0, true, false);
        log.Fout(u"Velta: "_s + QString::number(antwoord->ErrorCode) + u" - "_s + antwoord->ErrorDescription);
        return;
    }
    antwoord->Match.SetPersonId(persoonId);
    for (ClsMyHeritageValueAddRecord& v : antwoord->ValueAdds) {
        v.SetPersonId(persoonId);
        v.SetProvider(1);
    }
    ClsMyHeritageMatchRecord m = antwoord->Match;

    const QByteArray verzoekId = m.RequestId();
    const qsizetype plek = verzoekId.isEmpty() ? -1 : antwoord->Link.indexOf(verzoekId);
    const QByteArray prefix = plek > 0 ? antwoord->Link.left(plek) : QByteArray();
    m.SetUrlPrefixId(prefix.isEmpty() ? 0 : db.tekstIdZonderEigenaar(db.myHeritageMatchUrlPrefixen, QString::fromUtf8(prefix), false));

    const auto& s = Nsinstellingen::PreferencesOnlineServicesMyHeritage;
    m.SetMatchTypeSetting(uint32_t(s.Type));
    m.SetStatusSetting((s.MatchesPending ? 4u : 0u) + (s.MatchesConfirmed ? 2u : 0u) + (s.MatchesRejected ? 1u : 0u));
    m.SetConfidenceSetting(uint32_t(s.MinimalConfidence));

    const ClsMyHeritageMatchRecord bestaand = db.leesOnlineMatch(m.PersoonId, m.MatchSoort);
    if (antwoord->ErrorCode == 0 && reden != 4 && !bestaand.isLeeg() && SameMatchResult(bestaand, m)) {
        const bool materiaal = db.heeftMateriaalMet(persoonId, 1);
        const std::vector<ClsMyHeritageValueAddRecord> opgeslagen = db.onlineValueAddsVanMatch(bestaand, 0);
        if (!HasUnmatchedValueAdd(opgeslagen, antwoord->ValueAdds, materiaal)
            && !HasUnmatchedValueAdd(antwoord->ValueAdds, opgeslagen, materiaal)) {
            monitor(u"No new matches found"_s);
            return;
        }
    }
    db.verwijderOnlineValueAdd(m, false);
    if (!bestaand.isLeeg())
        db.schrijfOnlineMatch(m, false);
    else
        db.voegOnlineMatchToe(m, false);
    for (const ClsMyHeritageValueAddRecord& v : antwoord->ValueAdds) {
        if (v.MatchType == 0 || (isFoto(v) && db.heeftMateriaalMet(persoonId, 1)))
            continue;
        db.voegOnlineValueAddToe(v, false);
    }
    UpdatePersonMatchState(db, persoonId, m.Count(), m.Score(), false, antwoord->ErrorCode != 0);
    monitor(u"Matches found: "_s + QString::number(m.Count()));
    monitor(u"    Value add: "_s + QString::number(m.Score()));
}
