// The note on a lookup: which of several things that went wrong it tells, and how it stays one
// short line whatever it has to tell.
#include "modules/runtime/LookupNote.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Callbacks for LookupNote::begin: goOn answers 1 for each reported quote, and stop answers 0.
std::int32_t goOn(RateQuery*)
{
    return 1;
}

std::int32_t stop(RateQuery*)
{
    return 0;
}

// insuranceRead is set before report, so the flag applies to this quote when the note records it.
void reportQuote(const std::string& service, bool insuranceRead)
{
    RateQuery query;
    SetQuoteText(query.quote.serviceName, service);
    LookupNote::insuranceRead(insuranceRead);
    LookupNote::report(&query);
}

TEST(LookupNote, TellsTheWeightiestOfWhatWentWrong)
{
    LookupNote::begin(goOn);
    EXPECT_STREQ(LookupNote::text(), "");

    // A page that ends with no reason and no quote gives the no-rates note.
    LookupNote::pageEnded("host:1", "");
    EXPECT_STREQ(LookupNote::text(), "no rates on the page from host:1");

    // A page reason outranks the no-rates note, and of two reasons the first is kept.
    LookupNote::pageEnded("host:2", "HTTP status 500 from host:2");
    LookupNote::pageEnded("host:3", "empty page from host:3");
    EXPECT_STREQ(LookupNote::text(), "HTTP status 500 from host:2") << "the first problem";

    // Uninsured quotes outrank a page reason. The note lists Express and Ground, skips Priority,
    // whose insurance was read, and gives the reason of the page they followed.
    reportQuote("Express", false);
    reportQuote("Priority", true);
    reportQuote("Ground", false);
    EXPECT_STREQ(LookupNote::text(),
                 "insurance unknown for Express, Ground: empty page from host:3");

    // A refused route outranks everything recorded before it.
    LookupNote::routeRefused();
    EXPECT_STREQ(LookupNote::text(), "the carrier does not serve this route");

    LookupNote::begin(goOn);
    EXPECT_STREQ(LookupNote::text(), "") << "each lookup starts afresh";
}

// What the QuoteInsuranceNote export answers: inside the callback, the reason for the quote being
// reported, from the page that failed for it; outside a callback, nothing.
TEST(LookupNote, TellsTheCallbackWhyTheReportedQuoteHasNoInsurance)
{
    // Static, so the lambda below needs no capture and can convert to the callback type.
    static std::vector<std::string> seen;
    seen.clear();
    LookupNote::begin([](RateQuery*) -> std::int32_t {
        // For each quote this gives one of three answers: the failing page's reason, null when
        // insurance was read, or a text of its own when the page ended without a reason.
        const char* reason = LookupNote::reportedQuoteInsurance();
        seen.push_back(reason ? reason : "(known)");
        return 1;
    });
    LookupNote::pageEnded("host:1", "HTTP status 500 from host:1");
    reportQuote("Express", false);
    LookupNote::pageEnded("host:1", "");
    reportQuote("Priority", true);
    reportQuote("Ground", false);
    LookupNote::pageEnded("host:1", "timed out after 1 s waiting for host:1");
    reportQuote("Media", false);

    EXPECT_EQ(seen, (std::vector<std::string>{"HTTP status 500 from host:1", "(known)",
                                              "its page gave no amount",
                                              "timed out after 1 s waiting for host:1"}));
    EXPECT_EQ(LookupNote::reportedQuoteInsurance(), nullptr);
    // The summary lists every uninsured quote with the first of their reasons, host:1's 500, not
    // the later timeout.
    EXPECT_STREQ(LookupNote::text(),
                 "insurance unknown for Express, Ground, Media: HTTP status 500 from host:1");
}

TEST(LookupNote, AStopOrAQuoteIsNoPageWithoutRates)
{
    // Whatever the callback answers, a reported quote clears the no-rates note of the page before
    // it.
    for (const QuoteCallback callback : {goOn, stop}) {
        LookupNote::begin(callback);
        LookupNote::pageEnded("host:1", "");
        reportQuote("Express", true);
        EXPECT_STREQ(LookupNote::text(), "");
    }
}

TEST(LookupNote, ALongListIsCutAtANameAndCounted)
{
    LookupNote::begin(goOn);
    std::string reason;
    // 300 two-byte units make a 600-byte reason, so with 40 long names both parts of the note must
    // be cut.
    for (int letter = 0; letter < 300; ++letter)
        reason += "\xc3\xa9";
    LookupNote::pageEnded("host:1", reason);
    const std::string name = "Service \xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9 no.";
    for (int service = 0; service < 40; ++service)
        reportQuote(name + std::to_string(service), false);

    const std::string note = LookupNote::text();
    const std::size_t more = note.find(" more: ");
    ASSERT_NE(more, std::string::npos) << note;
    // The name list must stop on a complete name that directly follows a ", " separator.
    EXPECT_EQ(note.rfind(name, more), note.rfind(", ", more) + 2) << "ends on a whole name";
    EXPECT_LT(note.size(), 700u);
    // The reason is cut too, but never inside a character.
    EXPECT_EQ((note.size() - (more + 7)) % 2, 0u);
    EXPECT_EQ(note.substr(note.size() - 2), "\xc3\xa9");
}

TEST(LookupNote, EachThreadHasItsOwn)
{
    // A lookup begun on another thread neither sees nor clears this thread's route note.
    LookupNote::begin(goOn);
    LookupNote::routeRefused();
    std::string other;
    std::thread([&other] {
        LookupNote::begin(goOn);
        LookupNote::pageEnded("host:1", "empty page from host:1");
        other = LookupNote::text();
    }).join();
    EXPECT_EQ(other, "empty page from host:1");
    EXPECT_STREQ(LookupNote::text(), "the carrier does not serve this route");
}

} // namespace
