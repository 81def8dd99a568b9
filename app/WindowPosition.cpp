#include "app/WindowPosition.h"

#include "settings/SettingsStore.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <cstdint>
#include <limits>

namespace {

const QString kPosX = QStringLiteral("PosX");
const QString kPosY = QStringLiteral("PosY");
const QString kWidth = QStringLiteral("WinWidth");
const QString kHeight = QStringLiteral("WinHeight");
// No place is ever stored with this value; it tells a missing setting from any real one.
constexpr std::int32_t kMissing = std::numeric_limits<std::int32_t>::min();

bool onSomeScreen(const QRect& frame)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* screen : screens) {
        if (screen->availableGeometry().intersects(frame))
            return true;
    }
    return false;
}

} // namespace

void WindowPosition::restore(QWidget* window)
{
    const std::int32_t width = SettingsStore::readInt(QString(), kWidth, 0);
    const std::int32_t height = SettingsStore::readInt(QString(), kHeight, 0);
    if (width > 0 && height > 0)
        window->resize(QSize(width, height).expandedTo(window->minimumSize()));
    const std::int32_t x = SettingsStore::readInt(QString(), kPosX, kMissing);
    const std::int32_t y = SettingsStore::readInt(QString(), kPosY, kMissing);
    if (x == kMissing && y == kMissing)
        return;
    const QPoint created = window->pos();
    const QPoint stored(x == kMissing ? created.x() : x, y == kMissing ? created.y() : y);
    if (onSomeScreen(QRect(stored, window->frameGeometry().size())))
        window->move(stored);
}

void WindowPosition::save(const QWidget* window)
{
    // pos() keeps the normal place while the window is minimised.
    const QPoint place = window->pos();
    SettingsStore::writeInt(QString(), kPosX, place.x());
    SettingsStore::writeInt(QString(), kPosY, place.y());
    // A maximised window keeps the size it comes back to.
    const bool normal = !window->isMaximized() && !window->isFullScreen();
    const QSize size = normal || window->normalGeometry().isEmpty()
                           ? window->size()
                           : window->normalGeometry().size();
    SettingsStore::writeInt(QString(), kWidth, size.width());
    SettingsStore::writeInt(QString(), kHeight, size.height());
}
