/*
 * Splits a recorded raw HTTP request into its head lines and its body, and reads the request
 * target and header values from them. Header names match in any case. Each function works from the
 * raw text anew on every call.
 */
#include "tests/support/RequestText.h"

#include <strings.h>

#include <algorithm>
#include <sstream>

std::vector<std::string> headerLines(const std::string& request)
{
    std::vector<std::string> lines;
    // Only the text before the first blank line is read. With no blank line, find gives npos and
    // the whole request counts as the head.
    std::istringstream in(request.substr(0, request.find("\r\n\r\n")));
    for (std::string line; std::getline(in, line);) {
        // getline splits on \n alone, so the \r of each CRLF is removed here.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

int countHeader(const std::vector<std::string>& lines, const std::string& name)
{
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        // The name must be followed directly by a colon, so "Host" matches "host: x" but not
        // "Hostname: x" or "Host : x".
        return l.size() > name.size() && l[name.size()] == ':' &&
               strncasecmp(l.c_str(), name.c_str(), name.size()) == 0;
    }));
}

bool hasLine(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string targetOf(const std::string& request)
{
    // The first line is the request line; "GET /rates HTTP/1.1", for example, gives "/rates", the
    // text between its first and last spaces.
    const std::string line = headerLines(request).front();
    const std::size_t start = line.find(' ') + 1;
    return line.substr(start, line.rfind(' ') - start);
}

std::string headerValue(const std::string& request, const std::string& name)
{
    for (const std::string& line : headerLines(request)) {
        // A one-line list reuses countHeader to test this line's name.
        if (countHeader({line}, name) == 0)
            continue;
        // Only spaces after the colon are skipped, so "Host:  a" gives "a".
        const std::size_t value = line.find_first_not_of(' ', name.size() + 1);
        return value == std::string::npos ? std::string() : line.substr(value);
    }
    return std::string();
}

std::string bodyOf(const std::string& request)
{
    return request.substr(request.find("\r\n\r\n") + 4);
}

std::string patternedBody(std::size_t bytes)
{
    std::string body(bytes, ' ');
    for (std::size_t i = 0; i < bytes; ++i)
        body[i] = static_cast<char>('a' + i % 23);
    return body;
}
