#pragma once

#include "app/PictureWindow.h"

class QCheckBox;

// The first steps, shown when the rates button finds the form incomplete, until the user ticks
// its box and presses Ok.
class GettingStartedWindow : public PictureWindow
{
    Q_OBJECT

public:
    // startDirectory: where the help pages are.
    GettingStartedWindow(const QString& startDirectory, QWidget* parent);

    // Shows it modally over window while "GetStart" (default 1) is set.
    static void showIfWanted(const QString& startDirectory, QWidget* window);

private:
    void pressOk();

    QCheckBox* m_notAgain = nullptr;
};
