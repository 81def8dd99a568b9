/*
 * Builds a request text by appending keys and encoded values to one string; finished() returns a
 * copy with every space turned into "+", so the object can still be added to afterwards.
 */
#include "modules/runtime/FormRequest.h"

#include "units/ShippingUnits.h"
#include "web/WebPage.h"

#include <cstring>

FormRequest& FormRequest::add(const char* key, const std::string& value)
{
    m_text += key;
    m_text += encodeValue(value);
    return *this;
}

FormRequest& FormRequest::addWhole(const char* key, std::int64_t value)
{
    return add(key, std::to_string(value));
}

FormRequest& FormRequest::addGeneral(const char* key, double value)
{
    return add(key, ShippingUnits::generalText(value));
}

FormRequest& FormRequest::addLiteral(const char* text)
{
    m_text += text;
    return *this;
}

std::string FormRequest::finished() const
{
    std::string text = m_text;
    ReplaceChar(text, ' ', '+');
    return text;
}

std::string FormRequest::encodeValue(const std::string& text)
{
    static const char kHexDigits[] = "0123456789ABCDEF";
    std::string value;
    value.reserve(text.size());
    for (const char c : text) {
        if (c == '\0')
            break;
        // Only these five bytes are escaped; a space stays as it is and becomes "+" in finished().
        // Example: '&' is byte 0x26, so the high nibble 2 and the low nibble 6 give "%26".
        if (std::strchr("&=+%#", c)) {
            const auto byte = static_cast<unsigned char>(c);
            value += '%';
            value += kHexDigits[byte >> 4];
            value += kHexDigits[byte & 0xF];
        } else {
            value += c;
        }
    }
    return value;
}
