// The window in the background: copied text fills the form and brings the window up, and the
// window hides to the notification-area icon and comes back from it.
#include "app/ClipboardWatcher.h"
#include "app/ConfigDialog.h"
#include "app/TrayIcon.h"
#include "settings/SettingsStore.h"
#include "tests/app/ModalWatch.h"
#include "tests/app/TestApplication.h"
#include "tests/app/WindowFixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>

namespace {

// An order whose fields the tests expect in the form: USA, 62704, 3 lb 4 oz, 14 by 10 by 6, and
// 48.50.
const QString kOrder = QStringLiteral("Thank you for your order 2291-4410!\n"
                                      "Ship to: R. Moreno, 77 Harbour Road, Springfield, IL 62704, "
                                      "United States\n"
                                      "Package: 14 x 10 x 6, 3 lb 4 oz\n"
                                      "Declared value: $48.50\n");

// An empty section writes to the program's own settings.
void writeSetting(const char* name, int value)
{
    SettingsStore::writeInt(QString(), QString::fromLatin1(name), value);
}

// A window whose desktop has a notification area, unless a test says otherwise; the home
// country is not the one the order names, so that a grabbed country shows.
class Background : public WindowFixture
{
protected:
    // The home country is Canada, so grabbing an order for the USA visibly changes the country
    // box.
    Background()
    {
        TrayIcon::setAvailableForTesting(true);
        SettingsStore::writeText(QString(), QStringLiteral("OCountry"), QStringLiteral("Canada"));
    }
    ~Background() override { TrayIcon::setAvailableForTesting(std::nullopt); }

    static void copy(const QString& text)
    {
        QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
    }
    QString box(int id) const { return control<QLineEdit>(id)->text(); }
    QString country() const { return control<QComboBox>(1008)->currentText(); }
    TrayIcon& tray() const { return m_window->trayIcon(); }
    QAction* trayAction(const char* text) const
    {
        // Looks through the window's "trayMenu"; if no item matches, it records a failure and
        // returns nullptr.
        for (QAction* action : m_window->findChild<QMenu*>(QStringLiteral("trayMenu"))->actions())
            if (action->text() == QString::fromLatin1(text))
                return action;
        ADD_FAILURE() << "no menu item " << text;
        return nullptr;
    }
    // Closes the window as its title bar does; true when the close went through.
    bool closeWindow() const { return m_window->close(); }
};

using ClipboardWatching = Background;

TEST_F(ClipboardWatching, CopiedOrderFillsTheFormAndStartsNoQuery)
{
    openWindow();
    // A value entered before the copy shows that the grab overwrites what was there.
    control<QLineEdit>(1006)->setText(QStringLiteral("old"));
    copy(kOrder);
    EXPECT_EQ(country(), QStringLiteral("USA"));
    EXPECT_EQ(box(1006), QStringLiteral("62704"));
    EXPECT_EQ(box(1002), QStringLiteral("3"));
    EXPECT_EQ(box(1012), QStringLiteral("4"));
    EXPECT_EQ(box(1004), QStringLiteral("14"));
    EXPECT_EQ(box(1005), QStringLiteral("10"));
    EXPECT_EQ(box(1003), QStringLiteral("6"));
    EXPECT_EQ(box(1009), QStringLiteral("48.50"));
    // Filling the form must not start a query by itself.
    EXPECT_FALSE(m_window->run().isActive());
}

TEST_F(ClipboardWatching, AGrabWritesTheUnitsTheFormShows)
{
    openWindow();
    // Another program switches the setting while this window shows pounds and ounces.
    writeSetting("Metric", 1);
    copy(kOrder);
    EXPECT_EQ(box(1002), QStringLiteral("3"));
    EXPECT_EQ(box(1012), QStringLiteral("4"));
    EXPECT_EQ(box(1004), QStringLiteral("14"));
}

TEST_F(ClipboardWatching, EmptyTextAndTheProgramsOwnCopiesAreNotGrabbed)
{
    openWindow();
    QSignalSpy grabs(&m_window->clipboardWatcher(), &ClipboardWatcher::grabbed);
    // An empty copy is not grabbed; grabbing is then switched off, as it is for the program's own
    // copies.
    copy(QString());
    m_window->clipboardWatcher().setGrabbing(false);
    copy(kOrder);
    EXPECT_EQ(grabs.count(), 0);
    EXPECT_TRUE(box(1006).isEmpty());
}

// Some platforms announce the program's own copy only after it was made, when the watcher
// listens again: while the program owns the clipboard, a change is its own and is not grabbed.
TEST_F(ClipboardWatching, TheProgramsOwnCopyAnnouncedLateIsNotGrabbed)
{
    openWindow();
    QSignalSpy grabs(&m_window->clipboardWatcher(), &ClipboardWatcher::grabbed);
    m_window->clipboardWatcher().setGrabbing(false);
    copy(kOrder);
    m_window->clipboardWatcher().setGrabbing(true);
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Without ownership information the late announcement cannot be told apart from another
    // program's copy, so the test is skipped.
    if (!clipboard->ownsClipboard())
        GTEST_SKIP() << "this platform does not tell which program owns the clipboard";
    // Announces the change again by hand, after grabbing is back on, to stand in for the late
    // announcement.
    emit clipboard->changed(QClipboard::Clipboard);
    EXPECT_EQ(grabs.count(), 0);
    EXPECT_TRUE(box(1006).isEmpty());
}

TEST_F(ClipboardWatching, SameTextTwiceIsGrabbedTwiceButBringsTheWindowUpOnce)
{
    openWindow();
    tray().hideWindow();
    copy(kOrder);
    // The first grab of a hidden window brings it up and leaves it no longer hidden.
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_FALSE(tray().isHidden());

    tray().hideWindow();
    control<QLineEdit>(1006)->clear();
    copy(kOrder);
    // The same text again still fills the form, since the box was cleared, but it does not bring
    // the window up a second time.
    EXPECT_EQ(box(1006), QStringLiteral("62704"));
    EXPECT_FALSE(m_window->isVisible());

    // Text in which nothing is found is new, but no reason to come up.
    copy(QStringLiteral("nothing to ship here"));
    EXPECT_FALSE(m_window->isVisible());
}

TEST_F(ClipboardWatching, WithoutAutoFrontTheFormFillsAndTheWindowStaysHidden)
{
    // Written before the window opens, so the window starts without AutoFront.
    writeSetting("AutoFront", 0);
    openWindow();
    tray().hideWindow();
    copy(kOrder);
    EXPECT_EQ(box(1006), QStringLiteral("62704"));
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_TRUE(tray().isHidden());
}

TEST_F(ClipboardWatching, AutoGrabOffLeavesAndOnJoinsOnce)
{
    MainWindow& window = openWindow();
    QSignalSpy grabs(&window.clipboardWatcher(), &ClipboardWatcher::grabbed);
    writeSetting("AutoGrab", 0);
    // The setting takes effect only once the window rereads its configuration.
    window.rereadConfiguration();
    copy(kOrder);
    EXPECT_EQ(grabs.count(), 0);
    EXPECT_TRUE(box(1006).isEmpty());

    writeSetting("AutoGrab", 1);
    window.rereadConfiguration();
    // Rereading twice with AutoGrab on must not join twice: one copy gives exactly one grab.
    window.rereadConfiguration();
    copy(QStringLiteral("Ship to 90210"));
    EXPECT_EQ(grabs.count(), 1);
}

TEST_F(ClipboardWatching, TextWithNothingToFindLeavesTheFormAsItWas)
{
    openWindow();
    QComboBox* countries = control<QComboBox>(1008);
    // Values set beforehand that text with nothing to find must leave alone.
    countries->setCurrentIndex(countries->findText(QStringLiteral("Mexico")));
    control<QLineEdit>(1006)->setText(QStringLiteral("06600"));
    const QString status = statusText();
    copy(QStringLiteral("hello world"));
    EXPECT_EQ(country(), QStringLiteral("Mexico"));
    EXPECT_EQ(box(1006), QStringLiteral("06600"));
    // The status line stays as it was, and no grab means no undo offer.
    EXPECT_EQ(statusText(), status);
    EXPECT_FALSE(m_window->findChild<QWidget*>(QStringLiteral("grabUndo"))->isVisible());
}

// The line names a grabbed country as the list shows it, letters beyond ASCII included.
TEST_F(ClipboardWatching, TheSummaryNamesTheCountryAsTheListShowsIt)
{
    writeCountryFile(QStringLiteral("Cura\u00e7ao\nMexico\nUSA:\\d{5}\n").toUtf8());
    openWindow();
    copy(QStringLiteral("Ship to: Kaya Grandi 12, Willemstad, Cura\u00e7ao\nWeight: 3 lb\n"));
    EXPECT_EQ(country(), QStringLiteral("Cura\u00e7ao"));
    EXPECT_TRUE(statusText().startsWith(QStringLiteral("From the clipboard: Cura\u00e7ao")))
        << statusText().toStdString();
}

// Each way back: Ctrl+Z in a box of the form, the status line's "Undo", the window's menu.
enum class UndoWay
{
    CtrlZInABox,
    StatusLineButton,
    WindowMenu,
};

// The fixture runs each test once for every UndoWay.
class GrabUndoing : public Background, public ::testing::WithParamInterface<UndoWay>
{
protected:
    QWidget* undoButton() const
    {
        return m_window->findChild<QWidget*>(QStringLiteral("grabUndo"));
    }
    QAction* menuUndo() const
    {
        for (QAction* action : m_window->findChild<QMenu*>(QStringLiteral("windowMenu"))->actions())
            if (action->text().startsWith(QStringLiteral("&Undo")))
                return action;
        ADD_FAILURE() << "no Undo in the window's menu";
        return nullptr;
    }
    void undo() const
    {
        switch (GetParam()) {
        case UndoWay::CtrlZInABox:
            // The box must have focus for the Ctrl+Z click to reach the form's undo.
            control<QLineEdit>(1002)->setFocus();
            QTest::keyClick(control<QLineEdit>(1002), Qt::Key_Z, Qt::ControlModifier);
            break;
        case UndoWay::StatusLineButton:
            QTest::mouseClick(undoButton(), Qt::LeftButton);
            break;
        case UndoWay::WindowMenu:
            menuUndo()->trigger();
            break;
        }
    }
};

TEST_P(GrabUndoing, SaysWhatWasFilledAndPutsTheFormBackInOneStep)
{
    openWindow();
    QComboBox* countries = control<QComboBox>(1008);
    countries->setCurrentIndex(countries->findText(QStringLiteral("Mexico")));
    control<QLineEdit>(1006)->setText(QStringLiteral("06600"));
    control<QLineEdit>(1002)->setText(QStringLiteral("7"));
    // With no grab yet there is nothing to undo.
    EXPECT_FALSE(menuUndo()->isEnabled());

    copy(kOrder);
    EXPECT_EQ(statusText(),
              QStringLiteral("From the clipboard: USA, 62704, 3 lb 4 oz, 14 \u00d7 10 \u00d7 6 in, "
                             "48.50"));
    EXPECT_TRUE(undoButton()->isVisible());
    EXPECT_TRUE(menuUndo()->isEnabled());

    undo();
    EXPECT_EQ(country(), QStringLiteral("Mexico"));
    EXPECT_EQ(box(1006), QStringLiteral("06600"));
    EXPECT_EQ(box(1002), QStringLiteral("7"));
    // Boxes that were empty before the grab are emptied again, not left with the order's values.
    for (int id : {1012, 1003, 1004, 1005, 1009})
        EXPECT_TRUE(box(id).isEmpty()) << id;
    // The label next to the box reads "To Post Code:" again after the undo.
    EXPECT_EQ(control<QLabel>(1018)->text(), QStringLiteral("To Post Code:"));
    EXPECT_FALSE(undoButton()->isVisible());
    EXPECT_FALSE(menuUndo()->isEnabled());
    EXPECT_TRUE(statusText().contains(QStringLiteral("back as it was")))
        << statusText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ways, GrabUndoing,
                         ::testing::Values(UndoWay::CtrlZInABox, UndoWay::StatusLineButton,
                                           UndoWay::WindowMenu),
                         [](const auto& info) {
                             switch (info.param) {
                             case UndoWay::CtrlZInABox:
                                 return std::string("CtrlZInABox");
                             case UndoWay::StatusLineButton:
                                 return std::string("StatusLineButton");
                             // WindowMenu drops out of the switch to the final return, so every
                             // path returns a name.
                             case UndoWay::WindowMenu:
                                 break;
                             }
                             return std::string("WindowMenu");
                         });

// Typing after the grab makes the typed form the one to keep: Ctrl+Z is the box's own again.
TEST_F(ClipboardWatching, TypingAfterAGrabEndsItsUndo)
{
    openWindow();
    copy(kOrder);
    QLineEdit* weight = control<QLineEdit>(1002);
    weight->setFocus();
    QTest::keyClick(weight, Qt::Key_5);
    // The typed 5 follows the grabbed 3.
    EXPECT_EQ(weight->text(), QStringLiteral("35"));
    EXPECT_FALSE(m_window->findChild<QWidget*>(QStringLiteral("grabUndo"))->isVisible());
    QTest::keyClick(weight, Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Z now takes back only the keystroke; the grabbed values, such as 62704, stay.
    EXPECT_EQ(weight->text(), QStringLiteral("3"));
    EXPECT_EQ(box(1006), QStringLiteral("62704"));
}

using TrayTransitions = Background;

TEST_F(TrayTransitions, CloseWithStayTrayHidesToTheIconAndCloseWhileHiddenEnds)
{
    writeSetting("StayTray", 1);
    openWindow();
    // With StayTray alone there is no icon until the window is closed.
    EXPECT_FALSE(tray().hasIcon());
    // The first close is refused and hides the window to the icon it then adds.
    EXPECT_FALSE(closeWindow());
    EXPECT_TRUE(tray().hasIcon());
    EXPECT_TRUE(tray().isHidden());
    EXPECT_FALSE(m_window->isVisible());

    auto* icon = m_window->findChild<QSystemTrayIcon*>(QStringLiteral("trayIcon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->toolTip(), QStringLiteral("Quotera"));
    QStringList items;
    for (QAction* action : icon->contextMenu()->actions())
        items << action->text();
    // The icon's menu holds exactly these three items, in this order.
    EXPECT_EQ(items, (QStringList{QStringLiteral("&Hide"), QStringLiteral("&Restore"),
                                  QStringLiteral("E&xit")}));

    // A double-click on the icon brings the window back.
    emit icon->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_FALSE(tray().isHidden());

    trayAction("&Hide")->trigger();
    EXPECT_FALSE(m_window->isVisible());
    trayAction("&Restore")->trigger();
    EXPECT_TRUE(m_window->isVisible());

    // The first close hides the shown window again (false); the second, made while it is hidden,
    // goes through (true).
    EXPECT_FALSE(closeWindow());
    EXPECT_TRUE(closeWindow());
    EXPECT_FALSE(m_window->isVisible());
}

TEST_F(TrayTransitions, ExitEndsEvenWithStayTray)
{
    writeSetting("StayTray", 1);
    // With TaskTray on, the icon is there as soon as the window opens.
    writeSetting("TaskTray", 1);
    openWindow();
    EXPECT_TRUE(tray().hasIcon());
    trayAction("E&xit")->trigger();
    EXPECT_FALSE(m_window->isVisible());
    // Exit closes the window without hiding it to the icon.
    EXPECT_FALSE(tray().isHidden());
}

TEST_F(TrayTransitions, MinimizeWithTaskTrayHidesAndRemovingTheIconRestores)
{
    writeSetting("TaskTray", 1);
    openWindow();
    m_window->showMinimized();
    // The hide is polled for rather than expected to be done when showMinimized returns.
    ASSERT_TRUE(waitUntil([this] { return tray().isHidden(); }));
    EXPECT_FALSE(m_window->isVisible());

    tray().removeIcon();
    EXPECT_FALSE(tray().hasIcon());
    // Removing the icon brings the window back, no longer minimised.
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_FALSE(m_window->isMinimized());
}

// Hiding a modal dialog ends it as if it were cancelled: the configuration's edits would be
// lost. While one is open, neither the icon's "&Hide", nor minimising, nor closing hides.
TEST_F(TrayTransitions, AnOpenModalDialogKeepsTheWindowShown)
{
    writeSetting("StayTray", 1);
    writeSetting("TaskTray", 1);
    openWindow();
    bool dialogStayed = false;
    bool windowStayed = false;
    // Runs while the dialog is modal: it tries all three ways of hiding, records whether the
    // dialog and window are still shown, then changes a box and presses a button so that the
    // Metric check afterwards shows the edits were kept.
    const ModalWatch watch = onNextModal<ConfigDialog>([&](ConfigDialog* dialog) {
        trayAction("&Hide")->trigger();
        EXPECT_FALSE(tray().minimizeToIcon());
        EXPECT_FALSE(closeWindow());
        dialogStayed = dialog->isVisible();
        windowStayed = m_window->isVisible() && !tray().isHidden();
        dialog->findChild<QCheckBox*>(QStringLiteral("1019"))->setChecked(true);
        dialog->findChild<QPushButton*>(QStringLiteral("1"))->click();
    });
    // This click opens the ConfigDialog that the watch above handles.
    control<QPushButton>(57673)->click();
    EXPECT_TRUE(dialogStayed);
    EXPECT_TRUE(windowStayed);
    EXPECT_EQ(SettingsStore::readInt(QString(), QStringLiteral("Metric"), 0), 1);

    // Once the dialog is gone, "&Hide" hides again.
    trayAction("&Hide")->trigger();
    EXPECT_TRUE(tray().isHidden());
}

TEST_F(TrayTransitions, WithoutANotificationAreaTheWindowIsNeverHidden)
{
    // Set before the window opens, so it starts without a notification area, despite the fixture.
    TrayIcon::setAvailableForTesting(false);
    writeSetting("StayTray", 1);
    writeSetting("TaskTray", 1);
    openWindow();
    m_window->showMinimized();
    // Gives the minimise time to happen; the window stays minimised rather than hidden.
    QTest::qWait(50);
    EXPECT_TRUE(m_window->isMinimized());
    EXPECT_FALSE(tray().isHidden());
    // Even an explicit hide does nothing without a notification area.
    tray().hideWindow();
    EXPECT_FALSE(tray().isHidden());
    // With no icon to hide to, the close goes through.
    EXPECT_TRUE(closeWindow());
}

} // namespace
