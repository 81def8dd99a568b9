// The page as it comes back, the failures that must still end in a defined page, and the
// life of the connections a session uses and the module keeps.
#include "tests/support/LoopbackServer.h"
#include "tests/support/RefusedPort.h"
#include "tests/support/RequestText.h"
#include "web/ConnectionPool.h"
#include "web/InternetSession.h"
#include "web/PageFetch.h"
#include "web/WebPage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

struct BodyCase
{
    const char* name;
    int status;
    std::size_t bodyBytes;
    int maxBytes;
    std::size_t keptBytes;
};

class FetchBody : public ::testing::TestWithParam<BodyCase>
{
};

TEST_P(FetchBody, KeepsTheBodyUpToTheMaximum)
{
    const BodyCase& c = GetParam();
    LoopbackServer server;
    const std::string body = patternedBody(c.bodyBytes);
    server.script({LoopbackServer::response(c.status, body)});
    InternetSession session(kAgent, "", kTimeoutSeconds);

    const WebPage page = Fetch(session, "http://" + server.address() + "/speed.asp?", c.maxBytes);

    ASSERT_TRUE(page.isPresent());
    EXPECT_EQ(page.text(), body.substr(0, c.keptBytes));
    EXPECT_EQ(page.status(), c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, FetchBody,
    // A calculator's error page is no price list: nothing of it is read.
    ::testing::Values(BodyCase{"ErrorStatusPageIsNotKept", 500, 300, 32000, 0},
                      BodyCase{"ClientErrorStatusPageIsNotKept", 404, 300, 32000, 0},
                      BodyCase{"OtherSuccessStatusGivesItsPage", 203, 300, 32000, 300},
                      BodyCase{"ExactlyTheMaximum", 200, 32000, 32000, 32000},
                      BodyCase{"LongerThanTheMaximum", 200, 40000, 32000, 32000},
                      BodyCase{"LargerPagesInOneRead", 200, 70000, 64000, 64000},
                      BodyCase{"EmptyBodyIsAPresentEmptyPage", 200, 0, 32000, 0},
                      BodyCase{"NoRoomKeepsNothing", 200, 10, 0, 0},
                      BodyCase{"NegativeMaximumKeepsNothing", 200, 10, -5, 0}),
    [](const auto& info) { return std::string(info.param.name); });

std::string chunked(const std::string& body, std::size_t chunkBytes)
{
    std::string answer = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (std::size_t at = 0; at < body.size(); at += chunkBytes) {
        const std::string chunk = body.substr(at, chunkBytes);
        char size[20];
        std::snprintf(size, sizeof size, "%zx\r\n", chunk.size());
        answer += size + chunk + "\r\n";
    }
    return answer + "0\r\n\r\n";
}

std::string withoutLength(const std::string& body)
{
    return "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body;
}

// How the answer marks the end of its body, and how it travels.
struct FramingCase
{
    const char* name;
    std::size_t chunkBytes; // 0: no chunks, the connection's close ends the body
    std::size_t pieceBytes; // 0: the whole answer in one write
    std::size_t bodyBytes;
    int maxBytes;
};

class FetchFraming : public ::testing::TestWithParam<FramingCase>
{
};

TEST_P(FetchFraming, ReadsAsALengthGivenPageDoesUpToTheMaximum)
{
    const FramingCase& c = GetParam();
    LoopbackServer server;
    const std::string body = patternedBody(c.bodyBytes);
    const std::string answer = c.chunkBytes ? chunked(body, c.chunkBytes) : withoutLength(body);
    server.script({answer, answer});
    if (!c.chunkBytes)
        server.closeAfterEachAnswer();
    server.answerInPieces(c.pieceBytes);
    InternetSession session(kAgent, "", kTimeoutSeconds);
    const std::string url = "http://" + server.address() + "/speed.asp?";

    const WebPage page = Fetch(session, url, c.maxBytes);

    const std::string kept = body.substr(0, static_cast<std::size_t>(c.maxBytes));
    EXPECT_EQ(page.text(), kept);
    EXPECT_EQ(page.problem(), "");
    // The session goes on, on the same connection or on a new one.
    EXPECT_EQ(Fetch(session, url, c.maxBytes).text(), kept);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, FetchFraming,
    ::testing::Values(FramingCase{"Chunked", 4096, 0, 20000, 32000},
                      FramingCase{"ChunkedLongerThanTheMaximum", 4096, 0, 40000, 32000},
                      FramingCase{"ManySmallChunksInSmallWrites", 3, 5, 3000, 32000},
                      FramingCase{"OneByteChunksCutAtTheMaximum", 1, 0, 5000, 1000},
                      FramingCase{"EndedByClose", 0, 0, 20000, 32000},
                      FramingCase{"EndedByCloseLongerThanTheMaximum", 0, 0, 40000, 32000},
                      FramingCase{"EndedByCloseInSmallWrites", 0, 7, 3000, 32000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Fetch, NoRequestGivesAnAbsentPage)
{
    LoopbackServer server;
    InternetSession session(kAgent, "", kTimeoutSeconds);
    for (const std::string& url : {std::string("speed.asp?a=1"), std::string("http:///speed.asp"),
                                   std::string(""), std::string("http://:80/speed.asp")})
        EXPECT_FALSE(Fetch(session, url, 32000).isPresent()) << url;

    EXPECT_EQ(session.close(), 1);
    EXPECT_EQ(session.close(), 0);
    EXPECT_FALSE(session.isOpen());
    EXPECT_FALSE(Fetch(session, "http://" + server.address() + "/", 32000).isPresent());
    EXPECT_EQ(server.connectionCount(), 0);
}

TEST(Fetch, RefusedConnectionGivesAPresentEmptyPage)
{
    const RefusedPort refused;
    ASSERT_TRUE(refused.isValid());
    InternetSession session(kAgent, "", kTimeoutSeconds);

    const WebPage page = Fetch(session, "http://" + refused.address() + "/x", 32000);

    EXPECT_TRUE(page.isPresent());
    EXPECT_EQ(page.text(), "");
    EXPECT_EQ(page.problem(), "no connection to " + refused.address());
}

// An answer whose header lines pass the client's limit is said as such, not as a lack of memory.
TEST(Fetch, HugeHeaderIsSaidAsWhatItIs)
{
    LoopbackServer server;
    server.script({"HTTP/1.1 200 OK\r\nX-Padding: " + std::string(10 * 1024 * 1024, 'a') +
                   "\r\nContent-Length: 2\r\n\r\nok"});
    InternetSession session(kAgent, "", kTimeoutSeconds);

    const WebPage page = Fetch(session, "http://" + server.address() + "/x", 32000);

    EXPECT_EQ(page.text(), "");
    EXPECT_EQ(page.problem(),
              "the answer from " + server.address() + " has header lines too long to read");
}

class SilentServer : public ::testing::TestWithParam<const char*>
{
};

// A post's body going out once must not make the wait for its answer any longer than a get's.
TEST_P(SilentServer, EndsThePageOneTimeOutAfterItWasAskedFor)
{
    LoopbackServer server;
    server.beSilent();
    InternetSession session(kAgent, "", 1);
    const auto start = std::chrono::steady_clock::now();

    const WebPage page =
        Fetch(session, "http://" + server.address() + "/speed.asp?", 32000, GetParam());
    const auto elapsed = std::chrono::steady_clock::now() - start;

    EXPECT_GE(elapsed, std::chrono::seconds(1));
    // Not a speed goal: tells "one time-out" from the several a post used to take.
    EXPECT_LT(elapsed, std::chrono::milliseconds(1600));
    EXPECT_TRUE(page.isPresent());
    EXPECT_EQ(page.text(), "");
    EXPECT_EQ(page.problem(), "timed out after 1 s waiting for " + server.address());
    EXPECT_EQ(server.requests().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Methods, SilentServer, ::testing::Values(nullptr, "a=1&b=2"),
                         [](const auto& info) { return std::string(info.param ? "Post" : "Get"); });

TEST(Fetch, TricklingServerHoldsTheSessionNoLongerThanItsLimit)
{
    LoopbackServer server;
    server.trickle();
    InternetSession session(kAgent, "", 1);
    const auto start = std::chrono::steady_clock::now();
    const std::string url = "http://" + server.address() + "/speed.asp?";

    const WebPage page = Fetch(session, url, 32000);
    const auto elapsed = std::chrono::steady_clock::now() - start;

    EXPECT_GE(elapsed, InternetSession::kLookupTimeouts * std::chrono::seconds(1));
    EXPECT_LT(elapsed, std::chrono::seconds(6));
    ASSERT_TRUE(page.isPresent());
    EXPECT_GT(page.text().size(), 0u);
    EXPECT_EQ(page.text(), std::string(page.text().size(), 'x'));
    const std::string timeUp =
        "lookup stopped at its limit of 4 s, waiting for " + server.address();
    EXPECT_EQ(page.problem(), timeUp);

    // Once the session's time is up, no page is asked for at all.
    const WebPage later = Fetch(session, url, 32000);
    EXPECT_FALSE(later.isPresent());
    EXPECT_EQ(later.problem(), timeUp);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST(Fetch, PagesOfOneSessionShareOneConnection)
{
    LoopbackServer server;
    server.script({LoopbackServer::response(200, "one"), LoopbackServer::response(200, "two"),
                   LoopbackServer::response(200, "three")});
    const std::string base = "http://" + server.address();
    InternetSession session(kAgent, "", kTimeoutSeconds);

    // A POST in between must not leave its method or body behind for the next GET.
    EXPECT_EQ(Fetch(session, base + "/a", 32000).text(), "one");
    EXPECT_EQ(Fetch(session, base + "/b", 32000, "x=1").text(), "two");
    EXPECT_EQ(Fetch(session, base + "/c", 32000).text(), "three");

    EXPECT_EQ(server.connectionCount(), 1);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(headerLines(requests[1])[0], "POST /b HTTP/1.1");
    const auto last = headerLines(requests[2]);
    EXPECT_EQ(last[0], "GET /c HTTP/1.1");
    EXPECT_TRUE(hasLine(last, "Content-length: 0"));
    EXPECT_EQ(bodyOf(requests[2]), "");
}

TEST(Fetch, SessionStillWorksAfterAPageWasCut)
{
    LoopbackServer server;
    server.script({LoopbackServer::response(200, patternedBody(50000)),
                   LoopbackServer::response(200, "after")});
    const std::string base = "http://" + server.address();
    InternetSession session(kAgent, "", kTimeoutSeconds);

    EXPECT_EQ(Fetch(session, base + "/big", 1000).text().size(), 1000u);
    EXPECT_EQ(Fetch(session, base + "/next", 1000).text(), "after");
}

TEST(Fetch, SessionsOnSeveralThreadsAtOnce)
{
    constexpr int kThreads = 4;
    std::vector<std::string> texts(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &texts] {
            LoopbackServer server;
            const std::string body = "thread " + std::to_string(t);
            server.script(
                {LoopbackServer::response(200, body), LoopbackServer::response(200, body)});
            InternetSession session(kAgent, "", kTimeoutSeconds);
            const std::string url = "http://" + server.address() + "/p";
            texts[t] = Fetch(session, url, 32000).text() + "|" + Fetch(session, url, 32000).text();
        });
    }
    for (auto& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(texts[t], "thread " + std::to_string(t) + "|thread " + std::to_string(t));
}

// Connections outlive the session that opened them: the module's next lookup takes the kept one.
TEST(KeptConnections, TheNextSessionTakesTheKeptConnection)
{
    LoopbackServer server;
    const std::string url = "http://" + server.address() + "/p";
    for (int lookup = 0; lookup < 3; ++lookup) {
        InternetSession session(kAgent, "", kTimeoutSeconds);
        EXPECT_EQ(Fetch(session, url, 32000).text(), "ok");
    }
    std::thread([&url] {
        InternetSession session(kAgent, "", kTimeoutSeconds);
        EXPECT_EQ(Fetch(session, url, 32000).text(), "ok");
    }).join();

    EXPECT_EQ(server.connectionCount(), 1);
    EXPECT_EQ(server.requests().size(), 4u);

    // Closed when idle, the next lookup opens a new one.
    ConnectionPool::ofThisBinary().closeIdle();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    InternetSession session(kAgent, "", kTimeoutSeconds);
    EXPECT_EQ(Fetch(session, url, 32000).text(), "ok");
    EXPECT_EQ(server.connectionCount(), 2);
}

struct DroppedCase
{
    const char* name;
    bool hangUpOnRequest; // else the server closes the kept connection right after its answer
    const char* body;     // a POST's form, or null for a GET
    const char* text;
    std::size_t requests;
    int connections; // -1: one or two, as the client may or may not have opened a fresh one
};

class DroppedConnection : public ::testing::TestWithParam<DroppedCase>
{
};

// A kept connection the carrier closed is replaced without failing the page; a request that
// went out on it is sent again only when it is a GET, since a carrier may act on a form.
TEST_P(DroppedConnection, IsReplacedWhereTheRequestMayGoAgain)
{
    const DroppedCase& c = GetParam();
    LoopbackServer server;
    server.script({LoopbackServer::response(200, "first"), LoopbackServer::response(200, "next"),
                   LoopbackServer::response(200, "again")});
    if (c.hangUpOnRequest)
        server.hangUpOnKeptConnections();
    else
        server.closeAfterEachAnswer();
    const std::string url = "http://" + server.address() + "/p";
    {
        InternetSession session(kAgent, "", kTimeoutSeconds);
        ASSERT_EQ(Fetch(session, url, 32000).text(), "first");
    }
    // The hang-up reaches the client before it asks again.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));

    InternetSession session(kAgent, "", kTimeoutSeconds);
    const WebPage page = Fetch(session, url, 32000, c.body);

    EXPECT_EQ(page.text(), c.text);
    if (*c.text)
        EXPECT_EQ(page.problem(), "");
    else
        EXPECT_EQ(page.problem(), "the connection to " + server.address() + " broke off");
    EXPECT_EQ(server.requests().size(), c.requests);
    if (c.connections >= 0)
        EXPECT_EQ(server.connectionCount(), c.connections);
    else
        EXPECT_LE(server.connectionCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, DroppedConnection,
    ::testing::Values(DroppedCase{"ClosedWhileIdleGet", false, nullptr, "next", 2, 2},
                      DroppedCase{"ClosedWhileIdlePost", false, "a=1", "next", 2, 2},
                      DroppedCase{"HungUpOnTheGet", true, nullptr, "next", 3, 2},
                      DroppedCase{"HungUpOnThePost", true, "a=1", "", 2, -1}),
    [](const auto& info) { return std::string(info.param.name); });
