#include "modules/runtime/PatternSearch.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <memory>

namespace {

// Bounds the memory of a match that nests deeply; time is bounded by the step budget.
constexpr std::uint32_t kDepthLimit = 10'000;

struct CodeDeleter
{
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct MatchDataDeleter
{
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
struct MatchContextDeleter
{
    void operator()(pcre2_match_context* context) const { pcre2_match_context_free(context); }
};

struct StepCount
{
    std::uint64_t budget = 0;
    std::uint64_t steps = 0;
};

// PCRE2's own match limit starts afresh at every start position, so a page that fails the
// pattern at each of its bytes after a long try costs the square of its size within the limit.
// Automatic callouts come before every item of the pattern, at every start position, so
// counting them counts the work of the whole search.
int countStep(pcre2_callout_block*, void* data)
{
    auto* count = static_cast<StepCount*>(data);
    return ++count->steps > count->budget ? PCRE2_ERROR_CALLOUT : 0;
}

std::unique_ptr<pcre2_code, CodeDeleter> compile(const std::string& pattern)
{
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    std::unique_ptr<pcre2_code, CodeDeleter> code(
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                      PCRE2_MULTILINE | PCRE2_AUTO_CALLOUT, &errorCode, &errorOffset, nullptr));
    // The machine-code matcher finds the same matches about three times as fast; where it
    // cannot be had the interpreter, with the same budget, does the work.
    if (code)
        pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE);
    return code;
}

std::unique_ptr<pcre2_match_context, MatchContextDeleter> countingContext(StepCount& count)
{
    std::unique_ptr<pcre2_match_context, MatchContextDeleter> context(
        pcre2_match_context_create(nullptr));
    if (context) {
        pcre2_set_depth_limit(context.get(), kDepthLimit);
        pcre2_set_callout(context.get(), countStep, &count);
    }
    return context;
}

} // namespace

std::optional<PatternSearch::Span>
PatternSearch::firstTakenGroup(const char* subject, std::size_t subjectBytes, int firstGroup)
{
    StepCount count;
    count.budget = budgetFor(subjectBytes);
    const auto code = compile(m_pattern);
    const auto context = countingContext(count);
    const std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(
        pcre2_match_data_create(kGroupSlots, nullptr));
    if (!code || !context || !data)
        return std::nullopt;
    const int result = pcre2_match(code.get(), reinterpret_cast<PCRE2_SPTR>(subject), subjectBytes,
                                   0, 0, data.get(), context.get());
    m_steps = std::min(count.steps, count.budget);
    m_ranOut = result == PCRE2_ERROR_CALLOUT;
    if (result < 0)
        return std::nullopt;
    // Zero means a group beyond the slots took part; the slots themselves are filled.
    const int reported = result == 0 ? kGroupSlots : result;
    const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(data.get());
    for (int group = std::max(0, firstGroup); group < reported; ++group) {
        const PCRE2_SIZE start = offsets[2 * group];
        const PCRE2_SIZE end = offsets[2 * group + 1];
        if (start == PCRE2_UNSET)
            continue;
        // "\K" can leave a match ending before it starts.
        return Span{start, end > start ? end - start : 0};
    }
    return std::nullopt;
}
