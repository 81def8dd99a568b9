/*
 * Builds version texts from the build's major, minor and patch numbers, each call using its own
 * buffer.
 */
#include "update/VersionText.h"

#include <cstdio>

std::string VersionText()
{
    char text[32];
    std::snprintf(text, sizeof text, "%d.%d.%d", QUOTERA_VERSION_MAJOR, QUOTERA_VERSION_MINOR,
                  QUOTERA_VERSION_PATCH);
    return text;
}

std::string versionLine()
{
    return "Quotera " + VersionText();
}
