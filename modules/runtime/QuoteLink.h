#pragma once

#include <quotera/rate_query.h>

#include <string>

// url for a quote's link field: empty when it does not fit there, since a cut link would show
// another page.
inline std::string wholeLinkOrEmpty(const std::string& url)
{
    return url.size() < static_cast<std::size_t>(RateQuote::kLinkText) ? url : std::string();
}

// A request address built from the parcel's texts, as a link the program may open: the bytes no
// web address carries as they are (blanks, quotes, angle brackets, control characters, bytes
// beyond ASCII, ...) percent-encoded.
inline std::string linkOf(const std::string& url)
{
    static const char kHex[] = "0123456789ABCDEF";
    static const std::string kUnsafe = " \"<>\\^`{|}";
    std::string link;
    for (const char character : url) {
        const auto byte = static_cast<unsigned char>(character);
        if (byte < 0x21 || byte > 0x7e || kUnsafe.find(character) != std::string::npos) {
            link += '%';
            link += kHex[byte >> 4];
            link += kHex[byte & 0x0f];
        } else {
            link += character;
        }
    }
    return link;
}
