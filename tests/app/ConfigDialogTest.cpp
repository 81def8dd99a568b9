// The configuration dialog on the offscreen platform with the real settings store, real module
// files in the working folder, and the window it changes.
#include "app/ConfigDialog.h"
#include "app/GeneralPage.h"
#include "app/GeneralSettings.h"
#include "app/ShipmentForm.h"
#include "app/ShipperOptionsPage.h"
#include "app/TrayIcon.h"
#include "locations/DataLocations.h"
#include "settings/SettingsStore.h"
#include "tests/app/ControlById.h"
#include "tests/app/Latin1List.h"
#include "tests/app/ModalWatch.h"
#include "tests/app/TestApplication.h"
#include "tests/app/WindowFixture.h"
#include "tests/support/StoreFileWrites.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace {

// Snapshots every key and value in the native per-user settings store, so a test can compare the
// store before and after an action. The map is ordered by key, so two snapshots compare equal
// exactly when they hold the same keys with the same values.
std::map<QString, QVariant> storeContents()
{
    // The organization and application names here must match the ones the program writes under.
    // With any other names both snapshots would read an empty store, and every before/after
    // comparison would pass whatever the dialog wrote.
    QSettings store(QSettings::NativeFormat, QSettings::UserScope,
                    QStringLiteral("Kelvane Software"), QStringLiteral("Quotera"));
    std::map<QString, QVariant> contents;
    // QSettings::allKeys also returns keys inside groups as "group/key", so options stored in a
    // module's own section are part of the snapshot as well.
    for (const QString& key : store.allKeys())
        contents[key] = store.value(key);
    return contents;
}

// Reads through the program's own store with -1 as the fallback. In the assertions below, -1
// therefore means "never stored", which works because no option tested here is ever stored as -1.
int storedInt(const QString& section, const char* name)
{
    return SettingsStore::readInt(section, QString::fromLatin1(name), -1);
}

// Tests either open the configuration dialog on its own with openDialog, or reach it through the
// main window's button from WindowFixture's openWindow. m_folder, control, waitUntil and
// writeCountryFile are used here as WindowFixture gives them.
class ConfigDialogTest : public WindowFixture
{
protected:
    void openDialog()
    {
        // Assigning a new dialog destroys any earlier one first, so tests that open the dialog
        // twice never have two dialogs alive at once.
        m_dialog = std::make_unique<ConfigDialog>();
        m_dialog->show();
        // An ASSERT inside a void helper only returns from the helper, not from the test. A failed
        // activation is reported, but the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
    }

    // Finds a control of the given type under the dialog by the numeric id the tests use. The
    // short helpers below only fix the control type.
    template <typename Control> Control* field(int id) const
    {
        return controlById<Control>(m_dialog.get(), id);
    }
    QCheckBox* box(int id) const { return field<QCheckBox>(id); }
    QLineEdit* edit(int id) const { return field<QLineEdit>(id); }
    QComboBox* list(int id) const { return field<QComboBox>(id); }
    // Id 1 is the dialog's Save button and id 2 its Cancel button, as the tests further down use
    // them.
    void press(int id) const { field<QPushButton>(id)->click(); }

    // Every check box turned over, every box typed into, another country chosen.
    void changeEveryGeneralField() const
    {
        // Toggling flips each box away from what the dialog loaded, so every boolean differs on
        // Save. For example, 1019 goes from off to on and is read back as Metric 1, and 1020 goes
        // from on to off and is read back as TaskTray 0.
        for (int id : {1022, 1021, 1019, 1020, 1027, 1023, 1028, 1029, 1030})
            box(id)->toggle();
        // The spaces around 40 are deliberate: the Save test expects MaxRecent to be 40, so the
        // integer check trims surrounding whitespace.
        edit(1024)->setText(QStringLiteral(" 40 "));
        edit(1006)->setText(QStringLiteral("SW1A 1AA"));
        // 2.75 has an exact binary value, so the Save test can compare the fee read back with
        // EXPECT_EQ and no tolerance.
        edit(1025)->setText(QStringLiteral("2.75"));
        edit(1026)->setText(QStringLiteral("proxy.example:8080"));
        // 6 lies inside the 1 to 32 range that the BatchJobs validation cases probe.
        edit(1038)->setText(QStringLiteral("6"));
        // findText returns -1 when the entry is absent, and setCurrentIndex(-1) would then clear
        // the selection rather than fail.
        list(1008)->setCurrentIndex(list(1008)->findText(QStringLiteral("Canada")));
    }

    // host().pageWidget() is null whenever no module page is shown. Tests use that null to tell a
    // shown page from a missing one.
    ShipperOptionsPage* shipperPage() const { return field<ShipperOptionsPage>(148); }
    QWidget* modulePage() const { return shipperPage()->host().pageWidget(); }
    // Asserts that the title is listed before selecting it. A missing module then fails with its
    // title instead of silently selecting index -1.
    void chooseModule(const QString& title) const
    {
        QComboBox* modules = list(1016);
        ASSERT_GE(modules->findText(title), 0) << title.toStdString();
        modules->setCurrentIndex(modules->findText(title));
    }
    // Copies of the test module with an options page, each a module of its own.
    QString addPageModule(const QString& title)
    {
        // Each title gets its own copy of the same module file, so every copy loads and unloads on
        // its own. The returned path is what ModuleFolder::isLoaded is asked about.
        return m_folder.addModule(QStringLiteral("PageModule.rqm"), title + QStringLiteral(".rqm"));
    }

    // Owned here, so reset() destroys the dialog without closing it; the DialogDeleted case relies
    // on that. Fixture teardown destroys any dialog still open.
    std::unique_ptr<ConfigDialog> m_dialog;
};

// Checks the values shown when the store holds nothing for these keys, so every field shows the
// page's default.
TEST_F(ConfigDialogTest, ShowsTheStoredSettingsWithThePagesOwnDefaults)
{
    openDialog();
    EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("Configure Quotera"));
    auto* tabs = field<QTabWidget>(1012);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("General"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Shipper Options"));
    EXPECT_EQ(tabs->currentIndex(), 0);
    // "TaskTray" is unset: the page shows it on although the window takes it as off.
    const std::map<int, bool> checked = {{1022, true}, {1021, false}, {1019, false},
                                         {1020, true}, {1027, false}, {1023, true},
                                         {1028, true}, {1029, true},  {1030, false}};
    for (const auto& [id, on] : checked)
        EXPECT_EQ(box(id)->isChecked(), on) << id;
    EXPECT_EQ(edit(1024)->text(), QStringLiteral("16"));
    EXPECT_EQ(edit(1006)->text(), QStringLiteral("10001"));
    EXPECT_EQ(edit(1025)->text(), QStringLiteral("0"));
    EXPECT_EQ(edit(1026)->text(), QString());
    EXPECT_EQ(edit(1038)->text(), QStringLiteral("2"));
    EXPECT_EQ(list(1008)->currentText(), QStringLiteral("USA"));
    // The caption says Zip because the shown origin country is "USA"; the caption test below
    // covers the other countries.
    EXPECT_EQ(field<QLabel>(1018)->text(), QStringLiteral("From Zip Code:"));
}

// Every tab page must sit at exactly its minimum size inside the dialog, and each direct child
// must lie within its page. Controls nested deeper are not checked.
TEST_F(ConfigDialogTest, NoPageOrControlIsCut)
{
    // "Alpha" sorts first, so the shipper tab shows that module's options page while the layout is
    // measured.
    addPageModule(QStringLiteral("Alpha"));
    openDialog();
    auto* tabs = field<QTabWidget>(1012);
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QWidget* page = tabs->widget(tab);
        // Geometry is read only once the page reports itself visible after the tab switch.
        ASSERT_TRUE(waitUntil([page] { return page->isVisible(); }));
        EXPECT_EQ(page->size(), page->minimumSize()) << tab;
        // The page's rectangle is mapped into dialog coordinates so it can be compared with the
        // dialog's own rect.
        const QRect onDialog(page->mapTo(m_dialog.get(), QPoint(0, 0)), page->size());
        EXPECT_TRUE(m_dialog->rect().contains(onDialog)) << tab;
        for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(page->rect().contains(control->geometry()))
                << tab << " " << control->objectName().toStdString() << " "
                << control->accessibleName().toStdString();
    }
}

TEST_F(ConfigDialogTest, ThePostCodeCaptionFollowsTheOriginCountry)
{
    // The lowercase "usa" and the longer "USA Minor Outlying Islands" show that the Zip caption
    // needs an exact, case-sensitive "USA"; both get the Post Code caption.
    writeCountryFile("Canada\nUSA\nUSA Minor Outlying Islands\nusa\n");
    SettingsStore::writeText(QString(), QStringLiteral("OCountry"), QStringLiteral("Canada"));
    openDialog();
    EXPECT_EQ(list(1008)->currentText(), QStringLiteral("Canada"));
    EXPECT_EQ(field<QLabel>(1018)->text(), QStringLiteral("From Post Code:"));
    // The edit's accessible name follows the caption, so a screen reader hears the same words as
    // the label.
    EXPECT_EQ(edit(1006)->accessibleName(), QStringLiteral("From Post Code:"));
    for (const auto& [entry, caption] : {std::pair{"USA", "From Zip Code:"},
                                         std::pair{"USA Minor Outlying Islands", "From Post Code:"},
                                         std::pair{"usa", "From Post Code:"}}) {
        list(1008)->setCurrentIndex(list(1008)->findText(QString::fromLatin1(entry)));
        EXPECT_EQ(field<QLabel>(1018)->text(), QString::fromLatin1(caption)) << entry;
    }
}

// One lookup: the stored country text and the index countryIndex should return for it, with -1
// meaning not found.
struct CountryCase
{
    const char* stored;
    int index;
};

// The matching accepts any case-insensitive prefix and tries entry 1 before entry 0. "A" and "al"
// therefore give 1 (Albania) although Aland also starts with them, while "Aland" gives 0 because
// Albania does not start with it.
TEST(GeneralPageCountry, LooksFromTheSecondEntryOnThenAtTheFirst)
{
    const CountryList countries = CountryList::fromText("Aland\nAlbania\nCanada\nUSA\n");
    const CountryCase cases[] = {
        {"USA", 3},   {"usa", 3}, {"A", 1}, // the second entry before the first
        {"Aland", 0}, {"al", 1},  {"Can", 2}, {"Mexico", -1}, {"", 1},
    };
    for (const CountryCase& c : cases)
        EXPECT_EQ(GeneralPage::countryIndex(countries, QString::fromLatin1(c.stored)), c.index)
            << c.stored;
    // An empty list gives -1 whatever the stored name is.
    EXPECT_EQ(GeneralPage::countryIndex(CountryList(), QStringLiteral("USA")), -1);
}

// Every field is changed before Cancel, and the whole store must still equal the earlier snapshot.
TEST_F(ConfigDialogTest, CancelAfterEditsWritesNothing)
{
    openDialog();
    const auto before = storeContents();
    changeEveryGeneralField();
    press(2);
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(storeContents(), before);
}

TEST_F(ConfigDialogTest, SaveWritesEveryValueInItsOrder)
{
    openDialog();
    changeEveryGeneralField();
    // Save closes the dialog only when every value passes validation, which the edits made by
    // changeEveryGeneralField do.
    press(1);
    EXPECT_FALSE(m_dialog->isVisible());

    const std::map<const char*, int> integers = {
        {"AutoGrab", 0},   {"StayTray", 1},   {"Metric", 1},    {"TaskTray", 0},
        {"MaxRecent", 40}, {"TextAsHtml", 1}, {"AutoFront", 0}, {"LinkInTables", 0},
        {"CustomText", 0}, {"ExtraCols", 1},  {"BatchJobs", 6}};
    for (const auto& [name, value] : integers)
        EXPECT_EQ(storedInt(QString(), name), value) << name;
    EXPECT_EQ(SettingsStore::readText(QString(), QStringLiteral("OCountry")),
              QStringLiteral("Canada"));
    EXPECT_EQ(SettingsStore::readText(QString(), QStringLiteral("OZip")),
              QStringLiteral("SW1A 1AA"));
    EXPECT_EQ(SettingsStore::readText(QString(), QStringLiteral("Proxy")),
              QStringLiteral("proxy.example:8080"));
    // The fee is stored as eight raw bytes, and readFee decodes them back to the number that was
    // typed.
    EXPECT_EQ(SettingsStore::readBytes(QString(), QStringLiteral("Fee"))->size(), 8);
    EXPECT_EQ(SettingsStore::readFee(), 2.75);

    // The store keeps no order of its own to watch; the writes are made from this one list.
    EXPECT_EQ(GeneralSettings().writes().names(),
              latin1List({"OCountry", "OZip", "Proxy", "TextAsHtml", "CustomText", "LinkInTables",
                          "AutoFront", "AutoGrab", "Metric", "StayTray", "TaskTray", "MaxRecent",
                          "ExtraCols", "BatchJobs", "Fee"}));
}

// The General page's values reach the file in one write, then the shown module page's options
// in one more.
TEST_F(ConfigDialogTest, SaveWritesTheSettingsFileOnceForEachPage)
{
    openDialog();
    // A module page must be showing, or the second of the two expected writes would have no
    // source.
    ASSERT_NE(modulePage(), nullptr);
    changeEveryGeneralField();
    // The counter starts after the edits, so it counts only the writes made by Save.
    StoreFileWrites writes;
    press(1);
    EXPECT_EQ(writes.count(), 2);
    EXPECT_EQ(storedInt(QString(), "MaxRecent"), 40);
    EXPECT_EQ(SettingsStore::readFee(), 2.75);
}

// One invalid entry: the texts typed into the three checked fields, the message expected, and the
// id of the field that should get focus. batchJobs defaults to the dialog's own default of "2", so
// only the BatchJobs cases change it.
struct InvalidCase
{
    const char* name;
    const char* maxRecent;
    const char* fee;
    const char* message;
    int field;
    const char* batchJobs = "2";
};

class InvalidValue : public ConfigDialogTest, public ::testing::WithParamInterface<InvalidCase>
{
};

TEST_P(InvalidValue, KeepsTheDialogOpenAndWritesNothing)
{
    openDialog();
    const auto before = storeContents();
    // Asked from the other tab: the message must bring the field into view.
    field<QTabWidget>(1012)->setCurrentIndex(1);
    // A valid change is pending as well, so the test proves that a failed validation also drops
    // edits that were fine.
    box(1019)->setChecked(true);
    edit(1024)->setText(QString::fromLatin1(GetParam().maxRecent));
    edit(1025)->setText(QString::fromLatin1(GetParam().fee));
    edit(1038)->setText(QString::fromLatin1(GetParam().batchJobs));
    QString message;
    // Runs on the next message box: it records the text and accepts the box. Without accepting,
    // the modal loop would keep press(1) from returning.
    const ModalWatch watch = onNextModal<QMessageBox>([&message](QMessageBox* box) {
        message = box->text();
        box->accept();
    });
    press(1);
    EXPECT_EQ(message, QString::fromLatin1(GetParam().message));
    EXPECT_TRUE(m_dialog->isVisible());
    // The General tab must be brought back, since the field being reported lives on it.
    EXPECT_EQ(field<QTabWidget>(1012)->currentIndex(), 0);
    // The dialog's own focus: the offscreen platform gives the activation back to nobody.
    EXPECT_EQ(m_dialog->focusWidget(), edit(GetParam().field));
    EXPECT_EQ(storeContents(), before);
}

// MaxRecentAbove pairs a bad fee with a bad MaxRecent, and the MaxRecent message wins, so
// MaxRecent is checked before the fee. "1,50" and "1,500" show that no comma is accepted in the
// fee, and the BatchJobs cases show that a non-number gets the same range message as an
// out-of-range number.
INSTANTIATE_TEST_SUITE_P(
    ConfigDialog, InvalidValue,
    ::testing::Values(
        InvalidCase{"MaxRecentNotANumber", "lots", "1", "Please enter an integer.", 1024},
        InvalidCase{"MaxRecentEmpty", "", "1", "Please enter an integer.", 1024},
        InvalidCase{"MaxRecentDecimal", "12.5", "1", "Please enter an integer.", 1024},
        InvalidCase{"MaxRecentBelow", "7", "1", "Please enter an integer between 8 and 64.", 1024},
        InvalidCase{"MaxRecentAbove", "65", "x", "Please enter an integer between 8 and 64.", 1024},
        InvalidCase{"FeeNotANumber", "8", "1,50", "Please enter a number.", 1025},
        InvalidCase{"FeeWithAThousandsSeparator", "8", "1,500", "Please enter a number.", 1025},
        InvalidCase{"FeeInfinite", "64", "inf", "Please enter a number.", 1025},
        InvalidCase{"BatchJobsNone", "8", "1", "Please enter an integer between 1 and 32.", 1038,
                    "0"},
        InvalidCase{"BatchJobsAbove", "8", "1", "Please enter an integer between 1 and 32.", 1038,
                    "33"},
        InvalidCase{"BatchJobsNotANumber", "8", "1", "Please enter an integer between 1 and 32.",
                    1038, "two"}),
    [](const auto& info) { return std::string(info.param.name); });

// The text accepted in the custom text dialog is stored at once: it is read back after the outer
// dialog is cancelled.
TEST_F(ConfigDialogTest, EditOpensTheCustomTextDialogWhoseTextsOutliveACancel)
{
    openDialog();
    const ModalWatch watch = onNextModal<QDialog>([](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Custom Table Text"));
        // Controls inside that dialog are found by their object name, which is the control's id as
        // text.
        dialog->findChild<QLineEdit*>(QStringLiteral("1033"))->setText(QStringLiteral("border=1"));
        dialog->accept();
    });
    field<QPushButton>(1035)->click();
    press(2);
    EXPECT_EQ(SettingsStore::readText(QString(), QStringLiteral("TableTag")),
              QStringLiteral("border=1"));
}

TEST_F(ConfigDialogTest, TheKeyboardReachesEveryGeneralControlAndEachHasAName)
{
    openDialog();
    box(1022)->setFocus();
    ASSERT_TRUE(waitUntil([this] { return box(1022)->hasFocus(); }));
    QStringList order;
    // 19 steps, one for each entry in the expected order. The last ones reach Save, Cancel and the
    // tab bar.
    for (int step = 0; step < 19; ++step) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        // Every control reached by Tab must carry an accessible name; the object name is printed
        // to show which one lacks it.
        EXPECT_FALSE(focused->accessibleName().isEmpty()) << focused->objectName().toStdString();
        order << focused->objectName();
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    EXPECT_EQ(order, latin1List({"1022", "1023", "1021", "1020", "1019", "1027", "1028", "1030",
                                 "1029", "1035", "1008", "1024", "1006", "1025", "1026", "1038",
                                 "1", "2", "qt_tabwidget_tabbar"}));
}

// The window takes what was saved at once.
TEST_F(ConfigDialogTest, SavingAppliesTheUnitsAndTheTrayIconToTheWindowAtOnce)
{
    TrayIcon::setAvailableForTesting(true);
    // TaskTray is stored as on, so the window starts with an icon that the saved configuration
    // must then remove.
    SettingsStore::writeInt(QString(), QStringLiteral("TaskTray"), 1);
    MainWindow& window = openWindow();
    ASSERT_TRUE(window.trayIcon().hasIcon());
    ASSERT_FALSE(control<QLineEdit>(1012)->isHidden());
    // In the dialog, 1019 is switched on and 1020 off before Save. The window then hides its 1012
    // edit, shows the metric units text and drops its tray icon without a restart.
    const ModalWatch watch = onNextModal<ConfigDialog>([](ConfigDialog* dialog) {
        dialog->findChild<QCheckBox*>(QStringLiteral("1019"))->setChecked(true);
        dialog->findChild<QCheckBox*>(QStringLiteral("1020"))->setChecked(false);
        dialog->findChild<QPushButton*>(QStringLiteral("1"))->click();
    });
    // This click on the window's button opens the ConfigDialog the watch waits for. It returns
    // after the dialog's modal loop ends.
    control<QPushButton>(57673)->click();
    EXPECT_TRUE(control<QLineEdit>(1012)->isHidden());
    EXPECT_EQ(control<QLabel>(1015)->text(), QStringLiteral("(Use kg. cm.)"));
    EXPECT_FALSE(window.trayIcon().hasIcon());
    TrayIcon::setAvailableForTesting(std::nullopt);
}

TEST_F(ConfigDialogTest, TheWindowRereadsTheConfigurationAfterACancelToo)
{
    MainWindow& window = openWindow();
    const ModalWatch watch = onNextModal<ConfigDialog>([](ConfigDialog* dialog) {
        // Stored behind the dialog's back, as a module page or the custom text dialog does.
        SettingsStore::writeText(QString(), QStringLiteral("OCountry"), QStringLiteral("Canada"));
        dialog->findChild<QPushButton*>(QStringLiteral("2"))->click();
    });
    control<QPushButton>(57673)->click();
    // The window's selected index is an optional; it is dereferenced here, so a missing selection
    // would not be a clean failure.
    EXPECT_EQ(window.form().countries().entries()[*window.form().selectedIndex()].name,
              QByteArray("Canada"));
}

// Save (id 1) or Cancel (id 2) with the home country unchanged: the destination the user chose
// stays, so the next run does not quote a domestic parcel to a foreign post code.
class ChosenDestination : public ConfigDialogTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(ChosenDestination, SurvivesTheConfigurationWhenTheHomeCountryStays)
{
    openWindow();
    QComboBox* country = control<QComboBox>(1008);
    // Canada is chosen as the destination while the home country stays the stored default. The
    // Canadian post code must survive the dialog.
    country->setCurrentIndex(country->findText(QStringLiteral("Canada")));
    control<QLineEdit>(1006)->setText(QStringLiteral("K1A 0B1"));
    const int button = GetParam();
    const ModalWatch watch = onNextModal<ConfigDialog>([button](ConfigDialog* dialog) {
        dialog->findChild<QPushButton*>(QString::number(button))->click();
    });
    control<QPushButton>(57673)->click();
    EXPECT_EQ(country->currentText(), QStringLiteral("Canada"));
    // The destination caption still follows Canada, so the window kept its choice and did not
    // reset it from the saved home country.
    EXPECT_EQ(control<QLabel>(1018)->text(), QStringLiteral("To Post Code:"));
    EXPECT_EQ(control<QLineEdit>(1006)->text(), QStringLiteral("K1A 0B1"));

    // A home country changed in the dialog still takes effect.
    const ModalWatch change = onNextModal<ConfigDialog>([](ConfigDialog* dialog) {
        auto* home = dialog->findChild<QComboBox*>(QStringLiteral("1008"));
        home->setCurrentIndex(home->findText(QStringLiteral("Mexico")));
        dialog->findChild<QPushButton*>(QStringLiteral("1"))->click();
    });
    control<QPushButton>(57673)->click();
    EXPECT_EQ(country->currentText(), QStringLiteral("Mexico"));
}

INSTANTIATE_TEST_SUITE_P(SaveAndCancel, ChosenDestination, ::testing::Values(1, 2),
                         [](const auto& info) {
                             // Gives the parameter values readable instance names in the test
                             // output.
                             return std::string(info.param == 1 ? "Save" : "Cancel");
                         });

// "alpha" in lowercase sorts before "Beta", so the list is sorted without regard to case. The
// first module is selected, loaded, and its page placed at (5, 30) on the shipper tab.
TEST_F(ConfigDialogTest, ListsTheModulesSortedAndShowsTheFirstOnesPage)
{
    const QString alpha = addPageModule(QStringLiteral("alpha"));
    addPageModule(QStringLiteral("Beta"));
    openDialog();
    QStringList titles;
    for (int i = 0; i < list(1016)->count(); ++i)
        titles << list(1016)->itemText(i);
    EXPECT_EQ(titles, latin1List({"alpha", "Beta", "Parcelon", "Posterna"}));
    EXPECT_EQ(list(1016)->currentIndex(), 0);
    ASSERT_NE(modulePage(), nullptr);
    EXPECT_EQ(modulePage()->parentWidget(), shipperPage());
    EXPECT_EQ(modulePage()->pos(), QPoint(5, 30));
    EXPECT_TRUE(modulePage()->isVisibleTo(shipperPage()));
    EXPECT_TRUE(ModuleFolder::isLoaded(alpha));

    // A page made after the dialog's buttons still follows the list on the keyboard.
    field<QTabWidget>(1012)->setCurrentIndex(1);
    chooseModule(QStringLiteral("Beta"));
    list(1016)->setFocus();
    ASSERT_TRUE(waitUntil([this] { return list(1016)->hasFocus(); }));
    QTest::keyClick(list(1016), Qt::Key_Tab);
    // 2001 is the check box on the module's page. Tab from the module list must land on it even
    // though the page was created after the dialog's buttons.
    EXPECT_EQ(QApplication::focusWidget(), field<QCheckBox>(2001));
}

// The program takes a module whose file name ends in upper case; its page is shown as well.
TEST_F(ConfigDialogTest, AModuleNamedInUpperCaseShowsItsPage)
{
    // The .RQM extension is in upper case, and the title is still shown without it.
    const QString upper =
        m_folder.addModule(QStringLiteral("PageModule.rqm"), QStringLiteral("Upper.RQM"));
    openDialog();
    chooseModule(QStringLiteral("Upper"));
    ASSERT_NE(modulePage(), nullptr);
    EXPECT_TRUE(ModuleFolder::isLoaded(upper));
    field<QCheckBox>(2001)->setChecked(true);
    press(1);
    // The option is stored under a section named after the title, without the extension.
    EXPECT_EQ(storedInt(QStringLiteral("Upper"), "Ticked"), 1);
    EXPECT_FALSE(ModuleFolder::isLoaded(upper));
}

// The list is the query run's: the user's module folder is searched after the current directory,
// and a file name found there again stays the current directory's.
TEST_F(ConfigDialogTest, ListsTheUsersOwnModulesAndLoadsEachFromWhereItWasFound)
{
    // Own exists only in the user's folder, while Mine exists in both the current directory and
    // the user's folder.
    const QString userFolder = DataLocations::userModuleFolder();
    ASSERT_TRUE(QDir().mkpath(userFolder));
    const QString own = QDir(userFolder).filePath(QStringLiteral("Own.rqm"));
    ASSERT_TRUE(QFile::rename(addPageModule(QStringLiteral("Own")), own));
    const QString again = QDir(userFolder).filePath(QStringLiteral("Mine.rqm"));
    ASSERT_TRUE(QFile::copy(own, again));
    const QString mine = addPageModule(QStringLiteral("Mine"));
    openDialog();
    QStringList titles;
    for (int i = 0; i < list(1016)->count(); ++i)
        titles << list(1016)->itemText(i);
    field<QTabWidget>(1012)->setCurrentIndex(1);
    chooseModule(QStringLiteral("Own"));
    // The loaded states are captured before the dialog is destroyed and the user's folder removed,
    // since destroying the dialog unloads the module.
    const bool ownLoaded = ModuleFolder::isLoaded(own);
    chooseModule(QStringLiteral("Mine"));
    const bool mineLoadedHere = ModuleFolder::isLoaded(mine);
    const bool mineLoadedThere = ModuleFolder::isLoaded(again);
    // The dialog is destroyed before its folder is removed, so the module loaded from that folder
    // is let go of first.
    m_dialog.reset();
    QDir(userFolder).removeRecursively();

    EXPECT_EQ(titles, latin1List({"Mine", "Own", "Parcelon", "Posterna"}));
    EXPECT_TRUE(ownLoaded);
    EXPECT_TRUE(mineLoadedHere);
    // The copy of Mine in the user's folder is never loaded, because the current directory's file
    // of that name takes its place.
    EXPECT_FALSE(mineLoadedThere);
}

// Switching modules stores Alpha's page and unloads Alpha right away. Beta's tick, made
// afterwards, is lost to the Cancel and stays at -1.
TEST_F(ConfigDialogTest, SwitchingModulesStoresTheShownPageEvenWhenThenCancelled)
{
    const QString alpha = addPageModule(QStringLiteral("Alpha"));
    const QString beta = addPageModule(QStringLiteral("Beta"));
    openDialog();
    field<QTabWidget>(1012)->setCurrentIndex(1);
    field<QCheckBox>(2001)->setChecked(true);
    chooseModule(QStringLiteral("Beta"));
    EXPECT_EQ(storedInt(QStringLiteral("Alpha"), "Ticked"), 1);
    EXPECT_FALSE(ModuleFolder::isLoaded(alpha));
    EXPECT_TRUE(ModuleFolder::isLoaded(beta));
    ASSERT_NE(modulePage(), nullptr);
    EXPECT_TRUE(modulePage()->isVisible());
    field<QCheckBox>(2001)->setChecked(true);
    press(2);
    EXPECT_EQ(storedInt(QStringLiteral("Alpha"), "Ticked"), 1);
    EXPECT_EQ(storedInt(QStringLiteral("Beta"), "Ticked"), -1);
    EXPECT_FALSE(ModuleFolder::isLoaded(beta));
}

TEST_F(ConfigDialogTest, SaveStoresTheShownPageAndUnloadsItsModule)
{
    const QString alpha = addPageModule(QStringLiteral("Alpha"));
    openDialog();
    field<QCheckBox>(2001)->setChecked(true);
    press(1);
    EXPECT_EQ(storedInt(QStringLiteral("Alpha"), "Ticked"), 1);
    EXPECT_FALSE(ModuleFolder::isLoaded(alpha));
    // "2000" is the object name of a module page, so no page may remain under the dialog after
    // Save.
    EXPECT_EQ(m_dialog->findChild<QWidget*>(QStringLiteral("2000")), nullptr);
}

// However the dialog goes without "&Save", the page goes unsaved before its module: a widget
// whose code is unloaded first would crash here (and the sanitizers would say so).
enum class Leaving
{
    CancelButton,
    EscapeKey,
    CloseButton,
    // Destroys the dialog without closing it first; m_dialog is then null, so the visibility
    // checks below are skipped.
    DialogDeleted
};

class LeavingUnsaved : public ConfigDialogTest, public ::testing::WithParamInterface<Leaving>
{
};

TEST_P(LeavingUnsaved, DropsThePageBeforeItsModule)
{
    const QString alpha = addPageModule(QStringLiteral("Alpha"));
    openDialog();
    ASSERT_TRUE(ModuleFolder::isLoaded(alpha));
    field<QTabWidget>(1012)->setCurrentIndex(1);
    field<QCheckBox>(2001)->setChecked(true);
    switch (GetParam()) {
    case Leaving::CancelButton:
        press(2);
        break;
    case Leaving::EscapeKey:
        QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
        break;
    case Leaving::CloseButton:
        m_dialog->close();
        break;
    case Leaving::DialogDeleted:
        m_dialog.reset();
        break;
    }
    // Whichever way the dialog was left, the module must be unloaded and nothing from its page
    // stored.
    EXPECT_FALSE(ModuleFolder::isLoaded(alpha));
    if (m_dialog) {
        EXPECT_FALSE(m_dialog->isVisible());
        EXPECT_EQ(m_dialog->findChild<QWidget*>(QStringLiteral("2000")), nullptr);
        m_dialog.reset();
    }
    EXPECT_EQ(storedInt(QStringLiteral("Alpha"), "Ticked"), -1);
}

INSTANTIATE_TEST_SUITE_P(ConfigDialog, LeavingUnsaved,
                         ::testing::Values(Leaving::CancelButton, Leaving::EscapeKey,
                                           Leaving::CloseButton, Leaving::DialogDeleted));

// Careless module pages: one that leaves its deletion to the event loop, and each page call
// throwing. However the page ends, it goes before its module (a widget whose code is unloaded
// crashes when it is deleted), no exception crosses into the program, and the dialog goes on.
struct CarelessCase
{
    // Passed to the test module through the folder's setScript; each value makes its page
    // misbehave in one way.
    const char* quirk;
    bool shown;  // the page came up
    bool stored; // its option was stored when another module was chosen
};

class CarelessPage : public ConfigDialogTest, public ::testing::WithParamInterface<CarelessCase>
{
};

TEST_P(CarelessPage, GoesBeforeItsModuleAndTheDialogGoesOn)
{
    m_folder.setScript("QUOTERA_TEST_PAGE_QUIRK", GetParam().quirk);
    const QString alpha = addPageModule(QStringLiteral("Alpha"));
    const QString beta = addPageModule(QStringLiteral("Beta"));
    openDialog();
    // A module whose page throws on creation gives no page at all; every other quirk shows one.
    ASSERT_EQ(modulePage() != nullptr, GetParam().shown);
    if (modulePage())
        field<QCheckBox>(2001)->setChecked(true);
    chooseModule(QStringLiteral("Beta"));
    // Flushes deleteLater deletions, so a page that deferred its own deletion is really gone
    // before the module's state is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ModuleFolder::isLoaded(alpha));
    // After the switch only Beta's page may exist. Both modules are copies of the same file, so
    // both pages share the name "2000".
    EXPECT_EQ(m_dialog->findChildren<QWidget*>(QStringLiteral("2000")).size(),
              GetParam().shown ? 1 : 0);
    // Only the deferring page stores its option on the switch. A page that throws on update or
    // destroy loses it, and the dialog still goes on.
    EXPECT_EQ(storedInt(QStringLiteral("Alpha"), "Ticked"), GetParam().stored ? 1 : -1);

    press(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_FALSE(ModuleFolder::isLoaded(beta));
    EXPECT_EQ(m_dialog->findChild<QWidget*>(QStringLiteral("2000")), nullptr);
}

INSTANTIATE_TEST_SUITE_P(ConfigDialog, CarelessPage,
                         ::testing::Values(CarelessCase{"defer", true, true},
                                           CarelessCase{"throw-create", false, false},
                                           CarelessCase{"throw-update", true, false},
                                           CarelessCase{"throw-destroy", true, false}),
                         [](const auto& info) {
                             // gtest accepts only letters, digits and underscores in parameter
                             // names, so the hyphens in the quirk names are removed.
                             std::string name = info.param.quirk;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

TEST_F(ConfigDialogTest, AModuleWithoutAPageOrThatDoesNotLoadShowsNothing)
{
    // One valid module that offers no page, and a file that is not a library at all. Neither may
    // show a page or raise a modal message box.
    m_folder.addModule(QStringLiteral("Reporter.rqm"), QStringLiteral("APageless.rqm"));
    m_folder.addFile(QStringLiteral("Broken.rqm"), "not a library");
    openDialog();
    for (const QString& title : {QStringLiteral("APageless"), QStringLiteral("Broken")}) {
        chooseModule(title);
        EXPECT_EQ(modulePage(), nullptr) << title.toStdString();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << title.toStdString();
    }
    press(1);
    EXPECT_FALSE(m_dialog->isVisible());
}

// A copy of a shipped module outside the program folder, with or without the file that holds its
// page beside it.
struct ModuleCopyCase
{
    const char* name;
    const char* title;
    bool withPageFile;
};

class ShippedModuleCopy : public ConfigDialogTest,
                          public ::testing::WithParamInterface<ModuleCopyCase>
{
};

TEST_P(ShippedModuleCopy, ShowsItsPageOnlyWithThePageFileBesideItAndSaysWhatIsMissing)
{
    const ModuleCopyCase& copy = GetParam();
    // A shipped module is copied out of the program's bin folder under a new title. Its page file,
    // whose name comes from a macro, is copied beside it only in the case that asks for it.
    const QDir bin(CarrierSimulator::binFolder());
    const QString title = QString::fromLatin1(copy.title);
    const QString pageFileName = QStringLiteral(QUOTERA_PARCELON_PAGES);
    const QString module = m_folder.filePath(title + QStringLiteral(".rqm"));
    const QString pageFile = m_folder.filePath(pageFileName);
    ASSERT_TRUE(QFile::copy(bin.filePath(QStringLiteral("Parcelon.rqm")), module));
    if (copy.withPageFile) {
        ASSERT_TRUE(QFile::copy(bin.filePath(pageFileName), pageFile));
    }
    openDialog();
    chooseModule(title);
    const QLabel* note = shipperPage()->host().pageNote();
    if (copy.withPageFile) {
        ASSERT_NE(modulePage(), nullptr);
        EXPECT_EQ(note, nullptr);
        EXPECT_TRUE(ModuleFolder::isLoaded(pageFile));
    } else {
        EXPECT_EQ(modulePage(), nullptr);
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->isVisibleTo(shipperPage()));
        EXPECT_TRUE(shipperPage()->rect().contains(note->geometry()));
        // Without the page file, an inline note names the module title, the missing file and the
        // word "missing" instead of showing a modal box.
        for (const QString& said : {title, pageFileName, QStringLiteral("missing")})
            EXPECT_TRUE(note->text().contains(said)) << note->text().toStdString();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // Another module's page takes the place, and the note goes.
        chooseModule(QStringLiteral("Posterna"));
        EXPECT_NE(modulePage(), nullptr);
        EXPECT_EQ(shipperPage()->host().pageNote(), nullptr);
        chooseModule(title);
    }
    press(1);
    EXPECT_FALSE(ModuleFolder::isLoaded(module));
    EXPECT_FALSE(ModuleFolder::isLoaded(pageFile));
    // Enabled is stored only when the page could be shown and saved.
    EXPECT_EQ(storedInt(title, "Enabled"), copy.withPageFile ? 1 : -1);
}

INSTANTIATE_TEST_SUITE_P(ConfigDialog, ShippedModuleCopy,
                         ::testing::Values(ModuleCopyCase{"WithoutItsPageFile", "Stray", false},
                                           ModuleCopyCase{"RenamedBesideItsPageFile", "Renamed",
                                                          true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The shipped modules' own pages.
class ShippedModulePage : public ConfigDialogTest, public ::testing::WithParamInterface<const char*>
{
};

// First Cancel, which must leave Enabled unstored, then a fresh dialog with Save, which stores it;
// the module is unloaded both times.
TEST_P(ShippedModulePage, IsShownStoredOnSaveAndGoesBeforeItsModule)
{
    const QString title = QString::fromLatin1(GetParam());
    const QString path = m_folder.filePath(title + QStringLiteral(".rqm"));
    openDialog();
    chooseModule(title);
    ASSERT_NE(modulePage(), nullptr) << "the module gives no options page";
    EXPECT_EQ(modulePage()->pos(), QPoint(5, 30));
    EXPECT_TRUE(modulePage()->isVisibleTo(shipperPage()));
    press(2);
    EXPECT_FALSE(ModuleFolder::isLoaded(path));
    EXPECT_EQ(storedInt(title, "Enabled"), -1);

    openDialog();
    chooseModule(title);
    ASSERT_NE(modulePage(), nullptr);
    press(1);
    EXPECT_FALSE(ModuleFolder::isLoaded(path));
    EXPECT_EQ(storedInt(title, "Enabled"), 1);
}

// The first shipped module's page is shown by default. Switching away stores all four of its
// options, while the second module's option is lost to the Cancel.
TEST_F(ConfigDialogTest, SwitchingShippedModulesStoresTheFirstPageEvenWhenThenCancelled)
{
    openDialog();
    ASSERT_EQ(list(1016)->currentText(), QStringLiteral("Parcelon"));
    ASSERT_NE(modulePage(), nullptr) << "the module gives no options page";
    chooseModule(QStringLiteral("Posterna"));
    for (const char* option : {"Package", "Pickup", "Residential", "Enabled"})
        EXPECT_NE(storedInt(QStringLiteral("Parcelon"), option), -1) << option;
    ASSERT_NE(modulePage(), nullptr);
    press(2);
    EXPECT_EQ(storedInt(QStringLiteral("Posterna"), "Confirm"), -1);
    EXPECT_FALSE(ModuleFolder::isLoaded(m_folder.filePath(QStringLiteral("Posterna.rqm"))));
}

INSTANTIATE_TEST_SUITE_P(ConfigDialog, ShippedModulePage,
                         ::testing::Values("Parcelon", "Posterna"));

// One carrier: its module title, the id of the button that opens its address dialog, the setting
// that holds the address, and the module's default host.
struct HostCase
{
    const char* module;
    int advancedButton;
    const char* setting;
    const char* defaultHost;
};

class CarrierAddresses : public ConfigDialogTest, public ::testing::WithParamInterface<HostCase>
{
};

// The carriers' addresses are reached from the window: each checked by the module's own rule,
// OK only while all are valid, "Restore default" puts the module's address back, and Save
// stores what was typed (a Cancel of the whole dialog nothing).
TEST_P(CarrierAddresses, AreEditedCheckedRestoredAndStoredWithThePage)
{
    const HostCase& c = GetParam();
    const QString module = QString::fromLatin1(c.module);
    const QString setting = QString::fromLatin1(c.setting);
    // A stored address that differs from the default, so the test can tell what was shown,
    // restored and saved.
    SettingsStore::writeText(module, setting, QStringLiteral("old.example:81"));
    openDialog();
    field<QTabWidget>(1012)->setCurrentIndex(1);
    chooseModule(module);
    ASSERT_NE(modulePage(), nullptr);
    auto* advanced = controlById<QPushButton>(modulePage(), c.advancedButton);
    ASSERT_NE(advanced, nullptr);
    EXPECT_TRUE(modulePage()->rect().contains(advanced->geometry()));

    // okWhileInvalid starts true and is ANDed over the four wrong entries. It ends true only if OK
    // stayed enabled for all of them, so the expectation of false holds once any one of them
    // disables it.
    bool okWhileInvalid = true;
    bool okWhileValid = false;
    QString problem;
    QString shownAtFirst;
    QString afterRestore;
    const ModalWatch watch = onNextModal<QDialog>([&](QDialog* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>(setting);
        auto* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        shownAtFirst = edit->text();
        for (const char* wrong : {"http://rates.example/servlet", "two words", "ftp://x", ""}) {
            edit->setText(QString::fromLatin1(wrong));
            okWhileInvalid = okWhileInvalid && ok->isEnabled();
        }
        // The problem text is read after the last wrong entry, the empty one, has been typed.
        problem = dialog->findChild<QLabel*>(QStringLiteral("HostProblem"))->text();
        // The restore button is named after the setting with "Default" appended.
        dialog->findChild<QPushButton*>(setting + QStringLiteral("Default"))->click();
        afterRestore = edit->text();
        edit->setText(QStringLiteral("https://127.0.0.1:8443"));
        okWhileValid = ok->isEnabled();
        ok->click();
    });
    advanced->click();
    EXPECT_EQ(shownAtFirst, QStringLiteral("old.example:81"));
    EXPECT_FALSE(okWhileInvalid);
    EXPECT_TRUE(problem.contains(QStringLiteral("not a valid address"))) << problem.toStdString();
    EXPECT_EQ(afterRestore, QString::fromLatin1(c.defaultHost));
    EXPECT_TRUE(okWhileValid);
    // Nothing is stored before the configuration is saved.
    EXPECT_EQ(SettingsStore::readText(module, setting), QStringLiteral("old.example:81"));
    press(1);
    // Only Save moves the address typed in the address dialog into the store.
    EXPECT_EQ(SettingsStore::readText(module, setting), QStringLiteral("https://127.0.0.1:8443"));
}

// Instance names are the module titles, so each carrier's run is reported under its own name.
INSTANTIATE_TEST_SUITE_P(ConfigDialog, CarrierAddresses,
                         ::testing::Values(HostCase{"Posterna", 2017, "InternationalHost",
                                                    "international.posterna.example"},
                                           HostCase{"Parcelon", 2010, "RateHost",
                                                    "rates.parcelon.example"}),
                         [](const auto& info) { return std::string(info.param.module); });

} // namespace
