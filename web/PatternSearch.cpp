/*
 * Runs one work-bounded pattern search and turns its first taken group into a start and length,
 * keeping the work spent and whether it ran out for stepsTaken and ranOutOfSteps.
 */
#include "web/PatternSearch.h"

#include "patterns/CompiledPattern.h"

#include <string_view>

std::optional<PatternSearch::Span>
PatternSearch::firstTakenGroup(const char* subject, std::size_t subjectBytes, int firstGroup)
{
    const PatternMatch match =
        m_searcher.search(m_pattern, std::string_view(subject, subjectBytes));
    m_steps = match.work;
    m_ranOut = match.ranOutOfWork;
    const std::optional<PatternMatch::Span> group = match.firstTakenGroup(firstGroup);
    if (!group)
        return std::nullopt;
    // A group spanning bytes 4 to 10 becomes start 4, length 6.
    return Span{group->start, group->end - group->start};
}

std::uint64_t PatternSearch::budgetFor(std::size_t subjectBytes)
{
    return CompiledPattern::workFor(subjectBytes);
}
