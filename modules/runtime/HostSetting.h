#pragma once

#include <string>

// A carrier host setting ("host", "host:port", or either after "http://" or "https://") of this
// module, checked before anything is sent: another scheme, a blank, a line break or another
// control character, or a character that would end the host part of an address ("/", "?", "#",
// "@", "\"), or a port that is not a number from 1 to 65535, means the text cannot name a host.
// Such a setting could only fail later for a reason that names no setting, or put the rest of its
// text into the request.
class HostSetting
{
public:
    // The setting's text, or its default when it was never set. Empty when the text is not a
    // valid host; the lookup's note then names the setting.
    static std::string read(const char* name, const char* defaultValue);

    static bool isValidHost(const std::string& text);
};
