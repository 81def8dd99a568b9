// The "Recent Items:" box in the real window: a named run remembers its parcel, choosing the
// name puts it back, and the list comes back after a restart.
#include "recent/RecentItemRecord.h"
#include "recent/RecentItems.h"
#include "tests/app/TestApplication.h"
#include "tests/app/WindowFixture.h"

#include <QComboBox>
#include <QFile>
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

TEST_F(RecentItemsBoxTest, UpdatedItemReachesTheFileWhenTheWindowCloses)
{
    startSimulator();
    openWindow();
    typeDomesticParcel();
    box()->setEditText(QStringLiteral("Gift box"));
    ASSERT_TRUE(runToEnd());
    control<QLineEdit>(1002)->setText(QStringLiteral("5"));
    ASSERT_TRUE(runToEnd());
    const QByteArray beforeClose = dataFile();
    m_window->close();
    const QByteArray afterClose = dataFile();
    ASSERT_EQ(afterClose.size(), RecentItemRecord::kSize);
    EXPECT_NE(afterClose, beforeClose); // updated in place, written only now

    openWindow();
    EXPECT_EQ(box()->count(), 1);
    EXPECT_TRUE(box()->currentText().isEmpty());
    control<QLineEdit>(1006)->clear();
    box()->setFocus();
    QTest::keyClick(box(), Qt::Key_Down);
    EXPECT_EQ(text(1002), QStringLiteral("5"));
    EXPECT_EQ(text(1006), QStringLiteral("90210")); // empty, so restored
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
    QTest::keyClick(box(), Qt::Key_Return);
    EXPECT_EQ(box()->currentText(), QStringLiteral("box"));
    EXPECT_EQ(text(1002), QStringLiteral("2")); // not the stored 11 lb
    ASSERT_TRUE(runToEnd());
    ASSERT_EQ(box()->count(), 2);
    EXPECT_EQ(box()->itemText(1), QStringLiteral("box"));
}

} // namespace
