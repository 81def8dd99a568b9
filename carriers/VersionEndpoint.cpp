/*
 * Recognizes the version check only by its exact path and query, and answers it with the
 * configured version text on one CRLF-ended line.
 */
#include "carriers/VersionEndpoint.h"

bool VersionEndpoint::matches(const httplib::Request& request)
{
    return request.path == "/cgi-bin/ChkVersion.exe" &&
           request.target == "/cgi-bin/ChkVersion.exe?Quotera";
}

std::string VersionEndpoint::answer(const std::string& versionText)
{
    return versionText + "\r\n";
}
