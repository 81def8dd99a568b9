#pragma once

#include "grab/GrabText.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Where a text's labels are: the words that start an address, a weight, a size, the goods'
// value or a total ("Ship to", "Paketgewicht", "Dimensions", "Subtotal", "Total"), found in one
// pass at word starts, ignoring the case of A to Z. A labelled pattern is then searched only in a
// short stretch from each label on, so the labels cost next to nothing on a long page that has
// none, and a page with thousands of them is searched at a bounded number of places.
class LabelPlaces
{
public:
    enum class Label
    {
        Address,
        Weight,
        Size,
        GoodsValue,
        Total,
        CurrencyCode, // "EUR", "USD", "CAD", "GBP": no label, but a sign of money
    };

    // A word that starts a label, as the source file lists them.
    struct Keyword;

    // Only so many places of one label are tried.
    static constexpr std::size_t kMostPlaces = 32;
    // How far from a label's start its value is looked for.
    static constexpr std::size_t kReach = 128;

    explicit LabelPlaces(std::string_view text);

    bool has(Label label) const { return !m_places[static_cast<std::size_t>(label)].empty(); }

    // The first match of pattern in the stretch after one of label's places, in text order, with
    // its spans as places in the whole text; nothing when none matches.
    std::optional<PatternMatch> firstMatch(const GrabText& text, Label label,
                                           const std::string& pattern) const;

private:
    static constexpr std::size_t kLabels = 6;

    void noteAt(std::string_view text, std::size_t at, const std::vector<const Keyword*>& keywords);

    std::array<std::vector<std::size_t>, kLabels> m_places;
};
