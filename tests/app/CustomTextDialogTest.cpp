// The custom table text dialog: where a special value goes, that it is one undoable edit, and
// what OK and Cancel leave in the settings.
#include "app/CustomTextDialog.h"
#include "settings/SettingsStore.h"
#include "tests/app/ControlById.h"
#include "tests/app/Latin1List.h"
#include "tests/app/TestApplication.h"
#include "tests/support/SettingsSandbox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Reads a stored value with "(none)" as the default, so a test can tell a value that was never
// written from one written empty; the OK test relies on this to show that an untouched AfterTable
// is still stored, as an empty text.
QString stored(const char* name)
{
    return SettingsStore::readText(QString(), QString::fromLatin1(name), QStringLiteral("(none)"));
}

// m_sandbox is declared before m_dialog, so it is built before the dialog and destroyed after it.
// CancelWritesNothing counts on the store holding no keys when a test begins.
class CustomTextDialogTest : public ::testing::Test
{
protected:
    // Each call builds a new dialog and waits until it is the active window. The focus and popup
    // steps in the tests need an active window, and a popup of an inactive window may never show.
    void open()
    {
        // Assigning here destroys any dialog an earlier call made.
        m_dialog = std::make_unique<CustomTextDialog>();
        m_dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
    }

    template <typename Control> Control* control(int id) const
    {
        return controlById<Control>(m_dialog.get(), id);
    }
    // The four accessors give the ids the dialog uses for its controls: 1031 is the text before
    // the table, 1032 the text after it, 1033 the table tag and 1034 the list of special values.
    QPlainTextEdit* before() const { return control<QPlainTextEdit>(1031); }
    QPlainTextEdit* after() const { return control<QPlainTextEdit>(1032); }
    QLineEdit* tableTag() const { return control<QLineEdit>(1033); }
    QComboBox* values() const { return control<QComboBox>(1034); }

    // Picks the entry from the opened list, as the user does with the mouse.
    void choose(const QString& value) const
    {
        // findText gives -1 for a value that is not in the list, and ASSERT_GE stops there instead
        // of clicking a row that does not exist.
        QComboBox* list = values();
        const int index = list->findText(value);
        ASSERT_GE(index, 0);
        // The list takes the focus before its popup opens, as a mouse user's click gives it. The
        // insertion tests show that the value still lands in the large text that last had the
        // focus.
        list->setFocus();
        list->showPopup();
        QAbstractItemView* view = list->view();
        // The popup opens through the event loop, and visualRect means nothing until the view is
        // shown.
        ASSERT_TRUE(waitUntil([view] { return view->isVisible(); }));
        const QRect item = view->visualRect(view->model()->index(index, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
        // The helper waits for the popup to close, so the chosen value has gone through the dialog
        // before the caller reads the texts.
        ASSERT_TRUE(waitUntil([view] { return !view->isVisible(); }));
    }

    static void focus(QWidget* control)
    {
        // TabFocusReason sets the focus the way the keyboard would. The wait is needed because the
        // change is only complete once the window processes its focus events.
        control->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(waitUntil([control] { return control->hasFocus(); }));
    }

    SettingsSandbox m_sandbox;
    std::unique_ptr<CustomTextDialog> m_dialog;
};

TEST_F(CustomTextDialogTest, OpensWithTheStoredTextsAndTheSpecialValues)
{
    SettingsStore::writeText(QString(), QStringLiteral("BeforeTable"),
                             QStringLiteral("<p>Our rates:\r\nas of [Date]</p>"));
    SettingsStore::writeText(QString(), QStringLiteral("TableTag"), QStringLiteral("border=1"));
    open();
    EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("Custom Table Text"));
    // The stored text has a CRLF, and the box shows a plain LF. The OK test checks the opposite
    // direction: an LF typed in the box is stored as CRLF.
    EXPECT_EQ(before()->toPlainText(), QStringLiteral("<p>Our rates:\nas of [Date]</p>"));
    // AfterTable was never written, so the box opens empty.
    EXPECT_EQ(after()->toPlainText(), QString());
    EXPECT_EQ(tableTag()->text(), QStringLiteral("border=1"));
    QStringList entries;
    for (int i = 0; i < values()->count(); ++i)
        entries << values()->itemText(i);
    EXPECT_EQ(entries, latin1List({"[From Zip/PC]", "[From Country]", "[To Zip/PC]", "[To Country]",
                                   "[Date]", "[Width]", "[Height]", "[Length]", "[Value]",
                                   "[Weight]", "[Quotera]"}));
    EXPECT_EQ(values()->currentIndex(), 0);
}

// Which large text a special value lands in after the focus went through these controls.
struct TargetCase
{
    // name becomes the test's name; focused lists the control ids given the focus, in order;
    // target is the id of the text expected to receive the value.
    const char* name;
    std::vector<int> focused;
    int target;
};

class InsertionTarget : public CustomTextDialogTest,
                        public ::testing::WithParamInterface<TargetCase>
{
};

TEST_P(InsertionTarget, IsTheLargeTextThatLastHadTheFocus)
{
    open();
    before()->setPlainText(QStringLiteral("B"));
    after()->setPlainText(QStringLiteral("A"));
    // With both cursors at the end, an insertion appends: the before text "B" becomes "B[Date]".
    before()->moveCursor(QTextCursor::End);
    after()->moveCursor(QTextCursor::End);
    for (int id : GetParam().focused) {
        QWidget* box = control<QWidget>(id);
        focus(box);
    }
    choose(QStringLiteral("[Date]"));
    const bool intoBefore = GetParam().target == 1031;
    EXPECT_EQ(before()->toPlainText(), QString::fromLatin1(intoBefore ? "B[Date]" : "B"));
    EXPECT_EQ(after()->toPlainText(), QString::fromLatin1(intoBefore ? "A" : "A[Date]"));
    EXPECT_EQ(tableTag()->text(), QString());
}

// The table tag never becomes the target. With nothing focused, or with only the tag focused, the
// value goes to the before text (1031). After the after text was focused, the after text stays the
// target even once the tag takes the focus.
INSTANTIATE_TEST_SUITE_P(
    CustomTextDialog, InsertionTarget,
    ::testing::Values(TargetCase{"NothingFocusedYet", {}, 1031},
                      TargetCase{"AfterTableText", {1032}, 1032},
                      TargetCase{"TableTagAfterTheAfterText", {1032, 1033}, 1032},
                      TargetCase{"TableTagOnly", {1033}, 1031},
                      TargetCase{"BackToTheBeforeText", {1032, 1031, 1033}, 1031}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CustomTextDialogTest, AValueReplacesTheSelectionAsOneUndoableEdit)
{
    open();
    after()->setPlainText(QStringLiteral("Sent on SOMEDAY."));
    focus(after());
    QTextCursor cursor = after()->textCursor();
    // "Sent on " is 8 characters long, so positions 8 to 15 select the 7 letters of "SOMEDAY".
    cursor.setPosition(8);
    cursor.setPosition(15, QTextCursor::KeepAnchor);
    after()->setTextCursor(cursor);
    choose(QStringLiteral("[Date]"));
    EXPECT_EQ(after()->toPlainText(), QStringLiteral("Sent on [Date]."));
    // The entry already shown, chosen again, goes in again.
    choose(QStringLiteral("[Date]"));
    EXPECT_EQ(after()->toPlainText(), QStringLiteral("Sent on [Date][Date]."));
    // Two undos restore the original text, so each insertion, including the one that replaced the
    // selection, is a single undo step.
    after()->undo();
    after()->undo();
    EXPECT_EQ(after()->toPlainText(), QStringLiteral("Sent on SOMEDAY."));
}

TEST_F(CustomTextDialogTest, OkStoresTheThreeTextsInOrderWithCrLfLineBreaks)
{
    open();
    focus(before());
    QTest::keyClicks(before(), QStringLiteral("<h2>Rates"));
    QTest::keyClick(before(), Qt::Key_Return);
    QTest::keyClicks(before(), QStringLiteral("from us</h2>"));
    tableTag()->setText(QStringLiteral("border='1'"));
    // writes() lists the names OK will store, in order, before anything is stored.
    EXPECT_EQ(m_dialog->writes().names(), latin1List({"BeforeTable", "AfterTable", "TableTag"}));
    // Button 1 is OK: it hides the dialog and stores the three texts. The Return typed above is
    // stored as "\r\n".
    control<QPushButton>(1)->click();
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(stored("BeforeTable"), QStringLiteral("<h2>Rates\r\nfrom us</h2>"));
    // Unchanged texts are written back too: every value exists afterwards.
    EXPECT_EQ(stored("AfterTable"), QString());
    EXPECT_EQ(stored("TableTag"), QStringLiteral("border='1'"));
}

TEST_F(CustomTextDialogTest, CancelWritesNothing)
{
    open();
    before()->setPlainText(QStringLiteral("changed"));
    tableTag()->setText(QStringLiteral("border=2"));
    // Button 2 is Cancel. The native store is then read directly and must hold no key at all, not
    // even the texts that were left unchanged.
    control<QPushButton>(2)->click();
    EXPECT_FALSE(m_dialog->isVisible());
    QSettings store(QSettings::NativeFormat, QSettings::UserScope,
                    QStringLiteral("Kelvane Software"), QStringLiteral("Quotera"));
    EXPECT_EQ(store.allKeys(), QStringList());
}

TEST_F(CustomTextDialogTest, TheKeyboardReachesEveryControlInOrder)
{
    open();
    focus(before());
    QStringList order;
    // There are six Tab stops, starting at the before text. Each focused control must also carry
    // an accessible name.
    for (int step = 0; step < 6; ++step) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        order << focused->objectName();
        EXPECT_FALSE(focused->accessibleName().isEmpty()) << focused->objectName().toStdString();
        // Tab moves the focus out of a QPlainTextEdit only when tabChangesFocus is set; otherwise
        // it would type a tab character and the order would stop at 1031.
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    EXPECT_EQ(order, latin1List({"1031", "1032", "1033", "1034", "1", "2"}));
}

} // namespace
