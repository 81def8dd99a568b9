#pragma once

#include "app/PictureWindow.h"

// The product picture with the version number: for two seconds at start-up, and as the about
// box until clicked. A click anywhere closes it.
class SplashWindow : public PictureWindow
{
    Q_OBJECT

public:
    static constexpr int kSplashMs = 2000;

    // Shows the splash beside window without waiting for it; it closes itself after kSplashMs
    // and deletes itself when closed.
    static SplashWindow* showSplash(QWidget* window);
    // The about box: modal over window until clicked.
    static void showAbout(QWidget* window);

    explicit SplashWindow(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void placeBeside(const QWidget* window);
};
