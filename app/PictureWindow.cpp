/*
 * A frameless dialog that shows one picture at its pixel size, drawn at the top left over the
 * dialog's own painting.
 */
#include "app/PictureWindow.h"

#include <QPainter>

PictureWindow::PictureWindow(const QString& picture, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_picture(picture)
{
    if (!m_picture.isNull()) {
        // With a ratio of 1.0 the pixmap's size is its pixel size, matching the fixed size set
        // below; a null picture leaves the size free.
        m_picture.setDevicePixelRatio(1.0);
        setFixedSize(m_picture.size());
    }
}

void PictureWindow::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}
