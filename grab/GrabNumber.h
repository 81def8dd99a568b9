#pragma once

#include <string>
#include <string_view>

// Numbers as the grab reads and writes them: read as decimal numbers, written with the fixed
// formats "%.2lf" and "%d", always with a point whatever the locale.
class GrabNumber
{
public:
    // A number as the patterns take it (digits, a point, digits). Empty text reads as 0; one too
    // large for a double reads as infinity, as the C library's conversion gives it.
    static double read(std::string_view text);
    static std::string twoDecimals(double value);
    static std::string whole(int value);
    // Toward zero. Beyond the range of int (infinity, say) it is the smallest int, as the
    // processor's conversion gives it.
    static int truncated(double value);
};
