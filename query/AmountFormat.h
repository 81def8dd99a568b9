#pragma once

#include <QString>

#include <cstdint>

// The money amounts of the results table, as text and back.
class AmountFormat
{
public:
    // Two decimals, left-aligned and padded with blanks to at least seven characters (12.5 ->
    // "12.50  "). Always '.' as the decimal point, whatever the process locale. Not-a-number and
    // infinities come out as "nan", "inf", "-inf", padded the same way.
    static QString format(double amount);

    // The whole-number part of a cell's leading number, for sorting: blanks are skipped, then an
    // optional sign and digits are read and anything after them is ignored. No digits ("abc",
    // "", "nan") read as 0, so do "-0.50" and "0.99"; values beyond the 64-bit range are held at
    // its ends.
    static std::int64_t wholePart(const QString& cell);
    // The cell's leading amount in hundredths, for sorting: read as wholePart reads, then a '.'
    // and up to two decimals (a third and later ones are ignored, not rounded): "3.05" is 305,
    // "-0.5" is -50, "12" is 1200. No digits read as 0; values are held at the 64-bit ends.
    static std::int64_t cents(const QString& cell);
};
