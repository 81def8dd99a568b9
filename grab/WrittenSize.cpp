/*
 * Finds a parcel's three dimensions in a text and gives each in the form's units. find prefers a
 * three-number match within reach of a size label and otherwise takes a match anywhere in the
 * text. sideOrder then reads an ordering such as L x W x H from the match's line to assign the
 * written positions to height, width and length. The numbers are kept as written, with points for
 * decimals, along with one unit. inFormUnits converts through millimetres only when that unit
 * differs from the form's.
 */
#include "grab/WrittenSize.h"

#include "grab/GrabNumber.h"
#include "units/ShippingUnits.h"

#include <cctype>
#include <string_view>

namespace {

// Groups: 1, 3 and 4 the numbers, 2 the unit after the first, 5 the unit after the last.
const std::string kThreeNumbers =
    R"re((\d+(?:[.,]\d+)?)(?:[ \t]*(cm|mm|in(?:ch(?:es)?)?\b|"|''|\xe2\x80\xb3))?)re"
    R"re([ \t]*(?:x|X|\xc3\x97|by|\*)[ \t]*)re"
    R"re((\d+(?:[.,]\d+)?)(?:[ \t]*(?:cm|mm|in(?:ch(?:es)?)?\b|"|''|\xe2\x80\xb3))?)re"
    R"re([ \t]*(?:x|X|\xc3\x97|by|\*)[ \t]*)re"
    R"re((\d+(?:[.,]\d+)?)(?:[ \t]*(cm|mm|in(?:ch(?:es)?)?\b|"|''|\xe2\x80\xb3))?)re";
const std::string kLabelledThreeNumbers =
    R"re((?i)(?:dimension|\bsize|\bpackage|\bparcel|\bbox|\bcarton|\bcolis|ma(?:\xc3\x9f|ss)e\b|)re"
    R"re(abmessung|\btaille|\bformat)[^\n\d]{0,30}?)re" +
    kThreeNumbers;
// The order a line names: "L x W x H", "L x B x H" (Breite), "L x l x H" (largeur).
const std::string kSideOrder =
    R"re(\b([LlWwBbHh])[ \t]*(?:x|\xc3\x97|\*)[ \t]*([LlWwBbHh])[ \t]*(?:x|\xc3\x97|\*)[ \t]*)re"
    R"re(([LlWwBbHh])\b)re";

// The number groups in written order. The middle number's unit is not captured, so only the first
// and last units can be read.
constexpr std::array<std::size_t, 3> kNumberGroups{1, 3, 4};
constexpr std::size_t kFirstUnitGroup = 2;
constexpr std::size_t kLastUnitGroup = 5;
// Indices into m_sides, in the order of the Side enum.
constexpr std::size_t kHeight = 0;
constexpr std::size_t kWidth = 1;
constexpr std::size_t kLength = 2;

std::string_view groupOf(std::string_view text, const PatternMatch& match, std::size_t group)
{
    const PatternMatch::Span span = match.spans[group];
    // A group at or past the match's reported result, or one not taken, reads as empty.
    if (static_cast<int>(group) >= match.result || span.start == PatternMatch::kNotTaken)
        return std::string_view();
    return text.substr(span.start, span.end - span.start);
}

// Where each written number goes: the sides in the order the letters name them, when they name
// each side once.
std::optional<std::array<std::size_t, 3>> orderNamed(std::string_view letters)
{
    // When a capital L is present, a small l is the width ("L x l x H"). Without a capital L, a
    // small l is the length.
    const bool capitalLength = letters.find('L') != std::string_view::npos;
    std::array<std::size_t, 3> sides{};
    std::array<bool, 3> named{};
    for (std::size_t at = 0; at < letters.size(); ++at) {
        std::size_t side = kHeight;
        switch (letters[at]) {
        case 'L':
            side = kLength;
            break;
        case 'l':
            side = capitalLength ? kWidth : kLength;
            break;
        case 'W':
        case 'w':
        case 'B':
        case 'b':
            side = kWidth;
            break;
        // H, h and any other letter stand for the height.
        default:
            side = kHeight;
            break;
        }
        // A side named twice, as in "L x L x H" or "l x w x l", makes the letters unusable, and
        // the default order is used instead.
        if (named[side])
            return std::nullopt;
        named[side] = true;
        // sides[at] is the side that the at-th written number fills. For "L x W x H" that is
        // length, width, height.
        sides[at] = side;
    }
    return sides;
}

std::array<std::size_t, 3> sideOrder(const GrabText& text, std::size_t matchStart,
                                     std::size_t matchEnd)
{
    const std::string_view all = text.text();
    // Only the line or lines the match spans are searched. A "(L x W x H)" on the numbers' line
    // counts, but one on the line above does not.
    const std::size_t newlineBefore =
        matchStart == 0 ? std::string_view::npos : all.rfind('\n', matchStart - 1);
    const std::size_t lineStart = newlineBefore == std::string_view::npos ? 0 : newlineBefore + 1;
    const std::size_t lineEnd = std::min(all.find('\n', matchEnd), all.size());
    const std::string_view line = all.substr(lineStart, lineEnd - lineStart);
    const PatternMatch named = text.searcher().search(kSideOrder, line);
    if (named.result > 0) {
        std::string letters;
        for (std::size_t group = 1; group <= 3; ++group)
            letters += std::string(groupOf(line, named, group));
        if (const auto order = orderNamed(letters))
            return *order;
    }
    // Without a usable naming, the first number is the height, the second the width and the third
    // the length.
    return {kHeight, kWidth, kLength};
}

} // namespace

std::optional<WrittenSize> WrittenSize::find(const GrabText& text, const LabelPlaces& labels)
{
    std::optional<PatternMatch> labelled =
        labels.firstMatch(text, LabelPlaces::Label::Size, kLabelledThreeNumbers);
    // firstMatch returns its spans as whole-text offsets, which groupOf then reads from all.
    const PatternMatch match = labelled ? *labelled : text.match(kThreeNumbers);
    if (match.result <= 0)
        return std::nullopt;
    const std::string_view all = text.text();
    const std::array<std::size_t, 3> order =
        sideOrder(text, match.spans[0].start, match.spans[0].end);
    std::array<std::string, 3> sides;
    // Example: "30 x 20 x 15 cm" on a line naming L x W x H gives a length of 30, a width of 20
    // and a height of 15.
    for (std::size_t written = 0; written < 3; ++written)
        sides[order[written]] = GrabNumber::pointed(groupOf(all, match, kNumberGroups[written]));
    // The unit after the last number wins. Failing that, the unit after the first number is used.
    std::string unit(groupOf(all, match, kLastUnitGroup));
    if (unit.empty())
        unit = groupOf(all, match, kFirstUnitGroup);
    for (char& c : unit)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Anything other than cm or mm is taken as inches, including inch marks, "in", "inches" and no
    // unit at all.
    const Unit sizeUnit = unit == "cm"   ? Unit::Centimetres
                          : unit == "mm" ? Unit::Millimetres
                                         : Unit::Inches;
    return WrittenSize(std::move(sides), sizeUnit);
}

std::string WrittenSize::inFormUnits(Side side, bool metric) const
{
    const std::string& written = m_sides[static_cast<std::size_t>(side)];
    // Centimetres for a metric form and inches for an imperial one are returned exactly as
    // written, without rounding.
    if ((m_unit == Unit::Centimetres && metric) || (m_unit == Unit::Inches && !metric))
        return written;
    // Millimetres are read as written and need no scaling before the final division.
    double millimetres = GrabNumber::read(written);
    if (m_unit == Unit::Centimetres)
        millimetres *= ShippingUnits::kMillimetresPerCentimetre;
    else if (m_unit == Unit::Inches)
        millimetres *= ShippingUnits::kMillimetresPerInch;
    return GrabNumber::twoDecimals(metric ? millimetres / ShippingUnits::kMillimetresPerCentimetre
                                          : millimetres / ShippingUnits::kMillimetresPerInch);
}
