#pragma once

#include <cstddef>
#include <string>

// unit again and again, as many whole times as fit in bytes: the long texts that make a pattern
// start over and over.
inline std::string repeated(const std::string& unit, std::size_t bytes)
{
    std::string text;
    while (text.size() + unit.size() <= bytes)
        text += unit;
    return text;
}
