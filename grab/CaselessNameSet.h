#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Which of many names occur in a text, found in one pass over it (an Aho-Corasick automaton).
// Letters A to Z match either case and every other byte only itself, as a "(?i)" pattern of
// plain text does with the matcher's default character tables.
class CaselessNameSet
{
public:
    // names must not be empty.
    explicit CaselessNameSet(const std::vector<std::string>& names);

    // For each name, in the order given, whether it occurs in text.
    std::vector<bool> occurring(std::string_view text) const;

private:
    using State = std::uint32_t;

    void addName(std::string_view name);
    void linkFailures();
    State& next(State state, std::size_t symbol) { return m_next[state * m_symbols + symbol]; }
    State next(State state, std::size_t symbol) const { return m_next[state * m_symbols + symbol]; }
    State newState();

    std::vector<std::uint16_t> m_symbolOf; // byte → symbol; 0 for a byte in no name
    std::size_t m_symbols = 1;
    std::vector<State> m_next; // state and symbol → state
    std::vector<State> m_fail; // the state of the longest proper suffix that is a trie state
    std::vector<State> m_breadthFirst;
    std::vector<State> m_nameEnd; // each name's last state
};
