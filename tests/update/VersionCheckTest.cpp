/*
 * Tests the once-a-day version check against a carrier simulator, a scripted loopback server or a
 * refused port, each under a private settings store. Every case writes a stored day into
 * LastVersionCheck, runs a check whose clock returns a fixed day, then reads the outcome, the
 * requests the site saw and the day left in the store. The check goes out whenever the stored day
 * differs from today. Only Current and Differs record today; every NoAnswer case here leaves the
 * stored day unchanged.
 */
#include "update/VersionCheck.h"
#include "update/VersionText.h"

#include "carriers/launcher/CarrierSimulator.h"
#include "settings/SettingsStore.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RefusedPort.h"
#include "tests/support/SettingsSandbox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

const QString kLastCheck = QStringLiteral("LastVersionCheck");

// Gives 0 when the key was never written.
int storedDay()
{
    return SettingsStore::readInt(QString(), kLastCheck, 0);
}

// A private settings store with "LastVersionCheck" at storedDay, and a check whose clock says
// today; the site is a carrier simulator started with the given arguments.
class VersionCheckTest : public ::testing::Test
{
protected:
    // Must run before run() or requests(), which both use m_site.
    void startSite(const QStringList& arguments = {})
    {
        m_site = std::make_unique<CarrierSimulator>(arguments);
        ASSERT_TRUE(m_site->isRunning());
    }
    VersionCheck::Outcome runOn(const std::string& host, int stored, int today)
    {
        // Written before the check is built, so the check reads this stored day; the lambda is the
        // check's clock and returns today on every call.
        SettingsStore::writeInt(QString(), kLastCheck, stored);
        return VersionCheck(host, [today] { return today; }).run();
    }
    VersionCheck::Outcome run(int stored, int today)
    {
        return runOn(m_site->hostAndPort().toStdString(), stored, today);
    }
    // The simulator logs one line per request it received, so this counts requests.
    int requests() const { return m_site->logLines().size(); }

    // Declared before m_site, so the sandbox is built first and destroyed after the simulator.
    SettingsSandbox m_sandbox;
    std::unique_ptr<CarrierSimulator> m_site;
};

TEST(VersionTextTest, IsTheFirstThreeNumbersOfTheBuildVersion)
{
    EXPECT_EQ(VersionText(), "1.0.8");
}

TEST(VersionCheckFirstLineTest, CutsAtTheBreakAfterTheFirstNonEmptyLine)
{
    struct Case
    {
        const char* reply;
        const char* line;
    };
    // Leading line breaks stay in the result: "\r\n1.0.8\r\nmore" gives "\r\n1.0.8", which
    // isVersion then rejects, and a lone "\r\n" comes back whole.
    const Case cases[] = {{"1.0.8\r\n", "1.0.8"},
                          {"1.0.8", "1.0.8"},
                          {"1.0.9\nrelease notes\n", "1.0.9"},
                          {"\r\n1.0.8\r\nmore", "\r\n1.0.8"},
                          {"\r\n", "\r\n"}};
    for (const Case& c : cases)
        EXPECT_EQ(VersionCheck::firstLine(c.reply), c.line) << c.reply;
}

TEST_F(VersionCheckTest, SameDayAsStoredSendsNothing)
{
    startSite();
    EXPECT_EQ(run(45, 45), VersionCheck::Outcome::NotDue);
    EXPECT_EQ(requests(), 0);
    EXPECT_EQ(storedDay(), 45);
}

TEST_F(VersionCheckTest, ANewYearRunsTheCheckEvenOnAnEarlierDayNumber)
{
    startSite();
    // Stored 360 and today 3 differ, so the check runs even though 3 is the lower number, and 3
    // replaces 360.
    EXPECT_EQ(run(360, 3), VersionCheck::Outcome::Current);
    EXPECT_EQ(requests(), 1);
    EXPECT_EQ(storedDay(), 3);
}

TEST_F(VersionCheckTest, AsksTheEndpointAsTheProgramWithNoCache)
{
    startSite();
    run(0, 45);
    const QStringList lines = m_site->logLines();
    ASSERT_EQ(lines.size(), 1);
    // The query string carries the program's name; the simulator's log separates the request line
    // and headers with tabs.
    EXPECT_TRUE(lines[0].contains(QStringLiteral(" GET /cgi-bin/ChkVersion.exe?Quotera\t")))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("\tUser-Agent: Quotera\t")));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("\tCache-Control: no-cache")));
}

TEST_F(VersionCheckTest, OwnVersionWithLineBreakIsCurrentAndStoresToday)
{
    startSite();
    EXPECT_EQ(run(44, 45), VersionCheck::Outcome::Current);
    EXPECT_EQ(storedDay(), 45);
}

TEST_F(VersionCheckTest, AnotherVersionDiffersAndStoresToday)
{
    startSite({QStringLiteral("--version-text"), QStringLiteral("1.0.9")});
    EXPECT_EQ(run(44, 45), VersionCheck::Outcome::Differs);
    EXPECT_EQ(storedDay(), 45);
}

TEST_F(VersionCheckTest, ErrorPageIsNoAnswer)
{
    startSite({QStringLiteral("--fault"), QStringLiteral("status500")});
    EXPECT_EQ(run(44, 45), VersionCheck::Outcome::NoAnswer);
    // A status 500 counts as no answer, so 44 stays and the next start tries again.
    EXPECT_EQ(storedDay(), 44);
}

TEST(VersionCheckIsVersionTest, DigitsAndDotsInOneToFourParts)
{
    for (const char* version : {"1.0.8", "1.0.9", "2", "10.20.30.40", "0.0"})
        EXPECT_TRUE(VersionCheck::isVersion(version)) << version;
    for (const char* other : {"", ".", "1.", ".1", "1..2", "1.2.3.4.5", "v1.0.9", "1.0.9 ", "1,0,9",
                              "1.0.9-beta", "<html>", "\r\n1.0.9"})
        EXPECT_FALSE(VersionCheck::isVersion(other)) << other;
}

// Only a reply with status 200 whose first line is a version counts: anything else asks no
// question and leaves the day unmarked, so the next start tries again.
TEST_F(VersionCheckTest, ReplyThatNamesNoVersionIsNoAnswer)
{
    const std::string notFound = "<html><body>404 Not Found</body></html>";
    // Each reply fails either the status test or the version test. The 302 is not followed, since
    // the site sees only one request.
    const std::string replies[] = {
        LoopbackServer::response(404, notFound),
        LoopbackServer::response(500, "1.0.9\r\n"),
        "HTTP/1.1 302 Found\r\nLocation: /elsewhere\r\nContent-Length: 6\r\n\r\n1.0.9\n",
        LoopbackServer::response(200, notFound),
        LoopbackServer::response(200, std::string("\0\0", 2)),
        LoopbackServer::response(200, "\x8f\x01\xfe garbage \x7f"),
        LoopbackServer::response(200, "1.0.9.1.2\r\n"),
    };
    for (const std::string& reply : replies) {
        LoopbackServer site;
        site.script({reply});
        EXPECT_EQ(runOn(site.address(), 44, 45), VersionCheck::Outcome::NoAnswer) << reply;
        EXPECT_EQ(site.requests().size(), 1u);
        EXPECT_EQ(storedDay(), 44) << reply;
    }

    LoopbackServer site;
    site.script({LoopbackServer::response(200, "1.0.9.247\r\n")});
    EXPECT_EQ(runOn(site.address(), 44, 45), VersionCheck::Outcome::Differs);
    EXPECT_EQ(storedDay(), 45);
}

TEST_F(VersionCheckTest, EmptyReplyStoresNothing)
{
    startSite({QStringLiteral("--fault"), QStringLiteral("empty")});
    EXPECT_EQ(run(44, 45), VersionCheck::Outcome::NoAnswer);
    EXPECT_EQ(requests(), 1);
    EXPECT_EQ(storedDay(), 44);
}

TEST_F(VersionCheckTest, DeadHostEndsSilently)
{
    RefusedPort dead;
    ASSERT_TRUE(dead.isValid());
    // A refused connection ends in NoAnswer without raising anything, and the day stays unmarked.
    EXPECT_EQ(runOn(dead.address(), 44, 45), VersionCheck::Outcome::NoAnswer);
    EXPECT_EQ(storedDay(), 44);
}

TEST_F(VersionCheckTest, StalledSiteEndsWithinTheTimeout)
{
    startSite({QStringLiteral("--fault"), QStringLiteral("stall")});
    // With a 1 s timeout the stalled reply must end the check well inside 5 s.
    SettingsStore::writeInt(QString(), QStringLiteral("Timeout"), 1);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(run(44, 45), VersionCheck::Outcome::NoAnswer);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(storedDay(), 44);
}

TEST_F(VersionCheckTest, ProxySettingIsUsedWhole)
{
    // The simulator stands in for the proxy; the site's own name is never looked up.
    startSite();
    SettingsStore::writeText(QString(), QStringLiteral("Proxy"), m_site->hostAndPort());
    // The host name never resolves, so a request reaching the simulator proves it went through the
    // proxy, with the whole URL in the request line.
    runOn("www.kelvane.invalid", 44, 45);
    const QStringList lines = m_site->logLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(
        QStringLiteral(" GET http://www.kelvane.invalid/cgi-bin/ChkVersion.exe?Quotera")))
        << lines[0].toStdString();
}

} // namespace
