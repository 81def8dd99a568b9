// RateSheets.rqm's options page, made by the built module in a widget of the test's as the
// configuration dialog makes it: the sheets it lists, the switches and the folder it stores,
// the example sheet it writes, and the lookup that reads what it stored.
#include "settings/SettingsStore.h"
#include "tests/ratesheets/RateSheetsFixture.h"
#include "tests/support/HostedOptionsPage.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeWidget>

#include <optional>

namespace {

const QString kSection = QStringLiteral("RateSheets");

QString storedText(const char* name)
{
    return SettingsStore::readText(kSection, QString::fromUtf8(name), QStringLiteral("<none>"));
}

QStringList rowTexts(const QTreeWidgetItem* item)
{
    QStringList texts;
    for (int column = 0; column < item->columnCount(); ++column)
        texts << item->text(column);
    return texts;
}

class RateSheetsPageTest : public RateSheetsFixture
{
protected:
    // Made on demand, so that a test can store options and write sheets first.
    HostedOptionsPage& page()
    {
        // The page is built from the module's file name the first time a test reaches any control.
        if (!m_page)
            m_page.emplace(QStringLiteral("RateSheets.rqm"));
        return *m_page;
    }
    QLineEdit* folderBox() { return page().control<QLineEdit>(2001); }
    QTreeWidget* sheetList() { return page().control<QTreeWidget>(2004); }
    QPushButton* button(int id) { return page().control<QPushButton>(id); }
    // The whole text; the page shows it cut in its middle where it is too long.
    QString status() { return page().control<QLabel>(2006)->toolTip(); }
    void typeFolder(const QString& path)
    {
        folderBox()->setText(path);
        // setText alone does not emit editingFinished; emitting it makes the page act as it would
        // on a typed folder.
        emit folderBox()->editingFinished();
    }

    std::optional<HostedOptionsPage> m_page;
};

TEST_F(RateSheetsPageTest, ListsEachSheetWithItsState)
{
    writeSheet(QStringLiteral("example.csv"), exampleSheet());
    writeSheet(QStringLiteral("broken.csv"), "carrier,X\nservice,Y\nunits,lb,in\nrates,A\n");
    ASSERT_TRUE(sheetList());
    ASSERT_EQ(sheetList()->topLevelItemCount(), 2);
    // The broken sheet shows only its name and its problem; the other two columns stay empty.
    EXPECT_EQ(
        rowTexts(sheetList()->topLevelItem(0)),
        (QStringList{QStringLiteral("broken.csv"), QString(), QString(),
                     QStringLiteral("line 4: zone A is not declared (no zone line names it)")}));
    EXPECT_EQ(rowTexts(sheetList()->topLevelItem(1)),
              (QStringList{QStringLiteral("example.csv"), QStringLiteral("Midwest Courier Ground"),
                           QStringLiteral("N, S"), QStringLiteral("ready")}));
    // With no SheetsOff stored, every listed sheet starts switched on.
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(sheetList()->topLevelItem(row)->checkState(0), Qt::Checked);
}

TEST_F(RateSheetsPageTest, SwitchedOffSheetIsStoredAndLeftOutOfTheLookup)
{
    writeSheet(QStringLiteral("example.csv"), exampleSheet());
    writeSheet(QStringLiteral("second.csv"), exampleSheet());
    // A sheet switched off in another folder keeps its switch.
    SettingsStore::writeText(kSection, QStringLiteral("SheetsOff"),
                             QStringLiteral("second.csv/elsewhere.csv"));
    ASSERT_TRUE(sheetList());
    EXPECT_EQ(sheetList()->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(sheetList()->topLevelItem(1)->checkState(0), Qt::Unchecked);
    sheetList()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    sheetList()->topLevelItem(1)->setCheckState(0, Qt::Checked);
    page().save();
    // second.csv leaves the list because it was switched back on, example.csv joins, and
    // elsewhere.csv is kept even though it is not listed.
    EXPECT_EQ(storedText("SheetsOff"), QStringLiteral("example.csv/elsewhere.csv"));
    page().unload();
    const SheetRun run = this->run(FormParcel::pounds(4, 0, 10, 8, 6).valued(120).query());
    EXPECT_EQ(run.quotes.size(), 1u);
    // Only second.csv quotes, and the note names the switched-off sheet.
    EXPECT_EQ(run.note, "example.csv: switched off");
}

TEST_F(RateSheetsPageTest, TypedFolderIsListedAndStored)
{
    const QString other = QDir(folder()).filePath(QStringLiteral("other"));
    ASSERT_TRUE(QDir().mkpath(other));
    QFile sheet(QDir(other).filePath(QStringLiteral("courier.csv")));
    ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
    sheet.write(exampleSheet());
    sheet.close();
    ASSERT_TRUE(folderBox());
    // The box starts at the fixture's folder, whose only entry is the subfolder, so no sheet is
    // listed.
    EXPECT_EQ(folderBox()->text(), folder());
    EXPECT_EQ(sheetList()->topLevelItemCount(), 0);
    typeFolder(other);
    ASSERT_EQ(sheetList()->topLevelItemCount(), 1);
    EXPECT_EQ(sheetList()->topLevelItem(0)->text(0), QStringLiteral("courier.csv"));
    page().save();
    // The typed folder is stored only when the page saves.
    EXPECT_EQ(storedText("Folder"), other);
}

TEST_F(RateSheetsPageTest, DefaultFolderIsShownAndStaysTheDefault)
{
    // An empty Folder means the default location.
    SettingsStore::writeText(kSection, QStringLiteral("Folder"), QString());
    const QString expected = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                             QStringLiteral("/Kelvane Software/Quotera/ratesheets");
    ASSERT_TRUE(folderBox());
    EXPECT_EQ(folderBox()->text(), expected);
    EXPECT_EQ(status(), QStringLiteral("No folder yet: Write Example makes it."));
    page().save();
    // The box shows the default path, but saving keeps the stored text empty instead of writing
    // that path.
    EXPECT_EQ(storedText("Folder"), QString());
}

TEST_F(RateSheetsPageTest, WritesTheExampleSheetOnceIntoANewFolder)
{
    // A nested folder that does not exist yet; writing the example creates it.
    const QString fresh = QDir(folder()).filePath(QStringLiteral("new/sheets"));
    ASSERT_TRUE(folderBox());
    typeFolder(fresh);
    button(2005)->click();
    QFile written(QDir(fresh).filePath(QStringLiteral("example.csv")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), exampleSheet());
    written.close();
    ASSERT_EQ(sheetList()->topLevelItemCount(), 1);
    // The sheet just written is listed and reads ready.
    EXPECT_EQ(sheetList()->topLevelItem(0)->text(3), QStringLiteral("ready"));

    // A changed example is never overwritten.
    ASSERT_TRUE(written.open(QIODevice::WriteOnly | QIODevice::Truncate));
    written.write("carrier,Mine\n");
    written.close();
    // A second click finds the changed file and leaves it as it is.
    button(2005)->click();
    EXPECT_EQ(status(), QStringLiteral("example.csv is already there (left as is)."));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("carrier,Mine\n"));
}

TEST_F(RateSheetsPageTest, OpenMakesTheFolderAndNamesItWithoutAFileManager)
{
    const QString fresh = QDir(folder()).filePath(QStringLiteral("to-open"));
    ASSERT_TRUE(folderBox());
    typeFolder(fresh);
    button(2003)->click();
    // Open creates the typed folder even though no file manager starts.
    EXPECT_TRUE(QDir(fresh).exists());
    // The offscreen platform starts no file manager.
    EXPECT_EQ(status(), QStringLiteral("No file manager started; the folder: ") + fresh);
}

TEST_F(RateSheetsPageTest, EveryControlIsNamedAndReachedByTheKeyboard)
{
    ASSERT_TRUE(page().page());
    const QList<QWidget*> controls = page().page()->findChildren<QWidget*>();
    int reached = 0;
    for (const QWidget* control : controls) {
        // Counts only direct children of the page that take Tab focus; nested widgets are skipped.
        if (!(control->focusPolicy() & Qt::TabFocus) || control->parentWidget() != page().page())
            continue;
        ++reached;
        EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
    }
    EXPECT_EQ(reached, 6); // Enable, folder, Choose, Open, the list, Write Example
    EXPECT_TRUE(page().control<QCheckBox>(1038)->isChecked());
}

} // namespace
