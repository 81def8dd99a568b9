#pragma once

#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

// The control of a window by its identifier, the objectName every control carries; a test
// failure when there is none.
template <typename Control> Control* controlById(const QWidget* window, int id)
{
    auto* found = window->findChild<Control*>(QString::number(id));
    EXPECT_NE(found, nullptr) << "no control " << id;
    return found;
}
