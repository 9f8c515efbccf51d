#pragma once
// The stored online match of a person: the summary of the matching service's last answer
// (counts per kind and status, scores), the request id and link prefix of its results page,
// the settings it was asked under, and when it was asked and is due again. One slot of the
// online-match table, 124 bytes kept as they lie in memory:
//
//   0 person id  4 provider (1)  8 called date  12 called time  16 next-call date
//   20 next-call time  24 URL prefix text id  28 request id (36 bytes, zero-terminated)
//   64 minimal confidence  68 count  72-84 record pending/confirmed/rejected/score
//   88-100 smart ...  104-112 all pending/confirmed/rejected  116 score  120 settings word
//
// Settings word: bits 0-1 match type, 2-4 statuses (4 pending, 2 confirmed, 1 rejected),
// 5-11 minimal confidence; the other bits are reserved and 0.

#include "dates/ClsDatumEnTijd.h"

#include <QByteArray>
#include <QByteArrayView>
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

static_assert(std::endian::native == std::endian::little, "online-match records are stored as their little-endian memory image");

struct ClsMyHeritageMatchRecord {
    static constexpr int Grootte = 124;
    static constexpr int VerzoekIdRuimte = 36;   // 35 characters and the terminator

    uint32_t PersoonId = 0;          // 0 in an empty record
    int32_t MatchSoort = 0;          // the provider: 1 in every record the program makes
    uint32_t GevraagdDatum = 0;
    uint32_t GevraagdTijd = 0;
    uint32_t VolgendeDatum = 0;
    uint32_t VolgendeTijd = 0;
    uint32_t UrlPrefix = 0;          // text id in the URL prefix table; 0 none
    char VerzoekIdTekst[VerzoekIdRuimte] = {};
    int32_t Tellers[14] = {};        // in the order of the layout above, from offset 64
    uint32_t Instellingen = 0;

    // ---- Key, times, link

    uint32_t PersonId() const { return PersoonId; }
    void SetPersonId(uint32_t id) { PersoonId = id; }
    int32_t Provider() const { return MatchSoort; }
    void SetProvider(int32_t provider) { MatchSoort = provider; }
    ClsDatumEnTijd Called() const { return moment(GevraagdDatum, GevraagdTijd); }
    void SetCalled(const ClsDatumEnTijd& m)
    {
        GevraagdDatum = m.datum().waarde();
        GevraagdTijd = m.tijd().waarde();
    }
    ClsDatumEnTijd NextCall() const { return moment(VolgendeDatum, VolgendeTijd); }
    void SetNextCall(const ClsDatumEnTijd& m)
    {
        VolgendeDatum = m.datum().waarde();
        VolgendeTijd = m.tijd().waarde();
    }
    uint32_t UrlPrefixId() const { return UrlPrefix; }
    void SetUrlPrefixId(uint32_t id) { UrlPrefix = id; }
    // The request id up to its terminator (or the end of the field in a damaged record).
    QByteArray RequestId() const
    {
        const char* einde = std::find(std::begin(VerzoekIdTekst), std::end(VerzoekIdTekst), '\0');
        return QByteArray(VerzoekIdTekst, einde - std::begin(VerzoekIdTekst));
    }
    // The first 35 bytes of the text, terminated; the bytes after the terminator stay.
    void SetRequestId(QByteArrayView tekst)
    {
        const auto n = std::min<qsizetype>(tekst.size(), VerzoekIdRuimte - 1);
        if (n > 0)
            std::memcpy(VerzoekIdTekst, tekst.data(), size_t(n));
        VerzoekIdTekst[n] = '\0';
    }

    // ---- Counts and scores

    enum Teller {
        TelMinimalConfidence, TelCount, TelRecordPending, TelRecordConfirmed, TelRecordRejected, TelRecordScore,
        TelSmartPending, TelSmartConfirmed, TelSmartRejected, TelSmartScore, TelAllPending, TelAllConfirmed,
        TelAllRejected, TelScore
    };
    int32_t MinimalConfidence() const { return Tellers[TelMinimalConfidence]; }
    int32_t Count() const { return Tellers[TelCount]; }
    int32_t RecordPending() const { return Tellers[TelRecordPending]; }
    int32_t RecordConfirmed() const { return Tellers[TelRecordConfirmed]; }
    int32_t RecordRejected() const { return Tellers[TelRecordRejected]; }
    int32_t RecordScore() const { return Tellers[TelRecordScore]; }
    int32_t SmartPending() const { return Tellers[TelSmartPending]; }
    int32_t SmartConfirmed() const { return Tellers[TelSmartConfirmed]; }
    int32_t SmartRejected() const { return Tellers[TelSmartRejected]; }
    int32_t SmartScore() const { return Tellers[TelSmartScore]; }
    int32_t AllPending() const { return Tellers[TelAllPending]; }
    int32_t AllConfirmed() const { return Tellers[TelAllConfirmed]; }
    int32_t AllRejected() const { return Tellers[TelAllRejected]; }
    int32_t Score() const { return Tellers[TelScore]; }
    void SetMinimalConfidence(int32_t w) { Tellers[TelMinimalConfidence] = w; }
    void SetCount(int32_t w) { Tellers[TelCount] = w; }
    void SetRecordPending(int32_t w) { Tellers[TelRecordPending] = w; }
    void SetRecordConfirmed(int32_t w) { Tellers[TelRecordConfirmed] = w; }
    void SetRecordRejected(int32_t w) { Tellers[TelRecordRejected] = w; }
    void SetRecordScore(int32_t w) { Tellers[TelRecordScore] = w; }
    void SetSmartPending(int32_t w) { Tellers[TelSmartPending] = w; }
    void SetSmartConfirmed(int32_t w) { Tellers[TelSmartConfirmed] = w; }
    void SetSmartRejected(int32_t w) { Tellers[TelSmartRejected] = w; }
    void SetSmartScore(int32_t w) { Tellers[TelSmartScore] = w; }
    void SetAllPending(int32_t w) { Tellers[TelAllPending] = w; }
    void SetAllConfirmed(int32_t w) { Tellers[TelAllConfirmed] = w; }
    void SetAllRejected(int32_t w) { Tellers[TelAllRejected] = w; }
    void SetScore(int32_t w) { Tellers[TelScore] = w; }

    // The "all matches" counters take no part.
    int32_t CountRecordMatches() const { return RecordPending() + RecordConfirmed() + RecordRejected(); }
    int32_t CountSmartMatches() const { return SmartPending() + SmartConfirmed() + SmartRejected(); }
    int32_t CountAllMatches() const { return CountRecordMatches() + CountSmartMatches(); }

    // ---- Settings word

    static constexpr uint32_t StatusPending = 4;
    static constexpr uint32_t StatusConfirmed = 2;
    static constexpr uint32_t StatusRejected = 1;

    uint32_t MatchTypeSetting() const { return Instellingen & 0x3u; }
    uint32_t StatusSetting() const { return (Instellingen >> 2) & 0x7u; }
    uint32_t ConfidenceSetting() const { return (Instellingen >> 5) & 0x7Fu; }
    void SetMatchTypeSetting(uint32_t w) { zetBits(0, 0x3u, w); }
    void SetStatusSetting(uint32_t w) { zetBits(2, 0x7u, w); }
    void SetConfidenceSetting(uint32_t w) { zetBits(5, 0x7Fu, w); }

    // ---- Whole record

    void Clear()
    {
        PersoonId = 0;
        MatchSoort = 0;
        GevraagdDatum = GevraagdTijd = VolgendeDatum = VolgendeTijd = 0;
        UrlPrefix = 0;
        VerzoekIdTekst[0] = '\0';   // the other bytes carry no meaning
        std::fill(std::begin(Tellers), std::end(Tellers), 0);
        Instellingen = 0;
    }
    bool isLeeg() const { return PersoonId == 0; }

    // Every field, the request ids as terminated texts, the whole settings word.
    bool IsGelijk(const ClsMyHeritageMatchRecord& b) const
    {
        return PersoonId == b.PersoonId && MatchSoort == b.MatchSoort && GevraagdDatum == b.GevraagdDatum
            && GevraagdTijd == b.GevraagdTijd && VolgendeDatum == b.VolgendeDatum && VolgendeTijd == b.VolgendeTijd
            && UrlPrefix == b.UrlPrefix && RequestId() == b.RequestId()
            && std::equal(std::begin(Tellers), std::end(Tellers), std::begin(b.Tellers))
            && Instellingen == b.Instellingen;
    }
    friend bool operator==(const ClsMyHeritageMatchRecord& a, const ClsMyHeritageMatchRecord& b)
    {
        return a.IsGelijk(b);
    }

private:
    static ClsDatumEnTijd moment(uint32_t datum, uint32_t tijd)
    {
        ClsDatum d;
        d.zetWaarde(datum);
        return ClsDatumEnTijd(d, ClsTijd(tijd));
    }
    void zetBits(int plaats, uint32_t masker, uint32_t w)
    {
        Instellingen = (Instellingen & ~(masker << plaats)) | ((w & masker) << plaats);
    }
};
static_assert(sizeof(ClsMyHeritageMatchRecord) == ClsMyHeritageMatchRecord::Grootte);
static_assert(offsetof(ClsMyHeritageMatchRecord, VerzoekIdTekst) == 28);
static_assert(offsetof(ClsMyHeritageMatchRecord, Tellers) == 64);
static_assert(offsetof(ClsMyHeritageMatchRecord, Instellingen) == 120);
static_assert(std::is_trivially_copyable_v<ClsMyHeritageMatchRecord>);
static_assert(std::is_standard_layout_v<ClsMyHeritageMatchRecord>);
static_assert(std::has_unique_object_representations_v<ClsMyHeritageMatchRecord>);
