// Pages over TLS from the simulator: the certificate always verified, against the authority the
// tests trust; redirects up from http to https followed, down from https to http refused.
#include "carriers/launcher/CarrierSimulator.h"
#include "tests/support/TestAuthority.h"
#include "web/InternetSession.h"
#include "web/PageFetch.h"
#include "web/WebPage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The simulator answers this path with the version text "1.0.8\r\n".
const std::string kVersionPath = "/cgi-bin/ChkVersion.exe?Quotera";

// Converts a QString to std::string so it can be compared with std::string values.
std::string text(const QString& string)
{
    return string.toStdString();
}

// Each call uses a new session with a 5-second timeout, so no state carries over between fetches.
WebPage fetch(const std::string& url)
{
    InternetSession session("Quotera", "", 5);
    return Fetch(session, url, 1000);
}

class FetchSecure : public ::testing::Test
{
protected:
    // The test fails here if the authority could not be set up, before any server is started.
    void SetUp() override { ASSERT_TRUE(m_authority.isValid()); }

    TestAuthority m_authority;
};

TEST_F(FetchSecure, PageComesOverTlsFromATrustedServer)
{
    CarrierSimulator secure(m_authority.serverArguments());
    ASSERT_TRUE(secure.isRunning());
    // The authority is trusted only after the server is running and before the fetch.
    m_authority.trust();

    const WebPage page = fetch(text(secure.address()) + kVersionPath);

    EXPECT_EQ(page.problem(), "");
    EXPECT_EQ(page.text(), "1.0.8\r\n");
}

struct DistrustCase
{
    const char* name;
    const char* certificate; // the server's: "server" or one of the authority's faulty ones
    // Whether the authority is trusted before the fetch is made.
    bool trusted;
    const char* host; // the certificates name 127.0.0.1 only
    // The phrase that must end the note, after "the certificate of HOST".
    const char* fault;
};

class UnverifiedServer : public ::testing::TestWithParam<DistrustCase>
{
protected:
    // A single authority is shared by every case of the suite. It is made before the first case
    // and released after the last.
    static void SetUpTestSuite() { s_authority = std::make_unique<TestAuthority>(true); }
    static void TearDownTestSuite() { s_authority.reset(); }

    static std::unique_ptr<TestAuthority> s_authority;
};

std::unique_ptr<TestAuthority> UnverifiedServer::s_authority;

// Each way a certificate fails is said as what it is, and no request goes out.
TEST_P(UnverifiedServer, GivesNoPageAndSaysWhy)
{
    const DistrustCase& c = GetParam();
    ASSERT_TRUE(s_authority->isValid());
    const QString certificate = QString::fromUtf8(c.certificate);
    CarrierSimulator secure(certificate == QStringLiteral("server")
                                ? s_authority->serverArguments()
                                : s_authority->faultyServerArguments(certificate));
    ASSERT_TRUE(secure.isRunning());
    if (c.trusted)
        s_authority->trust();
    // The host is the case's name plus the simulator's port, for example "localhost:" and the port
    // in the name-mismatch case.
    const std::string host = c.host + (":" + std::to_string(secure.port()));

    const WebPage page = fetch("https://" + host + kVersionPath);
    // Trust is withdrawn right after the fetch, so the next case starts with the authority
    // untrusted.
    TestAuthority::distrust();

    // The page exists but is empty, and the reason is carried only in problem().
    EXPECT_TRUE(page.isPresent());
    EXPECT_EQ(page.text(), "");
    EXPECT_EQ(page.problem(), "the certificate of " + host + " " + c.fault);
    // An empty log shows that verification failed before any request line was sent.
    EXPECT_TRUE(secure.logLines().isEmpty()) << "no request went out";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnverifiedServer,
    ::testing::Values(
        DistrustCase{"AuthorityNotTrusted", "server", false, "127.0.0.1",
                     "comes from an unknown authority"},
        DistrustCase{"NameNotOnTheCertificate", "server", true, "localhost", "is for another name"},
        DistrustCase{"CertificateForAnotherName", "wrong-name", true, "127.0.0.1",
                     "is for another name"},
        DistrustCase{"Expired", "expired", true, "127.0.0.1", "has expired"},
        DistrustCase{"FromAStranger", "stranger", true, "127.0.0.1",
                     "comes from an unknown authority"},
        DistrustCase{"SelfSigned", "self-signed", true, "127.0.0.1", "is self-signed"}),
    [](const auto& info) { return std::string(info.param.name); });

// The plain simulator redirects to the TLS one. The secure log must hold exactly one GET, and its
// path must be unchanged.
TEST_F(FetchSecure, PlainAddressMovedToTlsIsFollowed)
{
    CarrierSimulator secure(m_authority.serverArguments());
    ASSERT_TRUE(secure.isRunning());
    CarrierSimulator moved({QStringLiteral("--redirect-to"), secure.address()});
    ASSERT_TRUE(moved.isRunning());
    m_authority.trust();

    const WebPage page = fetch(text(moved.address()) + kVersionPath);

    EXPECT_EQ(page.problem(), "");
    EXPECT_EQ(page.text(), "1.0.8\r\n");
    ASSERT_EQ(secure.logLines().size(), 1);
    EXPECT_TRUE(secure.logLines()[0].contains(QString::fromStdString(" GET " + kVersionPath)));
}

// The TLS simulator redirects down to plain http. That redirect is refused and nothing reaches the
// plain server.
TEST_F(FetchSecure, TlsAddressMovedToPlainHttpIsRefused)
{
    CarrierSimulator plain;
    ASSERT_TRUE(plain.isRunning());
    QStringList arguments = m_authority.serverArguments();
    arguments << QStringLiteral("--redirect-to") << plain.address();
    CarrierSimulator moved(arguments);
    ASSERT_TRUE(moved.isRunning());
    m_authority.trust();

    const WebPage page = fetch(text(moved.address()) + kVersionPath);

    // The note names the redirecting server by host and port only, without its scheme.
    EXPECT_EQ(page.problem(), "refused the redirect from " + text(moved.hostAndPort()) +
                                  " to a plain http address");
    EXPECT_TRUE(plain.logLines().isEmpty());
}

} // namespace
