#pragma once

#include "grab/CaptureMatch.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// One pattern of the grab, compiled with the multi-line option alone and searched once from the
// start of a text, with room for the whole match and nine groups.
//
// A search is bounded whatever the text. The matcher's own limits start afresh at every start
// position and do not count what one item reads, so a long run of digits would cost the cube of
// its length with the weight patterns. Instead every item tried and every byte the matcher moves
// over between items, at all start positions together, count as work against kBaseWork and
// kWorkPerByte for each byte searched; a search that runs out finds nothing. Real texts take up
// to about 20 a byte (a page of numbers with the weight patterns). Patterns that are plain text
// with alternatives, such as the country names, cannot backtrack further than their own length
// and are not counted.
//
// Both engines make the same steps, so the interpreter and the machine-code matcher give the
// same result for every text, also when the work runs out.
class CapturePattern
{
public:
    enum class Engine
    {
        Interpreter,
        MachineCode, // falls back to the interpreter where it cannot be had
    };

    static constexpr std::uint64_t kBaseWork = 100'000;
    static constexpr std::uint64_t kWorkPerByte = 32;

    // Only the pattern's characters up to a NUL count, as for a C string.
    CapturePattern(const std::string& pattern, Engine engine);
    ~CapturePattern();
    CapturePattern(const CapturePattern&) = delete;
    CapturePattern& operator=(const CapturePattern&) = delete;

    // Safe to call from several threads at once.
    CaptureMatch search(std::string_view text) const;

    static std::uint64_t workFor(std::size_t bytes)
    {
        return kBaseWork + kWorkPerByte * static_cast<std::uint64_t>(bytes);
    }

    // Plain text and "|" only, after an optional leading "(?i)": nothing in it can repeat.
    static bool isPlainAlternation(std::string_view pattern);
    // No character that means anything in a pattern, "|" included.
    static bool isPlainText(std::string_view text);

private:
    struct Code;
    std::unique_ptr<Code> m_code;
    bool m_counted = true;
};
