#pragma once

#include <cstdint>

// A flat-rate envelope's size, and whether a parcel goes into it: its two longest sides within
// the envelope's two sides, and no thicker than an envelope can close over.
struct Envelope
{
    double longSideInches;
    double shortSideInches;

    static constexpr double kMaxThicknessInches = 2.0;

    // Sides in millimetres, in any order.
    bool holds(std::int32_t aMm, std::int32_t bMm, std::int32_t cMm) const;
};
