#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

// A pattern's groups, alternatives and top-level "s" option, read from its text without
// compiling it. Quoted text, control-character escapes, verbs, recursions, callouts of its own
// and the option letters that move items ("x") or make repeats greedy ("U") are not followed:
// a pattern with any of them, or with groups that do not close, reads as not followed.
class PatternOutline
{
public:
    struct Group
    {
        std::size_t open;
        std::size_t close = 0;
        std::vector<std::size_t> bars; // its own alternatives' "|"
    };

    explicit PatternOutline(std::string_view pattern);

    bool followed() const { return m_followed; }
    bool hasTopLevelAlternation() const { return m_topLevelAlternation; }
    // How many groups are open at position, which must lie outside any character class.
    int depthAt(std::size_t position) const;
    // Whether "s" is in force at a top-level position, from the options set before it.
    bool dotAllAt(std::size_t position) const;
    // The group whose "(" stands at open.
    std::optional<Group> groupAt(std::size_t open) const;

private:
    char at(std::size_t offset) const;
    bool step();
    bool skipClass();
    bool openGroup();
    bool readOptions();
    bool closeGroup();
    void enterGroup(std::size_t opener);

    std::string_view m_pattern;
    std::size_t m_at = 0;
    bool m_followed = true;
    bool m_topLevelAlternation = false;
    std::vector<int> m_depths;                                 // at each position read
    std::vector<std::pair<std::size_t, bool>> m_dotAllChanges; // top-level settings of "s"
    std::vector<Group> m_groups;
    std::vector<std::size_t> m_open; // indices into m_groups
};
