// Each --fault mode, seen from a raw connection so that half-sent and stalled bodies show.
#include "carriers/launcher/CarrierSimulator.h"
#include "tests/carriers/SimulatorClient.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

namespace {

const char* const kRatesTarget = "/speed.asp?Country=GERMANY&Pounds=2&Ounces=3";

// Finds the first "Content-Length: " header and reads the decimal digits after its 16 characters;
// strtoul stops at the following "\r". A reply with no such header also reads as 0.
std::size_t announcedLength(const std::string& headers)
{
    const std::size_t at = headers.find("Content-Length: ");
    return at == std::string::npos ? 0 : std::strtoul(headers.c_str() + at + 16, nullptr, 10);
}

class FaultModeTest : public ::testing::Test
{
protected:
    // Each call starts its own simulator with the given --fault mode and makes one raw GET that
    // waits up to waitMs. The simulator stops when the call returns. EXPECT_TRUE is used because
    // gtest's ASSERT macros need a function returning void.
    static SimulatorClient::RawReply fetchWith(const char* fault, int waitMs = 5000)
    {
        CarrierSimulator simulator({QStringLiteral("--fault"), QString::fromUtf8(fault)});
        EXPECT_TRUE(simulator.isRunning()) << fault;
        return SimulatorClient(simulator.port()).rawGet(kRatesTarget, waitMs);
    }
};

TEST_F(FaultModeTest, EmptyAnswersStatus200WithoutBody)
{
    const SimulatorClient::RawReply reply = fetchWith("empty");
    // rfind with position 0 only looks at the start, so this is a starts-with check on the status
    // line.
    EXPECT_EQ(reply.headers.rfind("HTTP/1.1 200", 0), 0u) << reply.headers;
    EXPECT_EQ(announcedLength(reply.headers), 0u);
    EXPECT_TRUE(reply.body.empty());
}

TEST_F(FaultModeTest, Status500AnswersAnErrorPage)
{
    const SimulatorClient::RawReply reply = fetchWith("status500");
    EXPECT_EQ(reply.headers.rfind("HTTP/1.1 500", 0), 0u) << reply.headers;
    EXPECT_NE(reply.body.find("Internal Server Error"), std::string::npos);
    EXPECT_EQ(reply.body.find("$"), std::string::npos) << "an error page carries no price";
}

TEST_F(FaultModeTest, ResetClosesTheConnectionHalfWayThroughTheBody)
{
    const SimulatorClient::RawReply reply = fetchWith("reset");
    // A reset shows as a body that has started but is shorter than the announced length, with the
    // server closing the socket. The length must be over 100 so that "half way" leaves room on
    // both sides.
    const std::size_t announced = announcedLength(reply.headers);
    EXPECT_TRUE(reply.closedByServer);
    EXPECT_GT(announced, 100u);
    EXPECT_GT(reply.body.size(), 0u);
    EXPECT_LT(reply.body.size(), announced);
}

TEST_F(FaultModeTest, StallSendsHeadersThenNothing)
{
    // The wait is 1500 ms, and at least 1400 must pass. This shows the client gave up on its own
    // timer rather than being answered or cut off early.
    const auto start = std::chrono::steady_clock::now();
    const SimulatorClient::RawReply reply = fetchWith("stall", 1500);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1400));
    EXPECT_EQ(reply.headers.rfind("HTTP/1.1 200", 0), 0u) << reply.headers;
    EXPECT_GT(announcedLength(reply.headers), 0u);
    EXPECT_TRUE(reply.body.empty());
    EXPECT_FALSE(reply.closedByServer);
}

TEST_F(FaultModeTest, HugeSendsSeveralMegabytesStartingWithThePage)
{
    const SimulatorClient::RawReply reply = fetchWith("huge");
    // 4u * 1024 * 1024 is 4,194,304 bytes. The whole body must arrive and match the header.
    EXPECT_GE(reply.body.size(), 4u * 1024 * 1024);
    EXPECT_EQ(reply.body.size(), announcedLength(reply.headers));
    EXPECT_NE(reply.body.find("Airmail Parcel Post"), std::string::npos);
}

TEST_F(FaultModeTest, GarbageSendsBytesWithNuls)
{
    const SimulatorClient::RawReply reply = fetchWith("garbage");
    EXPECT_GT(reply.body.size(), 1000u);
    // The char overload is used because a "\0" string literal would be empty and be found at
    // position 0.
    EXPECT_NE(reply.body.find('\0'), std::string::npos);
    EXPECT_EQ(reply.body.find("<html"), std::string::npos);
}

TEST_F(FaultModeTest, FaultPathSparesEveryOtherPath)
{
    // The fault is limited to /receipt.asp, so the rates page must still answer 200.
    CarrierSimulator simulator({QStringLiteral("--fault"), QStringLiteral("status500"),
                                QStringLiteral("--fault-path"), QStringLiteral("/receipt.asp")});
    ASSERT_TRUE(simulator.isRunning());
    const SimulatorClient client(simulator.port());
    EXPECT_EQ(client.get(kRatesTarget).status, 200);
    EXPECT_EQ(client.get("/receipt.asp?service=1&DV=250").status, 500);
}

TEST_F(FaultModeTest, StopSignalEndsTheSimulatorWhileAClientWaitsOnAStall)
{
    // The binary is started directly so it can be sent a stop signal. With port 0 the first line
    // it prints is read as its port.
    QProcess process;
    process.start(QDir(CarrierSimulator::binFolder()).filePath(QStringLiteral("quotera-carriers")),
                  {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--fault"),
                   QStringLiteral("stall")});
    ASSERT_TRUE(process.waitForStarted(5000));
    // The port line may already be buffered, in which case waitForReadyRead would wait for output
    // that never comes.
    ASSERT_TRUE(process.canReadLine() || process.waitForReadyRead(5000));
    const int port = QString::fromUtf8(process.readLine()).trimmed().toInt();
    ASSERT_GT(port, 0);

    // Keeps the stalled connection open while the simulator is told to stop.
    auto stalled = std::async(std::launch::async,
                              [port] { return SimulatorClient(port).rawGet(kRatesTarget, 3000); });
    // This gives the client time to connect and get the stalled headers before the stop.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    process.terminate();
    EXPECT_TRUE(process.waitForFinished(2000));
    // On Unix, terminate sends SIGTERM. NormalExit shows the simulator handled the signal instead
    // of being killed by it.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    // The client would wait 3000 ms. closedByServer shows the stop closed the stalled connection
    // rather than letting it time out.
    EXPECT_TRUE(stalled.get().closedByServer);
}

} // namespace
