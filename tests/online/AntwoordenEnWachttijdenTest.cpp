// The parts of the online matching that need no network: rate waits, header numbers, the
// four kinds of answer, token validity, the match address, the messages and the masks.

#include "database/ClsDatabase.h"
#include "online/ClsMyHeritageMatchApi.h"
#include "online/ClsThreadVelta.h"
#include "online/NsOnlineMasker.h"
#include "settings/Nsinstellingen.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Builds a record with only the window, the remaining count and the retry wait set; the limit
// keeps the record's own default. The header test relies on that default when it expects a limit
// of 30 after refusing a new one.
ClsMyHeritageRateLimitingRecord rate(int32_t window, int32_t remaining, int32_t retry)
{
    ClsMyHeritageRateLimitingRecord r;
    r.SetWindow(window);
    r.SetRemaining(remaining);
    r.SetRetryAfter(retry);
    return r;
}

// The online settings are one global block that the code under test reads, so each test in this
// fixture starts from the same known values and puts the earlier ones back afterwards. A test may
// therefore change fields freely without affecting the tests after it.
class MetInstellingen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The copy has to be taken before the reset below, or TearDown would put back the test's
        // values instead of the earlier ones.
        m_bewaard = Nsinstellingen::PreferencesOnlineServicesMyHeritage;
        auto& m = Nsinstellingen::PreferencesOnlineServicesMyHeritage;
        // Clears the fields that are not set below as well, such as Type and MyHeritageOffline, on
        // which the expected settings text depends.
        m = {};
        m.MatchesPending = true;
        m.MinimalConfidence = 10;
        m.MyHeritageError = 200;
        m.CallMyHeritageFromKestrum = true;
    }
    void TearDown() override { Nsinstellingen::PreferencesOnlineServicesMyHeritage = m_bewaard; }

private:
    // The type follows the global's declaration. Stripping a reference makes sure this is a
    // separate value: a reference would alias the global and restore nothing.
    std::remove_reference_t<decltype(Nsinstellingen::PreferencesOnlineServicesMyHeritage)> m_bewaard;
};

} // namespace

TEST(RateLimits, TheWaitBeforeARequestFollowsRetryAfterThenTheSpacingOfTheWindow)
{
    struct Geval {
        int32_t window, remaining, retry;
        int64_t retryMs, spacingMs;
    };
    // Spacing is the window divided by the remaining requests, in whole seconds before it becomes
    // milliseconds: 60 / 7 gives 8 and so 8000, not 8571. With nothing remaining the whole window
    // is waited out, and with more requests left than seconds (60 / 61) there is no spacing. A
    // negative retry counts as zero. The two waits are worked out independently, so a retry of 30
    // seconds leaves the spacing at 2000.
    const Geval gevallen[] = {
        {60, 30, 0, 0, 2000},   {60, 7, 0, 0, 8000},     {60, 0, 0, 0, 60000},
        {60, 61, 0, 0, 0},      {60, 30, 30, 30000, 2000}, {60, 30, -5, 0, 2000},
        // A server's absurd numbers wait at most a day each.
        {60, 30, 2000000000, 86400000, 2000}, {2000000000, 0, 0, 0, 86400000},
    };
    for (const Geval& g : gevallen) {
        const auto [retry, spacing] = ClsThreadVelta::Wachttijden(rate(g.window, g.remaining, g.retry));
        EXPECT_EQ(retry, g.retryMs) << g.window << " " << g.remaining << " " << g.retry;
        EXPECT_EQ(spacing, g.spacingMs) << g.window << " " << g.remaining << " " << g.retry;
    }
    // A record that no answer has filled yet gives no retry wait but does space requests, by the
    // same 2000 ms as a window of 60 with 30 remaining.
    EXPECT_EQ(ClsThreadVelta::Wachttijden(ClsMyHeritageRateLimitingRecord()), (std::pair<int64_t, int64_t>{0, 2000}));
}

// The record asks for a retry wait of 30 seconds, and the flag is raised from another thread after
// 150 ms. The bound of 2 seconds leaves room for a slow machine, yet is far below the wait that
// was asked for.
TEST(RateLimits, AStopEndsALongWaitAtOnce)
{
    const ClsMyHeritageRateLimitingRecord r = rate(60, 30, 30);
    std::atomic<bool> stop{false};
    std::thread zetter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        stop = true;
    });
    const auto begin = std::chrono::steady_clock::now();
    // False means the wait was broken off. This must stay a non-fatal check: a fatal one would
    // leave the test before the join, and destroying a thread that is still joinable ends the
    // whole program.
    EXPECT_FALSE(ClsThreadVelta::WaitForRateLimit(r, stop));
    zetter.join();
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(2));
}

TEST(RateLimits, HeaderNumbersAreDigitsOnlyAndTooLargeOnesFailTheRequest)
{
    // The last value is the largest that fits in 32 signed bits, so the upper bound itself is
    // still accepted.
    const std::pair<const char*, int32_t> goed[] = {{"0", 0}, {"120", 120}, {"2147483647", 2147483647}};
    for (const auto& [tekst, waarde] : goed) {
        int32_t n = -1;
        EXPECT_TRUE(ClsThreadVelta::HeaderNumber(tekst, n)) << tekst;
        EXPECT_EQ(n, waarde);
    }
    // A refused text returns false and leaves the output alone; the 42 set beforehand shows this.
    // Signs, fractions, units, a leading space, a date and a non-ASCII byte are all refused, as is
    // an empty text.
    for (const char* tekst : {"", "+5", "-1", "1.5", "10s", " 7", "Wed, 21 Oct 2026 07:28:00 GMT", "\xE9"}) {
        int32_t n = 42;
        EXPECT_FALSE(ClsThreadVelta::HeaderNumber(tekst, n)) << tekst;
        EXPECT_EQ(n, 42);
    }
    int32_t n = 0;
    // Only digits, but beyond 32 bits: this is reported by an exception, unlike a text that is not
    // a number, which merely returns false.
    EXPECT_THROW(ClsThreadVelta::HeaderNumber("99999999999", n), ClsThreadVelta::Conversiefout);
}

TEST(RateLimits, RateHeadersAreFoundWhateverTheirCaseAndAnAnswerWithoutThemOnlyClearsTheRetry)
{
    ClsMyHeritageRateLimitingRecord r = rate(60, 30, 40);
    ClsHttpClient::Antwoord a;
    // The header names differ in case on purpose. There is no retry header among them, so the 40
    // in the record is cleared to 0, while the refused limit does not clear anything.
    a.kopregels = {{"x-rate-limit-WINDOW", "90"}, {"X-Rate-Limit-Remaining", "0"}, {"X-Rate-Limit-Limit", "1.5"}};
    ClsThreadVelta::ReadRateLimitHeaders(a, r);
    EXPECT_EQ(r.Window(), 90);
    EXPECT_EQ(r.Remaining(), 0);
    EXPECT_EQ(r.Limit(), 30);   // refused: kept
    EXPECT_EQ(r.RetryAfter(), 0);

    // 429: the header counts before the body; a header given as a date is refused and the
    // body is then not consulted either.
    ClsHttpClient::Antwoord teVeel;
    // Without a retry header the wait comes from the JSON body.
    teVeel.body = R"({"error": 429, "retry_after": 30})";
    ClsThreadVelta::ReadRetryAfter(teVeel, r);
    EXPECT_EQ(r.RetryAfter(), 30);
    teVeel.kopregels = {{"Retry-After", "Wed, 21 Oct 2026 07:28:00 GMT"}};
    // A value other than the body's 30 is set first, so that the check can tell "left alone" from
    // "read from the body".
    r.SetRetryAfter(5);
    ClsThreadVelta::ReadRetryAfter(teVeel, r);
    EXPECT_EQ(r.RetryAfter(), 5);
    ClsHttpClient::Antwoord bezet;
    bezet.kopregels = {{"retry-after", "120"}};
    ClsThreadVelta::ReadRetryAfter503(bezet, r);
    EXPECT_EQ(r.RetryAfter(), 120);
}

TEST_F(MetInstellingen, MatchAnswersAreMappedFieldByFieldAndAWrongTypeCountsAsAbsent)
{
    ClsMyHeritageRateLimitingRecord r;
    // The error code decides what happens to the caller's wait: 429 takes it from the body, 503
    // without a retry_after sets it to 0, and 404 leaves it as it was. The 9 set before the 404
    // makes that last case visible.
    auto fout = ClsThreadVelta::ParseMatchResponse(R"({"error": 429, "retry_after": 30, "error_description": "x"})", &r);
    EXPECT_EQ(fout->ErrorCode, 429);
    EXPECT_EQ(fout->RetryAfter, 30);
    EXPECT_EQ(r.RetryAfter(), 30);
    ClsThreadVelta::ParseMatchResponse(R"({"error": 503})", &r);
    EXPECT_EQ(r.RetryAfter(), 0);
    r.SetRetryAfter(9);
    EXPECT_EQ(ClsThreadVelta::ParseMatchResponse(R"({"error": 404})", &r)->ErrorCode, 404);
    EXPECT_EQ(r.RetryAfter(), 9);

    // A quoted error is no error; nor are words inside texts, which a text search would find.
    const QByteArray succes = R"({"error": "x", "request_id": "0123456789abcdef0123456789abcdef0123456789",
        "link": "https:\/\/h\/a\\b\/0123456789abcdef0123456789abcdef", "match_confidence": 50, "count": 2.5,
        "record_matches": {"pending": 3, "confirmed": 1, "rejected": "2"},
        "smart_matches": {"pending": 0, "confirmed": 2},
        "all": {"pending": 4, "confirmed": 3, "rejected": 0},
        "aggregate_value_add": {"record_matches": {"score": 80, "factors": [{"name": "Father", "modifier": "adds"},
                                  {"name": "occupation", "modifier": "Adds"}, {"name": "error"}, 7]},
                                "all": {"score": 300, "factors": [{"name": "birthdate", "modifier": "adds"}]}},
        "external_matches": [{"individual_id": "ABC-DEF-12"}]})";
    const auto a = ClsThreadVelta::ParseMatchResponse(succes, &r);
    EXPECT_EQ(a->ErrorCode, 0);
    // Unescaping gives a backslash between a and b, and that backslash is then dropped as well, so
    // "a\\b" in the JSON ends up as "ab".
    EXPECT_EQ(a->Link, QByteArray("https://h/ab/0123456789abcdef0123456789abcdef"));
    // The identifier in the answer has 42 characters; only the first 35 are kept.
    EXPECT_EQ(a->Match.RequestId(), QByteArray("0123456789abcdef0123456789abcdef012"));
    EXPECT_EQ(a->Match.MinimalConfidence(), 50);
    EXPECT_EQ(a->Match.Count(), 0);   // not a whole number
    EXPECT_EQ(a->Match.RecordPending(), 3);
    EXPECT_EQ(a->Match.RecordConfirmed(), 1);
    // The rejected count was sent as the text "2", and a quoted number is not converted.
    EXPECT_EQ(a->Match.RecordRejected(), 0);
    EXPECT_EQ(a->Match.SmartConfirmed(), 2);
    EXPECT_EQ(a->Match.AllPending(), 4);
    EXPECT_EQ(a->Match.RecordScore(), 80);
    EXPECT_EQ(a->Match.SmartScore(), 0);
    EXPECT_EQ(a->Match.Score(), 300);
    // The person number is what follows the last hyphen of individual_id: "ABC-DEF-12" gives 12.
    EXPECT_EQ(a->Match.PersoonId, 12u);
    EXPECT_EQ(a->Match.Provider(), 1);
    // Fatal on purpose, since the loop below indexes four elements. The fifth entry in the factor
    // lists, the bare 7, is not an object and yields no row.
    ASSERT_EQ(a->ValueAdds.size(), 4u);
    // Each row is category, field kind, modifier. Category 1 comes from record_matches and 0 from
    // all. Field names match whatever their case, but the modifier does not: "adds" gives 0 and
    // "Adds" gives 1. An unknown name gives field 0, and a missing modifier gives -1.
    const std::tuple<int32_t, int32_t, int32_t> verwacht[] = {{1, 1, 0}, {1, 12, 1}, {1, 0, -1}, {0, 3, 0}};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(std::tuple(a->ValueAdds[i].Category(), a->ValueAdds[i].VeldSoort(), a->ValueAdds[i].Modifier()),
                  verwacht[i])
            << i;

    // "[1,2]" and "null" are well-formed JSON, but an answer must be an object, so they are
    // refused like the broken texts.
    for (const char* kapot : {"", "{", "[1,2]", "{\"count\": 4,}", "null"})
        EXPECT_THROW(ClsThreadVelta::ParseMatchResponse(kapot, &r), ClsThreadVelta::Antwoordfout) << kapot;
}

TEST_F(MetInstellingen, TheAnswerReaderRefusesMalformedJsonAndReadsEveryWellFormedSpelling)
{
    ClsMyHeritageRateLimitingRecord r;
    const QByteArray diep = QByteArray(1025, '[') + QByteArray(1025, ']');
    // Besides faulty numbers, literals, escapes and punctuation, the list holds bytes that are not
    // valid UTF-8: an overlong form (C0 AF), an encoded surrogate (ED A0 80), a code point above
    // U+10FFFF (F4 90 80 80) and bare Latin-1 letters. 1e400 is well spelled but does not fit a
    // double. Half a byte order mark and a trailing vertical tab, which JSON does not count as
    // white space, are refused too.
    const QByteArray kapot[] = {
        R"({"count": 01})", R"({"count": .5})", R"({"count": 1.})", R"({"count": -})", R"({"count": 1e400})",
        R"({"count": 1e})", R"({"a": tru})", R"({"a": nul})", "{\"a\": \"x\ty\"}", R"({"a": "\x"})",
        R"({"a": "\u12"})", "{\"a\": \"\xC0\xAF\"}", "{\"a\": \"\xED\xA0\x80\"}", "{\"a\": \"\xF4\x90\x80\x80\"}",
        "{\"a\": \"\xE9t\xE9\"}", R"({"a": 1} x)", R"({"a": 1}})", R"({'a': 1})", R"({"a" 1})", R"({"a": 1 "b": 2})",
        R"({"a": [1,]})", R"({"a": [1 2]})", R"({"a": "open)", R"({"a": 1,})", "\xEF\xBB{}",
        "{\"a\": " + diep + "}", "  ", "{\"a\": 1}\x0b"};
    // Both readers get every text, so match answers and token answers are held to the same
    // strictness.
    for (const QByteArray& tekst : kapot) {
        EXPECT_THROW(ClsThreadVelta::ParseMatchResponse(tekst, &r), ClsThreadVelta::Antwoordfout) << tekst.toStdString();
        EXPECT_THROW(ClsThreadVelta::ParseTokenResponse(tekst), ClsThreadVelta::Antwoordfout) << tekst.toStdString();
    }

    // A repeated member counts by its last value; escapes in keys and texts are read; what the
    // answers do not name is skipped whole, however deep (within 1024 levels).
    const QByteArray diepGoed = QByteArray(1023, '[') + QByteArray(1023, ']');
    const QByteArray goed = "\xEF\xBB\xBF \t\r\n{\"x\": {\"y\": [1, {\"z\": null}, true, false, -0.5e-3, \"\\\"\"]}, "
                            "\"diep\": " + diepGoed + R"(, "co\u0075nt": "3", "count": 7, "match_confidence": 7,
        "match_confidence": 2147483648, "request_id": "\u00e9\ud83d\ude00", "link": "a\/b\\c",
        "record_matches": {"pending": 1}, "record_matches": {"confirmed": 5e0},
        "aggregate_value_add": {"smart_matches": {"score": 9, "factors": [{"name": "F\u0041THER", "name": 3,
            "modifier": "adds"}, {"name": "Spouse", "modifier": "adds", "modifier": "improves"}]},
            "all": {}, "all": {"factors": {"name": "child"}}},
        "external_matches": {"individual_id": "ABC-44"}} )";
    const auto a = ClsThreadVelta::ParseMatchResponse(goed, &r);
    EXPECT_EQ(a->Match.Count(), 7);
    // The last value decides even when it is unusable: the earlier 7 does not come back.
    EXPECT_EQ(a->Match.MinimalConfidence(), 0);   // beyond 32 bits: absent
    EXPECT_EQ(a->Match.RequestId(), QString::fromUtf8("é😀").toUtf8());
    EXPECT_EQ(a->Link, QByteArray("a/bc"));
    // The second record_matches replaces the first as a whole; the two are not merged, so the
    // pending count of 1 is gone.
    EXPECT_EQ(a->Match.RecordPending(), 0);
    EXPECT_EQ(a->Match.RecordConfirmed(), 5);
    EXPECT_EQ(a->Match.SmartScore(), 9);
    EXPECT_EQ(a->Match.Score(), 0);
    // Here external_matches is a single object instead of a list, and its individual_id is read
    // all the same.
    EXPECT_EQ(a->Match.PersoonId, 44u);
    // Only the two smart_matches factors count. The "child" factor stands in an object where a
    // list is expected, so it gives no row.
    ASSERT_EQ(a->ValueAdds.size(), 2u);
    // The first factor's name is repeated and ends as the number 3, so the field is unknown (0)
    // although an earlier value spelled "FATHER".
    EXPECT_EQ(std::tuple(a->ValueAdds[0].Category(), a->ValueAdds[0].VeldSoort(), a->ValueAdds[0].Modifier()),
              std::tuple(2, 0, 0));
    EXPECT_EQ(std::tuple(a->ValueAdds[1].Category(), a->ValueAdds[1].VeldSoort(), a->ValueAdds[1].Modifier()),
              std::tuple(2, 16, 1));
    // Without the repeat, the escaped name is decoded and then matched regardless of case, giving
    // field 1. An empty external_matches list does no harm.
    EXPECT_EQ(ClsThreadVelta::ParseMatchResponse(R"({"aggregate_value_add": {"record_matches": {"factors":
        [{"name": "F\u0041THER"}]}}, "external_matches": []})", &r)->ValueAdds.at(0).VeldSoort(), 1);

    // A malformed 429 body leaves the wait as it was.
    ClsHttpClient::Antwoord teVeel;
    // The closing brace is missing, so the 30 is not used although it stands there readable, and
    // no exception reaches the caller.
    teVeel.body = R"({"error": 429, "retry_after": 30)";
    r.SetRetryAfter(4);
    ClsThreadVelta::ReadRetryAfter(teVeel, r);
    EXPECT_EQ(r.RetryAfter(), 4);
}

TEST_F(MetInstellingen, TheEnvelopeDecidesHowItsJsonIsRead)
{
    // The JSON goes into the XML unescaped, so texts passed here must not contain "<" or "&".
    const auto envelop = [](const char* soort, const char* json) {
        return QByteArray("<?xml version=\"1.0\"?><Message><MessageType>") + soort + "</MessageType><JSON>" + json
            + "</JSON></Message>";
    };
    const auto token = ClsThreadVelta::ParseResponse(envelop("5", R"({"bearer_token": "t", "life_time": 43200})"),
                                                     ClsThreadVelta::ModeToken, true, nullptr);
    ASSERT_TRUE(token);
    // A month of lifetime is a month, not a negative 16-bit number of minutes.
    EXPECT_TRUE(token->Token.Valid());
    EXPECT_EQ(token->Token.BearerToken(), u"t"_s);
    // A type-4 envelope answering a token request is read as a match answer, with stamps.
    const auto match = ClsThreadVelta::ParseResponse(envelop("4", R"({"count": 3})"), ClsThreadVelta::ModeToken, true,
                                                     nullptr);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->Match.Count(), 3);
    EXPECT_FALSE(match->Match.Called().datum().isLeeg());
    // An envelope without JSON, an unhandled type and a text that is no XML message each give an
    // empty result. A type that is not a number throws instead, so callers have to deal with both
    // outcomes.
    EXPECT_FALSE(ClsThreadVelta::ParseResponse("<Message><MessageType>4</MessageType></Message>", 4, false, nullptr));
    EXPECT_FALSE(ClsThreadVelta::ParseResponse(envelop("7", "{}"), 4, false, nullptr));
    EXPECT_FALSE(ClsThreadVelta::ParseResponse("geen bericht", 4, false, nullptr));
    EXPECT_THROW(ClsThreadVelta::ParseResponse(envelop("vier", "{}"), 4, false, nullptr), ClsThreadVelta::Antwoordfout);
    const auto geweigerd = ClsThreadVelta::ParseTokenResponse(R"({"error": 17, "error_description": "nee"})");
    EXPECT_EQ(geweigerd->ErrorCode, 17);
    EXPECT_FALSE(geweigerd->Token.Valid());

    const auto serverfout = ClsThreadVelta::ServerErrorResult(500, 12, 0);
    EXPECT_EQ(serverfout->ErrorCode, 500);
    // The expected moment is built from the result's own call stamp, not from a second look at the
    // clock, so time passing during the test cannot upset the comparison.
    ClsDatumEnTijd verwacht = serverfout->Match.Called();
    verwacht.TelTijdOp(12, 0, 0, 0);
    EXPECT_EQ(serverfout->Match.NextCall(), verwacht);
}

TEST(AccessToken, ATokenIsValidUntilHalfAnHourBeforeItExpires)
{
    ClsMyHeritageAccessToken t;
    EXPECT_FALSE(t.IsValid());
    EXPECT_TRUE(t.BearerToken().isEmpty());
    t.SetToken(u"geheim"_s);
    const ClsDatumEnTijd nu = ClsDatumEnTijd::Nu();
    // Lifetimes are in minutes. 29 falls inside the half-hour margin, while 45 leaves a quarter of
    // an hour of slack, so a slow run does not tip it over. 5000000 minutes is 300000000000 ms,
    // which would not fit in 32 bits.
    const std::pair<int32_t, bool> gevallen[] = {{0, false}, {29, false}, {45, true}, {43200, true}, {5000000, true}};
    for (const auto& [minuten, geldig] : gevallen) {
        t.SetExpiry(ClsMyHeritageAccessToken::ExpiryVanaf(nu, minuten));
        EXPECT_EQ(t.Valid(), geldig) << minuten;
        // The token text is handed out only while the token is valid; otherwise callers get an
        // empty string, even though a token is set.
        EXPECT_EQ(t.BearerToken().isEmpty(), !geldig);
    }
    // An expiry with a time but no date counts as expired.
    t.SetExpiry(ClsDatumEnTijd(ClsDatum(), ClsTijd(ClsTijd::Pak(23, 0, 0, 0))));
    EXPECT_FALSE(t.Valid());
    t.CountAttempt();
    ClsMyHeritageAccessToken kopie;
    kopie.Assign(t);
    EXPECT_EQ(kopie.Attempts(), 1);
}

TEST_F(MetInstellingen, TheMatchAddressEncodesEveryQueryValue)
{
    auto& m = Nsinstellingen::PreferencesOnlineServicesMyHeritage;
    // The token holds characters with a meaning in an address: left bare, "&" would start a new
    // parameter, "#" would end the query and "+" could be read as a space.
    EXPECT_EQ(ClsMyHeritageMatchApi::MatchAdres(u"https://h/"_s, "abc", u"a+b&c=#"_s),
              QByteArray("https://h/matchingrequest-abc?bearer_token=a%2Bb%26c%3D%23&match_status=pending"
                         "&minimal_match_confidence=10&list_matches=1"));
    // With no status chosen the parameter stays in the address with an empty value, as it does for
    // an empty token.
    m.MatchesPending = false;
    EXPECT_TRUE(ClsMyHeritageMatchApi::MatchAdres(u"https://h/"_s, "abc", {}).contains(
        "?bearer_token=&match_status=&minimal_match_confidence="));
    m.MatchesConfirmed = m.MatchesRejected = true;
    // The "&" at the end of the expected text shows that the status list stops there, so pending
    // is no longer in it.
    EXPECT_TRUE(ClsMyHeritageMatchApi::MatchAdres(u"https://h/"_s, "abc", {}).contains("match_status=confirmed,rejected&"));
}

TEST_F(MetInstellingen, TheSettingsBlockHasItsExactText)
{
    EXPECT_EQ(ClsMyHeritageMatchApi::WriteSettingsXml(),
              u"<VeltaSettings><Offline>false</Offline><Error>200</Error><MinimalMatchConfidence>10"
              "</MinimalMatchConfidence><MatchType>all</MatchType></VeltaSettings>"_s);
    EXPECT_EQ(ClsMyHeritageMatchApi::WriteSettingsXml().size(), 150);
    // This type leaves out the MatchType element altogether instead of writing it empty.
    Nsinstellingen::PreferencesOnlineServicesMyHeritage.Type = 3;
    Nsinstellingen::PreferencesOnlineServicesMyHeritage.MyHeritageOffline = true;
    EXPECT_EQ(ClsMyHeritageMatchApi::WriteSettingsXml(),
              u"<VeltaSettings><Offline>true</Offline><Error>200</Error><MinimalMatchConfidence>10"
              "</MinimalMatchConfidence></VeltaSettings>"_s);
}

TEST(MatchRequest, DatesAreWrittenAsTheServiceReadsThem)
{
    const auto datum = [](int dag, int maand, int jaar, DatumKwalificatie k = DatumKwalificatie::Exact, bool bc = false) {
        ClsDatum d;   // packed as it lies, so that invalid days and months stay
        // Bit 0 is the BC flag, the year starts at bit 1, the month at 16, the day at 20 and the
        // qualification at 26. Month has four bits and day six, so the impossible 13 and 32 fit
        // without spilling into their neighbours.
        d.zetWaarde((bc ? 1u : 0u) | uint32_t(jaar) << 1 | uint32_t(maand) << 16 | uint32_t(dag) << 20
                    | uint32_t(k) << 26);
        return d;
    };
    // Parts that cannot be right are dropped from the small end: 31 April keeps month and year,
    // and day 32 of month 13 keeps the year alone. 29 February 2000 stays whole, as that was a
    // leap year. Without a year nothing is written, even when day and month are known.
    const std::pair<ClsDatum, QString> gevallen[] = {
        {datum(3, 1, 44, DatumKwalificatie::Omstreeks, true), u"ABT 3 JAN 44 BC"_s},
        {datum(31, 4, 1900), u"APR 1900"_s},
        {datum(29, 2, 2000), u"29 FEB 2000"_s},
        {datum(32, 13, 1850), u"1850"_s},
        {datum(0, 0, 44, DatumKwalificatie::Na, true), u"AFT 44 BC"_s},
        {datum(12, 3, 0), QString()},
        {ClsDatum(), QString()},
    };
    for (const auto& [d, tekst] : gevallen)
        EXPECT_EQ(ClsMyHeritageMatchApi::FormatDate(d, {}), tekst) << tekst.toStdString();
}

TEST(Masker, SecretsNeverReachALine)
{
    const QString sleutel = QString::fromUtf16(Nsinstellingen::StandaardPartnerKey);
    // One line combines the forms a secret can take: a percent-encoded token in an address, a key
    // in JSON with spaces around the colon, a token containing an escaped quote, and the key loose
    // in running text in capitals.
    const QString regel = u"[FOUT] x - URL https://h/matchingrequest-1?bearer_token=a%2Bb&match_status=pending "_s
        + u"{\"client_key\" : \""_s + sleutel + u"\",\"x\":1} <JSON>{\"bearer_token\": \"Zq9\\\"x\", \"life_time\": 5}"_s
        + u" also "_s + sleutel.toUpper();
    const QString uit = NsOnlineMasker::Maskeer(regel);
    for (const QString& geheim : {u"a%2Bb"_s, sleutel, sleutel.toUpper(), u"Zq9"_s})
        EXPECT_FALSE(uit.contains(geheim)) << uit.toStdString();
    // Masking must stop where the secret ends: the next query parameter and the next JSON member
    // have to remain readable.
    EXPECT_TRUE(uit.contains(u"match_status=pending"_s));
    EXPECT_TRUE(uit.contains(u"\"life_time\": 5"_s));
}
