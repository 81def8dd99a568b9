/*
 * Weighs each match of a country's post-code pattern and returns the text of the best one. choose
 * walks the matches left to right, at most kMostMatches of them. For each, scoreOf refuses a match
 * that is not a whole token or that follows a non-address label, and otherwise ranks it by the
 * address block, a nearby region code or country name, or nothing. Only a strictly higher score
 * replaces the best so far, so among equal scores the earliest wins. A match inside the address
 * block ends the search at once.
 */
#include "grab/PostCodeChoice.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

// Two-letter codes, each followed by one blank. afterRegionCode reads them at a stride of three.
const std::string kUsStates = "AL AK AZ AR CA CO CT DE DC FL GA HI ID IL IN IA KS KY LA ME MD MA "
                              "MI MN MS MO MT NE NV NH NJ NM NY NC ND OH OK OR PA RI SC SD TN TX "
                              "UT VT VA WA WV WI WY PR VI GU AS MP AA AE AP";
const std::string kCanadianProvinces = "AB BC MB NB NL NS NT NU ON PE QC SK YT";

// Words that make the number after them an order's, a customer's or a phone's.
const std::string_view kNotAddressLabels[] = {
    "order",  "invoice", "rechnung", "bestell", "commande", "kunden",   "customer",
    "client", "tel",     "phone",    "fax",     "mobile",   "tracking", "sku",
    "item",   "ref",     "no.",      "nr.",     "n\xc2\xb0"};
// How far before a code such a label is looked for.
constexpr std::size_t kLabelReach = 16;
// The most words between a code and the country's name after it (a town: "München").
constexpr int kMostWordsToCountry = 2;

// Scores of a kept match, where higher is better. A score of 0 means the match is refused.
constexpr int kAnywhere = 1;
constexpr int kNextToRegionOrCountry = 2;
constexpr int kInAddressBlock = 3;

bool isAsciiAlnum(char c)
{
    // std::isalnum may accept bytes above 0x7f in some locales. The second test keeps UTF-8 bytes
    // from joining a code into a word.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 && static_cast<unsigned char>(c) < 0x80;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

char lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool startsCaseless(std::string_view text, std::string_view prefix)
{
    if (prefix.empty() || text.size() < prefix.size())
        return false;
    for (std::size_t at = 0; at < prefix.size(); ++at) {
        if (lower(text[at]) != lower(prefix[at]))
            return false;
    }
    return true;
}

std::size_t findCaseless(std::string_view text, std::string_view name)
{
    // An empty name is never found, so an empty entry in countryNames cannot pass for a country.
    for (std::size_t at = 0; !name.empty() && at + name.size() <= text.size(); ++at) {
        if (startsCaseless(text.substr(at), name))
            return at;
    }
    return std::string_view::npos;
}

// Example: in "12-80331" the code 80331 is refused because a hyphen with a digit before it joins
// it to 12. In "D-80331" the hyphen follows a letter, so the code stands whole.
bool isWhole(std::string_view text, std::size_t start, std::size_t end)
{
    if (start > 0) {
        const char before = text[start - 1];
        if (isAsciiAlnum(before))
            return false;
        if ((before == '-' || before == '.') && start > 1 && isDigit(text[start - 2]))
            return false;
    }
    if (end < text.size()) {
        const char after = text[end];
        if (isAsciiAlnum(after))
            return false;
        if ((after == '-' || after == '.') && end + 1 < text.size() && isDigit(text[end + 1]))
            return false;
    }
    return true;
}

std::size_t lineStart(std::string_view text, std::size_t at)
{
    const std::size_t newline = at == 0 ? std::string_view::npos : text.rfind('\n', at - 1);
    return newline == std::string_view::npos ? 0 : newline + 1;
}

std::size_t lineEnd(std::string_view text, std::size_t at)
{
    return std::min(text.find('\n', at), text.size());
}

bool afterNotAddressLabel(std::string_view text, std::size_t start)
{
    // The window runs back at most kLabelReach bytes and never past the line's start, so a label
    // on the previous line does not count. "Order no. 80331" is refused because "order" lies
    // inside the window.
    const std::size_t from = std::max(lineStart(text, start), start - std::min(start, kLabelReach));
    const std::string_view before = text.substr(from, start - from);
    const std::size_t lastSign = before.find_last_not_of(" \t");
    if (lastSign != std::string_view::npos && before[lastSign] == '#')
        return true;
    for (std::size_t at = 0; at < before.size(); ++at) {
        // A label must begin a word. For the window's first byte, the byte before the window
        // decides, and at the text's start a blank is assumed.
        const char previous = at > 0 ? before[at - 1] : from > 0 ? text[from - 1] : ' ';
        if (isAsciiAlnum(previous))
            continue;
        // Labels are matched as prefixes, so "Bestellnummer" matches "bestell" and "Telefon"
        // matches "tel".
        for (const std::string_view label : kNotAddressLabels) {
            if (startsCaseless(before.substr(at), label))
                return true;
        }
    }
    return false;
}

bool afterRegionCode(std::string_view text, std::size_t start, const std::string& codes)
{
    std::size_t at = start;
    // Blanks, tabs and commas are stepped back over, and at least one must separate the region
    // code from the post code. For ", IL 62704" this yields IL.
    while (at > 0 && (text[at - 1] == ' ' || text[at - 1] == ',' || text[at - 1] == '\t'))
        --at;
    if (at == start || at < 2)
        return false;
    const std::string_view code = text.substr(at - 2, 2);
    if (!std::isupper(static_cast<unsigned char>(code[0])) ||
        !std::isupper(static_cast<unsigned char>(code[1])))
        return false;
    // The two capitals must stand alone. "YORK 10001" gives RK, which is refused because O
    // precedes it.
    if (at > 2 && isAsciiAlnum(text[at - 3]))
        return false;
    // Codes are compared at offsets 0, 3, 6 and so on. An empty list matches nothing.
    for (std::size_t listed = 0; listed + 2 <= codes.size(); listed += 3) {
        if (codes.compare(listed, 2, code) == 0)
            return true;
    }
    return false;
}

// Few words and no digits: a town's name, punctuation and blanks.
bool isShortGap(std::string_view gap)
{
    int words = 0;
    bool inWord = false;
    for (const char c : gap) {
        if (isDigit(c))
            return false;
        // Bytes of 0x80 and above count as letters, so "München" is one word.
        const bool letter = std::isalpha(static_cast<unsigned char>(c)) != 0 ||
                            static_cast<unsigned char>(c) >= 0x80;
        if (letter && !inWord)
            ++words;
        inWord = letter;
    }
    return words <= kMostWordsToCountry;
}

bool beforeCountryName(std::string_view text, std::size_t end,
                       const std::vector<std::string>& names)
{
    const std::size_t restEnd = lineEnd(text, end);
    const std::string_view rest = text.substr(end, restEnd - end);
    // The code's own line is tried first. A listed name anywhere after the code counts when no
    // digit and at most two words lie between them.
    for (const std::string& name : names) {
        const std::size_t at = findCaseless(rest, name);
        if (at != std::string_view::npos && isShortGap(rest.substr(0, at)))
            return true;
    }
    // Otherwise the rest of the line must itself be a short gap and a next line must exist. "80331
    // München" with "Germany" on the next line passes, because " München" is one word.
    if (restEnd >= text.size() || !isShortGap(rest))
        return false;
    std::string_view next = text.substr(restEnd + 1, lineEnd(text, restEnd + 1) - restEnd - 1);
    // Leading blanks and tabs of the next line are dropped before its start is compared with the
    // names.
    next.remove_prefix(std::min(next.find_first_not_of(" \t"), next.size()));
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& name) { return startsCaseless(next, name); });
}

int scoreOf(std::string_view text, std::size_t start, std::size_t end,
            const PostCodeChoice::Place& place)
{
    // Refusals are tested first, so a code after an order label scores 0 even inside the address
    // block.
    if (!isWhole(text, start, end) || afterNotAddressLabel(text, start))
        return 0;
    if (place.block && place.block->holds(start))
        return kInAddressBlock;
    if (afterRegionCode(text, start, place.regionCodes) ||
        beforeCountryName(text, end, place.countryNames))
        return kNextToRegionOrCountry;
    return kAnywhere;
}

} // namespace

std::string PostCodeChoice::choose(const GrabText& text, const std::string& pattern,
                                   const Place& place)
{
    const std::string_view all = text.text();
    std::size_t from = 0;
    int bestScore = 0;
    std::string best;
    for (int tries = 0; tries < kMostMatches && from <= all.size(); ++tries) {
        // Each search starts at from, so its spans are relative to from and are shifted before
        // scoring.
        const PatternMatch match = text.searcher().search(pattern, all.substr(from));
        if (match.result <= 0)
            break;
        const std::optional<PatternMatch::Span> code = match.firstTakenGroup(1);
        // An empty code span is not scored, but the search still moves on past the match.
        if (code && code->end > code->start) {
            const int score = scoreOf(all, from + code->start, from + code->end, place);
            if (score > bestScore) {
                bestScore = score;
                best = std::string(all.substr(from + code->start, code->end - code->start));
            }
            // No score is higher than kInAddressBlock, so later matches are not searched.
            if (bestScore == kInAddressBlock)
                break;
        }
        // Moving past the match's end, or one byte past its start when the match was empty, keeps
        // the loop from finding the same match again.
        from += std::max(match.spans[0].end, match.spans[0].start + 1);
    }
    // Empty when no match scored above 0.
    return best;
}

// Only the exact list names "USA" and "Canada" have codes. Any other name gets an empty text,
// which afterRegionCode never matches.
std::string PostCodeChoice::regionCodesOf(const std::string& listName)
{
    if (listName == "USA")
        return kUsStates;
    if (listName == "Canada")
        return kCanadianProvinces;
    return std::string();
}
