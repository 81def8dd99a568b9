// The "Recent Items:" box in the real window: a named run remembers its parcel, choosing the
// name puts it back, and the list comes back after a restart.
#include "recent/RecentItemRecord.h"
#include "recent/RecentItems.h"
#include "settings/SettingsStore.h"
#include "tests/app/TestApplication.h"
#include "tests/app/WindowFixture.h"
#include "tests/support/PipeInPlace.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

namespace {

class RecentItemsBoxTest : public WindowFixture
{
protected:
    QComboBox* box() const { return control<QComboBox>(1010); }
    QString text(int id) const { return control<QLineEdit>(id)->text(); }
    QByteArray dataFile() const
    {
        QFile file(m_folder.filePath(QStringLiteral("Quotera.dat")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(RecentItemsBoxTest, NamedRunIsRememberedAndChoosingItFillsTheForm)
{
    startSimulator();
    openWindow();
    ASSERT_TRUE(box()->isEnabled());
    ASSERT_TRUE(box()->isEditable());
    typeDomesticParcel(); // 2 lb 3 oz, 10 x 6 x 4 in, value 100, to 90210
    box()->setEditText(QStringLiteral("Gift box"));
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(box()->count(), 1);
    EXPECT_EQ(box()->itemText(0), QStringLiteral("Gift box"));
    EXPECT_EQ(box()->currentText(), QStringLiteral("Gift box"));
    const QByteArray stored = dataFile();
    ASSERT_EQ(stored.size(), RecentItemRecord::kSize);
    EXPECT_TRUE(stored.startsWith(QByteArrayLiteral("Gift box\0")));

    // Another parcel typed over it, with a postal code of its own.
    for (int id : {1002, 1012, 1003, 1004, 1005, 1009})
        control<QLineEdit>(id)->setText(QStringLiteral("7"));
    control<QLineEdit>(1006)->setText(QStringLiteral("10001"));
    // Switched by another program: the item still comes back in the units the form shows.
    SettingsStore::writeInt(QString(), QStringLiteral("Metric"), 1);
    box()->setCurrentIndex(-1);
    box()->setFocus();
    QTest::keyClick(box(), Qt::Key_Down);

    EXPECT_EQ(box()->currentText(), QStringLiteral("Gift box"));
    EXPECT_EQ(text(1006), QStringLiteral("10001")); // typed, so kept
    // 35 oz of 28.41 g are 994 g, which come back as 35 oz.
    EXPECT_EQ(text(1002), QStringLiteral("2"));
    EXPECT_EQ(text(1012), QStringLiteral("3"));
    EXPECT_EQ(text(1003), QStringLiteral("10.0"));
    EXPECT_EQ(text(1004), QStringLiteral("6.0"));
    EXPECT_EQ(text(1005), QStringLiteral("4.0"));
    EXPECT_EQ(text(1009), QStringLiteral("100.00"));
}

TEST_F(RecentItemsBoxTest, UpdatedItemReachesTheFileAtOnceAndComesBackAfterARestart)
{
    startSimulator();
    openWindow();
    typeDomesticParcel();
    box()->setEditText(QStringLiteral("Gift box"));
    ASSERT_TRUE(runToEnd());
    const QByteArray first = dataFile();
    control<QLineEdit>(1002)->setText(QStringLiteral("5"));
    ASSERT_TRUE(runToEnd());
    const QByteArray updated = dataFile();
    ASSERT_EQ(updated.size(), RecentItemRecord::kSize);
    EXPECT_NE(updated, first);
    m_window->close();
    EXPECT_EQ(dataFile(), updated);

    openWindow();
    EXPECT_EQ(box()->count(), 1);
    EXPECT_TRUE(box()->currentText().isEmpty());
    control<QLineEdit>(1006)->clear();
    box()->setFocus();
    QTest::keyClick(box(), Qt::Key_Down);
    EXPECT_EQ(text(1002), QStringLiteral("5"));
    EXPECT_EQ(text(1006), QStringLiteral("90210")); // empty, so restored
}

// The command line stores items in the same file while the window is open: neither the
// window's next item nor its closing may write back a list without them.
TEST_F(RecentItemsBoxTest, AnItemStoredElsewhereWhileTheWindowIsOpenSurvives)
{
    const QString path = m_folder.filePath(QStringLiteral("Quotera.dat"));
    startSimulator();
    openWindow();
    typeDomesticParcel();
    box()->setEditText(QStringLiteral("Gift box"));
    ASSERT_TRUE(runToEnd());
    RateQuery elsewhere;
    elsewhere.itemName = "Stored elsewhere";
    elsewhere.weight = 5000;
    ASSERT_TRUE(RecentItems(path).remember(elsewhere).failure.isEmpty());
    box()->setEditText(QStringLiteral("Second"));
    ASSERT_TRUE(runToEnd());
    RateQuery late = elsewhere;
    late.itemName = "Stored late";
    ASSERT_TRUE(RecentItems(path).remember(late).failure.isEmpty());
    m_window->close();

    RecentItems stored(path);
    stored.load();
    EXPECT_EQ(stored.listedNames(),
              (std::vector<std::string>{"Stored late", "Second", "Stored elsewhere", "Gift box"}));
}

// Opening a pipe waits for a writer: the window opens with pipes in place of its files.
TEST_F(RecentItemsBoxTest, OpensWithPipesInPlaceOfItsFiles)
{
    ASSERT_TRUE(QFile::remove(m_folder.filePath(QStringLiteral("Country.txt"))));
    const PipeInPlace countries(m_folder.filePath(QStringLiteral("Country.txt")));
    const PipeInPlace items(m_folder.filePath(QStringLiteral("Quotera.dat")));
    const PipeInPlace settings(SettingsStore::location());
    ASSERT_TRUE(countries.isMade() && items.isMade() && settings.isMade());
    openWindow();
    EXPECT_EQ(box()->count(), 0);
    EXPECT_EQ(control<QComboBox>(1008)->count(), 0);
    m_window.reset();
}

TEST_F(RecentItemsBoxTest, AnItemThatCannotBeStoredIsSaidInTheStatusLine)
{
    const QString path = m_folder.filePath(QStringLiteral("Quotera.dat"));
    ASSERT_TRUE(QDir().mkdir(path));
    startSimulator();
    openWindow();
    typeDomesticParcel();
    box()->setEditText(QStringLiteral("Gift box"));
    ASSERT_TRUE(runToEnd());
    const QString notice = QStringLiteral("The item \"Gift box\" was not stored in %1: it is a "
                                          "folder, not a file.")
                               .arg(QFileInfo(path).absoluteFilePath());
    EXPECT_TRUE(statusText().startsWith(notice)) << statusText().toStdString();
    EXPECT_EQ(box()->itemText(0), QStringLiteral("Gift box"));

    // A run without a name has nothing to store, and says nothing of it.
    box()->setEditText(QString());
    ASSERT_TRUE(runToEnd());
    EXPECT_FALSE(statusText().contains(QStringLiteral("not stored"))) << statusText().toStdString();
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST_F(RecentItemsBoxTest, NameDifferingInCaseIsANewItem)
{
    RateQuery stored;
    stored.itemName = "Box";
    stored.weight = 5000;
    RecentItems(m_folder.filePath(QStringLiteral("Quotera.dat"))).remember(stored);
    startSimulator();
    openWindow();
    typeDomesticParcel();
    box()->setFocus();
    QTest::keyClicks(box(), QStringLiteral("box"));
    // Enter takes the typed name as it is and presses GET RATES.
    QTest::keyClick(box(), Qt::Key_Return);
    EXPECT_EQ(box()->currentText(), QStringLiteral("box"));
    EXPECT_EQ(text(1002), QStringLiteral("2")); // not the stored 11 lb
    ASSERT_TRUE(waitUntil([this] { return !m_window->run().isActive(); }));
    ASSERT_EQ(box()->count(), 2);
    EXPECT_EQ(box()->itemText(1), QStringLiteral("box"));
}

} // namespace
