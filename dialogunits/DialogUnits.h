#pragma once

#include "dialogunits/DialogPlace.h"

#include <QFont>
#include <QRect>
#include <QSize>

// Converts dialog units into pixels for one font: a horizontal unit is a quarter of the font's
// average character width, a vertical unit an eighth of its height. Windows laid out in these
// units keep their proportions at any font size; every dialog of the program and the carrier
// modules' option pages place their controls with it.
class DialogUnits
{
public:
    explicit DialogUnits(const QFont& font);

    int x(int units) const;
    int y(int units) const;
    QSize size(int width, int height) const;
    QRect rect(int x, int y, int width, int height) const;
    QRect rect(const DialogPlace& place) const;

    // The font's average character width and height in pixels.
    int baseWidth() const { return m_baseWidth; }
    int baseHeight() const { return m_baseHeight; }

private:
    int m_baseWidth = 0;
    int m_baseHeight = 0;
};
