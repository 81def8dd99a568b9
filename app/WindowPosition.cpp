#include "app/WindowPosition.h"

#include "settings/SettingsSession.h"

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
const QString kMaximized = QStringLiteral("WinMaximized");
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

void WindowPosition::restore(QWidget* window, const SettingsSession& store)
{
    const std::int32_t width = store.readInt(QString(), kWidth, 0);
    const std::int32_t height = store.readInt(QString(), kHeight, 0);
    if (width > 0 && height > 0)
        window->resize(QSize(width, height).expandedTo(window->minimumSize()));
    const std::int32_t x = store.readInt(QString(), kPosX, kMissing);
    const std::int32_t y = store.readInt(QString(), kPosY, kMissing);
    if (x != kMissing || y != kMissing) {
        const QPoint created = window->pos();
        const QPoint stored(x == kMissing ? created.x() : x, y == kMissing ? created.y() : y);
        if (onSomeScreen(QRect(stored, window->frameGeometry().size())))
            window->move(stored);
    }
    // Taken when the window is shown, after the normal place and size it is restored to.
    if (store.readInt(QString(), kMaximized, 0) == 1)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void WindowPosition::save(const QWidget* window)
{
    // pos() keeps the normal place while the window is minimised; a maximised window keeps
    // the place and size it comes back to.
    SettingsSession store;
    const bool maximized = window->isMaximized() || window->isFullScreen();
    const bool normal = !maximized || window->normalGeometry().isEmpty();
    const QPoint frameOffset = window->geometry().topLeft() - window->pos();
    const QPoint place = normal ? window->pos() : window->normalGeometry().topLeft() - frameOffset;
    const QSize size = normal ? window->size() : window->normalGeometry().size();
    store.writeInt(QString(), kPosX, place.x());
    store.writeInt(QString(), kPosY, place.y());
    store.writeInt(QString(), kWidth, size.width());
    store.writeInt(QString(), kHeight, size.height());
    store.writeInt(QString(), kMaximized, window->isMaximized() ? 1 : 0);
}
