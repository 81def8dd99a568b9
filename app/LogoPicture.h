#pragma once

#include <QFrame>

// The product's logo beside the configuration's pages: 75 x 129 pixels in a sunken frame,
// painted from the program icon so that it follows the icon's art.
class LogoPicture : public QFrame
{
    Q_OBJECT

public:
    static constexpr int kWidth = 75;
    static constexpr int kHeight = 129;

    explicit LogoPicture(QWidget* parent = nullptr);

    // The picture alone, without the frame.
    static QImage image();

protected:
    void paintEvent(QPaintEvent* event) override;
};
