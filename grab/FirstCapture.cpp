/*
 * Returns the first capture from firstGroup on, searched in the text cut to the given length.
 */
#include "grab/FirstCapture.h"

#include "grab/CaptureSearch.h"

std::string FirstCapture(const std::string& pattern, std::string_view text, int firstGroup,
                         long length)
{
    // A negative length makes the text end at its first NUL.
    const std::string_view searched = length < 0 ? text.substr(0, text.find('\0'))
                                                 : text.substr(0, static_cast<std::size_t>(length));
    return CaptureSearch().firstCapture(pattern, searched, firstGroup);
}
