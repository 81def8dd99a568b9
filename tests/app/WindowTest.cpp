// The main window as a whole: its controls, their order and names, its place on the screen, its
// menu and its help.
#include "settings/SettingsStore.h"
#include "tests/app/TestApplication.h"
#include "tests/app/WindowFixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// The controls in table order: identifier, caption (empty for none), enabled.
const struct
{
    int id;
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

QString captionOf(const QWidget* widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    return QString();
}

using WindowTest = WindowFixture;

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
        if (widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus))
            tabOrder.push_back(widget);
    }
    EXPECT_EQ(ratesButton()->accessibleName(), QStringLiteral("Get Costs!"));
    EXPECT_EQ(ratesButton()->size(), QSize(79, 49));
    EXPECT_EQ(QApplication::focusWidget(), ratesButton());

    // Tab walks the controls in table order and comes round again.
    tabOrder.front()->setFocus();
    for (std::size_t step = 1; step <= tabOrder.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), tabOrder[step % tabOrder.size()])
            << tabOrder[step % tabOrder.size()]->objectName().toStdString();
    }
}

// Every shown control inside the window and clear of the others; no caption cut.
void expectLaidOut(const QWidget& window)
{
    std::vector<QWidget*> shown;
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isVisible())
            continue;
        const std::string name = (child->objectName() + u' ' + captionOf(child)).toStdString();
        EXPECT_TRUE(window.rect().contains(child->geometry())) << name;
        if (auto* label = qobject_cast<QLabel*>(child)) {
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

TEST_F(WindowTest, NoControlIsCutOrCoversAnotherWhateverTheCaptions)
{
    writeCountryFile("USA\nCanada\n");
    MainWindow& window = openWindow();
    expectLaidOut(window);
    control<QComboBox>(1008)->setCurrentIndex(0);
    QTest::mouseClick(control<QPushButton>(1029), Qt::LeftButton);
    ASSERT_EQ(control<QLabel>(1018)->text(), QStringLiteral("From Post Code:"));
    expectLaidOut(window);
    // Not resizable.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
}

TEST_F(WindowTest, SpacePressesTheFocusedRatesButton)
{
    startSimulator();
    openWindow();
    typeDomesticParcel();
    ratesButton()->setFocus();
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
    window.showMinimized();
    window.close();
    EXPECT_EQ(SettingsStore::readInt(QString(), QStringLiteral("PosX"), -1), 70);
    EXPECT_EQ(SettingsStore::readInt(QString(), QStringLiteral("PosY"), -1), 50);
}

TEST_F(WindowTest, PlaceOnNoScreenAnyMoreIsNotUsed)
{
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
    EXPECT_EQ(texts, (QStringList{QStringLiteral("&About Quotera..."),
                                  QStringLiteral("Visit &Web Site..."),
                                  QStringLiteral("Report &Bug...")}));
    menu->actions().at(1)->trigger();
    menu->actions().at(2)->trigger();
    ASSERT_EQ(m_opened.size(), 2u);
    EXPECT_EQ(m_opened[0].toString(), QStringLiteral("http://127.0.0.1:8123/Quotera"));
    EXPECT_EQ(m_opened[1].toString(), QStringLiteral("http://127.0.0.1:8123/Bugs.html"));

    // A right click outside the controls brings it up.
    QContextMenuEvent outside(QContextMenuEvent::Mouse, QPoint(2, 2),
                              m_window->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(m_window.get(), &outside);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
}

TEST_F(WindowTest, HelpOpensContentsFromTheStartFolder)
{
    QDir(folder()).mkdir(QStringLiteral("help"));
    QFile page(QDir(folder()).filePath(QStringLiteral("help/Contents.htm")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    openWindow();
    QTest::mouseClick(control<QPushButton>(57670), Qt::LeftButton);
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0], QUrl::fromLocalFile(page.fileName()));
}

} // namespace
