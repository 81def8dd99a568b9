/*
 * Sets up each window test before any window exists. The constructor links the module files and
 * the country list from the simulator's bin folder into the private working folder, seeds the
 * settings store, and installs a recorder that appends every web address to m_opened and reports
 * it opened. Tests may then call writeCountryFile and startSimulator before openWindow, because
 * the window reads the folder and settings when it is built. The control helpers dereference
 * m_window, so they need openWindow first.
 */
#include "tests/app/WindowFixture.h"

#include "app/StatusLine.h"
#include "app/WebAddress.h"
#include "settings/SettingsStore.h"
#include "tests/app/TestApplication.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>

namespace {

// One QApplication environment is registered during static initialisation for the whole test
// binary; gtest owns the object allocated here.
const auto* const kApplication =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment<QApplication>);

} // namespace

WindowFixture::WindowFixture()
{
    const QDir bin(CarrierSimulator::binFolder());
    for (const QString& name : {QStringLiteral("Parcelon.rqm"), QStringLiteral("Posterna.rqm"),
                                QStringLiteral("Country.txt")})
        QFile::link(bin.filePath(name), m_folder.filePath(name));
    SettingsStore::writeText(QString(), QStringLiteral("OZip"), QStringLiteral("10001"));
    SettingsStore::writeText(QString(), QStringLiteral("OCountry"), QStringLiteral("USA"));
    // An incomplete form would otherwise stop the test at the modal getting-started window.
    SettingsStore::writeInt(QString(), QStringLiteral("GetStart"), 0);
    WebAddressSeam::setRecorder([this](const QUrl& url) {
        m_opened.push_back(url);
        return true;
    });
}

WindowFixture::~WindowFixture()
{
    // The window is destroyed first so that anything it opens while closing still reaches the
    // recorder, which captures this fixture.
    m_window.reset();
    WebAddressSeam::setRecorder({});
}

void WindowFixture::writeCountryFile(const QByteArray& content)
{
    // The shipped list is a link into the build: replaced, never written through.
    QFile::remove(m_folder.filePath(QStringLiteral("Country.txt")));
    m_folder.addFile(QStringLiteral("Country.txt"), content);
}

void WindowFixture::startSimulator(const QStringList& arguments)
{
    m_simulator = std::make_unique<CarrierSimulator>(arguments);
    // ASSERT_TRUE in a void function returns from startSimulator only. On failure the settings are
    // never pointed at the simulator, and the calling test continues unless it checks for a fatal
    // failure.
    ASSERT_TRUE(m_simulator->isRunning());
    m_simulator->pointSettingsHere();
}

MainWindow& WindowFixture::openWindow()
{
    m_window = std::make_unique<MainWindow>(m_folder.path());
    m_window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    return *m_window;
}

const QAbstractItemModel* WindowFixture::results() const
{
    return control<QAbstractItemView>(1000)->model();
}

QStringList WindowFixture::column(int index) const
{
    const QAbstractItemModel* model = results();
    QStringList cells;
    // An empty model gives an empty list. Each cell is read in the display role, which is what
    // data() reads by default.
    for (int row = 0; row < model->rowCount(); ++row)
        cells << model->index(row, index).data().toString();
    return cells;
}

QString WindowFixture::statusText() const
{
    return m_window->findChild<StatusLine*>(QStringLiteral("status"))->fullText();
}

void WindowFixture::typeDomesticParcel() const
{
    control<QLineEdit>(1006)->setText(QStringLiteral("90210"));
    control<QLineEdit>(1002)->setText(QStringLiteral("2"));
    control<QLineEdit>(1012)->setText(QStringLiteral("3"));
    control<QLineEdit>(1003)->setText(QStringLiteral("10"));
    control<QLineEdit>(1004)->setText(QStringLiteral("6"));
    control<QLineEdit>(1005)->setText(QStringLiteral("4"));
    control<QLineEdit>(1009)->setText(QStringLiteral("100"));
}

bool WindowFixture::runToEnd()
{
    ratesButton()->click();
    // Returns waitUntil's result, which is false when the run is still active after the wait.
    return waitUntil([this] { return !m_window->run().isActive(); });
}
