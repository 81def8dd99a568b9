#pragma once

#include "grab/GrabText.h"
#include "grab/LabelPlaces.h"

#include <cstddef>
#include <optional>
#include <string_view>

// Where a text gives the address a parcel goes to: the lines after its first address label
// ("Ship to", "Shipping address", "Deliver to", "Destination", "Consignee", "To:" at a line's
// start, and the same in French and German), from the label's own line on, past blank lines
// right after the label, up to the next blank line or six lines of text.
class AddressBlock
{
public:
    static constexpr std::size_t kMostLines = 6;

    static std::optional<AddressBlock> find(const GrabText& text, const LabelPlaces& labels);

    std::size_t start() const { return m_start; }
    std::size_t end() const { return m_end; }
    bool holds(std::size_t offset) const { return offset >= m_start && offset < m_end; }
    std::string_view in(std::string_view text) const
    {
        return text.substr(m_start, m_end - m_start);
    }

private:
    AddressBlock(std::size_t start, std::size_t end) : m_start(start), m_end(end) {}

    std::size_t m_start;
    std::size_t m_end;
};
