// Finding, choosing and running modules, with real module files in a folder of their own.
#include "query/ModuleHost.h"
#include "locations/DataLocations.h"
#include "settings/SettingsStore.h"
#include "tests/host/HostTestBase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <dirent.h>

#include <map>
#include <optional>

namespace {

class ModuleHostTest : public HostTestBase
{
protected:
    // Loads the enabled modules of the current directory and runs each; outcomes by file title,
    // the skipped ones included.
    std::map<QString, ModuleOutcome> runAll()
    {
        // Holds the Disabled and NotLoadable outcomes that loadEnabledModules records for the
        // files it skips, and then one outcome for each module that ran, so every file found
        // appears once.
        std::vector<ModuleOutcome> outcomes;
        auto modules = ModuleHost::loadEnabledModules(&outcomes);
        for (auto& module : modules) {
            RateQuery query;
            // Each run gets its own RateQuery. The module is moved into runModule, so its load
            // ends with the run; other tests check that the file is then no longer mapped.
            outcomes.push_back(
                ModuleHost::runModule(std::move(module), &query, QuoteSink::callback()));
        }
        // Keyed by file title, so two outcomes with one title would keep only the later one; every
        // test here gives its files distinct titles.
        std::map<QString, ModuleOutcome> byTitle;
        for (const ModuleOutcome& outcome : outcomes)
            byTitle[outcome.fileTitle] = outcome;
        return byTitle;
    }
};

// The names readdir yields for the module files of folder, in its order.
QStringList readdirModuleNames(const QString& folder)
{
    QStringList names;
    // A folder that cannot be opened gives an empty list, because the loop condition yields null
    // without calling readdir.
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    while (dirent* entry = dir ? readdir(dir) : nullptr) {
        const QString name = QFile::decodeName(entry->d_name);
        // Same filter the test expects of listModuleFiles: a .rqm suffix in any case, and regular
        // files only, so a folder named like a module is dropped.
        if (name.endsWith(QStringLiteral(".rqm"), Qt::CaseInsensitive) &&
            QFileInfo(folder + QLatin1Char('/') + name).isFile())
            names.append(name);
    }
    if (dir)
        closedir(dir);
    return names;
}

TEST_F(ModuleHostTest, ListsOnlyModuleFilesInDirectoryOrder)
{
    // Only a, b, c and Upper.RQM qualify; the rest are near misses: another extension, a suffix
    // after .rqm, a bare "rqm" with no dot, and a longer extension.
    for (const char* name :
         {"b.rqm", "a.rqm", "Upper.RQM", "c.rqm", "notes.txt", "x.rqm.bak", "rqm", "a.rqmx"})
        ASSERT_FALSE(m_folder.addFile(QString::fromUtf8(name), "x").isEmpty());
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("folder.rqm")));

    // Without an argument the current directory is listed, which the fixture made the test folder;
    // the call naming that folder below must give the same list.
    const QStringList listed = ModuleHost::listModuleFiles();
    QStringList names;
    for (const QString& path : listed) {
        EXPECT_TRUE(QFileInfo(path).isAbsolute()) << path.toStdString();
        names.append(QFileInfo(path).fileName());
    }
    const QStringList expected{QStringLiteral("a.rqm"), QStringLiteral("b.rqm"),
                               QStringLiteral("c.rqm"), QStringLiteral("Upper.RQM")};
    // The set comparison checks which files are listed; the next check compares order with raw
    // readdir order, so the host must neither sort nor reorder.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()),
              QSet<QString>(expected.begin(), expected.end()));
    EXPECT_EQ(names, readdirModuleNames(m_folder.path()));
    EXPECT_EQ(ModuleHost::listModuleFiles(m_folder.path()), listed);
}

// The program's folder (the test's folder), an installed folder and the user's module folder:
// each module title, case ignored, is taken from the first folder that holds it.
TEST_F(ModuleHostTest, SearchTakesEachTitleFromTheFirstFolderHoldingIt)
{
    QTemporaryDir installed;
    QTemporaryDir user;
    ASSERT_TRUE(installed.isValid() && user.isValid());
    // Empty files are enough, since nothing in this test loads them; the search goes by names
    // only.
    const auto put = [](const QString& folder, const char* name) {
        QFile file(QDir(folder).filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    for (const char* name : {"Mine.rqm", "Shared.rqm"})
        put(m_folder.path(), name);
    for (const char* name : {"Shared.rqm", "Installed.rqm", "Everywhere.rqm"})
        put(installed.path(), name);
    for (const char* name : {"Everywhere.rqm", "Installed.rqm", "Own.rqm", "shared.rqm"})
        put(user.path(), name);

    // The empty entry and the second copy of installed must add nothing, which the count of five
    // below proves.
    const QStringList found = ModuleHost::searchModuleFiles(
        {QDir::currentPath(), installed.path(), QString(), user.path(), installed.path()});

    // emplace fails on a second entry of the same name, so a file listed twice fails here. The
    // case-only twin "shared.rqm" is caught by the map comparison below instead.
    std::map<QString, QString> folderOf;
    for (const QString& path : found)
        EXPECT_TRUE(folderOf.emplace(QFileInfo(path).fileName(), QFileInfo(path).path()).second)
            << path.toStdString();
    const std::map<QString, QString> expected{
        {QStringLiteral("Mine.rqm"), QDir::currentPath()},
        {QStringLiteral("Shared.rqm"), QDir::currentPath()},
        {QStringLiteral("Installed.rqm"), installed.path()},
        {QStringLiteral("Everywhere.rqm"), installed.path()},
        {QStringLiteral("Own.rqm"), user.path()},
        // "shared.rqm" is the same module as "Shared.rqm": one entry, from the first folder.
    };
    EXPECT_EQ(folderOf, expected);
    // Folder by folder, in the search order.
    ASSERT_EQ(found.size(), 5);
    EXPECT_EQ(QFileInfo(found[1]).path(), QDir::currentPath());
    EXPECT_EQ(QFileInfo(found[2]).path(), installed.path());
    EXPECT_EQ(QFileInfo(found[4]).path(), user.path());
}

// Without a folder of its own the host also finds the user's module folder, and says where each
// module came from.
TEST_F(ModuleHostTest, UsersModuleFolderIsSearchedAndNamedInTheOutcome)
{
    const QString userFolder = DataLocations::userModuleFolder();
    ASSERT_TRUE(QDir().mkpath(userFolder));
    // addModule only copies into the test folder, so the copy is then moved into the user module
    // folder.
    const QString copy = m_folder.addModule(QStringLiteral("Reporter.rqm"));
    const QString moved = QDir(userFolder).filePath(QStringLiteral("Reporter.rqm"));
    ASSERT_TRUE(QFile::rename(copy, moved));
    m_folder.addModule(QStringLiteral("NoQuery.rqm"));
    // Enabled 0 under NoQuery's file title, so it is reported as Disabled, yet still with the
    // folder it was found in.
    SettingsStore::writeInt(QStringLiteral("NoQuery"), QStringLiteral("Enabled"), 0);

    const std::map<QString, ModuleOutcome> outcomes = runAll();
    // Removed before any ASSERT can return early, so a failing check cannot leave Reporter in the
    // user folder for later tests.
    QDir(userFolder).removeRecursively();

    ASSERT_EQ(outcomes.count(QStringLiteral("Reporter")), 1u);
    EXPECT_EQ(outcomes.at(QStringLiteral("Reporter")).status, ModuleOutcome::Status::Ran);
    // The outcome names the folder in absolute form.
    EXPECT_EQ(outcomes.at(QStringLiteral("Reporter")).folder,
              QFileInfo(userFolder).absoluteFilePath());
    ASSERT_EQ(outcomes.count(QStringLiteral("NoQuery")), 1u);
    EXPECT_EQ(outcomes.at(QStringLiteral("NoQuery")).status, ModuleOutcome::Status::Disabled);
    EXPECT_EQ(outcomes.at(QStringLiteral("NoQuery")).folder, QDir::currentPath());
}

// A folder the program is merely started from is no module folder: a library planted there is
// never loaded, so its constructor never runs.
TEST_F(ModuleHostTest, AModuleInTheCurrentDirectoryIsNeverLoaded)
{
    // Reporter stays in the test folder, which is still searched after the current directory moves
    // elsewhere; its outcome below shows that.
    m_folder.addModule(QStringLiteral("Reporter.rqm"));
    QTemporaryDir downloads;
    ASSERT_TRUE(downloads.isValid());
    const QString planted = downloads.filePath(QStringLiteral("Marker.rqm"));
    // Marker is moved out so that its only copy sits in downloads, which then becomes the current
    // directory.
    ASSERT_TRUE(QFile::rename(m_folder.addModule(QStringLiteral("Marker.rqm")), planted));
    ASSERT_TRUE(QDir::setCurrent(downloads.path()));

    EXPECT_FALSE(ModuleHost::listModuleFiles().contains(planted));
    const std::map<QString, ModuleOutcome> outcomes = runAll();
    // Read before leaving downloads: a loaded Marker writes Marker.loaded into the current
    // directory, as the enabled-setting test shows.
    const bool markerWritten =
        QFileInfo::exists(downloads.filePath(QStringLiteral("Marker.loaded")));
    // Back in the test folder before any check can end the test, so later code does not run from
    // downloads, which is removed when it goes out of scope.
    ASSERT_TRUE(QDir::setCurrent(m_folder.path()));

    EXPECT_FALSE(markerWritten);
    EXPECT_FALSE(ModuleFolder::isLoaded(planted));
    EXPECT_EQ(outcomes.count(QStringLiteral("Marker")), 0u);
    ASSERT_EQ(outcomes.count(QStringLiteral("Reporter")), 1u);
    EXPECT_EQ(outcomes.at(QStringLiteral("Reporter")).folder, m_folder.path());
}

TEST(ModuleHostFileTitle, IsTheNameWithoutFolderAndLastExtension)
{
    // The folder and only the last extension are removed, whatever their case; a name that is
    // nothing but an extension, such as ".rqm", is kept whole.
    const std::pair<const char*, const char*> cases[] = {
        {"Posterna.rqm", "Posterna"},
        {"/opt/carriers/Parcelon.rqm", "Parcelon"},
        {"a.b.rqm", "a.b"},
        {"Upper.RQM", "Upper"},
        {".rqm", ".rqm"},
    };
    for (const auto& [path, title] : cases)
        EXPECT_EQ(ModuleHost::fileTitle(QString::fromUtf8(path)), QString::fromUtf8(title)) << path;
}

struct EnabledCase
{
    const char* fileName; // the marker module's name in the folder
    const char* section;  // where "Enabled" is written; null: written nowhere
    // Written under section only when section is not null.
    std::int32_t enabled;
    // Whether the marker module is expected to load, leaving its marker file.
    bool loaded;
};

class ModuleHostEnabledTest : public ModuleHostTest,
                              public ::testing::WithParamInterface<EnabledCase>
{
};

TEST_P(ModuleHostEnabledTest, LoadsOnlyModulesEnabledUnderTheirOwnTitle)
{
    const EnabledCase& c = GetParam();
    const QString fileName = QString::fromUtf8(c.fileName);
    ASSERT_FALSE(m_folder.addModule(QStringLiteral("Marker.rqm"), fileName).isEmpty());
    // A null section writes nothing at all; an empty one writes to the section with an empty name,
    // the one Proxy uses elsewhere.
    if (c.section)
        SettingsStore::writeInt(QString::fromUtf8(c.section), QStringLiteral("Enabled"), c.enabled);

    std::vector<ModuleOutcome> skipped;
    const auto modules = ModuleHost::loadEnabledModules(&skipped);

    // The marker module leaves this file the moment it is loaded.
    EXPECT_EQ(QFile::exists(QStringLiteral("Marker.loaded")), c.loaded);
    // A disabled module is never loaded: no marker file, and it turns up in skipped as Disabled
    // under the copy's title.
    ASSERT_EQ(modules.size(), c.loaded ? 1u : 0u);
    if (c.loaded) {
        EXPECT_TRUE(skipped.empty());
        EXPECT_EQ(modules.front()->fileTitle(), ModuleHost::fileTitle(fileName));
    } else {
        ASSERT_EQ(skipped.size(), 1u);
        EXPECT_EQ(skipped.front().status, ModuleOutcome::Status::Disabled);
        EXPECT_EQ(skipped.front().fileTitle, ModuleHost::fileTitle(fileName));
    }
}

// No setting loads the module; Enabled 0 under its title keeps it out, 1 lets it in. The same 0 in
// the empty section, or under the built name once the file is renamed, changes nothing: only the
// copy's own file title counts.
INSTANTIATE_TEST_SUITE_P(Cases, ModuleHostEnabledTest,
                         ::testing::Values(EnabledCase{"Marker.rqm", nullptr, 0, true},
                                           EnabledCase{"Marker.rqm", "Marker", 0, false},
                                           EnabledCase{"Marker.rqm", "Marker", 1, true},
                                           EnabledCase{"Marker.rqm", "", 0, true},
                                           EnabledCase{"Renamed.rqm", "Marker", 0, true},
                                           EnabledCase{"Renamed.rqm", "Renamed", 0, false}));

struct UnloadableCase
{
    const char* what;
    const char* content; // null: the start of a real module, cut short
};

class ModuleHostUnloadableTest : public ModuleHostTest,
                                 public ::testing::WithParamInterface<UnloadableCase>
{
};

TEST_P(ModuleHostUnloadableTest, IsSkippedWithTheLoadersReasonWhileOthersLoad)
{
    ASSERT_FALSE(m_folder.addModule(QStringLiteral("Reporter.rqm")).isEmpty());
    // A QByteArray made from a null pointer is empty; the truncated case replaces it with the
    // first 300 bytes of the real module.
    QByteArray content(GetParam().content);
    if (!GetParam().content) {
        // The relative name works because the current directory is the test folder.
        QFile library(QStringLiteral("Reporter.rqm"));
        ASSERT_TRUE(library.open(QIODevice::ReadOnly));
        content = library.read(300);
    }
    ASSERT_FALSE(m_folder.addFile(QStringLiteral("broken.rqm"), content).isEmpty());

    std::vector<ModuleOutcome> skipped;
    // The broken file must not stop Reporter from loading; its detail carries the loader's
    // message, which names the file.
    const auto modules = ModuleHost::loadEnabledModules(&skipped);

    ASSERT_EQ(modules.size(), 1u);
    EXPECT_EQ(modules.front()->fileTitle(), QStringLiteral("Reporter"));
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped.front().fileTitle, QStringLiteral("broken"));
    EXPECT_EQ(skipped.front().status, ModuleOutcome::Status::NotLoadable);
    EXPECT_TRUE(skipped.front().detail.contains(QStringLiteral("broken.rqm")))
        << skipped.front().detail.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, ModuleHostUnloadableTest,
                         ::testing::Values(UnloadableCase{"text", "not a library\n"},
                                           UnloadableCase{"empty", ""},
                                           UnloadableCase{"truncated", nullptr}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ModuleHostTest, EveryModuleOfARunAnswersOrSaysWhyNot)
{
    for (const char* name : {"Reporter.rqm", "NoQuery.rqm", "NoProxy.rqm"})
        ASSERT_FALSE(m_folder.addModule(QString::fromUtf8(name)).isEmpty());
    // Four files: two that run, one without the QueryShipRate export and one that is no library;
    // runAll must give an outcome for each of them.
    ASSERT_FALSE(m_folder.addFile(QStringLiteral("broken.rqm"), "not a library").isEmpty());
    // The proxy goes in the section with an empty name; the test modules put the proxy they were
    // handed into each quote's queryLink.
    SettingsStore::writeText(QString(), QStringLiteral("Proxy"), QStringLiteral("proxy.test:8080"));

    const auto outcomes = runAll();

    ASSERT_EQ(outcomes.size(), 4u);
    const ModuleOutcome& reporter = outcomes.at(QStringLiteral("Reporter"));
    EXPECT_EQ(reporter.status, ModuleOutcome::Status::Ran);
    EXPECT_EQ(reporter.result, 41);
    const ModuleOutcome& noProxy = outcomes.at(QStringLiteral("NoProxy"));
    EXPECT_EQ(noProxy.status, ModuleOutcome::Status::Ran);
    EXPECT_EQ(noProxy.result, 5);
    EXPECT_EQ(outcomes.at(QStringLiteral("NoQuery")).status,
              ModuleOutcome::Status::NoQueryShipRate);
    EXPECT_EQ(outcomes.at(QStringLiteral("broken")).status, ModuleOutcome::Status::NotLoadable);

    std::map<std::string, std::string> proxyByService;
    // takeQuotes empties the sink as well; each quote must carry the handle of the module that
    // made it.
    for (const RateQuery& quote : QuoteSink::takeQuotes()) {
        EXPECT_NE(quote.moduleHandle, nullptr);
        proxyByService[quote.quote.serviceName] = quote.quote.queryLink;
    }
    const std::map<std::string, std::string> expected{{"NoProxy Standard", ""},
                                                      {"Reporter Express", "proxy.test:8080"},
                                                      {"Reporter Ground", "proxy.test:8080"}};
    // NoProxy's quote has an empty queryLink, so it was handed no proxy, while both of Reporter's
    // quotes carry it.
    EXPECT_EQ(proxyByService, expected);

    // After the run, none of the three loaded modules stays mapped.
    for (const char* name : {"Reporter.rqm", "NoQuery.rqm", "NoProxy.rqm"})
        EXPECT_FALSE(ModuleFolder::isLoaded(m_folder.filePath(QString::fromUtf8(name)))) << name;
}

TEST_F(ModuleHostTest, HandsOverTheProxySettingOfEachRunAndNothingElse)
{
    ASSERT_FALSE(m_folder.addModule(QStringLiteral("Reporter.rqm")).isEmpty());
    const QString longProxy = QStringLiteral("http://a-proxy-user-with-a-long-name:secret@") +
                              QString(90, QLatin1Char('p')) + QStringLiteral(".proxy.test:3128");
    // In order: a later run must not see what an earlier run was handed.
    const QString none = QStringLiteral("(SetProxy not called)");
    // Setting and what Reporter reports. Unset and empty both mean SetProxy is not called; the
    // empty one, after a set value, shows an earlier setting does not linger. A non-ASCII host and
    // a long value with credentials arrive whole.
    const std::pair<std::optional<QString>, QString> runs[] = {
        {std::nullopt, none},
        {QStringLiteral("proxy.test:8080"), QStringLiteral("proxy.test:8080")},
        {QString(), none},
        {QStringLiteral("prøxy.test:3128"), QStringLiteral("prøxy.test:3128")},
        {longProxy, longProxy},
    };
    for (const auto& [setting, handedOver] : runs) {
        SCOPED_TRACE(setting.value_or(QStringLiteral("(unset)")).toStdString());
        if (setting)
            SettingsStore::writeText(QString(), QStringLiteral("Proxy"), *setting);

        // runAll loads afresh each time, which is why every run can expect the same result.
        const auto outcome = runAll().at(QStringLiteral("Reporter"));

        EXPECT_EQ(outcome.result, 41); // first run of a fresh load
        const auto quotes = QuoteSink::takeQuotes();
        // Reporter gives two quotes per run; the last carries the proxy it was handed.
        ASSERT_EQ(quotes.size(), 2u);
        EXPECT_EQ(QString::fromUtf8(quotes.back().quote.queryLink), handedOver);
    }
}

} // namespace
