#pragma once

#include <QString>

// Numbers as the form's boxes are read: leading blanks skipped, then the longest prefix that is
// a number, whatever follows it ("2.5 kg" reads 2.5); 0 when there is none.
class FormNumber
{
public:
    // Sign, digits, a decimal point and an exponent, always with "." whatever the locale. Words
    // for infinity and NaN, hexadecimal forms and numbers beyond the range of a double are not
    // numbers here and read as 0, which the form check refuses where a number is needed.
    static double decimal(const QString& text);
    // Sign and digits; beyond the range of int the value stays at its limit.
    static int whole(const QString& text);
};
