#pragma once

#include "patterns/PatternMatch.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// One pattern compiled with the multi-line option alone and searched once from the start of a
// text, with room for the whole match and nine groups. The pattern is a C string: only its
// characters up to a NUL count. The text searched is every byte given, NULs included.
//
// The work rule. A search is bounded whatever the text. The matcher's own limits start afresh at
// every start position and do not count what one item reads, so a pattern that starts over at
// every byte, or a repeat that runs on over the text from each of many places, costs the square
// or the cube of the text's length within them. Instead every item tried and every byte the
// matcher moves over between items, at all start positions together, count as work against
// kBaseWork and kWorkPerByte for each byte searched; a search that runs out finds nothing.
// Real texts take up to 4 a byte (carrier pages with the modules' patterns) and up to about 30
// (a page of numbers with the grab's weight patterns). Patterns that are plain text with
// alternatives, such as the country names, cannot backtrack further than their own length and
// are not counted.
//
// Both engines make the same steps, so the interpreter and the machine-code matcher give the
// same result for every text, also when the work runs out. A lazy dot run's steps are counted at
// once where that gives the same count (see LazyRunPlan).
class CompiledPattern
{
public:
    enum class Engine
    {
        Interpreter,
        MachineCode, // falls back to the interpreter where it cannot be had
    };

    enum class Counting
    {
        LazyRunsAtOnce,
        EveryItem, // each item's own callout: what the other way is held to
    };

    static constexpr std::uint64_t kBaseWork = 100'000;
    static constexpr std::uint64_t kWorkPerByte = 32;

    CompiledPattern(const std::string& pattern, Engine engine,
                    Counting counting = Counting::LazyRunsAtOnce);
    ~CompiledPattern();
    CompiledPattern(const CompiledPattern&) = delete;
    CompiledPattern& operator=(const CompiledPattern&) = delete;

    bool compiled() const { return m_code != nullptr; }
    // Whether a lazy dot run of the pattern has its steps counted at once.
    bool countsARunAtOnce() const;

    // Safe to call from several threads at once.
    PatternMatch search(std::string_view text) const;

    static std::uint64_t workFor(std::size_t bytes)
    {
        return kBaseWork + kWorkPerByte * static_cast<std::uint64_t>(bytes);
    }

    // The part of pattern that counts: up to its first NUL.
    static std::string_view upToNul(const std::string& pattern);
    // Plain text and "|" only, after an optional leading "(?i)": nothing in it can repeat.
    static bool isPlainAlternation(std::string_view pattern);
    // No character that means anything in a pattern, "|" included.
    static bool isPlainText(std::string_view text);

private:
    void planLazyRun(std::string_view pattern);

    struct Code;
    std::unique_ptr<Code> m_code;
    bool m_counted = true;
};
