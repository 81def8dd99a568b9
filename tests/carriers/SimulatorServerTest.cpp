// quotera-carriers as a process: start-up on a free port, request log, connections, version
// endpoint, unknown targets and the answer delay.
#include "carriers/launcher/CarrierSimulator.h"
#include "tests/carriers/SimulatorClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QRegularExpression>

#include <chrono>
#include <future>
#include <set>
#include <vector>

namespace {

QString connectionOf(const QString& logLine)
{
    return logLine.section(QLatin1Char(' '), 0, 0);
}

TEST(SimulatorServerTest, PortZeroPrintsTheChosenPortAndServesIt)
{
    CarrierSimulator first;
    CarrierSimulator second;
    ASSERT_TRUE(first.isRunning());
    ASSERT_TRUE(second.isRunning());
    EXPECT_NE(first.port(), second.port());
    EXPECT_EQ(SimulatorClient(first.port()).get("/cgi-bin/ChkVersion.exe?Quotera").status, 200);
    EXPECT_EQ(SimulatorClient(second.port()).get("/cgi-bin/ChkVersion.exe?Quotera").status, 200);
}

TEST(SimulatorServerTest, LogHoldsOneEscapedLinePerRequest)
{
    CarrierSimulator simulator;
    ASSERT_TRUE(simulator.isRunning());
    const SimulatorClient client(simulator.port());
    client.post("/servlet/QCCServlet", "a=1\r\nb=2\tc\\d");
    client.get("/speed.asp?Country=JAPAN&Pounds=1&Ounces=0");

    const QStringList lines = simulator.logLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains(
        QRegularExpression(QStringLiteral("^conn=\\d+ POST /servlet/QCCServlet\t"))))
        << lines[0].toStdString();
    EXPECT_TRUE(
        lines[0].contains(QStringLiteral("\tContent-Type: application/x-www-form-urlencoded")));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("\tAccept-Language: en-us")));
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("\tbody=a=1\\r\\nb=2\\tc\\\\d")))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(
        QRegularExpression(QStringLiteral("^conn=\\d+ GET /speed.asp\\?Country=JAPAN&Pounds=1&"
                                          "Ounces=0\t"))))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("\tContent-length: 0")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("\tbody=")));
}

TEST(SimulatorServerTest, KeptAliveConnectionShowsOneIdInTheLog)
{
    CarrierSimulator simulator;
    ASSERT_TRUE(simulator.isRunning());
    {
        // More requests than the server library keeps a connection for by default.
        httplib::Client reused("127.0.0.1", simulator.port());
        reused.set_keep_alive(true);
        for (int request = 0; request < 12; ++request)
            ASSERT_TRUE(reused.Get("/receipt.asp?service=0&DV=10"));
    }
    SimulatorClient(simulator.port()).get("/receipt.asp?service=0&DV=10");

    const QStringList lines = simulator.logLines();
    ASSERT_EQ(lines.size(), 13);
    std::set<QString> firstClient;
    for (int line = 0; line < 12; ++line)
        firstClient.insert(connectionOf(lines[line]));
    EXPECT_EQ(firstClient.size(), 1u);
    EXPECT_EQ(firstClient.count(connectionOf(lines[12])), 0u);
}

TEST(SimulatorServerTest, VersionEndpointAnswersTheVersionTextLine)
{
    CarrierSimulator standard;
    CarrierSimulator custom({QStringLiteral("--version-text"), QStringLiteral("2.5.1")});
    ASSERT_TRUE(standard.isRunning());
    ASSERT_TRUE(custom.isRunning());
    EXPECT_EQ(SimulatorClient(standard.port()).get("/cgi-bin/ChkVersion.exe?Quotera").body,
              "1.0.8\r\n");
    EXPECT_EQ(SimulatorClient(custom.port()).get("/cgi-bin/ChkVersion.exe?Quotera").body,
              "2.5.1\r\n");
}

TEST(SimulatorServerTest, UnknownTargetGetsASmallNotFoundPage)
{
    CarrierSimulator simulator;
    ASSERT_TRUE(simulator.isRunning());
    const SimulatorClient client(simulator.port());
    for (const std::string target :
         {"/nothing", "/cgi-bin/ChkVersion.exe?Other", "/servlet/Other"}) {
        const SimulatorClient::Reply reply = client.get(target);
        EXPECT_EQ(reply.status, 404) << target;
        EXPECT_NE(reply.body.find("not found"), std::string::npos) << target;
    }
}

TEST(SimulatorServerTest, FormBodiesAreTakenUpTo8192Bytes)
{
    CarrierSimulator simulator;
    ASSERT_TRUE(simulator.isRunning());
    const SimulatorClient client(simulator.port());
    const std::string form = "origcountry=US&origpostal=";
    const std::string longest = form + std::string(8192 - form.size(), '1');

    EXPECT_EQ(client.post("/servlet/QCCServlet", longest).status, 200);
    EXPECT_EQ(client.post("/servlet/QCCServlet", longest + "1").status, 413);
    // The refused one never reached the simulator's own handler.
    EXPECT_EQ(simulator.logLines().size(), 1);
}

TEST(SimulatorServerTest, DelayHoldsEveryAnswerButServesClientsInParallel)
{
    constexpr int kDelayMs = 400;
    constexpr int kClients = 8;
    CarrierSimulator simulator({QStringLiteral("--delay-ms"), QString::number(kDelayMs)});
    ASSERT_TRUE(simulator.isRunning());
    const SimulatorClient client(simulator.port());
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::future<int>> answers;
    for (int index = 0; index < kClients; ++index) {
        answers.push_back(std::async(std::launch::async, [&client] {
            return client.get("/cgi-bin/ChkVersion.exe?Quotera").status;
        }));
    }
    for (auto& answer : answers)
        EXPECT_EQ(answer.get(), 200);
    const auto elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - start)
                               .count();
    EXPECT_GE(elapsedMs, kDelayMs);
    // One after another they would need kClients delays.
    EXPECT_LT(elapsedMs, kDelayMs * kClients);
}

} // namespace
