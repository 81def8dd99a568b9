// Where the program looks for its files and keeps its data, for the portable folder and for an
// installed tree laid out in a temporary prefix.
#include "locations/DataLocations.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// A prefix with bin/ and the installed share folder, a current directory of its own and a data
// home of its own for the life of the test.
class DataLocationsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_prefix.isValid() && m_current.isValid() && m_dataHome.isValid());
        ASSERT_TRUE(QDir().mkpath(m_prefix.filePath(QStringLiteral("bin"))));
        ASSERT_TRUE(QDir().mkpath(m_prefix.filePath(QStringLiteral("share/quotera/help"))));
        m_previousDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome.path()));
        m_previousDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_current.path()));
    }

    void TearDown() override
    {
        QDir::setCurrent(m_previousDir);
        qputenv("XDG_DATA_HOME", m_previousDataHome);
    }

    static void put(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    }

    DataLocations installed() const { return DataLocations(bin()); }
    QString bin() const { return m_prefix.filePath(QStringLiteral("bin")); }
    QString inBin(const QString& name) const { return bin() + QLatin1Char('/') + name; }
    QString current(const QString& name) const { return m_current.filePath(name); }
    QString share(const QString& name) const
    {
        return m_prefix.filePath(QStringLiteral("share/quotera/") + name);
    }
    QString userData() const
    {
        return m_dataHome.filePath(QStringLiteral("Kelvane Software/Quotera"));
    }

    QTemporaryDir m_prefix;
    QTemporaryDir m_current;
    QTemporaryDir m_dataHome;
    QByteArray m_previousDataHome;
    QString m_previousDir;
};

TEST_F(DataLocationsTest, FoldersAreFoundFromTheProgramFolderNeverFromTheCurrentDirectory)
{
    // The folder the program is started from holds modules and files of every kind: none counts.
    for (const char* name : {"Planted.rqm", "Country.txt"})
        put(current(QString::fromUtf8(name)));
    const QString installedModules = m_prefix.filePath(QStringLiteral("lib/quotera/modules"));
    const QString userModules = userData() + QStringLiteral("/modules");
    EXPECT_EQ(installed().moduleFolders(), (QStringList{installedModules, userModules}));
    EXPECT_EQ(installed().shareFolders(),
              (QStringList{bin(), m_prefix.filePath(QStringLiteral("share/quotera"))}));

    // A program folder holding a module is the portable layout: its modules come first.
    put(inBin(QStringLiteral("Parcelon.rqm")));
    EXPECT_EQ(installed().moduleFolders(), (QStringList{bin(), installedModules, userModules}));

    // Without a program folder nothing is guessed: a relative path from "" would reach "/".
    const DataLocations unplaced{QString()};
    EXPECT_EQ(unplaced.moduleFolders(), QStringList{userModules});
    EXPECT_TRUE(unplaced.shareFolders().isEmpty());
    EXPECT_TRUE(unplaced.sharedFile(QStringLiteral("Country.txt")).isEmpty());
}

TEST_F(DataLocationsTest, SharedFilesComeFromTheProgramFolderFirst)
{
    const QString countries = QStringLiteral("Country.txt");
    const QString help = QStringLiteral("help/Contents.htm");
    put(current(countries));
    ASSERT_TRUE(QDir(m_current.path()).mkdir(QStringLiteral("help")));
    put(current(help));
    // In neither place: the program folder's name, for the message that it is missing.
    EXPECT_EQ(installed().sharedFile(countries), inBin(countries));

    put(share(countries));
    put(share(help));
    EXPECT_EQ(installed().sharedFile(countries), share(countries));
    EXPECT_EQ(installed().folderHolding(help), m_prefix.filePath(QStringLiteral("share/quotera")));

    put(inBin(countries));
    ASSERT_TRUE(QDir(bin()).mkdir(QStringLiteral("help")));
    put(inBin(help));
    EXPECT_EQ(installed().sharedFile(countries), inBin(countries));
    EXPECT_EQ(installed().folderHolding(help), bin());
}

TEST_F(DataLocationsTest, RecentItemsStayInAPortableFolderAndGoToTheDataFolderOtherwise)
{
    const QString dataFile = userData() + QStringLiteral("/Quotera.dat");
    // A module in the current directory makes nothing portable.
    put(current(QStringLiteral("Parcelon.rqm")));
    const struct
    {
        const char* fileInProgramFolder; // null: none
        bool portable;
    } cases[] = {
        {nullptr, false},       {"notes.txt", false}, {"Parcelon.rqm.bak", false},
        {"Parcelon.rqm", true}, {"upper.RQM", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileInProgramFolder ? c.fileInProgramFolder : "(empty)");
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        if (c.fileInProgramFolder)
            put(folder.filePath(QString::fromUtf8(c.fileInProgramFolder)));
        EXPECT_EQ(DataLocations(folder.path()).recentItemsFile(),
                  c.portable ? folder.filePath(QStringLiteral("Quotera.dat")) : dataFile);
    }
    // Only asking makes no folder; storing the first item does.
    EXPECT_FALSE(QFileInfo::exists(userData()));
    EXPECT_TRUE(DataLocations::makeFolderFor(dataFile));
    EXPECT_TRUE(QFileInfo(userData()).isDir());
    EXPECT_TRUE(DataLocations::makeFolderFor(dataFile));
}

TEST_F(DataLocationsTest, APlacedProgramFolderStandsInForTheExecutablesUntilCleared)
{
    const QString before = DataLocations::ofThisProgram().installedShareFolder();
    DataLocations::placeThisProgramIn(bin());
    EXPECT_EQ(DataLocations::ofThisProgram().installedShareFolder(),
              m_prefix.filePath(QStringLiteral("share/quotera")));
    DataLocations::placeThisProgramIn(QString());
    EXPECT_EQ(DataLocations::ofThisProgram().installedShareFolder(), before);
}

} // namespace
