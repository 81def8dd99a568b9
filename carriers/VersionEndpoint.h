#pragma once

#include <httplib.h>

#include <string>

// The maker's version endpoint: one line, the current version text.
class VersionEndpoint
{
public:
    static bool matches(const httplib::Request& request);
    static std::string answer(const std::string& versionText);
};
