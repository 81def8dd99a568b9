/*
 * Finds which of a list of names occur anywhere in a text, with ASCII letters matched regardless
 * of case. The constructor numbers the bytes the names use, builds a trie of the names, then links
 * failures so every state has a move for every symbol. occurring runs the text through once and
 * then spreads the reached states along the failure links.
 */
#include "grab/CaselessNameSet.h"

#include <limits>

namespace {

constexpr std::uint32_t kAbsent = std::numeric_limits<std::uint32_t>::max();

unsigned char folded(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

} // namespace

CaselessNameSet::CaselessNameSet(const std::vector<std::string>& names) : m_symbolOf(256, 0)
{
    for (const std::string& name : names) {
        for (const char c : name) {
            std::uint16_t& symbol = m_symbolOf[folded(c)];
            if (symbol == 0)
                symbol = static_cast<std::uint16_t>(m_symbols++);
        }
    }
    // Symbols were numbered by folded bytes, so uppercase letters must take the lowercase symbol
    // here, before addName walks the names unfolded.
    for (unsigned char upper = 'A'; upper <= 'Z'; ++upper)
        m_symbolOf[upper] = m_symbolOf[folded(static_cast<char>(upper))];
    // The root must come after the symbol count is final, because every state's row is m_symbols
    // entries wide.
    newState();
    for (const std::string& name : names)
        addName(name);
    linkFailures();
}

CaselessNameSet::State CaselessNameSet::newState()
{
    const auto state = static_cast<State>(m_fail.size());
    m_next.resize(m_next.size() + m_symbols, kAbsent);
    m_fail.push_back(0);
    return state;
}

void CaselessNameSet::addName(std::string_view name)
{
    State state = 0;
    for (const char c : name) {
        const std::size_t symbol = m_symbolOf[static_cast<unsigned char>(c)];
        if (next(state, symbol) == kAbsent) {
            const State added = newState();
            next(state, symbol) = added;
        }
        state = next(state, symbol);
    }
    // A duplicate name walks the same path and shares its end state.
    m_nameEnd.push_back(state);
}

// Turns the trie into an automaton with a move for every state and symbol.
void CaselessNameSet::linkFailures()
{
    m_breadthFirst.push_back(0);
    for (std::size_t symbol = 0; symbol < m_symbols; ++symbol) {
        State& child = next(0, symbol);
        if (child == kAbsent) {
            child = 0;
        } else {
            m_fail[child] = 0;
            m_breadthFirst.push_back(child);
        }
    }
    for (std::size_t at = 1; at < m_breadthFirst.size(); ++at) {
        const State state = m_breadthFirst[at];
        for (std::size_t symbol = 0; symbol < m_symbols; ++symbol) {
            // The failure state is shallower and so already has every move filled in; this is why
            // the breadth-first order is needed.
            const State fallback = next(m_fail[state], symbol);
            State& child = next(state, symbol);
            if (child == kAbsent) {
                child = fallback;
            } else {
                m_fail[child] = fallback;
                m_breadthFirst.push_back(child);
            }
        }
    }
}

std::vector<bool> CaselessNameSet::occurring(std::string_view text) const
{
    std::vector<unsigned char> reached(m_fail.size(), 0);
    State state = 0;
    for (const char c : text) {
        state = next(state, m_symbolOf[static_cast<unsigned char>(c)]);
        reached[state] = 1;
    }
    // A state reached means every suffix of its text occurred too; deeper states come later in
    // breadth-first order, so one backward sweep hands that on along the failure links.
    for (std::size_t at = m_breadthFirst.size(); at-- > 1;) {
        const State reachedState = m_breadthFirst[at];
        if (reached[reachedState])
            reached[m_fail[reachedState]] = 1;
    }
    // With the names "he" and "she", the text "she" reaches only the "she" state; the sweep marks
    // its failure state "he", so both names occur.
    std::vector<bool> occurs(m_nameEnd.size());
    for (std::size_t name = 0; name < m_nameEnd.size(); ++name)
        occurs[name] = reached[m_nameEnd[name]] != 0;
    return occurs;
}
