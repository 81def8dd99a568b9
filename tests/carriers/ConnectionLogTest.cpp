// The simulator's connection lines as RequestLogStats reads them: the most connections of a
// module open at once, from lines written in any order by the server's threads.
#include "bench/RequestLogStats.h"
#include "carriers/launcher/CarrierSimulator.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace {

QString request(int port, const char* target)
{
    return QStringLiteral("conn=%1 GET %2\tHost: x\tbody=")
        .arg(port)
        .arg(QString::fromUtf8(target));
}

QString event(const char* what, int port, long long atMicros)
{
    return QStringLiteral("%1 conn=%2 at=%3").arg(QString::fromUtf8(what)).arg(port).arg(atMicros);
}

struct PeakCase
{
    const char* name;
    QStringList lines;
    int posterna;
    int parcelon;
};

class ConnectionLog : public ::testing::TestWithParam<PeakCase>
{
};

TEST_P(ConnectionLog, CountsTheMostConnectionsOpenAtOnce)
{
    const RequestLogStats stats = RequestLogStats::fromLines(GetParam().lines);
    const auto peakOf = [&stats](const char* module) {
        const auto traffic = stats.modules().find(QString::fromUtf8(module));
        return traffic == stats.modules().end() ? 0 : traffic->second.peakConnections;
    };
    EXPECT_EQ(peakOf("Posterna"), GetParam().posterna);
    EXPECT_EQ(peakOf("Parcelon"), GetParam().parcelon);
}

const char* const kSpeed = "/speed.asp?x=1";
const char* const kServlet = "/servlet/QCCServlet";
constexpr long long kLag = RequestLogStats::kCloseLagMicros;

INSTANTIATE_TEST_SUITE_P(
    Lines, ConnectionLog,
    ::testing::Values(
        PeakCase{"Overlapping",
                 {event("open", 1, 0), request(1, kSpeed), event("open", 2, 100000),
                  request(2, kSpeed), event("close", 1, 500000), event("close", 2, 600000)},
                 2,
                 0},
        // Written as the threads got to them: an open is logged with its first request,
        // after lines of later moments.
        PeakCase{"WrittenOutOfOrder",
                 {event("close", 1, 500000), event("open", 2, 100000), request(2, kSpeed),
                  event("open", 1, 0), request(1, kSpeed), event("close", 2, 200000)},
                 2,
                 0},
        PeakCase{"OneAfterAnother",
                 {event("open", 1, 0), request(1, kSpeed), event("close", 1, 100000),
                  event("open", 2, 200000), request(2, kSpeed), event("close", 2, 300000)},
                 1,
                 0},
        // The server noticed the first hang-up after the next connection came.
        PeakCase{"HangUpNoticedLate",
                 {event("open", 1, 0), request(1, kSpeed), event("open", 2, 100000),
                  request(2, kSpeed), event("close", 1, 100000 + kLag / 2),
                  event("close", 2, 300000)},
                 1,
                 0},
        PeakCase{"ShorterThanTheLag",
                 {event("open", 1, 0), request(1, kSpeed), event("close", 1, kLag / 4)},
                 1,
                 0},
        PeakCase{"EachModuleItsOwn",
                 {event("open", 1, 0), request(1, kSpeed), event("open", 2, 1000),
                  request(2, kServlet), event("open", 3, 2000), request(3, kServlet),
                  event("close", 1, 900000), event("close", 2, 900000), event("close", 3, 900000)},
                 1,
                 2},
        PeakCase{"NoConnectionLines", {request(1, kSpeed), request(1, kSpeed)}, 0, 0},
        // The client used port 1 again for a later connection: two connections, one at a time.
        PeakCase{"PortUsedAgain",
                 {event("open", 1, 0), request(1, kSpeed), event("close", 1, 100000),
                  event("open", 2, 200000), request(2, kSpeed), event("open", 1, 300000),
                  request(1, kSpeed), event("close", 1, 400000), event("close", 2, 500000)},
                 2,
                 0},
        // The same port, for one module and then for the other.
        PeakCase{"PortUsedAgainByTheOtherModule",
                 {event("open", 1, 0), request(1, kSpeed), event("close", 1, 100000),
                  event("open", 1, 200000), request(1, kServlet), event("open", 2, 250000),
                  request(2, kSpeed), event("close", 2, 300000), event("close", 1, 300000)},
                 1,
                 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A kept-alive connection that has asked for one page; closed when destroyed.
class AskingClient
{
public:
    explicit AskingClient(int port) : m_socket(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const char get[] = "GET /speed.asp?Country=JAPAN&Pounds=1 HTTP/1.1\r\nHost: x\r\n\r\n";
        char answer[64];
        m_answered =
            ::connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            ::send(m_socket, get, std::strlen(get), 0) > 0 &&
            ::recv(m_socket, answer, sizeof answer, 0) > 0;
    }
    ~AskingClient() { ::close(m_socket); }
    AskingClient(const AskingClient&) = delete;
    AskingClient& operator=(const AskingClient&) = delete;

    bool answered() const { return m_answered; }

private:
    int m_socket;
    bool m_answered = false;
};

// The simulator itself: two connections open together, each logged with its opening and its
// closing.
TEST(ConnectionLogTest, SimulatorLogsEachConnectionsOpeningAndClosing)
{
    CarrierSimulator simulator;
    ASSERT_TRUE(simulator.isRunning());
    {
        const AskingClient first(simulator.port());
        const AskingClient second(simulator.port());
        ASSERT_TRUE(first.answered());
        ASSERT_TRUE(second.answered());
        // Longer than the lag a close is moved back by.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // The server's threads log the hang-ups when they get to them.
    for (int wait = 0; wait < 100 && simulator.logLinesWithConnections().size() < 6; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));

    const QStringList lines = simulator.logLinesWithConnections();
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^open conn=\\d+ at=\\d+$"))).size(),
              2);
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^close conn=\\d+ at=\\d+$"))).size(),
              2);
    EXPECT_EQ(simulator.logLines().size(), 2) << "the request lines alone";
    EXPECT_EQ(
        RequestLogStats::fromLines(lines).modules().at(QStringLiteral("Posterna")).peakConnections,
        2);
}

} // namespace
