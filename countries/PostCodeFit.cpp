/*
 * Checks a typed post code against its country entry's pattern from the pattern cache, trimming
 * both first.
 */
#include "countries/PostCodeFit.h"

#include "patterns/PatternCache.h"

bool PostCodeFit::fits(const CountryEntry& entry, const QString& postCode)
{
    const std::string pattern = entry.postCodePattern.trimmed().toStdString();
    if (pattern.empty())
        return true;
    const auto compiled = PatternCache::pattern(pattern);
    if (!compiled || !compiled->compiled())
        return true;
    const std::string code = postCode.trimmed().toStdString();
    const PatternMatch match = compiled->search(code);
    if (match.result <= 0)
        return false;
    const PatternMatch::Span whole = match.spans[0];
    // Span 0 is the whole match, and a match that starts after 0 or ends before the code's end
    // leaves extra text around it.
    return whole.start == 0 && whole.end == code.size();
}
