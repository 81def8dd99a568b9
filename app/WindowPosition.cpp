#include "app/WindowPosition.h"

#include "settings/SettingsStore.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace {

const QString kPosX = QStringLiteral("PosX");
const QString kPosY = QStringLiteral("PosY");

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
    const QPoint created = window->pos();
    const QPoint stored(SettingsStore::readInt(QString(), kPosX, created.x()),
                        SettingsStore::readInt(QString(), kPosY, created.y()));
    if (stored == created || !onSomeScreen(QRect(stored, window->frameGeometry().size())))
        return;
    window->move(stored);
}

void WindowPosition::save(const QWidget* window)
{
    // pos() keeps the normal place while the window is minimised.
    const QPoint place = window->pos();
    SettingsStore::writeInt(QString(), kPosX, place.x());
    SettingsStore::writeInt(QString(), kPosY, place.y());
}
