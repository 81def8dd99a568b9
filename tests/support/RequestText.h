#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Reading the raw requests a LoopbackServer recorded.

// The request line and the header lines, without their line ends.
std::vector<std::string> headerLines(const std::string& request);
// Lines whose header name is `name`, whatever its case.
int countHeader(const std::vector<std::string>& lines, const std::string& name);
bool hasLine(const std::vector<std::string>& lines, const std::string& line);
// The target of the request line: a path, or a full address when sent to a proxy.
std::string targetOf(const std::string& request);
// The value of the first header called `name`, whatever its case, without the blanks after the
// colon; empty when there is none.
std::string headerValue(const std::string& request, const std::string& name);
std::string bodyOf(const std::string& request);

// A recognisable body: a cut at the wrong place shows in the bytes, not only in the size.
std::string patternedBody(std::size_t bytes);

inline const std::string kAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)";
constexpr long kTimeoutSeconds = 5;
