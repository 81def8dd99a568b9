#pragma once

#include <QDialog>
#include <QPixmap>

// A borderless dialog whose content is one picture drawn one to one; the window takes the
// picture's size.
class PictureWindow : public QDialog
{
    Q_OBJECT

public:
    // picture: a resource path; a missing picture leaves the window as it is sized.
    PictureWindow(const QString& picture, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
};
