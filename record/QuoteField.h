#pragma once

#include <cstddef>
#include <cstring>

// Reading a fixed-width text field of the quote slot. A module is meant to terminate every field
// inside its width, but the program never relies on it: a field is read up to its terminator and
// never past its end. Free of Qt, so modules, fuzz targets and tests can use it too.
class QuoteField
{
public:
    // The bytes before the terminator, or the whole width when there is none.
    template <std::size_t N> static std::size_t length(const char (&field)[N])
    {
        const void* end = std::memchr(field, '\0', N);
        return end ? static_cast<std::size_t>(static_cast<const char*>(end) - field) : N;
    }

    template <std::size_t N> static bool isTerminated(const char (&field)[N])
    {
        return length(field) < N;
    }
};
