/*
 * Packs a RateQuery into the data file's fixed record and back. The record holds three zero-padded
 * UTF-8 text fields, then the declared value's raw double bits and four 32-bit integers, all
 * little-endian. encode starts from a zero-filled buffer, so short texts need no padding step.
 * decode ends each text at its first zero byte or at the field's width. putText and fitted share
 * fittingLength, so fitted returns the same text a field would give back.
 */
#include "recent/RecentItemRecord.h"

#include <QtEndian>

#include <cstring>

namespace {

// Byte layout: name 0..19, country 20..39, post code 40..49, value 50..57, then 4 bytes each for
// weight, height, length and width, ending at 70 + 4 = 74, which is kSize.
constexpr int kNameAt = 0;
constexpr int kCountryAt = 20;
constexpr int kPostCodeAt = 40;
constexpr int kValueAt = 50;
constexpr int kWeightAt = 58;
constexpr int kHeightAt = 62;
constexpr int kLengthAt = 66;
constexpr int kWidthAt = 70;

bool isContinuationByte(char c)
{
    // UTF-8 continuation bytes have the form 10xxxxxx.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// How many bytes of text fit width without ending inside a UTF-8 sequence.
std::size_t fittingLength(const std::string& text, int width)
{
    const std::size_t limit = static_cast<std::size_t>(width);
    if (text.size() <= limit)
        return text.size();
    // text is longer than the limit here, so text[limit] exists. If that byte continues a
    // character, the character began inside the field and is dropped whole: with width 20 and a
    // two-byte character at bytes 19 and 20, the length becomes 19.
    std::size_t length = limit;
    while (length > 0 && isContinuationByte(text[length]))
        --length;
    return length;
}

void putText(char* field, const std::string& text, int width)
{
    // The caller's buffer is zero-filled, so a shorter text is terminated and padded already.
    const std::size_t length = fittingLength(text, width);
    if (length > 0)
        std::memcpy(field, text.data(), length);
}

std::string takeText(const char* field, int width)
{
    // A text cut to the full width has no zero byte, so its length is the whole width.
    const void* end = std::memchr(field, '\0', static_cast<std::size_t>(width));
    const std::size_t length =
        end ? static_cast<std::size_t>(static_cast<const char*>(end) - field) : std::size_t(width);
    return std::string(field, length);
}

void putInt(char* at, std::int32_t value)
{
    qToLittleEndian<qint32>(value, at);
}

std::int32_t takeInt(const char* at)
{
    return qFromLittleEndian<qint32>(at);
}

} // namespace

QByteArray RecentItemRecord::encode(const RateQuery& item)
{
    QByteArray bytes(kSize, '\0');
    char* data = bytes.data();
    putText(data + kNameAt, item.itemName, kNameWidth);
    putText(data + kCountryAt, item.toCountry, kCountryWidth);
    putText(data + kPostCodeAt, item.toPostCode, kPostCodeWidth);
    // The double's 8 bytes are copied into an integer so they can be written in little-endian
    // order; the static_assert guards that size match.
    quint64 valueBits = 0;
    static_assert(sizeof valueBits == sizeof item.declaredValue);
    std::memcpy(&valueBits, &item.declaredValue, sizeof valueBits);
    qToLittleEndian<quint64>(valueBits, data + kValueAt);
    putInt(data + kWeightAt, item.weight);
    putInt(data + kHeightAt, item.height);
    putInt(data + kLengthAt, item.length);
    putInt(data + kWidthAt, item.width);
    return bytes;
}

void RecentItemRecord::decode(const char* bytes, RateQuery* item)
{
    item->itemName = takeText(bytes + kNameAt, kNameWidth);
    item->toCountry = takeText(bytes + kCountryAt, kCountryWidth);
    item->toPostCode = takeText(bytes + kPostCodeAt, kPostCodeWidth);
    const quint64 valueBits = qFromLittleEndian<quint64>(bytes + kValueAt);
    // Reverses encode, putting the stored bits back into the double unchanged.
    std::memcpy(&item->declaredValue, &valueBits, sizeof valueBits);
    item->weight = takeInt(bytes + kWeightAt);
    item->height = takeInt(bytes + kHeightAt);
    item->length = takeInt(bytes + kLengthAt);
    item->width = takeInt(bytes + kWidthAt);
}

std::string RecentItemRecord::fitted(const std::string& text, int width)
{
    return text.substr(0, fittingLength(text, width));
}
