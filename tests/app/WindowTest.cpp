// The main window as a whole: its controls, their order and names, its place on the screen, its
// menu and its help.
#include "app/WebAddress.h"
#include "settings/SettingsStore.h"
#include "tests/app/ModalWatch.h"
#include "tests/app/TestApplication.h"
#include "tests/app/WindowFixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>

#include <functional>

namespace {

// The controls in table order: identifier, caption (empty for none), enabled.
const struct
{
    // Looked up through control<T>, which uses the same numbers as the fixture's helpers: 1007 is
    // the rates button and 1000 is the results view.
    int id;
    // Compared with captionOf, so an empty string also covers any widget that is neither a button
    // nor a label.
    const char* caption;
    bool enabled;
} kControls[] = {
    {1000, "", true},
    {1007, "UPDATE", true},
    {1010, "", true},
    {1029, "To Country:", true},
    {1008, "", true},
    {1018, "To Zip Code:", true},
    {1006, "", true},
    {1002, "", true},
    {1012, "", true},
    {1009, "", true},
    {1003, "", true},
    {1004, "", true},
    {1005, "", true},
    {1015, "(Use lbs.oz, in)", true},
    {1027, "", true},
    {57675, "&Print", true},
    {1011, "&Label", true},
    {57671, "Copy &Table", true},
    {57672, "Copy L&inks", true},
    {57674, "Copy &Script", true},
    {57673, "Con&fig", true},
    {57670, "&Help", true},
};

// Only buttons and labels yield a caption. Combo boxes, edits and the table yield an empty string,
// which is why their table entries use "".
QString captionOf(const QWidget* widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    return QString();
}

using WindowTest = WindowFixture;

// One pass over kControls checks each widget and collects the expected tab chain. The test then
// checks default focus and drives Tab through that chain.
TEST_F(WindowTest, EveryControlHasItsIdentifierCaptionAccessibleNameAndTabPlace)
{
    MainWindow& window = openWindow();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quotera"));
    std::vector<QWidget*> tabOrder;
    for (const auto& expected : kControls) {
        auto* widget = control<QWidget>(expected.id);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(captionOf(widget), QString::fromLatin1(expected.caption)) << expected.id;
        EXPECT_EQ(widget->isEnabled(), expected.enabled) << expected.id;
        EXPECT_FALSE(widget->accessibleName().isEmpty()) << expected.id;
        // Only enabled widgets whose focus policy includes tab focus join the chain, so labels
        // drop out while table order is kept.
        if (widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus))
            tabOrder.push_back(widget);
    }
    EXPECT_EQ(ratesButton()->accessibleName(), QStringLiteral("Get Costs!"));
    EXPECT_EQ(ratesButton()->size(), QSize(79, 49));
    EXPECT_EQ(QApplication::focusWidget(), ratesButton());

    // Tab walks the controls in table order and comes round again.
    tabOrder.front()->setFocus();
    // Step k expects chain index k modulo the size. With 5 widgets, step 5 expects index 0, which
    // proves Tab wraps back to the start.
    for (std::size_t step = 1; step <= tabOrder.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), tabOrder[step % tabOrder.size()])
            << tabOrder[step % tabOrder.size()]->objectName().toStdString();
    }
}

// Every shown control inside the window and clear of the others; no caption cut.
void expectLaidOut(const QWidget& window)
{
    // Holds the children already checked, so each visible pair is compared once: n children give
    // n(n-1)/2 overlap checks.
    std::vector<QWidget*> shown;
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isVisible())
            continue;
        const std::string name = (child->objectName() + u' ' + captionOf(child)).toStdString();
        EXPECT_TRUE(window.rect().contains(child->geometry())) << name;
        if (auto* label = qobject_cast<QLabel*>(child)) {
            // A width of at least the minimum size hint means the caption fits without clipping.
            // The same check is applied to push buttons.
            EXPECT_GE(label->width(), label->minimumSizeHint().width()) << name;
        }
        if (auto* button = qobject_cast<QPushButton*>(child)) {
            EXPECT_GE(button->width(), button->minimumSizeHint().width()) << name;
        }
        for (const QWidget* other : shown)
            EXPECT_FALSE(child->geometry().intersects(other->geometry()))
                << name << " / " << (other->objectName() + u' ' + captionOf(other)).toStdString();
        shown.push_back(child);
    }
}

// Lays the window out with the default captions, then picks the first country and clicks control
// 1029, after which label 1018 must read the longer "From Post Code:". The layout is then checked
// again.
TEST_F(WindowTest, NoControlIsCutOrCoversAnotherWhateverTheCaptions)
{
    writeCountryFile("USA\nCanada\n");
    MainWindow& window = openWindow();
    expectLaidOut(window);
    control<QComboBox>(1008)->setCurrentIndex(0);
    QTest::mouseClick(control<QPushButton>(1029), Qt::LeftButton);
    ASSERT_EQ(control<QLabel>(1018)->text(), QStringLiteral("From Post Code:"));
    expectLaidOut(window);
    // The dialog's size is the first and the smallest; the window can grow beyond it.
    EXPECT_EQ(window.minimumSize(), window.size());
    // A maximum above the current size in both directions shows the window can grow rather than
    // being fixed at the dialog's size.
    EXPECT_GT(window.maximumWidth(), window.width());
    EXPECT_GT(window.maximumHeight(), window.height());
}

QRect placeOf(const QWidget* control)
{
    return control->geometry();
}

// Grows the window by 240×160. Only the table stretches both ways; the buttons and field 1002 move
// down by 160; the status line moves down 160 and widens by 240.
TEST_F(WindowTest, ALargerWindowGivesTheRoomToTheTableAndKeepsItsSize)
{
    MainWindow& window = openWindow();
    const QSize smallest = window.size();
    auto* grid = control<QTableView>(1000);
    auto* status = m_window->findChild<QWidget*>(QStringLiteral("status"));
    const QRect gridBefore = placeOf(grid);
    const QRect ratesBefore = placeOf(ratesButton());
    const QRect helpBefore = placeOf(control<QWidget>(57670));
    const QRect weightBefore = placeOf(control<QWidget>(1002));
    const QRect statusBefore = placeOf(status);

    window.resize(smallest + QSize(240, 160));
    // adjusted keeps the top-left corner and moves the bottom-right, so a 400×200 table becomes
    // 640×360 at the same place.
    EXPECT_EQ(placeOf(grid), gridBefore.adjusted(0, 0, 240, 160));
    EXPECT_EQ(placeOf(ratesButton()), ratesBefore.translated(0, 160));
    EXPECT_EQ(placeOf(control<QWidget>(57670)), helpBefore.translated(0, 160));
    EXPECT_EQ(placeOf(control<QWidget>(1002)), weightBefore.translated(0, 160));
    EXPECT_EQ(placeOf(status), statusBefore.translated(0, 160).adjusted(0, 0, 240, 0));
    expectLaidOut(window);
    // The columns fill the wider grid.
    int columns = 0;
    // Hidden sections count as zero, so the visible columns alone must add up exactly to the
    // viewport width.
    for (int column = 0; column < grid->horizontalHeader()->count(); ++column)
        columns += grid->horizontalHeader()->isSectionHidden(column)
                       ? 0
                       : grid->horizontalHeader()->sectionSize(column);
    EXPECT_EQ(columns, grid->viewport()->width());

    // Never below the dialog's size.
    window.resize(smallest - QSize(50, 50));
    EXPECT_EQ(window.size(), smallest);

    // Closing stores the size under WinWidth and WinHeight. The read default of -1 distinguishes a
    // missing key from any real width.
    window.resize(smallest + QSize(100, 60));
    window.close();
    EXPECT_EQ(SettingsStore::readInt(QString(), QStringLiteral("WinWidth"), -1),
              smallest.width() + 100);
    EXPECT_EQ(SettingsStore::readInt(QString(), QStringLiteral("WinHeight"), -1),
              smallest.height() + 60);
    // Resetting first leaves a single window alive when the next one reads the stored size.
    // openWindow alone would build the new window before the old one is destroyed.
    m_window.reset();
    EXPECT_EQ(openWindow().size(), smallest + QSize(100, 60));
}

TEST_F(WindowTest, AStoredSizeBelowTheDialogsIsTheDialogsSize)
{
    // A stored 10×10 is below the minimum, so the window must open at exactly its minimum size.
    SettingsStore::writeInt(QString(), QStringLiteral("WinWidth"), 10);
    SettingsStore::writeInt(QString(), QStringLiteral("WinHeight"), 10);
    MainWindow& window = openWindow();
    EXPECT_EQ(window.size(), window.minimumSize());
    expectLaidOut(window);
}

TEST_F(WindowTest, SpacePressesTheFocusedRatesButton)
{
    startSimulator();
    openWindow();
    typeDomesticParcel();
    ratesButton()->setFocus();
    // Space on a focused push button clicks it. The wait lets the run end before the fixture
    // destroys the window.
    QTest::keyClick(ratesButton(), Qt::Key_Space);
    EXPECT_TRUE(m_window->run().isActive());
    EXPECT_TRUE(waitUntil([this] { return !m_window->run().isActive(); }));
}

TEST_F(WindowTest, PlaceIsRestoredAtStartAndSavedAtClose)
{
    SettingsStore::writeInt(QString(), QStringLiteral("PosX"), 40);
    SettingsStore::writeInt(QString(), QStringLiteral("PosY"), 30);
    MainWindow& window = openWindow();
    EXPECT_EQ(window.pos(), QPoint(40, 30));

    window.move(70, 50);
    // Closing while minimised must still save the place given to move, 70,50.
    window.showMinimized();
    window.close();
    EXPECT_EQ(SettingsStore::readInt(QString(), QStringLiteral("PosX"), -1), 70);
    EXPECT_EQ(SettingsStore::readInt(QString(), QStringLiteral("PosY"), -1), 50);
}

TEST_F(WindowTest, MaximisedStateIsRestoredWithThePlace)
{
    MainWindow& window = openWindow();
    window.showMaximized();
    // Maximising goes through the window system asynchronously, so the test waits for it before
    // closing.
    ASSERT_TRUE(waitUntil([&window] { return window.isMaximized(); }));
    window.close();
    EXPECT_EQ(SettingsStore::readInt(QString(), QStringLiteral("WinMaximized"), -1), 1);
    m_window.reset();
    EXPECT_TRUE(openWindow().isMaximized());

    m_window->showNormal();
    ASSERT_TRUE(waitUntil([this] { return !m_window->isMaximized(); }));
    m_window->close();
    EXPECT_EQ(SettingsStore::readInt(QString(), QStringLiteral("WinMaximized"), -1), 0);
    m_window.reset();
    EXPECT_FALSE(openWindow().isMaximized());
}

TEST_F(WindowTest, PlaceOnNoScreenAnyMoreIsNotUsed)
{
    // An x of -50000 is far off the screen, so the window must open elsewhere, with its frame at
    // least partly inside the screen's available area.
    SettingsStore::writeInt(QString(), QStringLiteral("PosX"), -50000);
    SettingsStore::writeInt(QString(), QStringLiteral("PosY"), 30);
    MainWindow& window = openWindow();
    EXPECT_NE(window.pos().x(), -50000);
    EXPECT_TRUE(window.screen()->availableGeometry().intersects(window.frameGeometry()));
}

TEST_F(WindowTest, WindowMenuOpensTheMakersPagesOnTheWebHost)
{
    SettingsStore::writeText(QString(), QStringLiteral("WebHost"),
                             QStringLiteral("127.0.0.1:8123"));
    openWindow();
    auto* menu = m_window->findChild<QMenu*>(QStringLiteral("windowMenu"));
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    EXPECT_EQ(texts,
              (QStringList{QStringLiteral("&About Quotera..."),
                           QStringLiteral("Visit &Web Site..."), QStringLiteral("Report &Bug..."),
                           QStringLiteral("&Undo Clipboard Grab\tCtrl+Z"),
                           QStringLiteral("Quote an &Order List...")}));
    // Indexes 1 and 2 are the web site and bug report entries, in the order just checked. The
    // fixture's recorder captures both addresses.
    menu->actions().at(1)->trigger();
    menu->actions().at(2)->trigger();
    ASSERT_EQ(m_opened.size(), 2u);
    EXPECT_EQ(m_opened[0].toString(), QStringLiteral("http://127.0.0.1:8123/Quotera"));
    EXPECT_EQ(m_opened[1].toString(), QStringLiteral("http://127.0.0.1:8123/Bugs.html"));

    // A right click outside the controls brings it up.
    QContextMenuEvent outside(QContextMenuEvent::Mouse, QPoint(2, 2),
                              m_window->mapToGlobal(QPoint(2, 2)));
    // sendEvent delivers the event at once, so the menu's visibility can be checked immediately
    // after. It is hidden again before teardown.
    QApplication::sendEvent(m_window.get(), &outside);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
}

TEST_F(WindowTest, HelpOpensContentsFromTheStartFolder)
{
    // The help page only has to exist. The click must produce a local-file URL for exactly that
    // path.
    QDir(folder()).mkdir(QStringLiteral("help"));
    QFile page(QDir(folder()).filePath(QStringLiteral("help/Contents.htm")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    openWindow();
    QTest::mouseClick(control<QPushButton>(57670), Qt::LeftButton);
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0], QUrl::fromLocalFile(page.fileName()));
}

// Without a web browser, each way to a page says so and shows the address to copy.
struct Unopened
{
    // Becomes the test-name suffix, so it must be a valid gtest name.
    const char* name;
    std::function<void(MainWindow&)> click;
    // Only part of the message: for Help it is just the file name, because the full path depends
    // on the temporary folder.
    const char* address;
};

class NoBrowser : public WindowFixture, public ::testing::WithParamInterface<Unopened>
{
protected:
    // Runs after WindowFixture's constructor and replaces its recorder. Returning false reports
    // that nothing opened the address, which is still recorded.
    NoBrowser()
    {
        SettingsStore::writeText(QString(), QStringLiteral("WebHost"),
                                 QStringLiteral("127.0.0.1:8123"));
        WebAddressSeam::setRecorder([this](const QUrl& url) {
            m_opened.push_back(url);
            return false;
        });
    }
};

QAction* menuAction(MainWindow& window, int index)
{
    return window.findChild<QMenu*>(QStringLiteral("windowMenu"))->actions().at(index);
}

TEST_P(NoBrowser, SaysSoAndShowsTheAddressToCopy)
{
    QDir(folder()).mkdir(QStringLiteral("help"));
    m_folder.addFile(QStringLiteral("help/Contents.htm"), "<html></html>");
    MainWindow& window = openWindow();
    QString shown;
    Qt::TextInteractionFlags selectable;
    // Set up before the click because the box is modal. The callback keeps its text and flags,
    // then accepts the box so the click can return.
    const ModalWatch watch = onNextModal<QMessageBox>([&](QMessageBox* box) {
        shown = box->text();
        selectable = box->textInteractionFlags();
        box->accept();
    });
    GetParam().click(window);
    QTest::qWait(20);
    EXPECT_EQ(m_opened.size(), 1u);
    EXPECT_TRUE(shown.contains(QString::fromUtf8(GetParam().address))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("could not be opened"))) << shown.toStdString();
    // The address must be selectable with the mouse so the user can copy it from the box.
    EXPECT_TRUE(selectable & Qt::TextSelectableByMouse);
}

// Each case's name is appended to the test name, for example
// Ways/NoBrowser.SaysSoAndShowsTheAddressToCopy/Help.
INSTANTIATE_TEST_SUITE_P(
    Ways, NoBrowser,
    ::testing::Values(Unopened{"Help",
                               [](MainWindow& w) {
                                   QTest::mouseClick(controlById<QPushButton>(&w, 57670),
                                                     Qt::LeftButton);
                               },
                               "Contents.htm"},
                      Unopened{"WebSite", [](MainWindow& w) { menuAction(w, 1)->trigger(); },
                               "http://127.0.0.1:8123/Quotera"},
                      Unopened{"ReportBug", [](MainWindow& w) { menuAction(w, 2)->trigger(); },
                               "http://127.0.0.1:8123/Bugs.html"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
