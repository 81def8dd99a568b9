// The shared module runtime seen from the host: checks before the network, the session's agent
// and proxy, the session's result, and options kept under the module file's own title.
#include "query/ModuleHost.h"
#include "settings/SettingsStore.h"
#include "tests/host/QuoteSink.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ModuleFolder.h"
#include "tests/support/RequestText.h"
#include "tests/support/SettingsSandbox.h"

#include <gtest/gtest.h>

#include <QFile>

#include <dlfcn.h>

namespace {

const char kPage[] = "<html>probe page body</html>";

// Empty when every symbol of the module resolves, else the loader's message. Checked first since
// a symbol missing from the runtime would otherwise end the test process at its first call.
std::string unresolvedSymbols(const QString& path)
{
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return dlerror();
    dlclose(handle);
    return std::string();
}

class FrameProbeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_GT(m_server.port(), 0);
        m_probePath = m_folder.addModule(QStringLiteral("FrameProbe.rqm"));
        ASSERT_FALSE(m_probePath.isEmpty());
        ASSERT_EQ(unresolvedSymbols(m_probePath), std::string());
        SettingsStore::writeInt(QString(), QStringLiteral("Timeout"), 5);
        setProbeHost(QStringLiteral("FrameProbe"), m_server.address());
        QuoteSink::takeQuotes();
    }

    static void setProbeHost(const QString& section, const std::string& host)
    {
        SettingsStore::writeText(section, QStringLiteral("ProbeHost"),
                                 QString::fromStdString(host));
    }

    static ModuleOutcome run(const QString& path, const char* toCountry = "Somewhere")
    {
        QString error;
        auto module = LoadedModule::load(path, &error);
        EXPECT_TRUE(module) << error.toStdString();
        RateQuery query;
        query.toCountry = toCountry;
        return ModuleHost::runModule(std::move(module), &query, QuoteSink::callback());
    }

    SettingsSandbox m_settings;
    ModuleFolder m_folder;
    LoopbackServer m_server{kPage};
    QString m_probePath;
};

TEST_F(FrameProbeTest, ARefusedShipmentReturnsTheRefusalWithoutARequest)
{
    const ModuleOutcome outcome = run(m_probePath, "Nowhere");

    EXPECT_EQ(outcome.status, ModuleOutcome::Status::Ran);
    EXPECT_EQ(outcome.result, 77);
    EXPECT_TRUE(QuoteSink::takeQuotes().empty());
    EXPECT_TRUE(m_server.requests().empty());
}

TEST_F(FrameProbeTest, ALookupSendsTheCarrierAgentAndEndsWithTheSessionClosed)
{
    const ModuleOutcome outcome = run(m_probePath);

    EXPECT_EQ(outcome.result, 1);
    const auto requests = m_server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(targetOf(requests[0]), "/probe");
    EXPECT_EQ(headerValue(requests[0], "User-Agent"), kAgent);
    const auto quotes = QuoteSink::takeQuotes();
    ASSERT_EQ(quotes.size(), 1u);
    EXPECT_STREQ(quotes[0].quote.serviceName, "FrameProbe");
    EXPECT_STREQ(quotes[0].quote.detailLink, kPage);
    EXPECT_FALSE(ModuleFolder::isLoaded(m_probePath));
}

struct ProxyCase
{
    const char* prefix; // put before the server's "127.0.0.1:port"
    const char* credentials;
};

class FrameProbeProxyTest : public FrameProbeTest, public ::testing::WithParamInterface<ProxyCase>
{
};

TEST_P(FrameProbeProxyTest, TheProxySettingCarriesTheRequest)
{
    // The carrier's name never resolves: only the proxy can take the request there.
    setProbeHost(QStringLiteral("FrameProbe"), "rates.probe.example");
    const std::string proxy = GetParam().prefix + m_server.address();
    SettingsStore::writeText(QString(), QStringLiteral("Proxy"), QString::fromStdString(proxy));

    const ModuleOutcome outcome = run(m_probePath);

    EXPECT_EQ(outcome.result, 1);
    const auto requests = m_server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(targetOf(requests[0]), "http://rates.probe.example/probe");
    const std::string credentials = GetParam().credentials;
    EXPECT_EQ(headerValue(requests[0], "Proxy-Authorization"),
              credentials.empty()
                  ? std::string()
                  : "Basic " + QByteArray::fromStdString(credentials).toBase64().toStdString());
    const auto quotes = QuoteSink::takeQuotes();
    ASSERT_EQ(quotes.size(), 1u);
    EXPECT_STREQ(quotes[0].quote.detailLink, kPage);
}

// The second text is far longer than 63 characters and names the address at its end, so any
// cut sends the request nowhere.
INSTANTIATE_TEST_SUITE_P(
    Texts, FrameProbeProxyTest,
    ::testing::Values(ProxyCase{"", ""},
                      ProxyCase{"http://a-proxy-user-with-a-name-long-enough-to-matter:secret@",
                                "a-proxy-user-with-a-name-long-enough-to-matter:secret"}));

TEST_F(FrameProbeTest, TheProxyOfAnEarlierRunIsForgotten)
{
    const QString proxy = QString::fromStdString(m_server.address());
    SettingsStore::writeText(QString(), QStringLiteral("Proxy"), proxy);
    run(m_probePath);
    SettingsStore::writeText(QString(), QStringLiteral("Proxy"), QString());
    run(m_probePath);

    const auto requests = m_server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(targetOf(requests[0]), "http://" + m_server.address() + "/probe");
    EXPECT_EQ(targetOf(requests[1]), "/probe");
}

TEST_F(FrameProbeTest, OptionsLiveUnderTheModuleFilesOwnTitle)
{
    const QString renamedPath =
        m_folder.addModule(QStringLiteral("FrameProbe.rqm"), QStringLiteral("Renamed.rqm"));
    ASSERT_FALSE(renamedPath.isEmpty());
    const auto lookups = [](const char* section) {
        return SettingsStore::readInt(QString::fromUtf8(section), QStringLiteral("Lookups"), 0);
    };

    run(m_probePath);
    run(m_probePath);
    EXPECT_EQ(lookups("FrameProbe"), 2);

    // Were the renamed file to read the old section, it would ask a port nobody listens on.
    setProbeHost(QStringLiteral("Renamed"), m_server.address());
    setProbeHost(QStringLiteral("FrameProbe"), "127.0.0.1:1");
    run(renamedPath);

    EXPECT_EQ(lookups("Renamed"), 1);
    EXPECT_EQ(lookups("FrameProbe"), 2);
    const auto quotes = QuoteSink::takeQuotes();
    ASSERT_EQ(quotes.size(), 3u);
    EXPECT_STREQ(quotes[1].quote.serviceName, "FrameProbe");
    EXPECT_STREQ(quotes[1].quote.transitTime, "2");
    EXPECT_STREQ(quotes[2].quote.serviceName, "Renamed");
    EXPECT_STREQ(quotes[2].quote.transitTime, "1");
}

} // namespace
