// A broken carrier answer must end the lookup within the time-out, without a crash, report no
// quote that the page did not show whole, and leave a note that says what went wrong.
#include "carriers/launcher/CarrierSimulator.h"
#include "settings/SettingsStore.h"
#include "tests/parcel/ParcelModuleFixture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RefusedPort.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

void setTimeoutSeconds(int seconds)
{
    SettingsStore::writeInt(QString(), QStringLiteral("Timeout"), seconds);
}

void pointAt(const std::string& host)
{
    SettingsStore::writeText(QStringLiteral("Parcelon"), QStringLiteral("RateHost"),
                             QString::fromStdString(host));
}

// note with "HOST" in place of where the simulator listens.
std::string withHost(std::string note, const CarrierSimulator& simulator)
{
    const std::size_t at = note.find("HOST");
    if (at != std::string::npos)
        note.replace(at, 4, simulator.hostAndPort().toStdString());
    return note;
}

struct FaultCase
{
    const char* mode;
    int minQuotes; // the intact page gives domesticQuotes(); a broken one a first part of it
    int maxQuotes;
    const char* note;
};

class ParcelFaultTest : public ParcelModuleFixture, public testing::WithParamInterface<FaultCase>
{
};

TEST_P(ParcelFaultTest, EndsWithinTheTimeOutWithOnlyIntactQuotesAndSaysWhy)
{
    const FaultCase& fault = GetParam();
    CarrierSimulator simulator({QStringLiteral("--fault"), QString::fromUtf8(fault.mode)});
    ASSERT_TRUE(simulator.isRunning());
    simulator.pointSettingsHere();
    setTimeoutSeconds(1);

    RateQuery query = parcelTo("USA", "90210");
    const auto started = std::chrono::steady_clock::now();
    runQuery(&query);
    const auto elapsed = std::chrono::steady_clock::now() - started;
    if (fault.mode == std::string("stall")) {
        // The form goes out as a POST: its time-out holds as exactly as a GET's. Not a speed
        // goal: a stall used to hold a post for four time-outs.
        EXPECT_GE(elapsed, std::chrono::seconds(1));
        EXPECT_LT(elapsed, std::chrono::milliseconds(1600));
    }
    EXPECT_LT(elapsed, std::chrono::seconds(10));

    const int count = static_cast<int>(quotes().size());
    EXPECT_GE(count, fault.minQuotes);
    EXPECT_LE(count, fault.maxQuotes);
    const ExpectedQuotes& intact = domesticQuotes();
    expectQuotes(quotes(), ExpectedQuotes(intact.begin(),
                                          intact.begin() + std::min<std::size_t>(quotes().size(),
                                                                                 intact.size())));
    EXPECT_EQ(lastNote(), withHost(fault.note, simulator));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ParcelFaultTest,
    testing::Values(FaultCase{"empty", 0, 0, "empty page from HOST"},
                    FaultCase{"status500", 0, 0, "HTTP status 500 from HOST"},
                    FaultCase{"reset", 0, 6, "the connection to HOST broke off"},
                    FaultCase{"stall", 0, 0, "timed out after 1 s waiting for HOST"},
                    // the real page comes first, then filler past the cap
                    FaultCase{"huge", 6, 6, ""},
                    FaultCase{"garbage", 0, 0, "no rates on the page from HOST"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.mode); });

class ParcelNoConnectionTest : public ParcelModuleFixture
{
};

TEST_F(ParcelNoConnectionTest, NamesTheHost)
{
    const RefusedPort refused;
    ASSERT_TRUE(refused.isValid());
    setTimeoutSeconds(1);

    const struct
    {
        std::string host;
        std::string note;
    } cases[] = {
        {refused.address(), "no connection to " + refused.address()},
        // The reserved top-level name never resolves.
        {"rates.parcelon.invalid", "no connection to rates.parcelon.invalid (host not found)"},
    };
    for (const auto& c : cases) {
        pointAt(c.host);
        RateQuery query = parcelTo("USA", "90210");
        runQuery(&query);
        EXPECT_TRUE(quotes().empty()) << c.host;
        EXPECT_EQ(lastNote(), c.note);
    }
}

class ParcelTimeoutSettingTest : public ParcelModuleFixture, public testing::WithParamInterface<int>
{
};

// Taken as it stands, a time-out of 0 would mean the client's own default of minutes and a
// negative one no page at all: either is raised to one second.
TEST_P(ParcelTimeoutSettingTest, ZeroOrBelowActsAsOneSecond)
{
    CarrierSimulator stalled({QStringLiteral("--fault"), QStringLiteral("stall")});
    CarrierSimulator slow({QStringLiteral("--delay-ms"), QStringLiteral("300")});
    ASSERT_TRUE(stalled.isRunning() && slow.isRunning());
    setTimeoutSeconds(GetParam());

    stalled.pointSettingsHere();
    RateQuery query = parcelTo("USA", "90210");
    const auto started = std::chrono::steady_clock::now();
    runQuery(&query);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(lastNote(), withHost("timed out after 1 s waiting for HOST", stalled));

    slow.pointSettingsHere();
    runQuery(&query);
    expectQuotes(quotes(), domesticQuotes());
}

INSTANTIATE_TEST_SUITE_P(Settings, ParcelTimeoutSettingTest, testing::Values(0, -5),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? std::string("Zero") : std::string("Negative");
                         });

// A calculator's error page is no price list, whatever it holds: a page with every price on it
// gives no quote when it comes with status 4xx or 5xx, and the note names the status.
TEST_F(ParcelNoConnectionTest, PricesOnAnErrorPageAreNotReported)
{
    const std::string page = "<html><b>Parcelon Next Day Air</b> 57.60 <b>Parcelon Ground</b> "
                             "15.00</html>";
    for (const int status : {200, 404, 500, 503}) {
        LoopbackServer carrier;
        carrier.script({LoopbackServer::response(status, page)});
        pointAt(carrier.address());
        RateQuery query = parcelTo("USA", "90210");
        runQuery(&query);
        if (status == 200) {
            EXPECT_EQ(quotes().size(), 2u);
            EXPECT_EQ(lastNote(), "");
            continue;
        }
        EXPECT_TRUE(quotes().empty()) << status;
        EXPECT_EQ(lastNote(),
                  "HTTP status " + std::to_string(status) + " from " + carrier.address());
    }
}

// A host setting that cannot be a host sends nothing, and the note names the setting instead of
// blaming a page that never came.
TEST_F(ParcelNoConnectionTest, HostSettingThatIsNoHostIsNamed)
{
    LoopbackServer carrier;
    const std::vector<std::string> hosts = {carrier.address() + "\r\nX-Injected: yes",
                                            carrier.address() + " extra",
                                            "rates.example/path",
                                            "user@" + carrier.address(),
                                            "ftp://" + carrier.address(),
                                            "https://",
                                            "",
                                            "\t",
                                            "127.0.0.1:99999",
                                            "https://127.0.0.1:0",
                                            "127.0.0.1:",
                                            "127.0.0.1:80x",
                                            "127.0.0.1:-80"};
    for (const std::string& host : hosts) {
        pointAt(host);
        RateQuery query = parcelTo("USA", "90210");
        runQuery(&query);
        EXPECT_TRUE(quotes().empty());
        EXPECT_EQ(lastNote(), "the host setting RateHost is not a valid host") << host;
    }
    EXPECT_TRUE(carrier.requests().empty());
}

} // namespace
