/*
 * Checks which texts OpenWebAddress hands to the desktop and in what form, how the maker's page
 * addresses are built from a web host setting, and how the help contents page is found under a
 * start directory. A recorder seam stands in for the desktop: it collects each URL that would have
 * been opened and returns m_desktopAnswer, which OpenWebAddress passes on as its result. A refused
 * text must never reach the recorder, and an accepted one reaches it exactly once.
 */
#include "app/WebAddress.h"

#include "settings/SettingsStore.h"
#include "tests/support/SettingsSandbox.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace {

// Records what would have been opened; the browser is never started.
class OpenedAddresses : public ::testing::Test
{
protected:
    OpenedAddresses()
    {
        // Installed in the constructor and removed in the destructor, so each test sees only its
        // own addresses.
        WebAddressSeam::setRecorder([this](const QUrl& url) {
            m_opened.push_back(url);
            return m_desktopAnswer;
        });
    }
    ~OpenedAddresses() override { WebAddressSeam::setRecorder({}); }

    std::vector<QUrl> m_opened;
    bool m_desktopAnswer = true;
};

// An address that must be opened unchanged, with the scheme and host that QUrl should report for
// it.
struct AcceptedCase
{
    const char* address;
    const char* scheme;
    const char* host;
};

class AcceptedAddress : public OpenedAddresses, public ::testing::WithParamInterface<AcceptedCase>
{
};

TEST_P(AcceptedAddress, OpensExactlyThatAddress)
{
    const AcceptedCase& c = GetParam();
    EXPECT_TRUE(OpenWebAddress(QString::fromUtf8(c.address)));
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0].scheme(), QLatin1String(c.scheme));
    EXPECT_EQ(m_opened[0].host(), QLatin1String(c.host));
    // Opened as given: nothing is added, dropped or re-encoded.
    EXPECT_EQ(m_opened[0], QUrl(QString::fromUtf8(c.address)));
}

INSTANTIATE_TEST_SUITE_P(
    WebAddress, AcceptedAddress,
    ::testing::Values(
        AcceptedCase{"http://www.kelvane.example/Quotera", "http", "www.kelvane.example"},
        AcceptedCase{"HTTPS://Rates.Parcelon.example/servlet/QCCServlet?a=1&b=2", "https",
                     "rates.parcelon.example"},
        AcceptedCase{"Http://127.0.0.1:5000/details.asp?OZ=10001&DZ=90210&Cost=7.25+1", "http",
                     "127.0.0.1"},
        AcceptedCase{"https://[::1]:8443/Bugs.html#form", "https", "::1"}));

class RefusedAddress : public OpenedAddresses, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(RefusedAddress, NeverReachesTheDesktop)
{
    EXPECT_FALSE(OpenWebAddress(QString::fromUtf8(GetParam())));
    EXPECT_TRUE(m_opened.empty());
}

// Refused: empty or blank text, any scheme other than http or https in any case, addresses without
// a scheme or without a host, a space inside the host, and port 99999, which is above 65535.
INSTANTIATE_TEST_SUITE_P(WebAddress, RefusedAddress,
                         ::testing::Values("", "   ", "file:///etc/passwd", "FILE:///etc/passwd",
                                           "javascript:alert(1)", "mailto:bugs@kelvane.example",
                                           "ftp://kelvane.example/Quotera",
                                           "data:text/html,<b>x</b>", "/Bugs.html",
                                           "www.kelvane.example/Quotera", "//kelvane.example/x",
                                           "http://", "http:///etc/passwd", "http:kelvane.example",
                                           "http://kel vane.example/",
                                           "http://kelvane.example:99999/", "\t\n"));

struct EncodedCase
{
    const char* address;
    const char* opened;
};

class EncodedAddress : public OpenedAddresses, public ::testing::WithParamInterface<EncodedCase>
{
};

// What a URL may not hold as it is, the browser percent-encodes before it opens the page: the
// program does the same and opens it, rather than losing the carrier's page.
TEST_P(EncodedAddress, OpensTheAddressAsABrowserEncodesIt)
{
    EXPECT_TRUE(OpenWebAddress(QString::fromUtf8(GetParam().address)));
    ASSERT_EQ(m_opened.size(), 1u);
    // FullyEncoded shows what is sent. Outer spaces and the CR LF are dropped, a "%" not followed
    // by two hex digits becomes "%25" while "%41" becomes "A", UTF-8 letters are encoded byte by
    // byte, and a second "#" becomes "%23" inside the fragment.
    EXPECT_EQ(m_opened[0].toString(QUrl::FullyEncoded).toStdString(), GetParam().opened);
}

INSTANTIATE_TEST_SUITE_P(
    WebAddress, EncodedAddress,
    ::testing::Values(EncodedCase{"http://127.0.0.1/details.asp?OState=IL+>&DZ=1",
                                  "http://127.0.0.1/details.asp?OState=IL+%3E&DZ=1"},
                      EncodedCase{"http://kelvane.example/a b\"c{d|e}",
                                  "http://kelvane.example/a%20b%22c%7Bd%7Ce%7D"},
                      EncodedCase{"https://kelvane.example/<script>",
                                  "https://kelvane.example/%3Cscript%3E"},
                      EncodedCase{" http://kelvane.example/\r\nx ", "http://kelvane.example/x"},
                      EncodedCase{"http://kelvane.example/%zz%41", "http://kelvane.example/%25zzA"},
                      EncodedCase{"http://kelvane.example/caf\xc3\xa9#a#b",
                                  "http://kelvane.example/caf%C3%A9#a%23b"}));

TEST_F(OpenedAddresses, ReturnsTheDesktopsAnswer)
{
    // The address is still recorded, but the recorder's false answer becomes OpenWebAddress's
    // result.
    m_desktopAnswer = false;
    EXPECT_FALSE(OpenWebAddress(QStringLiteral("http://www.kelvane.example/Quotera")));
    EXPECT_EQ(m_opened.size(), 1u);
}

struct MakersSiteCase
{
    const char* webHost;
    const char* site; // what the pages' addresses begin with
    int port;
};

class MakersPages : public OpenedAddresses, public ::testing::WithParamInterface<MakersSiteCase>
{
};

TEST_P(MakersPages, AreOpenableWebAddressesOnTheSiteTheSettingNames)
{
    const MakersSiteCase& c = GetParam();
    const QString host = QString::fromUtf8(c.webHost);
    const QString site = QString::fromUtf8(c.site);
    // The setting may name just a host and port or may include a scheme: with no scheme the
    // address uses http, an upper-case scheme is lowered, and a trailing slash is dropped, as the
    // three cases show.
    EXPECT_EQ(productPageAddress(host), site + QStringLiteral("/Quotera"));
    EXPECT_EQ(bugPageAddress(host), site + QStringLiteral("/Bugs.html"));
    EXPECT_TRUE(OpenWebAddress(productPageAddress(host)));
    EXPECT_TRUE(OpenWebAddress(bugPageAddress(host)));
    ASSERT_EQ(m_opened.size(), 2u);
    // port() is -1 when the address names no port, as in the second case.
    EXPECT_EQ(m_opened[1].port(), c.port);
    EXPECT_EQ(m_opened[1].path(), QLatin1String("/Bugs.html"));
}

INSTANTIATE_TEST_SUITE_P(
    WebHosts, MakersPages,
    ::testing::Values(MakersSiteCase{"127.0.0.1:5000", "http://127.0.0.1:5000", 5000},
                      MakersSiteCase{"https://www.kelvane.example", "https://www.kelvane.example",
                                     -1},
                      MakersSiteCase{"HTTPS://127.0.0.1:8443/", "https://127.0.0.1:8443", 8443}));

TEST(WebHostSetting, DefaultsToTheMakersSiteAndFollowsTheSetting)
{
    // The sandbox keeps this test's settings away from other tests and starts with no "WebHost"
    // stored, so the built-in default comes back first.
    SettingsSandbox sandbox;
    EXPECT_EQ(configuredWebHost(), QLatin1String("www.kelvane.example"));
    SettingsStore::writeText(QString(), QStringLiteral("WebHost"), QStringLiteral("127.0.0.1:8"));
    EXPECT_EQ(configuredWebHost(), QLatin1String("127.0.0.1:8"));
}

// A start directory holding help/Contents.htm, with a name that a hand-made "file://" + path
// would get wrong.
class HelpContents : public OpenedAddresses
{
protected:
    HelpContents() : m_start(m_root.path() + QStringLiteral("/Quotera #1 (test)")) {}

    void writePage(const QString& relativePath) const
    {
        const QString path = m_start + QLatin1Char('/') + relativePath;
        // Creates each missing folder on the way, so writePage can put a page at any depth under
        // m_start.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile page(path);
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<html><body>Contents</body></html>");
    }

    QTemporaryDir m_root;
    QString m_start;
};

TEST_F(HelpContents, OpensThePageInTheHelpFolderAsAFileAddress)
{
    writePage(QStringLiteral("help/Contents.htm"));
    EXPECT_TRUE(openHelpContents(m_start));
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_TRUE(m_opened[0].isLocalFile());
    // Converting the URL back gives exactly the path, "#" included.
    EXPECT_EQ(m_opened[0].toLocalFile(), m_start + QStringLiteral("/help/Contents.htm"));
}

TEST_F(HelpContents, MissingPageOpensNothing)
{
    // The page beside the program rather than in help/, and a folder in the page's place.
    writePage(QStringLiteral("Contents.htm"));
    // A directory named like the page must not count as the page.
    ASSERT_TRUE(QDir().mkpath(m_start + QStringLiteral("/help/Contents.htm")));
    EXPECT_FALSE(openHelpContents(m_start));
    // m_root has no help folder at all, and an empty start directory names none.
    EXPECT_FALSE(openHelpContents(m_root.path()));
    EXPECT_FALSE(openHelpContents(QString()));
    EXPECT_TRUE(m_opened.empty());
}

} // namespace
