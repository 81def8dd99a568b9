/*
 * Finds where a delivery address is written: from the end of the first address label's match, over
 * up to kMostLines non-blank lines, to the first blank line after text.
 */
#include "grab/AddressBlock.h"

namespace {

const std::string kAddressLabel =
    R"re((?i)\b(?:ship(?:ping)?[ \t]+(?:to|address)|deliver(?:y)?[ \t]+(?:to|address)|)re"
    R"re(buyer'?s[ \t]+address|consignee|recipient|destination|lieferadresse|versandadresse|)re"
    R"re(lieferanschrift|versand[ \t]+an|empf(?:\xc3\xa4|ae)nger|adresse[ \t]+de[ \t]+livraison|)re"
    R"re(destinataire)\b|^[ \t]*(?:to|address)[ \t]*:)re";

// CR counts as blank so that a line ending in CRLF still reads as empty.
bool isBlank(std::string_view line)
{
    // A browser's copy of an HTML mail leaves lines of tabs and no-break spaces between cells.
    std::size_t at = 0;
    while (at < line.size()) {
        if (line[at] == ' ' || line[at] == '\t' || line[at] == '\r') {
            ++at;
        } else if (line.substr(at, 2) == "\xc2\xa0") {
            at += 2;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<AddressBlock> AddressBlock::find(const GrabText& text, const LabelPlaces& labels)
{
    const std::optional<PatternMatch> label =
        labels.firstMatch(text, LabelPlaces::Label::Address, kAddressLabel);
    if (!label)
        return std::nullopt;
    const std::string_view all = text.text();
    const std::size_t start = label->spans[0].end;
    std::size_t at = start;
    std::size_t lines = 0;
    while (at < all.size() && lines < kMostLines) {
        const std::size_t lineEnd = std::min(all.find('\n', at), all.size());
        const bool blank = isBlank(all.substr(at, lineEnd - at));
        // Blank lines before any text are passed over, so "Ship to\n\nName\nStreet\n\nThanks"
        // gives a block from just after "to" through "Street\n", ending where the second blank
        // line starts.
        if (blank && lines > 0)
            break;
        if (!blank)
            ++lines;
        // On a last line with no newline, at stays at the text's end, which ends the loop.
        at = lineEnd < all.size() ? lineEnd + 1 : lineEnd;
    }
    return AddressBlock(start, at);
}
