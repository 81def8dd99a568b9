/*
 * Cuts the text to the bytes searched and copies out the first taken group, or empty text.
 */
#include "patterns/FirstCapture.h"

#include "patterns/PatternSearcher.h"

std::string FirstCapture(const std::string& pattern, std::string_view text, int firstGroup,
                         long length)
{
    // substr clamps, so no NUL (find gives npos) or a length past the end keeps the whole text.
    const std::string_view searched = length < 0 ? text.substr(0, text.find('\0'))
                                                 : text.substr(0, static_cast<std::size_t>(length));
    return std::string(
        PatternSearcher().firstCapture(pattern, searched, firstGroup).value_or(std::string_view()));
}
