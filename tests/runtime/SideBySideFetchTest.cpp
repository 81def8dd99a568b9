// Pages of one lookup fetched side by side: handed on in their order with the notes of pages
// fetched one after another, ended at once when the taker stops, and never more connections to
// a host than the module allows, over all its sessions.
#include "modules/runtime/SideBySideFetch.h"
#include "bench/RequestLogStats.h"
#include "carriers/launcher/CarrierSimulator.h"
#include "modules/runtime/ConnectionsOption.h"
#include "modules/runtime/LookupNote.h"
#include "modules/runtime/ModuleOptions.h"
#include "settings/SettingsStore.h"
#include "tests/support/RequestText.h"
#include "tests/support/SettingsSandbox.h"
#include "web/ConnectionGate.h"
#include "web/InternetSession.h"
#include "web/PageFetch.h"
#include "web/PageRequest.h"

#include <gtest/gtest.h>

#include <QVariant>

#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

std::int32_t goOn(RateQuery*)
{
    return 1;
}

// The simulator's pages, a page it does not have (status 404) and one it answers with nothing
// (the fault path), so the set holds pages that fail as well.
std::vector<std::string> mixedPages(const CarrierSimulator& simulator)
{
    const std::string site = "http://" + simulator.hostAndPort().toStdString();
    return {site + "/speed.asp?Country=JAPAN&Pounds=1&Ounces=0", site + "/no-such-page",
            site + "/empty-page", "no address at all",
            site + "/speed.asp?Country=CHINA&Pounds=2&Ounces=3"};
}

struct Handed
{
    std::size_t index;
    bool present;
    std::string text;
    std::string problem;
    std::string noteSoFar;
};

std::vector<Handed> fetchSideBySide(InternetSession& session, const std::vector<std::string>& urls)
{
    std::vector<Handed> handed;
    SideBySideFetch(session, 32000).run(urls, [&handed](std::size_t index, WebPage& page) {
        handed.push_back(
            {index, page.isPresent(), page.text(), page.problem(), LookupNote::text()});
        return true;
    });
    return handed;
}

std::vector<Handed> fetchOneByOne(InternetSession& session, const std::vector<std::string>& urls)
{
    std::vector<Handed> handed;
    for (std::size_t index = 0; index < urls.size(); ++index) {
        const WebPage page = Fetch(session, urls[index], 32000);
        handed.push_back(
            {index, page.isPresent(), page.text(), page.problem(), LookupNote::text()});
    }
    return handed;
}

int peakConnections(const CarrierSimulator& simulator, const char* module)
{
    const RequestLogStats stats = RequestLogStats::fromLines(simulator.logLinesWithConnections());
    const auto traffic = stats.modules().find(QString::fromUtf8(module));
    return traffic == stats.modules().end() ? 0 : traffic->second.peakConnections;
}

class SideBySideFetchTest : public ::testing::TestWithParam<int>
{
};

TEST_P(SideBySideFetchTest, HandsPagesOnInOrderWithTheNotesOfOneAfterAnother)
{
    CarrierSimulator simulator({QStringLiteral("--fault"), QStringLiteral("empty"),
                                QStringLiteral("--fault-path"), QStringLiteral("/empty-page")});
    ASSERT_TRUE(simulator.isRunning());
    const std::vector<std::string> urls = mixedPages(simulator);

    LookupNote::begin(goOn);
    std::vector<Handed> oneByOne;
    {
        // Closed before the next session: it holds one of the module's places for the host.
        InternetSession oneByOneSession(kAgent, "", kTimeoutSeconds);
        oneByOne = fetchOneByOne(oneByOneSession, urls);
    }

    LookupNote::begin(goOn);
    InternetSession session(kAgent, "", kTimeoutSeconds);
    session.setConnectionLimit(GetParam());
    const std::vector<Handed> sideBySide = fetchSideBySide(session, urls);

    ASSERT_EQ(sideBySide.size(), urls.size());
    for (std::size_t index = 0; index < urls.size(); ++index) {
        SCOPED_TRACE(urls[index]);
        EXPECT_EQ(sideBySide[index].index, index);
        EXPECT_EQ(sideBySide[index].present, oneByOne[index].present);
        EXPECT_EQ(sideBySide[index].text, oneByOne[index].text);
        EXPECT_EQ(sideBySide[index].problem, oneByOne[index].problem);
        EXPECT_EQ(sideBySide[index].noteSoFar, oneByOne[index].noteSoFar);
    }
    EXPECT_FALSE(sideBySide[0].text.empty());
    EXPECT_FALSE(sideBySide[3].present) << "an address without a host is never asked for";
}

TEST_P(SideBySideFetchTest, StopEndsEveryPageUnderWayAtOnce)
{
    CarrierSimulator simulator({QStringLiteral("--fault"), QStringLiteral("stall"),
                                QStringLiteral("--fault-path"), QStringLiteral("/stall")});
    ASSERT_TRUE(simulator.isRunning());
    const std::string site = "http://" + simulator.hostAndPort().toStdString();
    const std::vector<std::string> urls = {site + "/speed.asp?Country=JAPAN&Pounds=1&Ounces=0",
                                           site + "/stall", site + "/stall", site + "/stall"};
    InternetSession session(kAgent, "", kTimeoutSeconds);
    session.setConnectionLimit(GetParam());

    Clock::time_point stoppedAt;
    std::size_t taken = 0;
    SideBySideFetch(session, 32000).run(urls, [&](std::size_t, WebPage&) {
        ++taken;
        stoppedAt = Clock::now();
        return false;
    });
    const auto afterStop =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - stoppedAt);

    EXPECT_EQ(taken, 1u);
    EXPECT_LT(afterStop.count(), 200);
}

// Every connection a session opens is within the limit, and the set is over when it is over:
// only the one connection a set of a single place keeps stays open for the next page.
TEST_P(SideBySideFetchTest, OpensNoMoreConnectionsThanTheLimit)
{
    const int limit = GetParam();
    CarrierSimulator simulator({QStringLiteral("--delay-ms"), QStringLiteral("30")});
    ASSERT_TRUE(simulator.isRunning());
    const std::string page =
        "http://" + simulator.hostAndPort().toStdString() + "/speed.asp?Country=JAPAN&Pounds=1";
    InternetSession session(kAgent, "", kTimeoutSeconds);
    session.setConnectionLimit(limit);

    fetchSideBySide(session, std::vector<std::string>(8, page));

    EXPECT_EQ(peakConnections(simulator, "Posterna"), limit);
    const std::string host = PageRequest(page).connectionKey();
    EXPECT_EQ(ConnectionGate::ofThisBinary().taken(host), limit == 1 ? 1 : 0);
    session.close();
    EXPECT_EQ(ConnectionGate::ofThisBinary().taken(host), 0);
}

// Sessions on several threads share the module's places for one host.
TEST_P(SideBySideFetchTest, SessionsOnSeveralThreadsShareTheLimit)
{
    const int limit = GetParam();
    CarrierSimulator simulator({QStringLiteral("--delay-ms"), QStringLiteral("30")});
    ASSERT_TRUE(simulator.isRunning());
    const std::string page =
        "http://" + simulator.hostAndPort().toStdString() + "/speed.asp?Country=JAPAN&Pounds=1";

    std::vector<std::size_t> pagesWithText(3, 0);
    std::vector<std::thread> lookups;
    for (std::size_t lookup = 0; lookup < pagesWithText.size(); ++lookup) {
        lookups.emplace_back([&, lookup] {
            InternetSession session(kAgent, "", kTimeoutSeconds);
            session.setConnectionLimit(limit);
            const WebPage first = Fetch(session, page, 32000);
            pagesWithText[lookup] += first.text().empty() ? 0 : 1;
            for (const Handed& handed : fetchSideBySide(session, std::vector<std::string>(4, page)))
                pagesWithText[lookup] += handed.text.empty() ? 0 : 1;
        });
    }
    for (std::thread& lookup : lookups)
        lookup.join();

    EXPECT_EQ(pagesWithText, std::vector<std::size_t>(3, 5));
    EXPECT_LE(peakConnections(simulator, "Posterna"), limit);
}

// One session of a module allowed kLimit connections, and the page it asks for, served in 30 ms.
class SideBySideFetchPlaces : public ::testing::Test
{
protected:
    static constexpr int kLimit = 4;

    void SetUp() override
    {
        ASSERT_TRUE(m_simulator.isRunning());
        m_session.setConnectionLimit(kLimit);
    }

    CarrierSimulator m_simulator{{QStringLiteral("--delay-ms"), QStringLiteral("30")}};
    const std::string m_page =
        "http://" + m_simulator.hostAndPort().toStdString() + "/speed.asp?Country=JAPAN&Pounds=1";
    const std::string m_host = PageRequest(m_page).connectionKey();
    ConnectionGate& m_gate = ConnectionGate::ofThisBinary();
    InternetSession m_session{kAgent, "", kTimeoutSeconds};
};

// A lookup that began while other lookups held most places takes them up as they come back,
// rather than fetching the rest of its pages on the one connection it began with.
TEST_F(SideBySideFetchPlaces, PlacesGivenBackWhilePagesWaitAreTakenUp)
{
    // Held as another lookup of the module would, until this one's first page is in.
    ASSERT_EQ(m_gate.tryAcquire(m_host, kLimit, kLimit - 1), kLimit - 1);

    std::size_t pagesWithText = 0;
    SideBySideFetch(m_session, 32000)
        .run(std::vector<std::string>(8, m_page), [&](std::size_t index, WebPage& fetched) {
            if (index == 0)
                m_gate.release(m_host, kLimit - 1);
            pagesWithText += fetched.text().empty() ? 0 : 1;
            return true;
        });

    EXPECT_EQ(pagesWithText, 8u);
    EXPECT_GT(peakConnections(m_simulator, "Posterna"), 1);
    EXPECT_LE(peakConnections(m_simulator, "Posterna"), kLimit);
    EXPECT_EQ(m_gate.taken(m_host), 0);
}

// Once every page is under way or done, the places of lanes left without a page go back to the
// module's other lookups, not only when the whole set has ended.
TEST_F(SideBySideFetchPlaces, PlacesOfIdleLanesGoBackOnceNoPageWaits)
{
    // The fifth page runs alone once the first four have ended.
    int takenAtTheLastPage = -1;
    SideBySideFetch(m_session, 32000)
        .run(std::vector<std::string>(kLimit + 1, m_page), [&](std::size_t index, WebPage&) {
            if (index == kLimit)
                takenAtTheLastPage = m_gate.taken(m_host);
            return true;
        });

    EXPECT_GE(takenAtTheLastPage, 1);
    EXPECT_LT(takenAtTheLastPage, kLimit);
    EXPECT_EQ(m_gate.taken(m_host), 0);
}

INSTANTIATE_TEST_SUITE_P(Limits, SideBySideFetchTest, ::testing::Values(1, 2, 6));

struct OptionCase
{
    const char* name;
    QVariant stored; // invalid: nothing stored
    std::int32_t connections;
};

class ConnectionsOptionTest : public ::testing::TestWithParam<OptionCase>
{
protected:
    SettingsSandbox m_settings;
};

TEST_P(ConnectionsOptionTest, ReadsTheStoredLimitOrTheDefault)
{
    const OptionCase& c = GetParam();
    const QString section = QString::fromStdString(moduleTitle());
    if (c.stored.typeId() == QMetaType::Int)
        SettingsStore::writeInt(section, QStringLiteral("Connections"), c.stored.toInt());
    else if (c.stored.isValid())
        SettingsStore::writeText(section, QStringLiteral("Connections"), c.stored.toString());
    EXPECT_EQ(ConnectionsOption::read(), c.connections);
}

INSTANTIATE_TEST_SUITE_P(Values, ConnectionsOptionTest,
                         ::testing::Values(OptionCase{"NothingStored", QVariant(), 6},
                                           OptionCase{"One", QVariant(1), 1},
                                           OptionCase{"Most", QVariant(16), 16},
                                           OptionCase{"Zero", QVariant(0), 6},
                                           OptionCase{"BeyondTheMost", QVariant(17), 6},
                                           OptionCase{"Negative", QVariant(-2), 6},
                                           OptionCase{"Text", QVariant(QStringLiteral("many")), 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConnectionGateTest, AWaitingSessionGetsThePlaceAnotherGivesBack)
{
    ConnectionGate& gate = ConnectionGate::ofThisBinary();
    const std::string host = "http://gate.test:80";
    ASSERT_TRUE(gate.acquire(host, 1, Clock::now()));
    EXPECT_FALSE(gate.acquire(host, 1, Clock::now() + std::chrono::milliseconds(50)))
        << "the only place is taken until its deadline";
    EXPECT_EQ(gate.tryAcquire(host, 3, 5), 2) << "only the free places are taken";

    std::thread releaser([&gate, &host] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        gate.release(host, 3);
    });
    EXPECT_TRUE(gate.acquire(host, 1, Clock::now() + std::chrono::seconds(10)));
    releaser.join();
    gate.release(host, 1);
    EXPECT_EQ(gate.taken(host), 0);
}

// A lookup waiting for its first place goes before another lookup's wish for more.
TEST(ConnectionGateTest, AWaitingSessionGoesBeforeAnotherSessionsExtraPlaces)
{
    ConnectionGate& gate = ConnectionGate::ofThisBinary();
    const std::string host = "http://gate-waiting.test:80";
    ASSERT_TRUE(gate.acquire(host, 2, Clock::now()));
    ASSERT_TRUE(gate.acquire(host, 2, Clock::now()));
    bool waiterGotAPlace = false;
    std::thread waiter(
        [&] { waiterGotAPlace = gate.acquire(host, 2, Clock::now() + std::chrono::seconds(10)); });
    while (gate.waiting(host) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    gate.release(host, 1);
    EXPECT_EQ(gate.tryAcquire(host, 2, 1), 0) << "the freed place is the waiting session's";
    waiter.join();
    EXPECT_TRUE(waiterGotAPlace);
    gate.release(host, 2);
    EXPECT_EQ(gate.taken(host), 0);
}

} // namespace
