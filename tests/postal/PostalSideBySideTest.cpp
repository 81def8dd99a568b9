// Posterna.rqm fetching its follow-up pages side by side: the same requests and quotes as one
// after another, a stop that ends every transfer at once, the module's connection limit held
// over lookups on several threads, and its connections kept until it is unloaded.
#include "bench/RequestLogStats.h"
#include "carriers/launcher/CarrierSimulator.h"
#include "query/LoadedModule.h"
#include "query/ModuleHost.h"
#include "tests/postal/PosternaRunParcels.h"
#include "tests/support/ModuleFolder.h"
#include "tests/support/SettingsSandbox.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// The module file is taken from the simulator's bin folder, so the tests run the built
// Posterna.rqm.
QString modulePath()
{
    return QDir(CarrierSimulator::binFolder()).filePath(QStringLiteral("Posterna.rqm"));
}

// The quotes of the lookup under way; the callback answers 0 once stopAfter have come.
struct Reported
{
    // Guards every field, because recordQuote runs on the lookups' threads, three of them at once
    // in the thread test.
    std::mutex mutex;
    std::vector<RateQuote> quotes;
    // -1 never equals the size, which is at least 1 after a push, so by default no quote stops the
    // lookup.
    int stopAfter = -1;
    // Set only when the callback answers 0; resetReported leaves it as it was.
    Clock::time_point stoppedAt;
};

// The callback receives nothing but the query, so the record lives in this global, shared by every
// test in the file.
Reported g_reported;

// Copies the quote, then answers 1 to go on. With stopAfter 1, the first quote makes the size 1,
// stamps stoppedAt and answers 0.
std::int32_t recordQuote(RateQuery* query)
{
    const std::lock_guard<std::mutex> lock(g_reported.mutex);
    g_reported.quotes.push_back(query->quote);
    if (static_cast<int>(g_reported.quotes.size()) != g_reported.stopAfter)
        return 1;
    g_reported.stoppedAt = Clock::now();
    return 0;
}

void resetReported(int stopAfter = -1)
{
    const std::lock_guard<std::mutex> lock(g_reported.mutex);
    g_reported.quotes.clear();
    g_reported.stopAfter = stopAfter;
}

// Loads a fresh module for each run and hands it over to runModule. The query is taken by value,
// so each call starts from the parcel it was given.
void runPosterna(RateQuery query)
{
    QString error;
    auto module = LoadedModule::load(modulePath(), &error);
    ASSERT_TRUE(module) << error.toStdString();
    ModuleHost::runModule(std::move(module), &query, recordQuote);
}

// The simulator's request lines without the client port, which names the connection.
QStringList requestsWithoutConnections(const QStringList& lines)
{
    QStringList requests;
    for (const QString& line : lines)
        requests.append(QString(line).remove(QRegularExpression(QStringLiteral("^conn=\\d+ "))));
    requests.sort();
    return requests;
}

int peakConnectionsOfPosterna(const CarrierSimulator& simulator)
{
    // Reports 0 when the log has no Posterna lines.
    const RequestLogStats stats = RequestLogStats::fromLines(simulator.logLinesWithConnections());
    const auto posterna = stats.modules().find(QStringLiteral("Posterna"));
    return posterna == stats.modules().end() ? 0 : posterna->second.peakConnections;
}

// Compares the whole object representation, so text fields must match even past their terminators.
bool sameQuote(const RateQuote& a, const RateQuote& b)
{
    return std::memcmp(&a, &b, sizeof(RateQuote)) == 0;
}

struct Route
{
    const char* name;
    // Builds the parcel afresh for each run; quotes is the number of quotes a one-connection run
    // must report.
    RateQuery (*parcel)();
    std::size_t quotes;
};

class PostalSideBySideTest : public ::testing::TestWithParam<Route>
{
protected:
    SettingsSandbox m_settings;
};

// The pages take a while, so pages side by side are under way together.
TEST_P(PostalSideBySideTest, SameRequestsAndQuotesInTheSameOrderWhateverTheConnections)
{
    struct Outcome
    {
        QStringList requests;
        std::vector<RateQuote> quotes;
        int peakConnections = 0;
    };
    // One simulator for both, so the links in the quotes name the same host.
    CarrierSimulator simulator({QStringLiteral("--delay-ms"), QStringLiteral("40")});
    ASSERT_TRUE(simulator.isRunning());
    simulator.pointSettingsHere();
    // Both runs use the same four options away from their defaults, so only the connection limit
    // differs between them.
    writeOption("Special", 2);
    writeOption("Confirm", 1);
    writeOption("Return", 1);
    writeOption("COM", 1);
    // Counting the log lines first lets each run look only at its own lines; only lines starting
    // "conn=" count as requests. at() throws if Posterna has no lines, which fails the test.
    const auto runWith = [&](int connections) {
        writeOption("Connections", connections);
        resetReported();
        const qsizetype before = simulator.logLinesWithConnections().size();
        runPosterna(GetParam().parcel());
        const QStringList lines = simulator.logLinesWithConnections().mid(before);
        const RequestLogStats stats = RequestLogStats::fromLines(lines);
        return Outcome{
            requestsWithoutConnections(lines.filter(QRegularExpression(QStringLiteral("^conn=")))),
            g_reported.quotes, stats.modules().at(QStringLiteral("Posterna")).peakConnections};
    };
    // The one-connection run comes first and serves as the reference for the six-connection run.
    const Outcome oneByOne = runWith(1);
    const Outcome sideBySide = runWith(6);

    ASSERT_EQ(oneByOne.quotes.size(), GetParam().quotes);
    EXPECT_EQ(sideBySide.requests, oneByOne.requests);
    ASSERT_EQ(sideBySide.quotes.size(), oneByOne.quotes.size());
    for (std::size_t index = 0; index < oneByOne.quotes.size(); ++index)
        EXPECT_TRUE(sameQuote(sideBySide.quotes[index], oneByOne.quotes[index]))
            << "quote " << index << ": " << sideBySide.quotes[index].serviceName << " in place of "
            << oneByOne.quotes[index].serviceName;
    // A peak above 1 shows that pages really overlapped; one at or below 6 shows the limit was
    // kept.
    EXPECT_EQ(oneByOne.peakConnections, 1);
    EXPECT_GT(sideBySide.peakConnections, 1);
    EXPECT_LE(sideBySide.peakConnections, 6);
}

INSTANTIATE_TEST_SUITE_P(Routes, PostalSideBySideTest,
                         ::testing::Values(Route{"Domestic", domesticParcel, 6},
                                           Route{"International", internationalParcel, 7}),
                         [](const ::testing::TestParamInfo<Route>& info) {
                             // Names the instances by route.
                             return std::string(info.param.name);
                         });

class PostalConnectionsTest : public ::testing::TestWithParam<int>
{
protected:
    SettingsSandbox m_settings;
};

// Priority Mail's receipt page never comes; the stop at Express Mail, the quote before it,
// must not wait for it.
TEST_P(PostalConnectionsTest, StopAtAQuoteEndsThePagesUnderWayAtOnce)
{
    QString stalledReceipt;
    {
        // A first run against a normal simulator finds the receipt request carrying "&MC=1&". The
        // third space-separated field of its log line is cut at that marker and the marker put
        // back, which gives the path prefix to stall. This simulator is gone when the block ends.
        CarrierSimulator simulator;
        ASSERT_TRUE(simulator.isRunning());
        simulator.pointSettingsHere();
        resetReported();
        runPosterna(domesticParcel());
        for (const QString& line : simulator.logLines())
            if (line.contains(QStringLiteral("/receipt.asp?")) &&
                line.contains(QStringLiteral("&MC=1&")))
                stalledReceipt =
                    line.section(QLatin1Char(' '), 2, 2).section(QStringLiteral("&MC=1&"), 0, 0) +
                    QStringLiteral("&MC=1&");
    }
    ASSERT_FALSE(stalledReceipt.isEmpty());

    // The second simulator stalls that path, so the receipt page never arrives.
    CarrierSimulator simulator({QStringLiteral("--fault"), QStringLiteral("stall"),
                                QStringLiteral("--fault-path"), stalledReceipt});
    ASSERT_TRUE(simulator.isRunning());
    simulator.pointSettingsHere();
    writeOption("Connections", GetParam());
    // Stopping at the first quote means the callback answers 0 while the stalled page is still
    // pending.
    resetReported(1);
    runPosterna(domesticParcel());
    // Measures from the moment the callback answered 0 to the moment the lookup returned.
    const auto afterStop =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - g_reported.stoppedAt);

    ASSERT_EQ(g_reported.quotes.size(), 1u);
    EXPECT_STREQ(g_reported.quotes[0].serviceName, "Posterna Express Mail");
    EXPECT_LT(afterStop.count(), 200) << "the stalled page held the lookup";
}

// Three lookups at once through one loaded module share its connections.
TEST_P(PostalConnectionsTest, LookupsOnSeveralThreadsStayWithinTheLimit)
{
    const int connections = GetParam();
    CarrierSimulator simulator({QStringLiteral("--delay-ms"), QStringLiteral("30")});
    ASSERT_TRUE(simulator.isRunning());
    simulator.pointSettingsHere();
    writeOption("Connections", connections);
    resetReported();

    QString error;
    // One module is loaded for all three threads, so they draw on the same connections and the
    // same limit.
    const auto module = LoadedModule::load(modulePath(), &error);
    ASSERT_TRUE(module) << error.toStdString();
    std::vector<std::thread> lookups;
    for (int lookup = 0; lookup < 3; ++lookup) {
        // Capturing module by reference is possible because every thread is joined before module
        // leaves scope.
        lookups.emplace_back([&module] {
            RateQuery query = domesticParcel();
            module->queryShipRate()(&query, recordQuote);
        });
    }
    for (std::thread& lookup : lookups)
        lookup.join();

    // Each domestic lookup reports 6 quotes, so three threads give 18.
    EXPECT_EQ(g_reported.quotes.size(), 3u * 6u) << "every lookup got all its quotes";
    const int peak = peakConnectionsOfPosterna(simulator);
    EXPECT_GE(peak, 1);
    EXPECT_LE(peak, connections);
}

// Each limit runs both the stop test and the thread test.
INSTANTIATE_TEST_SUITE_P(Limits, PostalConnectionsTest, ::testing::Values(1, 2, 6));

// Counts the simulator log lines that begin with start, such as "open " or "close ".
int linesStarting(const CarrierSimulator& simulator, const QString& start)
{
    const QStringList lines = simulator.logLinesWithConnections();
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(),
                      [&start](const QString& line) { return line.startsWith(start); }));
}

// The module keeps its connections from lookup to lookup, on any thread, and closes them when it
// is unloaded: the carrier sees them end without another lookup.
TEST(PostalKeptConnections, LaterLookupsTakeThemAndTheUnloadClosesThem)
{
    SettingsSandbox settings;
    CarrierSimulator simulator;
    ASSERT_TRUE(simulator.isRunning());
    simulator.pointSettingsHere();
    resetReported();
    QString error;
    auto module = LoadedModule::load(modulePath(), &error);
    ASSERT_TRUE(module) << error.toStdString();

    // The first lookup opens the connections; their count is kept to compare with what follows.
    RateQuery first = domesticParcel();
    module->queryShipRate()(&first, recordQuote);
    const int opened = linesStarting(simulator, QStringLiteral("open "));
    // A second lookup on another thread must reuse those connections: no new "open " lines and no
    // "close " lines.
    std::thread([&module] {
        RateQuery query = domesticParcel();
        module->queryShipRate()(&query, recordQuote);
    }).join();

    EXPECT_EQ(g_reported.quotes.size(), 2u * 6u);
    EXPECT_GE(opened, 1);
    EXPECT_EQ(linesStarting(simulator, QStringLiteral("open ")), opened);
    EXPECT_EQ(linesStarting(simulator, QStringLiteral("close ")), 0);

    // Resetting the pointer must unload the module; the loop then polls every 20 ms, for at most 5
    // s, until the carrier has logged as many closes as opens.
    module.reset();
    ASSERT_FALSE(ModuleFolder::isLoaded(modulePath()));
    const Clock::time_point waitUntil = Clock::now() + std::chrono::seconds(5);
    while (linesStarting(simulator, QStringLiteral("close ")) < opened && Clock::now() < waitUntil)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(linesStarting(simulator, QStringLiteral("close ")), opened);
}

} // namespace
