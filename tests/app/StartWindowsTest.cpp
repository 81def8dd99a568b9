/*
 * Tests the windows that come up around the main window: the getting-started window that a rates
 * press on an empty form brings up, the splash and about windows, and the start-up version check.
 * Each fixture writes the settings it needs before openWindow. A ModalWatch created before the
 * triggering action handles the modal window and reports which one it saw. m_opened collects the
 * addresses the window asked to open, and the version check's question goes through a seam that
 * its fixture resets on destruction.
 */
#include "app/GettingStartedWindow.h"
#include "app/SplashWindow.h"
#include "app/VersionCheckThread.h"
#include "settings/SettingsStore.h"
#include "tests/app/ModalWatch.h"
#include "tests/app/TestApplication.h"
#include "tests/app/WindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <functional>

namespace {

// The setting that decides whether the getting-started window comes up.
const QString kGetStart = QStringLiteral("GetStart");
constexpr int kShown = 2;

// Gives -1 when nothing is stored, so a missing value is told apart from a stored 0.
int storedGetStart()
{
    return SettingsStore::readInt(QString(), kGetStart, -1);
}

class GettingStartedTest : public WindowFixture
{
protected:
    // Any nonzero "GetStart" shows the window; 2 tells a stored 1 from what was there.
    GettingStartedTest()
    {
        SettingsStore::writeInt(QString(), kGetStart, kShown);
        openWindow();
    }
    // Presses the rates button on the empty form; handle gets the getting-started window.
    QString pressIncomplete(const std::function<void(QWidget*)>& handle)
    {
        // The watch is made before the click so that it is already in place when the modal window
        // comes up; the short wait lets whatever closing it queued run before seen() is read.
        ModalWatch watch(handle);
        ratesButton()->click();
        QTest::qWait(50);
        return watch.seen();
    }
};

// One way of closing the window and the "GetStart" value expected afterwards.
struct Closing
{
    const char* name;
    bool tick;
    bool escape;
    int stored;
};

class GettingStartedClosingTest : public GettingStartedTest,
                                  public ::testing::WithParamInterface<Closing>
{
};

TEST_P(GettingStartedClosingTest, StoresOnlyThroughOk)
{
    const Closing c = GetParam();
    const QString seen = pressIncomplete([&c](QWidget* window) {
        window->findChild<QCheckBox*>(QStringLiteral("1037"))->setChecked(c.tick);
        if (c.escape)
            QTest::keyClick(window, Qt::Key_Escape);
        else
            window->findChild<QPushButton*>(QStringLiteral("1"))->click();
    });
    // The watch saw the getting-started window, whose checkbox and OK button the handler finds by
    // the object names "1037" and "1".
    EXPECT_EQ(seen, QStringLiteral("149"));
    EXPECT_EQ(storedGetStart(), c.stored);
}

// OK stores 0 when ticked and 1 when clear; Escape stores nothing, so the 2 written by the fixture
// remains.
INSTANTIATE_TEST_SUITE_P(Closings, GettingStartedClosingTest,
                         ::testing::Values(Closing{"OkTicked", true, false, 0},
                                           Closing{"OkClear", false, false, 1},
                                           Closing{"EscapeTicked", true, true, kShown}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GettingStartedTest, TickedOkSilencesTheNextIncompletePress)
{
    pressIncomplete([](QWidget* window) {
        window->findChild<QCheckBox*>(QStringLiteral("1037"))->setChecked(true);
        window->findChild<QPushButton*>(QStringLiteral("1"))->click();
    });
    // After a ticked OK, the next incomplete press brings up no window, so the handler never runs
    // and seen() stays empty; the rates button stays shown.
    EXPECT_EQ(pressIncomplete([](QWidget* window) { window->close(); }), QString());
    EXPECT_FALSE(ratesButton()->isHidden());
}

TEST_F(GettingStartedTest, HelpOpensTheHelpAndLeavesTheWindowOpen)
{
    // The page is made in the window's folder before the press, so the help button has something
    // to open.
    QDir(folder()).mkdir(QStringLiteral("help"));
    m_folder.addFile(QStringLiteral("help/Contents.htm"), "<html></html>");
    bool stillOpen = false;
    pressIncomplete([&stillOpen](QWidget* window) {
        window->findChild<QPushButton*>(QStringLiteral("1036"))->click();
        // Read inside the handler, after the help click and before OK closes the window.
        stillOpen = window->isVisible();
        window->findChild<QPushButton*>(QStringLiteral("1"))->click();
    });
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_TRUE(m_opened[0].toLocalFile().endsWith(QStringLiteral("help/Contents.htm")));
}

class SplashTest : public WindowFixture
{
protected:
    SplashTest() { openWindow(); }
};

TEST_F(SplashTest, SplashClosesByItselfAfterTwoSeconds)
{
    // The QPointer turns null once the splash is deleted, which is how the waits below detect that
    // it has closed.
    QPointer<SplashWindow> splash = SplashWindow::showSplash(m_window.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(splash.data()));
    EXPECT_EQ(splash->size(), QSize(460, 310));
    EXPECT_TRUE(m_window->isVisible());
    // Halfway through kSplashMs the splash must still exist; the 6000 ms bound leaves room past
    // the splash time.
    QTest::qWait(SplashWindow::kSplashMs / 2);
    EXPECT_FALSE(splash.isNull());
    EXPECT_TRUE(waitUntil([&splash] { return splash.isNull(); }, 6000));
}

TEST_F(SplashTest, SplashClosesOnAClick)
{
    QPointer<SplashWindow> splash = SplashWindow::showSplash(m_window.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(splash.data()));
    // A click inside the splash closes it well within the splash time.
    QTest::mouseClick(splash.data(), Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_TRUE(waitUntil([&splash] { return splash.isNull(); }, 500));
}

TEST_F(SplashTest, AboutBoxStaysUntilClicked)
{
    bool openAfterSplashTime = false;
    // The about box is modal, so the wait runs inside the handler while it is open; waiting past
    // kSplashMs shows that it does not close on a timer as the splash does.
    ModalWatch watch([&openAfterSplashTime](QWidget* about) {
        QTest::qWait(SplashWindow::kSplashMs + 300);
        openAfterSplashTime = about->isVisible();
        QTest::mouseClick(about, Qt::LeftButton, {}, QPoint(100, 100));
    });
    // Emitting the signal directly brings up the about box without going through a menu.
    emit m_window->aboutRequested();
    EXPECT_EQ(watch.seen(), QStringLiteral("100"));
    EXPECT_TRUE(openAfterSplashTime);
}

// The version check as start-up runs it, against the simulator's version endpoint.
class VersionQuestionTest : public WindowFixture
{
protected:
    // Clears the question seam so no later test calls this fixture's lambda, which captures this.
    ~VersionQuestionTest() override { VersionCheckThread::setAnswerSeam({}); }

    // Runs the check with the site naming siteVersion; the question, if asked, gets answer.
    void check(const QString& siteVersion, QMessageBox::StandardButton answer)
    {
        startSimulator({QStringLiteral("--version-text"), siteVersion});
        openWindow();
        // 44 is stored first, so reading back the 45 that the thread's function returns shows that
        // the thread wrote the value.
        SettingsStore::writeInt(QString(), QStringLiteral("LastVersionCheck"), 44);
        // Stands in for the real question: counts each question, records whether it came on the
        // window's thread, and gives the prepared answer.
        VersionCheckThread::setAnswerSeam([this, answer] {
            ++m_asked;
            m_askedOnWindowThread = QThread::currentThread() == m_window->thread();
            return answer;
        });
        VersionCheckThread thread(m_window.get(), [] { return 45; });
        bool finished = false;
        QObject::connect(&thread, &VersionCheckThread::finished, [&finished] { finished = true; });
        thread.start();
        // waitUntil keeps the window's event loop running, which a question asked on the window's
        // thread needs in order to be answered.
        ASSERT_TRUE(waitUntil([&finished] { return finished; }));
        EXPECT_FALSE(thread.isRunning());
        EXPECT_EQ(SettingsStore::readInt(QString(), QStringLiteral("LastVersionCheck"), 0), 45);
    }

    int m_asked = 0;
    bool m_askedOnWindowThread = false;
};

struct QuestionCase
{
    const char* name;
    const char* siteVersion;
    QMessageBox::StandardButton answer; // to the question, if it is asked
    bool asked;
    bool opensUpdatePage;
};

class VersionQuestion : public VersionQuestionTest,
                        public ::testing::WithParamInterface<QuestionCase>
{
};

TEST_P(VersionQuestion, IsAskedOnTheWindowsThreadOnlyForAnotherVersion)
{
    const QuestionCase& c = GetParam();
    check(QString::fromUtf8(c.siteVersion), c.answer);
    // The question comes at most once, and only when the site's version differs.
    EXPECT_EQ(m_asked, c.asked ? 1 : 0);
    if (c.asked) {
        EXPECT_TRUE(m_askedOnWindowThread);
    }
    if (!c.opensUpdatePage) {
        EXPECT_TRUE(m_opened.empty());
        return;
    }
    ASSERT_EQ(m_opened.size(), 1u);
    // A Yes opens the update page on the simulator's host, so the expected address is built from
    // hostAndPort().
    EXPECT_EQ(m_opened[0].toString(),
              QStringLiteral("http://%1/Quotera/Updates.html").arg(m_simulator->hostAndPort()));
}

// The first case's name marks 1.0.8 as the program's own version; 1.0.9 differs, and only the
// answer Yes leads to the update page.
INSTANTIATE_TEST_SUITE_P(Answers, VersionQuestion,
                         ::testing::Values(QuestionCase{"OwnVersionAsksNothing", "1.0.8",
                                                        QMessageBox::Yes, false, false},
                                           QuestionCase{"NewVersionAnsweredNoOpensNothing", "1.0.9",
                                                        QMessageBox::No, true, false},
                                           QuestionCase{"NewVersionAnsweredYesOpensTheUpdatePage",
                                                        "1.0.9", QMessageBox::Yes, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
