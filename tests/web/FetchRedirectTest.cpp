// Redirects followed as browsers follow them: which are followed, with what method and body,
// how many, and which host the note names when the final page fails.
#include "modules/runtime/LookupNote.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RequestText.h"
#include "web/AddressKind.h"
#include "web/InternetSession.h"
#include "web/PageFetch.h"
#include "web/PageRequest.h"
#include "web/WebPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds a raw redirect response whose five-byte body "moved" matches its Content-Length. When a
// redirect is refused or the chain is cut, this body is what the page ends up holding.
std::string redirectTo(int status, const std::string& location)
{
    return "HTTP/1.1 " + std::to_string(status) + " Moved\r\nLocation: " + location +
           "\r\nContent-Length: 5\r\n\r\nmoved";
}

// Callback handed to LookupNote::begin. It ignores its argument and answers 1 to every query.
std::int32_t goOn(RateQuery*)
{
    return 1;
}

// One redirect status, paired with the method and body that the follow-up request to the final
// server must carry.
struct MethodCase
{
    int status;
    const char* method; // of the request that follows
    // The body the follow-up must carry. An empty body here means the expected length header is
    // "Content-length: 0".
    const char* body;
};

class RedirectStatus : public ::testing::TestWithParam<MethodCase>
{
};

// Each case posts "a=1&b=2" to a server that redirects. For 301, 302 and 303 the fetch must go on
// as a GET without the body. For 307 and 308 it must repeat the POST with the same body. The
// Location also carries a query, "x=1", which must reach the new request line as it stands.
TEST_P(RedirectStatus, PostFollowsWithTheMethodBrowsersUse)
{
    const MethodCase& c = GetParam();
    LoopbackServer moved;
    LoopbackServer final;
    // The Location is absolute and names the second server, so the follow-up goes to another port.
    moved.script({redirectTo(c.status, "http://" + final.address() + "/new?x=1")});
    final.script({LoopbackServer::response(200, "final page")});
    InternetSession session(kAgent, "", kTimeoutSeconds);

    const WebPage page = Fetch(session, "http://" + moved.address() + "/old", 32000, "a=1&b=2");

    EXPECT_EQ(page.text(), "final page");
    EXPECT_EQ(page.problem(), "");
    // The final server must see exactly one request, the follow-up itself.
    const auto requests = final.requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto lines = headerLines(requests[0]);
    EXPECT_EQ(lines[0], std::string(c.method) + " /new?x=1 HTTP/1.1");
    EXPECT_EQ(bodyOf(requests[0]), c.body);
    // The expected length comes from the case body. The seven-byte "a=1&b=2" gives
    // "Content-length: 7", and "" gives "Content-length: 0".
    EXPECT_TRUE(hasLine(lines, "Content-length: " + std::to_string(std::string(c.body).size())));
}

// Each instance is named by its status, so a failing case shows up as, for example, .../307.
INSTANTIATE_TEST_SUITE_P(Statuses, RedirectStatus,
                         ::testing::Values(MethodCase{301, "GET", ""}, MethodCase{302, "GET", ""},
                                           MethodCase{303, "GET", ""},
                                           MethodCase{307, "POST", "a=1&b=2"},
                                           MethodCase{308, "POST", "a=1&b=2"}),
                         [](const auto& info) { return std::to_string(info.param.status); });

// Relative locations resolve against the current path. From /dir/first, "/second" replaces the
// whole path. From /second, "third?y=2" replaces only the last segment, which gives /third?y=2.
// All three requests share one connection because the host never changes.
TEST(FetchRedirect, RelativeLocationStaysOnTheHostAndOneConnection)
{
    LoopbackServer server;
    // The server gives out the scripted answers one per request, in order.
    server.script({redirectTo(302, "/second"), redirectTo(302, "third?y=2"),
                   LoopbackServer::response(200, "third page")});
    InternetSession session(kAgent, "", kTimeoutSeconds);

    const WebPage page = Fetch(session, "http://" + server.address() + "/dir/first", 32000);

    EXPECT_EQ(page.text(), "third page");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(targetOf(requests[1]), "/second");
    EXPECT_EQ(targetOf(requests[2]), "/third?y=2");
    EXPECT_EQ(server.connectionCount(), 1);
}

// "redirects" is how many 301s come before the 200. "text" is the page text expected, and
// "tooMany" says whether the chain must be cut.
struct HopCase
{
    int redirects;
    const char* text;
    bool tooMany;
};

class RedirectHops : public ::testing::TestWithParam<HopCase>
{
};

// Up to five redirects are followed to "arrived". With six, the sixth redirect response is
// received but not followed, so the page keeps its "moved" body and the problem names the server.
TEST_P(RedirectHops, FiveAreFollowedAndASixthIsNot)
{
    const HopCase& c = GetParam();
    LoopbackServer server;
    std::vector<std::string> answers;
    // Each redirect points at /hopN on the same server, and the next scripted answer serves it.
    for (int hop = 1; hop <= c.redirects; ++hop)
        answers.push_back(redirectTo(301, "/hop" + std::to_string(hop)));
    answers.push_back(LoopbackServer::response(200, "arrived"));
    server.script(answers);
    InternetSession session(kAgent, "", kTimeoutSeconds);

    const WebPage page = Fetch(session, "http://" + server.address() + "/start", 32000);

    EXPECT_EQ(page.text(), c.text);
    EXPECT_EQ(page.problem(), c.tooMany ? "too many redirects from " + server.address() : "");
    // With 5 redirects the server sees 5 + 1 = 6 requests. With 6 redirects it also sees 6,
    // because no seventh request is sent.
    EXPECT_EQ(server.requests().size(), static_cast<std::size_t>(c.tooMany ? 6 : c.redirects + 1));
}

INSTANTIATE_TEST_SUITE_P(Counts, RedirectHops,
                         ::testing::Values(HopCase{1, "arrived", false},
                                           HopCase{5, "arrived", false}, HopCase{6, "moved", true}),
                         [](const auto& info) { return std::to_string(info.param.redirects); });

// "location" is the Location header value, and "refused" is the phrase that ends the expected
// note.
struct RefusedCase
{
    const char* name;
    const char* location;
    const char* refused;
};

class RefusedRedirect : public ::testing::TestWithParam<RefusedCase>
{
};

// A Location that is not http or https, or that has no host, is not followed. The page keeps the
// redirect's own body, and only the first request reaches the server.
TEST_P(RefusedRedirect, EndsWithTheRedirectAndANote)
{
    const RefusedCase& c = GetParam();
    LoopbackServer server;
    server.script({redirectTo(302, c.location)});
    InternetSession session(kAgent, "", kTimeoutSeconds);

    const WebPage page = Fetch(session, "http://" + server.address() + "/x", 32000);

    EXPECT_EQ(page.text(), "moved");
    EXPECT_EQ(page.problem(), "refused the redirect from " + server.address() + " to " + c.refused);
    EXPECT_EQ(server.requests().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, RefusedRedirect,
    ::testing::Values(
        RefusedCase{"Ftp", "ftp://127.0.0.1/rates", "an address that is not http or https"},
        RefusedCase{"File", "file:///etc/passwd", "an address that is not http or https"},
        RefusedCase{"Gopher", "gopher://127.0.0.1:70/x", "an address that is not http or https"},
        RefusedCase{"Script", "javascript:alert(1)", "an address that is not http or https"},
        RefusedCase{"NoHost", "http://", "an address without a host"}),
    [](const auto& info) { return std::string(info.param.name); });

// After a page from a public address, the next request goes out only to a public one: the
// address connected to is checked before anything is written, and the refusal names its kind.
TEST(FetchRedirect, ARequestThatMustReachAPublicAddressSendsNothingToLoopback)
{
    LoopbackServer server;
    server.script({LoopbackServer::response(200, "secret")});
    InternetSession session(kAgent, "", kTimeoutSeconds);
    PageRequest request("http://" + server.address() + "/latest/meta-data/");
    // With this rule, the address actually connected to is classified before anything is written.
    // A loopback server therefore records no request at all.
    request.requirePublicAddress();

    const WebPage page = request.perform(session, 32000, nullptr);

    EXPECT_EQ(page.text(), "");
    // refusedAddressKind uses the same phrases that AddressKind::nonPublicKind returns.
    EXPECT_EQ(request.refusedAddressKind(), "a loopback address");
    EXPECT_TRUE(server.requests().empty());
    // The session goes on as before for a request without the rule.
    PageRequest trusted("http://" + server.address() + "/x");
    EXPECT_EQ(trusted.perform(session, 32000, nullptr).text(), "secret");
    EXPECT_EQ(trusted.connectedAddress(), "127.0.0.1");
}

// A host the user set is trusted as set: from loopback, a redirect to loopback is followed.
TEST(FetchRedirect, FromALoopbackHostTheUserSetALoopbackTargetIsFollowed)
{
    // Both servers are on loopback. Because the starting address was given directly, the redirect
    // between them is followed with no refusal.
    LoopbackServer moved;
    LoopbackServer final;
    moved.script({redirectTo(302, "http://" + final.address() + "/rates")});
    final.script({LoopbackServer::response(200, "rates")});
    InternetSession session(kAgent, "", kTimeoutSeconds);

    const WebPage page = Fetch(session, "http://" + moved.address() + "/rates", 32000);

    EXPECT_EQ(page.problem(), "");
    EXPECT_EQ(page.text(), "rates");
}

TEST(AddressKind, TellsTheUsersOwnNetworksFromThePublicOne)
{
    const std::pair<const char*, const char*> cases[] = {
        {"93.184.216.34", ""},
        {"8.8.8.8", ""},
        {"2606:4700::1111", ""},
        {"127.0.0.1", "a loopback address"},
        {"127.255.0.9", "a loopback address"},
        {"0.0.0.0", "a loopback address"},
        {"::1", "a loopback address"},
        {"::", "a loopback address"},
        {"::ffff:127.0.0.1", "a loopback address"},
        {"169.254.169.254", "a link-local address"},
        {"fe80::1", "a link-local address"},
        {"10.1.2.3", "a private address"},
        {"172.16.0.1", "a private address"},
        {"172.31.255.255", "a private address"},
        {"172.32.0.1", ""},
        {"192.168.1.1", "a private address"},
        {"100.64.0.1", "a private address"},
        {"fd00::1", "a private address"},
        {"::ffff:10.0.0.1", "a private address"},
        {"", "a private address"},
        {"not an address", "a private address"},
    };
    // The address is streamed with the failure, so it is clear which entry in the table failed.
    for (const auto& [address, kind] : cases)
        EXPECT_EQ(AddressKind::nonPublicKind(address), kind) << address;
}

// A 302 without a Location cannot be followed. It ends like any failing status: its body becomes
// the text and the problem names the status and the server.
TEST(FetchRedirect, RedirectWithoutAnAddressIsAnErrorStatus)
{
    LoopbackServer server;
    server.script({"HTTP/1.1 302 Found\r\nContent-Length: 4\r\n\r\ngone"});
    InternetSession session(kAgent, "", kTimeoutSeconds);

    const WebPage page = Fetch(session, "http://" + server.address() + "/x", 32000);

    EXPECT_EQ(page.text(), "gone");
    EXPECT_EQ(page.problem(), "HTTP status 302 from " + server.address());
}

// After a redirect, both the page problem and the lookup note name the server of the final page,
// not the one that redirected.
TEST(FetchRedirect, NoteNamesTheHostWhosePageFailed)
{
    LoopbackServer moved;
    LoopbackServer final;
    moved.script({redirectTo(301, "http://" + final.address() + "/rates")});
    final.script({LoopbackServer::response(500, "broken")});
    InternetSession session(kAgent, "", kTimeoutSeconds);
    // Starting the note before the fetch means that LookupNote::text reflects only this fetch.
    LookupNote::begin(goOn);

    const WebPage page = Fetch(session, "http://" + moved.address() + "/rates", 32000);

    EXPECT_EQ(page.problem(), "HTTP status 500 from " + final.address());
    EXPECT_EQ(std::string(LookupNote::text()), "HTTP status 500 from " + final.address());

    // A page that came whole but held no rates names where the rates should have been.
    moved.script({redirectTo(301, "http://" + final.address() + "/rates")});
    // Both servers are scripted again, and the same session is reused for the second fetch.
    final.script({LoopbackServer::response(200, "no rates here")});
    // The note is restarted so that the first fetch's text cannot satisfy the check below.
    LookupNote::begin(goOn);
    EXPECT_EQ(Fetch(session, "http://" + moved.address() + "/rates", 32000).text(),
              "no rates here");
    // The fetch itself succeeded, yet the note still records that the page had no rates. It names
    // final, the host that served the page.
    EXPECT_EQ(std::string(LookupNote::text()), "no rates on the page from " + final.address());
}

} // namespace
