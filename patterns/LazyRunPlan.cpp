/*
 * Finds a lazy dot run that can be planned, from the callouts that a compile with automatic
 * callouts enumerates, and writes the pattern out again with numbered callouts where the automatic
 * ones stood, all but a step's own. Planning refuses a pattern that PatternOutline cannot follow,
 * one with a top-level alternation, and one whose callout positions do not rise. It then tries
 * each top-level ".*?" whose next item follows it directly: first an end of one literal character,
 * then a group whose alternatives each open with one. Numbering gives each kept callout its
 * number, and written compiles the result and checks it against the enumerated items.
 */
#include "patterns/LazyRunPlan.h"

#include "patterns/PatternOutline.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

const std::string_view kLazyDotRun = ".*?";
// What means more than itself outside a character class.
const std::string_view kMetaCharacters = "\\^$.[]|()?*+{}";
const std::string_view kQuantifierStarts = "*+?{";
// Each alternative of an ending group has a callout number of its own, and they go to 255.
constexpr std::size_t kMostAlternatives = 64;

// Automatic callouts carry the number 255; in a written pattern the number is the plan's own.
struct EnumeratedCallout
{
    std::size_t position;
    std::size_t itemLength;
    std::uint32_t number;
};

// Called for each callout in compiled order; returning 0 lets the enumeration go on.
int collectCallout(pcre2_callout_enumerate_block* block, void* data)
{
    static_cast<std::vector<EnumeratedCallout>*>(data)->push_back(
        {block->pattern_position, block->next_item_length, block->callout_number});
    return 0;
}

std::vector<EnumeratedCallout> calloutsOf(const pcre2_code* code)
{
    std::vector<EnumeratedCallout> callouts;
    // A failed enumeration drops the partial list; with no callouts, plan finds no run.
    if (pcre2_callout_enumerate(code, collectCallout, &callouts) != 0)
        callouts.clear();
    return callouts;
}

// A character that stands for itself and is not a line end, so the run can always move over
// it when what follows fails.
bool isOneLiteralCharacter(std::string_view item, char next)
{
    // A quantifier after the character repeats it, so one step would no longer try it once: "a*"
    // is refused.
    if (kQuantifierStarts.find(next) != std::string_view::npos)
        return false;
    // '>' passes, while '.' or a line feed does not.
    if (item.size() == 1)
        return item[0] != '\n' && kMetaCharacters.find(item[0]) == std::string_view::npos;
    // An escaped metacharacter such as "\." stands for itself; an escape such as "\d" is refused.
    return item.size() == 2 && item[0] == '\\' &&
           kMetaCharacters.find(item[1]) != std::string_view::npos;
}

// Which callouts a plan leaves out, and the number each other one is written with.
struct Numbering
{
    std::size_t run;                                     // the callout before the run
    std::set<std::size_t> dropped;                       // the steps' callouts
    std::map<std::size_t, std::uint32_t> stepIndexAfter; // a callout after a step's character

    // Example: with run 4, callout 5 dropped and 6 mapped to 0, index 6 gets kRunFound, 2 gets
    // kBeforeRun, 4 kRunStart and 9 kAfterRun; the map is looked up first, so an index past the
    // run can still be kRunFound.
    std::uint32_t numberOf(std::size_t index) const
    {
        const auto found = stepIndexAfter.find(index);
        if (found != stepIndexAfter.end())
            return LazyRunPlan::kRunFound + found->second;
        if (index < run)
            return LazyRunPlan::kBeforeRun;
        return index == run ? LazyRunPlan::kRunStart : LazyRunPlan::kAfterRun;
    }
};

class Planning
{
public:
    Planning(std::string_view pattern, std::vector<EnumeratedCallout> callouts)
        : m_pattern(pattern), m_outline(pattern), m_callouts(std::move(callouts))
    {
    }

    std::optional<LazyRunPlan> plan()
    {
        // The count relies on each of these refusals to keep the run reachable only through its
        // own start.
        if (!m_outline.followed() || m_outline.hasTopLevelAlternation() || !positionsRise())
            return std::nullopt;
        // run + 2 leaves room for the end's callout and the one after it; the first run whose end
        // fits decides, and when writing it out fails, no later run is tried.
        for (std::size_t run = 0; run + 2 < m_callouts.size(); ++run) {
            // The next callout must start where ".*?" ends, so nothing stands between the run and
            // its end.
            if (!isTopLevelRun(run) || !directlyFollows(run + 1, run))
                continue;
            std::optional<Numbering> numbering = endingInCharacter(run);
            if (!numbering)
                numbering = endingInGroup(run);
            if (numbering)
                return written(*numbering);
        }
        return std::nullopt;
    }

private:
    // A repeated group is compiled once for each repeat, its items with it.
    bool positionsRise() const
    {
        for (std::size_t index = 1; index < m_callouts.size(); ++index) {
            if (m_callouts[index].position <= m_callouts[index - 1].position)
                return false;
        }
        return true;
    }

    std::string_view itemAt(std::size_t index) const
    {
        return m_pattern.substr(m_callouts[index].position, m_callouts[index].itemLength);
    }

    bool isTopLevelRun(std::size_t index) const
    {
        return itemAt(index) == kLazyDotRun && m_outline.depthAt(m_callouts[index].position) == 0;
    }

    bool directlyFollows(std::size_t index, std::size_t before) const
    {
        return m_callouts[index].position ==
               m_callouts[before].position + m_callouts[before].itemLength;
    }

    // The callout at index tries one literal character, and the next callout follows it.
    bool triesOneCharacter(std::size_t index) const
    {
        if (index + 1 >= m_callouts.size())
            return false;
        const EnumeratedCallout& item = m_callouts[index];
        const std::size_t after = item.position + item.itemLength;
        // '\0' stands for the pattern's end, where no quantifier follows.
        const char next = after < m_pattern.size() ? m_pattern[after] : '\0';
        return directlyFollows(index + 1, index) && isOneLiteralCharacter(itemAt(index), next);
    }

    std::optional<Numbering> endingInCharacter(std::size_t run) const
    {
        if (!triesOneCharacter(run + 1))
            return std::nullopt;
        // Example: for "Mail.*?>", the callout before '>' is dropped and the one after it becomes
        // kRunFound + 0, so each step makes one callout.
        return Numbering{run, {run + 1}, {{run + 2, 0}}};
    }

    std::optional<Numbering> endingInGroup(std::size_t run) const
    {
        const std::string_view opener = itemAt(run + 1);
        if (opener != "(" && opener != "(?:")
            return std::nullopt;
        const std::optional<PatternOutline::Group> group =
            m_outline.groupAt(m_callouts[run + 1].position);
        // A quantified group repeats its alternatives, so one step would not try each of them
        // once, in order.
        if (!group || !isUnrepeatedClose(group->close))
            return std::nullopt;
        // Each alternative starts after the opener or after a bar: for "(ab|cd)" opening at 10,
        // the starts are 11 and 14.
        std::vector<std::size_t> starts{group->open + opener.size()};
        for (const std::size_t bar : group->bars)
            starts.push_back(bar + 1);
        // The alternatives take 1 to 64 past kRunFound, so the highest number written is 80.
        if (starts.size() > kMostAlternatives)
            return std::nullopt;
        Numbering numbering{run, {run + 1}, {}};
        std::size_t index = run + 2;
        for (const std::size_t start : starts) {
            // Skips the items of the previous alternative; positions rise, so a forward scan
            // reaches each start.
            while (index < m_callouts.size() && m_callouts[index].position < start)
                ++index;
            if (index >= m_callouts.size() || m_callouts[index].position != start ||
                !triesOneCharacter(index))
                return std::nullopt;
            // Numbered by its place among a step's callouts: the group's opener is 0, so the
            // alternatives take 1, 2 and on.
            numbering.stepIndexAfter[index + 1] =
                static_cast<std::uint32_t>(numbering.dropped.size());
            numbering.dropped.insert(index);
        }
        return numbering;
    }

    bool isUnrepeatedClose(std::size_t close) const
    {
        const char next = close + 1 < m_pattern.size() ? m_pattern[close + 1] : '\0';
        return kQuantifierStarts.find(next) == std::string_view::npos;
    }

    std::optional<LazyRunPlan> written(const Numbering& numbering) const
    {
        LazyRunPlan plan;
        // The option in force at the run tells the count whether a run that found nothing stops at
        // the line's end.
        plan.dotAll = m_outline.dotAllAt(m_callouts[numbering.run].position);
        plan.stepCallouts = static_cast<std::uint32_t>(numbering.dropped.size());
        std::size_t copied = 0;
        for (std::size_t index = 0; index < m_callouts.size(); ++index) {
            if (numbering.dropped.count(index) != 0)
                continue;
            const std::size_t position = m_callouts[index].position;
            plan.pattern.append(m_pattern.substr(copied, position - copied));
            // Each kept callout is written as "(?Cn)" just before its item; for "Mail.*?>", the
            // run and its end become "(?C2).*?>(?C16)".
            plan.pattern += "(?C" + std::to_string(numbering.numberOf(index)) + ")";
            copied = position;
        }
        plan.pattern.append(m_pattern.substr(copied));
        // Compiled without automatic callouts, since the written ones stand in their place.
        plan.code.reset(compileMultiLine(plan.pattern, 0));
        // Any difference in items or numbers gives no plan, so the count can never differ from an
        // item-by-item one.
        if (!plan.code || !holdsTheSameItems(plan.code.get(), numbering))
            return std::nullopt;
        return plan;
    }

    // The written pattern's code holds the automatic callouts' items, less the steps' callouts.
    bool holdsTheSameItems(const pcre2_code* code, const Numbering& numbering) const
    {
        const std::vector<EnumeratedCallout> kept = calloutsOf(code);
        // The kept callouts plus the dropped ones must make up exactly the enumerated ones.
        if (kept.size() + numbering.dropped.size() != m_callouts.size())
            return false;
        std::size_t next = 0;
        for (std::size_t index = 0; index < m_callouts.size(); ++index) {
            if (numbering.dropped.count(index) != 0)
                continue;
            const EnumeratedCallout& item = kept[next++];
            // Positions move with the written text, so only the item lengths and numbers are
            // compared, pair by pair.
            if (item.itemLength != m_callouts[index].itemLength ||
                item.number != numbering.numberOf(index))
                return false;
        }
        return true;
    }

    std::string_view m_pattern;
    PatternOutline m_outline;
    std::vector<EnumeratedCallout> m_callouts;
};

// The count takes a run that found nothing to stop at the next '\n', which matches the matcher
// only when its line end is a line feed.
bool linesEndAtLineFeedsOnly()
{
    std::uint32_t newline = 0;
    return pcre2_config(PCRE2_CONFIG_NEWLINE, &newline) >= 0 && newline == PCRE2_NEWLINE_LF;
}

} // namespace

std::optional<LazyRunPlan> LazyRunPlan::find(std::string_view pattern,
                                             const pcre2_real_code_8* autoCode)
{
    if (!linesEndAtLineFeedsOnly())
        return std::nullopt;
    // pattern must be the text autoCode was compiled from, since the callouts' positions index
    // into it.
    return Planning(pattern, calloutsOf(autoCode)).plan();
}
