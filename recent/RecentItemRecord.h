#pragma once

#include <quotera/rate_query.h>

#include <QByteArray>

// One item of the data file: a fixed 74-byte record, little-endian, with the name, destination
// country and postal code as zero-filled text fields. Texts are UTF-8; one longer than its field
// is cut to the field's width without terminator, but never inside a character.
class RecentItemRecord
{
public:
    static constexpr int kSize = 74;
    static constexpr int kNameWidth = 20;
    static constexpr int kCountryWidth = 20;
    static constexpr int kPostCodeWidth = 10;

    static QByteArray encode(const RateQuery& item);
    // Reads the record fields of exactly kSize bytes into item; the rest of item stays.
    static void decode(const char* bytes, RateQuery* item);
    // The text as it comes back from a field of width bytes.
    static std::string fitted(const std::string& text, int width);
};
