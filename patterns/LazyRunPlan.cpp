#include "patterns/LazyRunPlan.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace {

const std::string_view kLazyDotRun = ".*?";
// What means more than itself outside a character class.
const std::string_view kMetaCharacters = "\\^$.[]|()?*+{}";
const std::string_view kQuantifierStarts = "*+?{";
// The option letters that leave the items and the run's laziness as they are.
const std::string_view kFollowedOptions = "imsnJ-^";

struct EnumeratedCallout
{
    std::size_t position;
    std::size_t itemLength;
    std::uint32_t number;
};

int collectCallout(pcre2_callout_enumerate_block* block, void* data)
{
    static_cast<std::vector<EnumeratedCallout>*>(data)->push_back(
        {block->pattern_position, block->next_item_length, block->callout_number});
    return 0;
}

std::vector<EnumeratedCallout> calloutsOf(const pcre2_code* code)
{
    std::vector<EnumeratedCallout> callouts;
    if (pcre2_callout_enumerate(code, collectCallout, &callouts) != 0)
        callouts.clear();
    return callouts;
}

// Reads the pattern's structure up to the run at runAt: false for anything that could enter
// the run but through its start, or that this reading does not follow. dotAll is what the
// top-level option settings before the run leave of "s".
class TopLevelReading
{
public:
    TopLevelReading(std::string_view pattern, std::size_t runAt)
        : m_pattern(pattern), m_runAt(runAt)
    {
    }

    bool read()
    {
        while (m_at < m_pattern.size()) {
            if (m_at == m_runAt && m_depth != 0)
                return false;
            if (!step())
                return false;
        }
        return m_depth == 0;
    }

    bool dotAll() const { return m_dotAll; }

private:
    char at(std::size_t offset) const
    {
        return m_at + offset < m_pattern.size() ? m_pattern[m_at + offset] : '\0';
    }

    bool step()
    {
        switch (at(0)) {
        case '\\':
            // Quoted text, a recursion, or a control character that may be a parenthesis.
            if (at(1) == 'Q' || at(1) == 'c' || (at(1) == 'g' && (at(2) == '<' || at(2) == '\'')))
                return false;
            m_at += 2;
            return true;
        case '[':
            return skipClass();
        case '(':
            return openGroup();
        case ')':
            ++m_at;
            return m_depth-- > 0;
        case '|':
            ++m_at;
            return m_depth > 0;
        default:
            ++m_at;
            return true;
        }
    }

    bool skipClass()
    {
        std::size_t end = m_at + 1;
        if (end < m_pattern.size() && m_pattern[end] == '^')
            ++end;
        if (end < m_pattern.size() && m_pattern[end] == ']')
            ++end;
        while (end < m_pattern.size() && m_pattern[end] != ']') {
            if (m_pattern[end] == '\\') {
                end += 2;
            } else if (m_pattern.substr(end, 2) == "[:") {
                const std::size_t close = m_pattern.find(":]", end + 2);
                if (close == std::string_view::npos)
                    return false;
                end = close + 2;
            } else {
                ++end;
            }
        }
        m_at = end + 1;
        return end < m_pattern.size();
    }

    bool openGroup()
    {
        if (at(1) == '*')
            return false; // a verb or a start-of-pattern setting
        if (at(1) != '?') {
            ++m_at;
            ++m_depth;
            return true;
        }
        const char kind = at(2);
        if (kind == '#') {
            const std::size_t close = m_pattern.find(')', m_at);
            m_at = close == std::string_view::npos ? m_pattern.size() : close + 1;
            return close != std::string_view::npos;
        }
        if (kind == 'C' || kind == 'R' || kind == '&' || kind == '+' ||
            (kind >= '0' && kind <= '9') || (kind == '-' && at(3) >= '0' && at(3) <= '9') ||
            (kind == 'P' && at(3) == '>'))
            return false; // a callout of its own or a recursion
        if (isOptionLetter(kind))
            return readOptions();
        ++m_at;
        ++m_depth;
        return true;
    }

    static bool isOptionLetter(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '^';
    }

    // "(?is-m)" sets options for the rest of its group; "(?i:" opens a group with them.
    bool readOptions()
    {
        std::size_t end = m_at + 2;
        while (end < m_pattern.size() && isOptionLetter(m_pattern[end]))
            ++end;
        const std::string_view letters = m_pattern.substr(m_at + 2, end - m_at - 2);
        // Extended syntax moves the items; "U" makes the run greedy.
        if (end >= m_pattern.size() ||
            letters.find_first_not_of(kFollowedOptions) != std::string_view::npos)
            return false;
        const bool setting = m_pattern[end] == ')';
        if (setting && m_depth == 0 && m_at < m_runAt)
            applyTopLevel(letters);
        if (!setting)
            ++m_depth;
        m_at = end + 1;
        return true;
    }

    void applyTopLevel(std::string_view letters)
    {
        bool unsetting = false;
        for (const char letter : letters) {
            if (letter == '^')
                m_dotAll = false;
            else if (letter == '-')
                unsetting = true;
            else if (letter == 's')
                m_dotAll = !unsetting;
        }
    }

    std::string_view m_pattern;
    std::size_t m_runAt;
    std::size_t m_at = 0;
    int m_depth = 0;
    bool m_dotAll = false;
};

// A character that stands for itself and is not a line end, so the run can always move over
// it when what follows fails.
bool isOneLiteralCharacter(std::string_view item, char next)
{
    if (kQuantifierStarts.find(next) != std::string_view::npos)
        return false;
    if (item.size() == 1)
        return item[0] != '\n' && kMetaCharacters.find(item[0]) == std::string_view::npos;
    return item.size() == 2 && item[0] == '\\' &&
           kMetaCharacters.find(item[1]) != std::string_view::npos;
}

// The index of the first callout before a top-level lazy dot run followed by one literal.
std::optional<std::size_t> runCallout(std::string_view pattern,
                                      const std::vector<EnumeratedCallout>& callouts)
{
    for (std::size_t index = 0; index + 2 < callouts.size(); ++index) {
        const EnumeratedCallout& run = callouts[index];
        const EnumeratedCallout& literal = callouts[index + 1];
        if (pattern.substr(run.position, run.itemLength) != kLazyDotRun ||
            literal.position != run.position + run.itemLength ||
            callouts[index + 2].position != literal.position + literal.itemLength)
            continue;
        const std::size_t after = literal.position + literal.itemLength;
        const char next = after < pattern.size() ? pattern[after] : '\0';
        if (isOneLiteralCharacter(pattern.substr(literal.position, literal.itemLength), next))
            return index;
    }
    return std::nullopt;
}

LazyRunPlan::Callout numberFor(std::size_t index, std::size_t runIndex)
{
    if (index < runIndex)
        return LazyRunPlan::kBeforeRun;
    if (index == runIndex)
        return LazyRunPlan::kRunStart;
    return index == runIndex + 2 ? LazyRunPlan::kRunFound : LazyRunPlan::kAfterRun;
}

// The planned pattern compiles to the automatic callouts' items, less the one dropped.
bool sameItems(const std::string& planned, const std::vector<EnumeratedCallout>& automatic,
               std::size_t droppedIndex)
{
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    const std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> code(
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(planned.data()), planned.size(), PCRE2_MULTILINE,
                      &errorCode, &errorOffset, nullptr),
        &pcre2_code_free);
    if (!code)
        return false;
    const std::vector<EnumeratedCallout> written = calloutsOf(code.get());
    if (written.size() + 1 != automatic.size())
        return false;
    for (std::size_t index = 0, kept = 0; index < automatic.size(); ++index) {
        if (index == droppedIndex)
            continue;
        const EnumeratedCallout& item = written[kept++];
        if (item.itemLength != automatic[index].itemLength ||
            item.number != numberFor(index, droppedIndex - 1))
            return false;
    }
    return true;
}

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
    const std::vector<EnumeratedCallout> callouts = calloutsOf(autoCode);
    const std::optional<std::size_t> runIndex = runCallout(pattern, callouts);
    if (!runIndex)
        return std::nullopt;
    TopLevelReading reading(pattern, callouts[*runIndex].position);
    if (!reading.read())
        return std::nullopt;

    LazyRunPlan plan;
    plan.dotAll = reading.dotAll();
    std::size_t copied = 0;
    for (std::size_t index = 0; index < callouts.size(); ++index) {
        const std::size_t position = callouts[index].position;
        // A repeated group is compiled once for each repeat, its items with it.
        if (index > 0 && position <= callouts[index - 1].position)
            return std::nullopt;
        if (index == *runIndex + 1)
            continue;
        plan.pattern.append(pattern.substr(copied, position - copied));
        plan.pattern += "(?C" + std::to_string(numberFor(index, *runIndex)) + ")";
        copied = position;
    }
    plan.pattern.append(pattern.substr(copied));
    if (!sameItems(plan.pattern, callouts, *runIndex + 1))
        return std::nullopt;
    return plan;
}
