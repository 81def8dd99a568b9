#pragma once

#include <string>
#include <string_view>

// Searches the first length bytes of text once with pattern (compiled with the multi-line option
// alone) and returns the first group, from firstGroup on, that took part in the match; group 0
// is the whole match. A negative length means the text up to its first NUL, as for a C string;
// a length beyond the text is cut to it. Empty text for no match, no such group, a pattern that
// does not compile, and a search that ran out of work (see CompiledPattern): the callers cannot
// tell those from a group that matched nothing, and all treat empty text as "not found".
//
// Patterns are compiled once per process and shared; safe to call from any thread.
std::string FirstCapture(const std::string& pattern, std::string_view text, int firstGroup,
                         long length);
