#include "update/VersionCheck.h"
#include "update/VersionText.h"

#include "carriers/launcher/CarrierSimulator.h"
#include "settings/SettingsStore.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RefusedPort.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestAuthority.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

const QString kLastCheck = QStringLiteral("LastVersionCheck");

int storedDay()
{
    return SettingsStore::readInt(QString(), kLastCheck, 0);
}

// A private settings store with "LastVersionCheck" at storedDay, and a check whose clock says
// today; the site is a carrier simulator started with the given arguments.
class VersionCheckTest : public ::testing::Test
{
protected:
    void startSite(const QStringList& arguments = {})
    {
        m_site = std::make_unique<CarrierSimulator>(arguments);
        ASSERT_TRUE(m_site->isRunning());
    }
    VersionCheck::Outcome runOn(const std::string& host, int stored, int today)
    {
        SettingsStore::writeInt(QString(), kLastCheck, stored);
        return VersionCheck(host, [today] { return today; }).run();
    }
    VersionCheck::Outcome run(int stored, int today)
    {
        return runOn(m_site->hostAndPort().toStdString(), stored, today);
    }
    int requests() const { return m_site->logLines().size(); }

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
    EXPECT_TRUE(lines[0].contains(QStringLiteral(" GET /cgi-bin/ChkVersion.exe?Quotera\t")))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("\tUser-Agent: Quotera\t")));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("\tCache-Control: no-cache")));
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
    // A redirect is followed (to a page the site does not have), so it is asked twice.
    const struct
    {
        std::string reply;
        std::size_t requests;
    } cases[] = {
        {LoopbackServer::response(404, notFound), 1},
        {LoopbackServer::response(500, "1.0.9\r\n"), 1},
        {"HTTP/1.1 302 Found\r\nLocation: /elsewhere\r\nContent-Length: 6\r\n\r\n1.0.9\n", 2},
        {LoopbackServer::response(200, notFound), 1},
        {LoopbackServer::response(200, std::string("\0\0", 2)), 1},
        {LoopbackServer::response(200, "\x8f\x01\xfe garbage \x7f"), 1},
        {LoopbackServer::response(200, "1.0.9.1.2\r\n"), 1},
    };
    for (const auto& c : cases) {
        LoopbackServer site;
        site.script({c.reply});
        EXPECT_EQ(runOn(site.address(), 44, 45), VersionCheck::Outcome::NoAnswer) << c.reply;
        EXPECT_EQ(site.requests().size(), c.requests) << c.reply;
        EXPECT_EQ(storedDay(), 44) << c.reply;
    }

    LoopbackServer site;
    site.script({LoopbackServer::response(200, "1.0.9.247\r\n")});
    EXPECT_EQ(runOn(site.address(), 44, 45), VersionCheck::Outcome::Differs);
    EXPECT_EQ(storedDay(), 45);
}

struct ReplyCase
{
    const char* name;
    QStringList siteArguments;
    VersionCheck::Outcome outcome;
    int storedAfter; // the stored day was 44, today is 45
};

class VersionCheckReply : public VersionCheckTest, public ::testing::WithParamInterface<ReplyCase>
{
};

TEST_P(VersionCheckReply, DecidesTheOutcomeAndWhetherTodayIsStored)
{
    const ReplyCase& c = GetParam();
    startSite(c.siteArguments);
    EXPECT_EQ(run(44, 45), c.outcome);
    EXPECT_EQ(requests(), 1);
    EXPECT_EQ(storedDay(), c.storedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, VersionCheckReply,
    ::testing::Values(
        ReplyCase{"OwnVersionWithLineBreakIsCurrent", {}, VersionCheck::Outcome::Current, 45},
        ReplyCase{"AnotherVersionDiffers",
                  {QStringLiteral("--version-text"), QStringLiteral("1.0.9")},
                  VersionCheck::Outcome::Differs,
                  45},
        ReplyCase{"ErrorPageIsNoAnswer",
                  {QStringLiteral("--fault"), QStringLiteral("status500")},
                  VersionCheck::Outcome::NoAnswer,
                  44},
        ReplyCase{"EmptyReplyStoresNothing",
                  {QStringLiteral("--fault"), QStringLiteral("empty")},
                  VersionCheck::Outcome::NoAnswer,
                  44}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VersionCheckTest, WebHostNamedWithHttpsIsAskedOverTls)
{
    TestAuthority authority;
    ASSERT_TRUE(authority.isValid());
    startSite(authority.serverArguments());
    authority.trust();
    const std::string host = m_site->address().toStdString();
    EXPECT_EQ(VersionCheck(host).endpointAddress(), host + "/cgi-bin/ChkVersion.exe?Quotera");
    EXPECT_EQ(VersionCheck(host).updatePageAddress(), host + "/Quotera/Updates.html");
    EXPECT_EQ(runOn(host, 44, 45), VersionCheck::Outcome::Current);
    EXPECT_EQ(requests(), 1);

    // Without the authority the certificate is not trusted, and nothing comes back.
    TestAuthority::distrust();
    EXPECT_EQ(runOn(host, 44, 45), VersionCheck::Outcome::NoAnswer);
    EXPECT_EQ(storedDay(), 44);
}

TEST_F(VersionCheckTest, DeadHostEndsSilently)
{
    RefusedPort dead;
    ASSERT_TRUE(dead.isValid());
    EXPECT_EQ(runOn(dead.address(), 44, 45), VersionCheck::Outcome::NoAnswer);
    EXPECT_EQ(storedDay(), 44);
}

TEST_F(VersionCheckTest, StalledSiteEndsWithinTheTimeout)
{
    startSite({QStringLiteral("--fault"), QStringLiteral("stall")});
    SettingsStore::writeInt(QString(), QStringLiteral("Timeout"), 1);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(run(44, 45), VersionCheck::Outcome::NoAnswer);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(storedDay(), 44);
}

class VersionCheckTimeout : public VersionCheckTest, public ::testing::WithParamInterface<int>
{
};

// Taken as it stands, 0 would wait minutes for a stalled site and a negative time-out would
// never let an answer in: both act as one second.
TEST_P(VersionCheckTimeout, ZeroOrBelowActsAsOneSecond)
{
    SettingsStore::writeInt(QString(), QStringLiteral("Timeout"), GetParam());
    startSite({QStringLiteral("--fault"), QStringLiteral("stall")});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(run(44, 45), VersionCheck::Outcome::NoAnswer);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    startSite({QStringLiteral("--delay-ms"), QStringLiteral("300")});
    EXPECT_EQ(run(44, 45), VersionCheck::Outcome::Current);
}

INSTANTIATE_TEST_SUITE_P(Settings, VersionCheckTimeout, ::testing::Values(0, -5),
                         [](const auto& info) {
                             return info.param == 0 ? std::string("Zero") : std::string("Negative");
                         });

TEST_F(VersionCheckTest, ProxySettingIsUsedWhole)
{
    // The simulator stands in for the proxy; the site's own name is never looked up.
    startSite();
    SettingsStore::writeText(QString(), QStringLiteral("Proxy"), m_site->hostAndPort());
    runOn("www.kelvane.invalid", 44, 45);
    const QStringList lines = m_site->logLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(
        QStringLiteral(" GET http://www.kelvane.invalid/cgi-bin/ChkVersion.exe?Quotera")))
        << lines[0].toStdString();
}

} // namespace
