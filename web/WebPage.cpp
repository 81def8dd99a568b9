#include "web/WebPage.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace {

// The pieces around the field name. Group 1 is the quote that opens the value, if any; the
// greedy group 2 then runs to the last such quote on the line, or to the line's end.
const char* const kFieldBefore = R"re((?i)name\s*=\s*['"]?)re";
const char* const kFieldAfter = R"re(['" ].*?value\s*=\s*(['"]?)(.*)(?(1)\1))re";

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether a thousands separator stands at at: a comma after a digit, then exactly three digits.
bool isGroupSeparator(const char* at, const char* begin, const char* end)
{
    if (*at != ',' || at == begin || !isDigit(at[-1]) || end - at < 4)
        return false;
    if (!isDigit(at[1]) || !isDigit(at[2]) || !isDigit(at[3]))
        return false;
    return end - at == 4 || !isDigit(at[4]);
}

} // namespace

std::string WebPage::Match(const std::string& pattern, int group, int length, bool advance)
{
    // A position or length outside the text searches what is left of it instead.
    const std::size_t begin = std::min(
        static_cast<std::size_t>(std::max<std::int32_t>(0, m_scanPosition)), m_text.size());
    std::size_t subjectBytes = m_text.size() - begin;
    if (length >= 0)
        subjectBytes = std::min(subjectBytes, static_cast<std::size_t>(length));

    const std::string_view subject = std::string_view(m_text).substr(begin, subjectBytes);
    const std::optional<std::string_view> found = m_searcher.firstCapture(pattern, subject, group);
    if (!found)
        return std::string();
    if (advance)
        m_scanPosition = static_cast<std::int32_t>(begin + (found->data() - subject.data()));
    return std::string(*found);
}

std::string WebPage::FieldText(const std::string& name)
{
    return Match(kFieldBefore + name + kFieldAfter, 2, -1, false);
}

double WebPage::FieldNumber(const std::string& name)
{
    return leadingNumber(FieldText(name));
}

void ReplaceChar(std::string& text, char from, char to)
{
    std::replace(text.begin(), text.end(), from, to);
}

double leadingNumber(const std::string& text)
{
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at != end && isBlank(*at))
        ++at;
    const bool negative = at != end && *at == '-';
    if (at != end && (*at == '-' || *at == '+'))
        ++at;
    // Only decimal notation: "inf", "nan" and hexadecimal are not prices.
    if (at == end || !(isDigit(*at) || *at == '.'))
        return 0.0;
    double value = 0.0;
    const std::from_chars_result read = std::from_chars(at, end, value, std::chars_format::general);
    if (read.ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return negative ? -value : value;
}

double leadingAmount(const std::string& text)
{
    // Only the leading run of digits and separators is rewritten; the rest goes on as it is.
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at != end && (isBlank(*at) || *at == '-' || *at == '+'))
        ++at;
    std::string number(text.data(), at);
    for (; at != end && (isDigit(*at) || isGroupSeparator(at, text.data(), end)); ++at) {
        if (*at != ',')
            number.push_back(*at);
    }
    number.append(at, end);
    return leadingNumber(number);
}
