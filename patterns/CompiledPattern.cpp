#include "patterns/CompiledPattern.h"

#include "patterns/LazyRunPlan.h"
#include "patterns/PatternCompile.h"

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
    // A planned lazy run: the callouts each of its steps makes, and the next of them to be
    // made, while the run may still take steps that no callout sees.
    std::string_view text;
    bool dotAll = false;
    std::uint32_t stepCallouts = 1;
    bool runPending = false;
    PCRE2_SIZE runFrom = 0;
    std::uint32_t runStep = 0;
};

// Left out of the fuzzers' coverage and the sanitizers' checks: they run before every item of
// every search, their comparisons say nothing about the input, and they touch only the
// matcher's callout block and the count on the searching thread's stack. Their tracing took half
// of a fuzz run's time, the sanitizers' checks a sixth of a hostile page's.
#if defined(__clang__)
#define QUOTERA_NO_COVERAGE __attribute__((no_sanitize("coverage", "address", "undefined")))
#else
#define QUOTERA_NO_COVERAGE
#endif

// One item tried at position: one for the item, and the bytes moved over since the last.
QUOTERA_NO_COVERAGE inline void countItem(WorkCount& count, PCRE2_SIZE position)
{
    count.work += 1 + (position > count.lastPosition ? position - count.lastPosition
                                                     : count.lastPosition - position);
    count.lastPosition = position;
}

// The run's steps from where it stands to the step callout numbered step at position last:
// one for each callout, and one for each byte the run moves on.
QUOTERA_NO_COVERAGE inline void countStepsTo(WorkCount& count, PCRE2_SIZE last, std::uint32_t step)
{
    const PCRE2_SIZE moved = last - count.runFrom;
    countItem(count, count.runFrom);
    count.work += moved * count.stepCallouts + moved + step - count.runStep;
    count.lastPosition = last;
}

// Where a run that found nothing stopped: the text's end, or its next line end when the run's
// dot does not cross one.
QUOTERA_NO_COVERAGE PCRE2_SIZE runEnd(const WorkCount& count)
{
    if (count.dotAll)
        return count.text.size();
    const std::size_t lineEnd = count.text.find('\n', count.runFrom);
    return lineEnd == std::string_view::npos ? count.text.size() : lineEnd;
}

QUOTERA_NO_COVERAGE void settleRun(WorkCount& count)
{
    if (!count.runPending)
        return;
    countStepsTo(count, runEnd(count), count.stepCallouts - 1);
    count.runPending = false;
}

// What follows the character of step, found at position - 1, has begun. Should it fail, the
// run goes on with the next callout of that step, or with the next step.
QUOTERA_NO_COVERAGE void runFound(WorkCount& count, PCRE2_SIZE position, std::uint32_t step)
{
    countStepsTo(count, position - 1, step);
    if (step + 1 < count.stepCallouts) {
        count.runFrom = position - 1;
        count.runStep = step + 1;
    } else {
        count.runFrom = position;
        count.runStep = 0;
    }
}

// Automatic callouts come before every item of the pattern, at every start position; a
// pattern's own callouts count as items too.
QUOTERA_NO_COVERAGE int countWork(pcre2_callout_block* block, void* data)
{
    auto& count = *static_cast<WorkCount*>(data);
    countItem(count, block->current_position);
    return count.work > count.budget ? PCRE2_ERROR_CALLOUT : 0;
}

// The written-out callouts of a planned pattern: before every item but a run's steps. Any
// callout but those after the run's end means that a run still pending has found nothing.
QUOTERA_NO_COVERAGE int countPlannedWork(pcre2_callout_block* block, void* data)
{
    auto& count = *static_cast<WorkCount*>(data);
    const PCRE2_SIZE position = block->current_position;
    const std::uint32_t number = block->callout_number;
    if (number >= LazyRunPlan::kRunFound) {
        runFound(count, position, number - LazyRunPlan::kRunFound);
    } else if (number != LazyRunPlan::kAfterRun) {
        settleRun(count);
        if (number == LazyRunPlan::kRunStart) {
            count.runPending = true;
            count.runFrom = position;
            count.runStep = 0;
        }
    }
    countItem(count, position);
    return count.work > count.budget ? PCRE2_ERROR_CALLOUT : 0;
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
    bool plannedRun = false;
    bool dotAll = false;
    std::uint32_t stepCallouts = 1;
    ~Code() { pcre2_code_free(code); }
};

CompiledPattern::CompiledPattern(const std::string& pattern, Engine engine, Counting counting)
{
    const std::string_view text = upToNul(pattern);
    m_counted = !isPlainAlternation(text);
    pcre2_code* code = compileMultiLine(text, m_counted ? PCRE2_AUTO_CALLOUT : 0u);
    if (!code)
        return;
    m_code = std::make_unique<Code>();
    m_code->code = code;
    if (m_counted && counting == Counting::LazyRunsAtOnce)
        planLazyRun(text);
    if (engine == Engine::MachineCode)
        pcre2_jit_compile(m_code->code, PCRE2_JIT_COMPLETE);
}

void CompiledPattern::planLazyRun(std::string_view pattern)
{
    std::optional<LazyRunPlan> plan = LazyRunPlan::find(pattern, m_code->code);
    if (!plan)
        return;
    pcre2_code_free(m_code->code);
    m_code->code = plan->code.release();
    m_code->plannedRun = true;
    m_code->dotAll = plan->dotAll;
    m_code->stepCallouts = plan->stepCallouts;
}

CompiledPattern::~CompiledPattern() = default;

bool CompiledPattern::countsARunAtOnce() const
{
    return m_code && m_code->plannedRun;
}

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
    count.text = text;
    count.dotAll = m_code->dotAll;
    count.stepCallouts = m_code->stepCallouts;
    pcre2_set_depth_limit(context.get(), kDepthLimit);
    if (m_counted)
        pcre2_set_callout(context.get(), m_code->plannedRun ? countPlannedWork : countWork, &count);
    match.result = pcre2_match(m_code->code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(),
                               0, 0, data.get(), context.get());
    // A search that found nothing may end in a run that no callout saw end.
    if (match.result == PCRE2_ERROR_NOMATCH) {
        settleRun(count);
        if (count.work > count.budget)
            match.result = PCRE2_ERROR_CALLOUT;
    }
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
