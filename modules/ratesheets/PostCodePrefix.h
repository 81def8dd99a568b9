#pragma once

#include <optional>
#include <string>
#include <string_view>

// A post-code prefix of a rate sheet ("606", "SW1"), or a range of prefixes of one length
// ("600-629": every prefix from 600 to 629). Compared without blanks and without regard to case.
class PostCodePrefix
{
public:
    // Nothing when text is neither: empty, or a range whose ends differ in length or run
    // backwards.
    static std::optional<PostCodePrefix> read(std::string_view text);

    // A post code as it is compared: without blanks, in capitals.
    static std::string normalized(std::string_view postCode);

    // Whether a normalized post code starts with this prefix (or with one of the range).
    bool matches(const std::string& normalizedCode) const;
    // How many characters of the post code it matches: the longest match wins.
    std::size_t length() const { return m_first.size(); }
    // As written in the sheet, normalized ("600-629").
    std::string text() const;

private:
    PostCodePrefix(std::string first, std::string last);

    std::string m_first;
    std::string m_last; // equal to m_first for a single prefix
};
