#include "dialogunits/DialogUnits.h"

#include <QFontMetrics>
#include <QString>

#include <algorithm>

namespace {

// The average over the 52 letters rather than the font's own average-width figure: dialog
// templates were designed against this measure, and many fonts' figure is far off it.
constexpr int kLetterCount = 52;

int scaled(int units, int base, int divisor)
{
    // Rounded to the nearest pixel, halves away from zero.
    const long long product = static_cast<long long>(units) * base;
    const long long half = divisor / 2;
    return static_cast<int>(product >= 0 ? (product + half) / divisor
                                         : -((-product + half) / divisor));
}

} // namespace

DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    // A copy, not a literal: a module's page measures with this too, and nothing the font
    // machinery might keep may point into a module that is unloaded later.
    const QString letters =
        QString::fromLatin1("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    m_baseWidth = std::max(1, scaled(1, metrics.horizontalAdvance(letters), kLetterCount));
    m_baseHeight = std::max(1, metrics.height());
}

int DialogUnits::x(int units) const
{
    return scaled(units, m_baseWidth, 4);
}

int DialogUnits::y(int units) const
{
    return scaled(units, m_baseHeight, 8);
}

QSize DialogUnits::size(int width, int height) const
{
    return QSize(x(width), y(height));
}

QRect DialogUnits::rect(int x, int y, int width, int height) const
{
    return QRect(QPoint(this->x(x), this->y(y)), size(width, height));
}

QRect DialogUnits::rect(const DialogPlace& place) const
{
    return rect(place.x, place.y, place.width, place.height);
}
