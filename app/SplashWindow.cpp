#include "app/SplashWindow.h"

#include "update/VersionText.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {

// Where the picture leaves room for the version number: its right end and its top.
constexpr int kVersionRight = 437;
constexpr int kVersionTop = 180;

} // namespace

SplashWindow::SplashWindow(QWidget* parent)
    : PictureWindow(QStringLiteral(":/pictures/splash.png"), parent)
{
    setObjectName(QStringLiteral("100"));
    setWindowTitle(QStringLiteral("About Quotera"));
    setAccessibleName(QStringLiteral("Quotera %1").arg(QString::fromStdString(VersionText())));
    setAccessibleDescription(QStringLiteral("Click anywhere to close"));
}

SplashWindow* SplashWindow::showSplash(QWidget* window)
{
    // Not a child of the window: the splash must not come and go with it, nor hold it up.
    auto* splash = new SplashWindow(nullptr);
    splash->setAttribute(Qt::WA_DeleteOnClose);
    // Closing the window ends the program even while the splash is still up.
    splash->setAttribute(Qt::WA_QuitOnClose, false);
    splash->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    splash->placeBeside(window);
    QTimer::singleShot(kSplashMs, Qt::PreciseTimer, splash, &QWidget::close);
    splash->show();
    return splash;
}

void SplashWindow::showAbout(QWidget* window)
{
    SplashWindow about(window);
    about.exec();
}

void SplashWindow::placeBeside(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QScreen* screen = window->screen();
    const QRect room = screen ? screen->availableGeometry() : frame;
    QPoint place(frame.right() + 1, frame.top());
    if (place.x() + width() > room.right() + 1)
        place.setX(frame.left() - width());
    place.setX(
        std::clamp(place.x(), room.left(), std::max(room.left(), room.right() + 1 - width())));
    place.setY(
        std::clamp(place.y(), room.top(), std::max(room.top(), room.bottom() + 1 - height())));
    move(place);
}

void SplashWindow::paintEvent(QPaintEvent* event)
{
    PictureWindow::paintEvent(event);
    QPainter painter(this);
    QFont font = painter.font();
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QRect line(0, kVersionTop, kVersionRight, painter.fontMetrics().height());
    painter.drawText(line, Qt::AlignRight | Qt::AlignTop, QString::fromStdString(VersionText()));
}

void SplashWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        close();
}
