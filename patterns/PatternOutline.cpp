/*
 * Scans the pattern once, left to right, from the constructor, recording how many groups are open
 * at each position, each group's parentheses and its own "|" positions, whether a "|" stands
 * outside every group, and where top-level settings change "s". step dispatches on the current
 * character to skipClass, openGroup (which hands settings to readOptions and opens groups through
 * enterGroup) and closeGroup. m_open holds the indices of the groups still open, so its size is
 * the depth written to m_depths. A false from any of them ends the scan with followed() false; the
 * queries only read what the scan left.
 */
#include "patterns/PatternOutline.h"

#include <algorithm>
#include <string>

namespace {

// The option letters that leave the items and the laziness of repeats as they are.
const std::string_view kFollowedOptions = "imsnJ-^";

bool isOptionLetter(char c)
{
    // Letters of either case count, so readOptions sees a whole run such as "xi" and can reject it
    // by kFollowedOptions.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '^';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether "s" is set after the letters of an option setting, from what it was before.
bool dotAllAfter(std::string_view letters, bool before)
{
    bool unsetting = false;
    bool dotAll = before;
    // "^" clears s and "-" makes later letters unset it: "s" gives true, "-s" false, "^s" true,
    // "i" keeps before.
    for (const char letter : letters) {
        if (letter == '^')
            dotAll = false;
        else if (letter == '-')
            unsetting = true;
        else if (letter == 's')
            dotAll = !unsetting;
    }
    return dotAll;
}

} // namespace

PatternOutline::PatternOutline(std::string_view pattern) : m_pattern(pattern)
{
    // One slot past the end keeps depthAt(pattern.size()) in range; -1 stays on positions never
    // read as items, such as class contents and escaped characters.
    m_depths.assign(pattern.size() + 1, -1);
    while (m_followed && m_at < m_pattern.size())
        m_followed = step();
    // A group left open makes the outline not followed even when every step succeeded.
    m_followed = m_followed && m_open.empty();
}

int PatternOutline::depthAt(std::size_t position) const
{
    return position < m_depths.size() ? m_depths[position] : -1;
}

bool PatternOutline::dotAllAt(std::size_t position) const
{
    bool dotAll = false;
    // Changes are appended in pattern order, so the last one strictly before position wins:
    // "(?s)a" gives true at 4 but false at 0.
    for (const auto& [setAt, value] : m_dotAllChanges) {
        if (setAt < position)
            dotAll = value;
    }
    return dotAll;
}

std::optional<PatternOutline::Group> PatternOutline::groupAt(std::size_t open) const
{
    const auto found = std::find_if(m_groups.begin(), m_groups.end(),
                                    [open](const Group& group) { return group.open == open; });
    if (found == m_groups.end())
        return std::nullopt;
    return *found;
}

char PatternOutline::at(std::size_t offset) const
{
    return m_at + offset < m_pattern.size() ? m_pattern[m_at + offset] : '\0';
}

bool PatternOutline::step()
{
    // Recorded before the character acts, so a "(" gets its outer depth and a ")" its inner one:
    // "a(b)c" reads 0, 0, 1, 1, 0.
    m_depths[m_at] = static_cast<int>(m_open.size());
    switch (at(0)) {
    case '\\':
        // Quoted text, a control character that may be a parenthesis, or a recursion.
        if (at(1) == 'Q' || at(1) == 'c' || (at(1) == 'g' && (at(2) == '<' || at(2) == '\'')))
            return false;
        // The escaped character is skipped too, so "\(" or "\|" never opens a group or splits
        // alternatives.
        m_at += 2;
        return true;
    case '[':
        return skipClass();
    case '(':
        return openGroup();
    case ')':
        return closeGroup();
    case '|':
        if (m_open.empty())
            m_topLevelAlternation = true;
        else
            m_groups[m_open.back()].bars.push_back(m_at);
        ++m_at;
        return true;
    default:
        ++m_at;
        return true;
    }
}

bool PatternOutline::skipClass()
{
    std::size_t end = m_at + 1;
    if (end < m_pattern.size() && m_pattern[end] == '^')
        ++end;
    // A "]" first, after an optional "^", is a member, not the end: "[]a]" and "[^]a]" are each
    // one class.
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
    // False when the class never closes; m_at is then past the end.
    return end < m_pattern.size();
}

bool PatternOutline::openGroup()
{
    if (at(1) == '*')
        return false; // a verb or a start-of-pattern setting
    if (at(1) != '?') {
        enterGroup(1);
        return true;
    }
    const char kind = at(2);
    if (kind == '#') {
        // A comment ends at the first ")", with no escapes inside it.
        const std::size_t close = m_pattern.find(')', m_at);
        m_at = close == std::string_view::npos ? m_pattern.size() : close + 1;
        return close != std::string_view::npos;
    }
    if (kind == 'C' || kind == 'R' || kind == '&' || kind == '+' || isDigit(kind) ||
        (kind == '-' && isDigit(at(3))) || (kind == 'P' && at(3) == '>'))
        return false; // a callout of its own or a recursion
    if (isOptionLetter(kind))
        return readOptions();
    // Other "(?" forms such as "(?:" or "(?=" open a group whose two-character opener is skipped.
    enterGroup(2);
    return true;
}

// "(?is-m)" sets options for the rest of its group; "(?i:" opens a group with them.
bool PatternOutline::readOptions()
{
    std::size_t end = m_at + 2;
    while (end < m_pattern.size() && isOptionLetter(m_pattern[end]))
        ++end;
    const std::string_view letters = m_pattern.substr(m_at + 2, end - m_at - 2);
    if (end >= m_pattern.size() ||
        letters.find_first_not_of(kFollowedOptions) != std::string_view::npos)
        return false;
    if (m_pattern[end] != ')') {
        // Anything but ")" after the letters opens a group with them: "(?i:" at 0 has end 3 and an
        // opener of 4.
        enterGroup(end + 1 - m_at);
        return true;
    }
    // Only top-level settings are kept, since one inside a group lasts only to that group's end;
    // dotAllAt(m_at + 1) is the state just before this setting.
    if (m_open.empty())
        m_dotAllChanges.emplace_back(m_at, dotAllAfter(letters, dotAllAt(m_at + 1)));
    m_at = end + 1;
    return true;
}

void PatternOutline::enterGroup(std::size_t opener)
{
    m_open.push_back(m_groups.size());
    m_groups.push_back({m_at, 0, {}});
    // The rest of the opener, such as "?:", gets the new depth.
    for (std::size_t offset = 1; offset < opener && m_at + offset < m_depths.size(); ++offset)
        m_depths[m_at + offset] = static_cast<int>(m_open.size());
    m_at += opener;
}

bool PatternOutline::closeGroup()
{
    // A ")" with no open group makes the pattern not followed.
    if (m_open.empty())
        return false;
    m_groups[m_open.back()].close = m_at;
    m_open.pop_back();
    ++m_at;
    return true;
}
