#pragma once

// A control's place in a dialog, in dialog units (see DialogUnits).
struct DialogPlace
{
    int x;
    int y;
    int width;
    int height;

    bool contains(const DialogPlace& inner) const
    {
        return inner.x >= x && inner.y >= y && inner.x + inner.width <= x + width &&
               inner.y + inner.height <= y + height;
    }

    // Whether the two overlap in height, so that one stands beside the other.
    bool sharesRowsWith(const DialogPlace& other) const
    {
        return y < other.y + other.height && other.y < y + height;
    }
};
