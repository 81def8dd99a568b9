/*
 * A picture window with first-steps text, a "don't show again" box and Help and Ok buttons placed
 * on the picture. Ok stores the box as "GetStart", which showIfWanted reads before each showing.
 */
#include "app/GettingStartedWindow.h"

#include "app/AddressNotice.h"
#include "settings/SettingsStore.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

const QString kGetStart = QStringLiteral("GetStart");

// The window is its picture's size whatever the font, so its 194 x 146 units are the picture's
// 300 x 220 pixels, and the controls stay where the picture leaves room for them.
constexpr int kUnitsWide = 194;
constexpr int kUnitsHigh = 146;
constexpr int kButtonWidth = 45;
constexpr int kButtonHeight = 14;

// Scales dialog units to the window's pixels with integer division, rounding down. On 300 x 220
// pixels, x 94 becomes 94*300/194 = 145, and a 45 x 14 button becomes 69 x 21.
QRect place(const QSize& window, int x, int y, int width, int height)
{
    const auto across = [&](int units) { return units * window.width() / kUnitsWide; };
    const auto down = [&](int units) { return units * window.height() / kUnitsHigh; };
    return QRect(across(x), down(y), across(width), down(height));
}

} // namespace

GettingStartedWindow::GettingStartedWindow(const QString& startDirectory, QWidget* parent)
    : PictureWindow(QStringLiteral(":/pictures/getstart.png"), parent)
{
    setObjectName(QStringLiteral("149"));
    setWindowTitle(QStringLiteral("Getting started"));
    setAccessibleName(QStringLiteral("Getting started"));
    setAccessibleDescription(QStringLiteral(
        "Press Config and set your own country and postal code. Choose the destination, then "
        "enter the weight, size and value. Press the rates button to compare the prices. To "
        "see quotes at once, start: quotera --demo"));

    m_notAgain = new QCheckBox(this);
    m_notAgain->setObjectName(QStringLiteral("1037"));
    m_notAgain->setAccessibleName(QStringLiteral("Don't show this window again"));
    // size() is already the picture's size here, so the controls land where the picture leaves
    // room.
    m_notAgain->setGeometry(place(size(), 7, 115, 8, 8));

    auto* help = new QPushButton(QStringLiteral("&Help"), this);
    help->setObjectName(QStringLiteral("1036"));
    // Not auto-default, so Ok stays the button Enter presses even while Help has the focus.
    help->setAutoDefault(false);
    help->setGeometry(place(size(), 94, 113, kButtonWidth, kButtonHeight));
    connect(help, &QPushButton::clicked, this,
            [this, startDirectory] { AddressNotice::openHelp(startDirectory, this); });

    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    ok->setGeometry(place(size(), 141, 113, kButtonWidth, kButtonHeight));
    connect(ok, &QPushButton::clicked, this, &GettingStartedWindow::pressOk);

    setTabOrder(m_notAgain, help);
    setTabOrder(help, ok);
    ok->setFocus();
}

void GettingStartedWindow::showIfWanted(const QString& startDirectory, QWidget* window)
{
    // Unset reads as 1, so the window keeps showing until Ok has once stored 0.
    if (SettingsStore::readInt(QString(), kGetStart, 1) == 0)
        return;
    GettingStartedWindow(startDirectory, window).exec();
}

void GettingStartedWindow::pressOk()
{
    // Only Ok writes. Closing the window another way leaves "GetStart" as it was, and an unticked
    // box stores 1 again.
    SettingsStore::writeInt(QString(), kGetStart, m_notAgain->isChecked() ? 0 : 1);
    accept();
}
