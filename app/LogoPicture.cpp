/*
 * Paints the logo with one function, used both for the framed widget and for image(), so the two
 * pictures match.
 */
#include "app/LogoPicture.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace {

const QColor kNight(0x1d, 0x35, 0x57);
const QColor kDusk(0x2f, 0x5d, 0x8a);
const QColor kGold(0xe9, 0xc4, 0x6a);

QFont sans(int pixels, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void drawLogo(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // All drawing is in logo coordinates from 0,0 to kWidth x kHeight. The gradient covers every
    // pixel, so nothing of the fresh RGB32 image's uninitialised contents shows.
    const QRect all(0, 0, LogoPicture::kWidth, LogoPicture::kHeight);
    QLinearGradient sky(0, 0, 0, LogoPicture::kHeight);
    sky.setColorAt(0, kDusk);
    sky.setColorAt(1, kNight);
    painter.fillRect(all, sky);

    // The icon is scaled to 60 x 60, and SmoothPixmapTransform keeps the scaling from looking
    // blocky.
    painter.drawImage(QRect(8, 10, 60, 60), QImage(QStringLiteral(":/pictures/icon128.png")));
    // The road the parcel travels, as on the splash picture.
    painter.setPen(QPen(QColor(255, 255, 255, 70), 2, Qt::DashLine, Qt::RoundCap));
    painter.drawLine(8, 76, 67, 76);

    painter.setFont(sans(15, true));
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 82, LogoPicture::kWidth, 20), Qt::AlignHCenter | Qt::AlignVCenter,
                     QStringLiteral("Quotera"));
    painter.setFont(sans(8, false));
    painter.setPen(kGold);
    painter.drawText(QRect(0, 102, LogoPicture::kWidth, 24), Qt::AlignHCenter | Qt::AlignVCenter,
                     QStringLiteral("Shipping rates\nside by side"));
}

} // namespace

LogoPicture::LogoPicture(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    // The frame's width is added on both sides, so the contents rect is exactly the logo's size.
    const int frame = 2 * frameWidth();
    setFixedSize(kWidth + frame, kHeight + frame);
    setAccessibleName(QStringLiteral("Quotera logo"));
}

QImage LogoPicture::image()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    drawLogo(painter);
    return image;
}

void LogoPicture::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    // Moved inside the frame, so the logo does not paint over the sunken border.
    painter.translate(contentsRect().topLeft());
    drawLogo(painter);
}
