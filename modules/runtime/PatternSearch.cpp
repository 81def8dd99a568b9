#include "modules/runtime/PatternSearch.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

// Far above what any carrier page needs, low enough that a runaway search ends in moments.
constexpr std::uint32_t kMatchLimit = 10'000'000;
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

std::unique_ptr<pcre2_code, CodeDeleter> compile(const std::string& pattern)
{
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    return std::unique_ptr<pcre2_code, CodeDeleter>(
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), PCRE2_MULTILINE,
                      &errorCode, &errorOffset, nullptr));
}

std::unique_ptr<pcre2_match_context, MatchContextDeleter> boundedContext()
{
    std::unique_ptr<pcre2_match_context, MatchContextDeleter> context(
        pcre2_match_context_create(nullptr));
    if (context) {
        pcre2_set_match_limit(context.get(), kMatchLimit);
        pcre2_set_depth_limit(context.get(), kDepthLimit);
    }
    return context;
}

} // namespace

std::optional<PatternSearch::Span> PatternSearch::firstTakenGroup(const std::string& pattern,
                                                                  const char* subject,
                                                                  std::size_t subjectBytes,
                                                                  int firstGroup)
{
    const auto code = compile(pattern);
    const auto context = boundedContext();
    const std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(
        pcre2_match_data_create(kGroupSlots, nullptr));
    if (!code || !context || !data)
        return std::nullopt;
    const int result = pcre2_match(code.get(), reinterpret_cast<PCRE2_SPTR>(subject), subjectBytes,
                                   0, 0, data.get(), context.get());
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
