// quotera-carriers as a process: start-up on a free port, request log, connections, version
// endpoint, unknown targets, the answer delay, a burst of clients, redirects and TLS.
#include "carriers/launcher/CarrierSimulator.h"
#include "tests/carriers/SimulatorClient.h"
#include "tests/support/TestAuthority.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <chrono>
#include <future>
#include <set>
#include <vector>

namespace {

// Log lines begin with their connection tag: "conn=3 GET /x\t..." gives "conn=3". Equal tags mean
// the requests shared one connection.
QString connectionOf(const QString& logLine)
{
    return logLine.section(QLatin1Char(' '), 0, 0);
}

// Two simulators started at the same time must report different ports and must answer on the port
// each one reported.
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
    // The body holds CR, LF, tab and a backslash, so the log's escape of each one can be checked
    // while the log stays at one line per request.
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
    // In the log, CR and LF become backslash-r and backslash-n, tab becomes backslash-t, and a
    // backslash is doubled. The body is the last field of the line.
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("\tbody=a=1\\r\\nb=2\\tc\\\\d")))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(
        QRegularExpression(QStringLiteral("^conn=\\d+ GET /speed.asp\\?Country=JAPAN&Pounds=1&"
                                          "Ounces=0\t"))))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("\tContent-length: 0")));
    // A GET with no body still ends its log line with an empty body= field.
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
        // Twelve requests go out on one keep-alive client. Leaving the scope closes that client
        // before the thirteenth request, which goes out on a new connection.
        for (int request = 0; request < 12; ++request)
            ASSERT_TRUE(reused.Get("/receipt.asp?service=0&DV=10"));
    }
    SimulatorClient(simulator.port()).get("/receipt.asp?service=0&DV=10");

    const QStringList lines = simulator.logLines();
    ASSERT_EQ(lines.size(), 13);
    std::set<QString> firstClient;
    for (int line = 0; line < 12; ++line)
        firstClient.insert(connectionOf(lines[line]));
    // All twelve lines share one connection tag. The later request, from a client of its own, must
    // carry a different tag.
    EXPECT_EQ(firstClient.size(), 1u);
    EXPECT_EQ(firstClient.count(connectionOf(lines[12])), 0u);
}

TEST(SimulatorServerTest, VersionEndpointAnswersTheVersionTextLine)
{
    CarrierSimulator standard;
    // Without the option the simulator answers 1.0.8. --version-text replaces that text, and
    // either way the answer ends in CRLF.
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
    // The second and third targets are near misses of served paths: another query after the
    // version program, and another servlet name. Both must still get 404.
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
    // form is 26 bytes, so 8192 - 26 = 8166 ones make a body of exactly 8192 bytes. One byte more
    // is refused with 413.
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
        // std::launch::async puts each request on a thread of its own, so all eight are in flight
        // together. client is shared by reference because get is const and opens its own
        // connection.
        answers.push_back(std::async(std::launch::async, [&client] {
            return client.get("/cgi-bin/ChkVersion.exe?Quotera").status;
        }));
    }
    for (auto& answer : answers)
        EXPECT_EQ(answer.get(), 200);
    const auto elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - start)
                               .count();
    // Every answer waits at least 400 ms, so the whole set cannot finish sooner. Finishing under 8
    // x 400 = 3200 ms shows the requests were not served one after another.
    EXPECT_GE(elapsedMs, kDelayMs);
    // One after another they would need kClients delays.
    EXPECT_LT(elapsedMs, kDelayMs * kClients);
}

// A full listen queue drops a connection attempt, and the client tries again only a second
// later: every client of a burst must be answered within the delay and far less than that.
TEST(SimulatorServerTest, BurstOfClientsIsTakenAtOnceWithoutAConnectRetry)
{
    constexpr int kDelayMs = 300;
    constexpr int kClients = 64;
    constexpr int kSlackMs = 600;
    CarrierSimulator simulator({QStringLiteral("--delay-ms"), QString::number(kDelayMs)});
    ASSERT_TRUE(simulator.isRunning());
    const SimulatorClient client(simulator.port());
    // The shared start signal holds every thread back until all 64 exist, so their connects reach
    // the server as one burst.
    std::promise<void> go;
    const std::shared_future<void> start = go.get_future().share();
    std::vector<std::future<std::pair<int, long long>>> answers;
    for (int index = 0; index < kClients; ++index) {
        answers.push_back(std::async(std::launch::async, [&client, start] {
            start.wait();
            // Timing starts after the signal, for each request on its own, so thread start-up does
            // not count against the slack.
            const auto asked = std::chrono::steady_clock::now();
            const int status = client.get("/cgi-bin/ChkVersion.exe?Quotera").status;
            return std::make_pair(status, static_cast<long long>(
                                              std::chrono::duration_cast<std::chrono::milliseconds>(
                                                  std::chrono::steady_clock::now() - asked)
                                                  .count()));
        }));
    }
    go.set_value();
    for (auto& answer : answers) {
        const auto [status, elapsedMs] = answer.get();
        EXPECT_EQ(status, 200);
        EXPECT_GE(elapsedMs, kDelayMs);
        // The bound is 300 + 600 = 900 ms, which is below the 300 ms delay plus the one-second
        // retry that a dropped connect would add.
        EXPECT_LT(elapsedMs, kDelayMs + kSlackMs);
    }
}

// One redirect setup: the suffix of the test name, the simulator's arguments, and the status every
// answer must carry.
struct RedirectCase
{
    const char* name;
    QStringList arguments;
    int status;
};

class SimulatorRedirect : public ::testing::TestWithParam<RedirectCase>
{
};

TEST_P(SimulatorRedirect, AnswersEveryRequestWithTheTargetAppended)
{
    const RedirectCase& c = GetParam();
    CarrierSimulator simulator(c.arguments);
    ASSERT_TRUE(simulator.isRunning());
    httplib::Client client("127.0.0.1", simulator.port());
    // The target is sent exactly as written, "+" included, so the Location header can be compared
    // byte for byte.
    client.set_url_encode(false);

    const auto got = client.Get("/speed.asp?Pounds=2&City=New+York");
    const auto posted = client.Post("/servlet/QCCServlet", "a=1", "text/plain");

    ASSERT_TRUE(got && posted);
    // The GET and the POST both get the configured status. A 308 case is included alongside the
    // default 301.
    for (const auto* answer : {&got.value(), &posted.value()})
        EXPECT_EQ(answer->status, c.status);
    // The request's path and query are appended to the redirect base. This holds whether the base
    // ends in a slash or not, as the two cases show.
    EXPECT_EQ(got->get_header_value("Location"),
              "https://127.0.0.1:4443/speed.asp?Pounds=2&City=New+York");
    EXPECT_EQ(posted->get_header_value("Location"), "https://127.0.0.1:4443/servlet/QCCServlet");
    EXPECT_EQ(simulator.logLines().size(), 2) << "redirected requests are logged";
}

// Each case's name becomes the suffix of its test name.
INSTANTIATE_TEST_SUITE_P(Statuses, SimulatorRedirect,
                         ::testing::Values(RedirectCase{"PermanentByDefault",
                                                        {QStringLiteral("--redirect-to"),
                                                         QStringLiteral("https://127.0.0.1:4443/")},
                                                        301},
                                           RedirectCase{"KeepingTheMethod",
                                                        {QStringLiteral("--redirect-to"),
                                                         QStringLiteral("https://127.0.0.1:4443"),
                                                         QStringLiteral("--redirect-status"),
                                                         QStringLiteral("308")},
                                                        308}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SimulatorServerTest, TlsServesThePagesWithTheGivenCertificate)
{
    TestAuthority authority;
    ASSERT_TRUE(authority.isValid());
    CarrierSimulator simulator(authority.serverArguments());
    ASSERT_TRUE(simulator.isRunning());
    EXPECT_TRUE(simulator.address().startsWith(QStringLiteral("https://")));

    // Plain http on a TLS port gets no page.
    EXPECT_EQ(SimulatorClient(simulator.port()).get("/cgi-bin/ChkVersion.exe?Quotera").status, 0);
    httplib::SSLClient client("127.0.0.1", simulator.port());
    // Certificate checking is off, so the client takes the test authority's certificate without
    // loading it. Only the serving over TLS is checked here.
    client.enable_server_certificate_verification(false);
    const auto answer = client.Get("/cgi-bin/ChkVersion.exe?Quotera");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "1.0.8\r\n");
}

struct RefusedStartCase
{
    const char* name;
    QStringList arguments;
};

class SimulatorRefusesToStart : public ::testing::TestWithParam<RefusedStartCase>
{
};

// The binary is started directly rather than through CarrierSimulator, so a refused start shows in
// three ways: a non-zero exit, nothing on standard output where the port would be printed, and a
// message on standard error.
TEST_P(SimulatorRefusesToStart, WithAMessageAndNoPort)
{
    QProcess process;
    process.start(QDir(CarrierSimulator::binFolder()).filePath(QStringLiteral("quotera-carriers")),
                  GetParam().arguments);
    // A ten-second bound, so a simulator that starts serving instead of refusing fails the test
    // rather than hanging it.
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_NE(process.exitCode(), 0);
    EXPECT_EQ(process.readAllStandardOutput(), QByteArray());
    EXPECT_FALSE(process.readAllStandardError().isEmpty());
}

// Refused starts: certificate files that cannot be read, --tls with only one file, a redirect base
// with an ftp scheme, and a redirect status of 200.
INSTANTIATE_TEST_SUITE_P(
    Arguments, SimulatorRefusesToStart,
    ::testing::Values(
        RefusedStartCase{"UnreadableCertificate",
                         {QStringLiteral("--tls"), QStringLiteral("/nonexistent/server.pem"),
                          QStringLiteral("/nonexistent/server.key")}},
        RefusedStartCase{"TlsWithoutTheKey",
                         {QStringLiteral("--tls"), QStringLiteral("server.pem")}},
        RefusedStartCase{"RedirectToAnotherScheme",
                         {QStringLiteral("--redirect-to"), QStringLiteral("ftp://127.0.0.1/")}},
        RefusedStartCase{"RedirectStatusThatIsNoRedirect",
                         {QStringLiteral("--redirect-to"), QStringLiteral("http://127.0.0.1"),
                          QStringLiteral("--redirect-status"), QStringLiteral("200")}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
