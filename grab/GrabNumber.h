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
    // A number as a text writes it, its digits grouped by commas or points and its decimals after
    // either ("1,249.00", "1.299,00", "129,90", "0,45"), as read() takes it: one comma or point
    // followed by other than three digits, or the last of both kinds, is the decimal mark.
    static std::string pointed(std::string_view written);
    // Rounded up to the next hundredth, so a converted weight is never less than the text's.
    static std::string twoDecimalsUp(double value);
    static std::string twoDecimals(double value);
    static std::string whole(int value);
    // Toward zero. Beyond the range of int (infinity, say) it is the smallest int, as the
    // processor's conversion gives it.
    static int truncated(double value);
};
