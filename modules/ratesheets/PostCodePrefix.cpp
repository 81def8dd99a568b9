/*
 * Reads one prefix, or a range of one length, from sheet text and keeps both ends normalized. A
 * normalized post code matches when its leading characters, as many as the prefix has, fall
 * between the two ends.
 */
#include "modules/ratesheets/PostCodePrefix.h"

#include <utility>

PostCodePrefix::PostCodePrefix(std::string first, std::string last)
    : m_first(std::move(first)), m_last(std::move(last))
{
}

std::optional<PostCodePrefix> PostCodePrefix::read(std::string_view text)
{
    // Without a dash, the whole text is the first end and the last equals it. "600-629" gives 600
    // and 629; "629-600" fails because last < first, and "6-60" fails because the lengths differ.
    const std::size_t dash = text.find('-');
    std::string first = normalized(text.substr(0, dash));
    std::string last = dash == std::string_view::npos ? first : normalized(text.substr(dash + 1));
    if (first.empty() || first.size() != last.size() || last.find('-') != std::string::npos ||
        last < first)
        return std::nullopt;
    return PostCodePrefix(std::move(first), std::move(last));
}

std::string PostCodePrefix::normalized(std::string_view postCode)
{
    std::string code;
    code.reserve(postCode.size());
    // Only ASCII letters change case, and blanks and tabs are dropped wherever they are: "sw 1a"
    // becomes "SW1A".
    for (char c : postCode) {
        if (c == ' ' || c == '\t')
            continue;
        code += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return code;
}

bool PostCodePrefix::matches(const std::string& normalizedCode) const
{
    // Ends of one length compare character by character, so ranges of letters work too: "60614"
    // has the head "606", which lies inside 600-629.
    if (normalizedCode.size() < m_first.size())
        return false;
    const std::string_view head = std::string_view(normalizedCode).substr(0, m_first.size());
    return head >= m_first && head <= m_last;
}

std::string PostCodePrefix::text() const
{
    return m_first == m_last ? m_first : m_first + "-" + m_last;
}
