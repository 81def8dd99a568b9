#pragma once

#include <QRect>
#include <QSize>

#include <utility>
#include <vector>

class QWidget;

// Lays out a window whose controls were placed for its smallest size, at any larger size: the
// one control that grows takes all the extra room, the line along the bottom takes the extra
// width, and every other control keeps its place relative to the bottom-left corner.
class WindowStretch
{
public:
    // Takes the controls' places now, at baseSize.
    WindowStretch(QWidget* window, QSize baseSize, QWidget* growing, QWidget* bottomLine);

    void apply(QSize size) const;

private:
    QSize m_baseSize;
    QWidget* m_growing;
    QWidget* m_bottomLine;
    std::vector<std::pair<QWidget*, QRect>> m_places;
};
