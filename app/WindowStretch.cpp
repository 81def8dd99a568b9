/*
 * Records where each direct child control sits at the window's base size. apply then moves
 * controls down by the amount the window has grown taller: the growing control stretches both
 * ways, the bottom line moves down and widens, and every other control only moves down.
 */
#include "app/WindowStretch.h"

#include <QWidget>

#include <algorithm>

WindowStretch::WindowStretch(QWidget* window, QSize baseSize, QWidget* growing, QWidget* bottomLine)
    : m_baseSize(baseSize), m_growing(growing), m_bottomLine(bottomLine)
{
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Child windows, such as dialogs, are skipped.
        if (!child->isWindow())
            m_places.emplace_back(child, child->geometry());
    }
}

void WindowStretch::apply(QSize size) const
{
    // Base 400x300 at size 450x280 gives wider 50 and taller 0, so a window smaller than its base
    // keeps the recorded places.
    const int wider = std::max(size.width() - m_baseSize.width(), 0);
    const int taller = std::max(size.height() - m_baseSize.height(), 0);
    for (const auto& [control, place] : m_places) {
        if (control == m_growing)
            control->setGeometry(place.adjusted(0, 0, wider, taller));
        else if (control == m_bottomLine)
            control->setGeometry(place.translated(0, taller).adjusted(0, 0, wider, 0));
        else
            control->setGeometry(place.translated(0, taller));
    }
}
