/*
 * A picture window announcing address-label printing as planned, shown modally and closed by a
 * left click.
 */
#include "app/LabelNoticeWindow.h"

#include <QMouseEvent>

LabelNoticeWindow::LabelNoticeWindow(QWidget* parent)
    : PictureWindow(QStringLiteral(":/pictures/labelnote.png"), parent)
{
    setObjectName(QStringLiteral("150"));
    setWindowTitle(QStringLiteral("Address labels"));
    setAccessibleName(QStringLiteral("Address labels"));
    setAccessibleDescription(
        QStringLiteral("Printing address labels from grabbed clipboard text, single labels or "
                       "batches in a variety of label formats, is a planned enhancement. Tell "
                       "us on the comments page of the web site if you would use it. Click "
                       "this window to close it."));
}

void LabelNoticeWindow::showOver(QWidget* window)
{
    LabelNoticeWindow(window).exec();
}

void LabelNoticeWindow::mousePressEvent(QMouseEvent* event)
{
    // Other buttons do nothing. done(0) ends the modal loop of showOver with result 0.
    if (event->button() == Qt::LeftButton)
        done(0);
}
