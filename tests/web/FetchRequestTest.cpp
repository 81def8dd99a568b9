// The request as it leaves for the carrier: its line, its fixed headers and its body.
#include "tests/support/LoopbackServer.h"
#include "tests/support/RequestText.h"
#include "web/InternetSession.h"
#include "web/PageFetch.h"
#include "web/WebPage.h"

#include <gtest/gtest.h>

// The object goes out exactly as given, with "+" in the query left as it is. The fixed headers
// accompany even a GET, including "Content-length: 0" and a Referer equal to the whole URL.
TEST(Fetch, GetCarriesTheFixedHeadersAndTheObjectAsGiven)
{
    LoopbackServer server;
    server.script({LoopbackServer::response(200, "<html>rates</html>")});
    const std::string url = "http://" + server.address() + "/dir/page.asp?a=1&b=x+y";
    InternetSession session(kAgent, "", kTimeoutSeconds);

    const WebPage page = Fetch(session, url, 32000);

    ASSERT_TRUE(page.isPresent());
    EXPECT_EQ(page.text(), "<html>rates</html>");
    // A freshly fetched page starts scanning from position 0.
    EXPECT_EQ(page.scanPosition(), 0);
    ASSERT_EQ(server.requests().size(), 1u);
    const auto lines = headerLines(server.requests()[0]);
    EXPECT_EQ(lines[0], "GET /dir/page.asp?a=1&b=x+y HTTP/1.1");
    // Every fetch is expected to carry this set of headers, whatever its method.
    const std::vector<std::string> fixed = {
        "Host: " + server.address(),
        "Content-Type: application/x-www-form-urlencoded",
        "Accept-Language: en-us",
        "Content-length: 0",
        "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, coloreal/embedded, */*",
        "Cache-Control: no-cache",
        "Referer: " + url,
        "User-Agent: " + kAgent};
    for (const std::string& expected : fixed)
        EXPECT_TRUE(hasLine(lines, expected)) << "missing: " << expected;
    // Each of these must appear once only, and no Expect header may be sent.
    EXPECT_EQ(countHeader(lines, "Content-Length"), 1);
    EXPECT_EQ(countHeader(lines, "Accept"), 1);
    EXPECT_EQ(countHeader(lines, "Expect"), 0);
}

// A 123-byte body and a 2,000,000-byte body must both arrive whole, with a single length header
// and a single Content-Type.
TEST(Fetch, PostAnnouncesItsBodyOnceAndSendsIt)
{
    // The large body is one the client would otherwise hold back for a 100-continue answer.
    for (const std::size_t bytes : {std::size_t{123}, std::size_t{2'000'000}}) {
        // Each size gets a fresh server, so requests() holds only this loop's request. The server
        // is not scripted, and it answers "ok".
        LoopbackServer server;
        const std::string body = patternedBody(bytes);
        InternetSession session(kAgent, "", kTimeoutSeconds);

        const WebPage page =
            Fetch(session, "http://" + server.address() + "/servlet", 64000, body.c_str());

        EXPECT_EQ(page.text(), "ok");
        ASSERT_EQ(server.requests().size(), 1u);
        const std::string request = server.requests()[0];
        const auto lines = headerLines(request);
        EXPECT_EQ(lines[0], "POST /servlet HTTP/1.1");
        EXPECT_TRUE(hasLine(lines, "Content-length: " + std::to_string(bytes)));
        EXPECT_TRUE(hasLine(lines, "Content-Type: application/x-www-form-urlencoded"));
        EXPECT_EQ(countHeader(lines, "Content-Length"), 1);
        EXPECT_EQ(countHeader(lines, "Content-Type"), 1);
        EXPECT_EQ(countHeader(lines, "Expect"), 0);
        // Comparing with == inside EXPECT_TRUE means a failure does not print both two-megabyte
        // strings.
        EXPECT_TRUE(bodyOf(request) == body);
    }
}

// "object" is appended to the URL after "/", and "target" is the request-target the server must
// see.
struct ObjectCase
{
    const char* name;
    const char* object;
    const char* target;
};

class FetchObject : public ::testing::TestWithParam<ObjectCase>
{
};

// With no X-Injected header counted, a CR LF pair in the object cannot have started a header line
// of its own.
TEST_P(FetchObject, ReachesTheRequestLineAsGiven)
{
    LoopbackServer server;
    InternetSession session(kAgent, "", kTimeoutSeconds);

    const WebPage page =
        Fetch(session, "http://" + server.address() + "/" + GetParam().object, 32000);

    EXPECT_EQ(page.text(), "ok");
    ASSERT_EQ(server.requests().size(), 1u);
    const auto lines = headerLines(server.requests()[0]);
    EXPECT_EQ(lines[0], std::string("GET ") + GetParam().target + " HTTP/1.1");
    EXPECT_EQ(countHeader(lines, "X-Injected"), 0);
}

// Most bytes pass through unchanged: dot segments, the case of percent escapes, quotes, brackets
// and eight-bit bytes. Only '#', space, tab, CR and LF are escaped, for example "#" becomes %23, a
// space %20, a tab %09 and CR LF %0D%0A. An empty object becomes "/", and a trailing "?" is kept.
INSTANTIATE_TEST_SUITE_P(
    Objects, FetchObject,
    ::testing::Values(ObjectCase{"EmptyQuery", "speed.asp?", "/speed.asp?"},
                      ObjectCase{"NoObject", "", "/"},
                      ObjectCase{"DotSegmentsKept", "a/../b.asp?x=1", "/a/../b.asp?x=1"},
                      ObjectCase{"EscapesKeepTheirCase", "q.asp?to=C%F4te", "/q.asp?to=C%F4te"},
                      ObjectCase{"PunctuationUnchanged", "q.asp?c=Cote+d'Ivoire&z=|{}^`\\<>\"",
                                 "/q.asp?c=Cote+d'Ivoire&z=|{}^`\\<>\""},
                      ObjectCase{"EightBitBytesUnchanged", "q.asp?c=S\xC3\xA3o+Paulo",
                                 "/q.asp?c=S\xC3\xA3o+Paulo"},
                      ObjectCase{"HashIsNotAnEnd", "q.asp?a=1#2", "/q.asp?a=1%232"},
                      ObjectCase{"BlanksEscaped", "q.asp?a=x y\tz", "/q.asp?a=x%20y%09z"},
                      ObjectCase{"LineBreaksCannotAddHeaders", "q.asp?a=1\r\nX-Injected: 1",
                                 "/q.asp?a=1%0D%0AX-Injected:%201"}),
    [](const auto& info) { return std::string(info.param.name); });

// The target host is never contacted. The proxy answers both fetches, so everything below is
// checked on what the proxy received.
TEST(Fetch, ProxyReceivesTheAbsoluteAddress)
{
    LoopbackServer proxy;
    const std::string url = "http://rates.parcelon.example/servlet/rate?w=5&to=Cote+d'Ivoire";
    // The second proxy text is far longer than 63 characters: cut anywhere, it would not lead
    // to this proxy at all.
    const std::string longProxy = "http://" + std::string(80, 'u') + ":secret@" + proxy.address();
    // Each proxy text gets its own session, and both fetches must succeed through the same proxy.
    for (const std::string& proxyText : {proxy.address(), longProxy}) {
        InternetSession session(kAgent, proxyText, kTimeoutSeconds);

        EXPECT_EQ(Fetch(session, url, 64000).text(), "ok") << proxyText;
    }

    const auto requests = proxy.requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const std::string& request : requests) {
        const auto lines = headerLines(request);
        EXPECT_EQ(lines[0], "GET " + url + " HTTP/1.1");
        EXPECT_TRUE(hasLine(lines, "Referer: " + url));
    }
    // The bare host:port proxy is sent no credentials. The proxy text with user info produces
    // exactly one Proxy-Authorization header.
    EXPECT_EQ(countHeader(headerLines(requests[0]), "Proxy-Authorization"), 0);
    EXPECT_EQ(countHeader(headerLines(requests[1]), "Proxy-Authorization"), 1);
}
