#include "patterns/CompiledPattern.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <memory>

namespace {

// Bounds the memory of a match that nests deeply; time is bounded by the work count.
constexpr std::uint32_t kDepthLimit = 10'000;

const std::string_view kCaselessPrefix = "(?i)";
// What has a meaning outside a character class, besides "|"; a NUL ends the pattern.
const std::string_view kSyntaxCharacters = std::string_view("\\^$.[()?*+{\0", 12);

struct MatchDataDeleter
{
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
struct MatchContextDeleter
{
    void operator()(pcre2_match_context* context) const { pcre2_match_context_free(context); }
};

struct WorkCount
{
    std::uint64_t budget = 0;
    std::uint64_t work = 0;
    PCRE2_SIZE lastPosition = 0;
};

// Left out of the fuzzers' coverage and the sanitizers' checks: it runs before every item of
// every search, its one comparison says nothing about the input, and it touches only the
// matcher's callout block and the count on the searching thread's stack. Its tracing took half
// of a fuzz run's time, the sanitizers' checks a sixth of a hostile page's.
#if defined(__clang__)
#define QUOTERA_NO_COVERAGE __attribute__((no_sanitize("coverage", "address", "undefined")))
#else
#define QUOTERA_NO_COVERAGE
#endif

// Automatic callouts come before every item of the pattern, at every start position.
QUOTERA_NO_COVERAGE int countWork(pcre2_callout_block* block, void* data)
{
    auto* count = static_cast<WorkCount*>(data);
    const PCRE2_SIZE position = block->current_position;
    count->work += 1 + (position > count->lastPosition ? position - count->lastPosition
                                                       : count->lastPosition - position);
    count->lastPosition = position;
    return count->work > count->budget ? PCRE2_ERROR_CALLOUT : 0;
}

void takeSpans(pcre2_match_data* data, PatternMatch& match)
{
    const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(data);
    for (std::size_t slot = 0; slot < PatternMatch::kSlots; ++slot) {
        if (offsets[2 * slot] == PCRE2_UNSET)
            continue;
        match.spans[slot] = {offsets[2 * slot], offsets[2 * slot + 1]};
    }
}

} // namespace

struct CompiledPattern::Code
{
    pcre2_code* code = nullptr;
    ~Code() { pcre2_code_free(code); }
};

CompiledPattern::CompiledPattern(const std::string& pattern, Engine engine)
{
    const std::string_view text = upToNul(pattern);
    m_counted = !isPlainAlternation(text);
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(),
                                     PCRE2_MULTILINE | (m_counted ? PCRE2_AUTO_CALLOUT : 0u),
                                     &errorCode, &errorOffset, nullptr);
    if (!code)
        return;
    m_code = std::make_unique<Code>();
    m_code->code = code;
    if (engine == Engine::MachineCode)
        pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
}

CompiledPattern::~CompiledPattern() = default;

PatternMatch CompiledPattern::search(std::string_view text) const
{
    PatternMatch match;
    if (!m_code)
        return match;
    const std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(
        pcre2_match_data_create(PatternMatch::kSlots, nullptr));
    const std::unique_ptr<pcre2_match_context, MatchContextDeleter> context(
        pcre2_match_context_create(nullptr));
    if (!data || !context)
        return match;
    WorkCount count;
    count.budget = workFor(text.size());
    pcre2_set_depth_limit(context.get(), kDepthLimit);
    if (m_counted)
        pcre2_set_callout(context.get(), countWork, &count);
    match.result = pcre2_match(m_code->code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(),
                               0, 0, data.get(), context.get());
    match.work = std::min(count.work, count.budget);
    match.ranOutOfWork = match.result == PCRE2_ERROR_CALLOUT;
    if (match.result >= 0)
        takeSpans(data.get(), match);
    return match;
}

std::string_view CompiledPattern::upToNul(const std::string& pattern)
{
    return std::string_view(pattern.c_str());
}

bool CompiledPattern::isPlainAlternation(std::string_view pattern)
{
    if (pattern.substr(0, kCaselessPrefix.size()) == kCaselessPrefix)
        pattern.remove_prefix(kCaselessPrefix.size());
    return pattern.find_first_of(kSyntaxCharacters) == std::string_view::npos;
}

bool CompiledPattern::isPlainText(std::string_view text)
{
    return text.find_first_of(kSyntaxCharacters) == std::string_view::npos &&
           text.find('|') == std::string_view::npos;
}
