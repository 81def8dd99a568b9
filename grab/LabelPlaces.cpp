/*
 * Finds where each kind of label word begins in a text, in one left-to-right pass at construction,
 * and keeps up to kMostPlaces offsets per label in ascending order. Keywords are grouped by their
 * first two letters, so each word start costs one table look-up before the few candidates are
 * matched letter by letter, with blanks allowed to stretch. firstMatch then runs a pattern only in
 * the kReach bytes after each stored offset and turns the spans back into whole-text offsets. The
 * object must therefore be built from the same text later passed to firstMatch.
 */
#include "grab/LabelPlaces.h"

#include <algorithm>
#include <array>
#include <string_view>

struct LabelPlaces::Keyword
{
    std::string_view word; // lower case; a blank stands for any run of blanks and tabs
    Label label;
    bool aloneBeforeColon = false; // a label only at a line's start with a colon after ("To:")
};

namespace {

using Keyword = LabelPlaces::Keyword;

using Label = LabelPlaces::Label;

// Each label pattern's words, as they start a word of the text: every match of a label pattern
// begins with one of them.
constexpr Keyword kKeywords[] = {
    {"ship to", Label::Address},
    {"shipping to", Label::Address},
    {"shipping address", Label::Address},
    {"deliver to", Label::Address},
    {"delivery to", Label::Address},
    {"delivery address", Label::Address},
    {"buyer", Label::Address},
    {"consignee", Label::Address},
    {"recipient", Label::Address},
    {"destination", Label::Address},
    {"lieferadresse", Label::Address},
    {"versandadresse", Label::Address},
    {"lieferanschrift", Label::Address},
    {"versand an", Label::Address},
    {"empf", Label::Address},
    {"adresse de", Label::Address},
    {"destinataire", Label::Address},
    {"to", Label::Address, true},
    {"address", Label::Address, true},
    {"weight", Label::Weight},
    {"gewicht", Label::Weight},
    {"paketgewicht", Label::Weight},
    {"versandgewicht", Label::Weight},
    {"bruttogewicht", Label::Weight},
    {"poids", Label::Weight},
    {"dimension", Label::Size},
    {"size", Label::Size},
    {"package", Label::Size},
    {"parcel", Label::Size},
    {"box", Label::Size},
    {"carton", Label::Size},
    {"colis", Label::Size},
    {"ma\xc3\x9f"
     "e",
     Label::Size},
    {"masse", Label::Size},
    {"paketma", Label::Size},
    {"abmessung", Label::Size},
    {"taille", Label::Size},
    {"format", Label::Size},
    {"declared", Label::GoodsValue},
    {"customs", Label::GoodsValue},
    {"valeur", Label::GoodsValue},
    {"sous-total", Label::GoodsValue},
    {"subtotal", Label::GoodsValue},
    {"sub-total", Label::GoodsValue},
    {"zwischensumme", Label::GoodsValue},
    {"warenwert", Label::GoodsValue},
    {"total", Label::Total},
    {"gesamtsumme", Label::Total},
    {"gesamtbetrag", Label::Total},
    {"rechnungsbetrag", Label::Total},
    {"eur", Label::CurrencyCode},
    {"usd", Label::CurrencyCode},
    {"cad", Label::CurrencyCode},
    {"gbp", Label::CurrencyCode},
};

constexpr std::size_t kLetters = 26;

// The keywords by their first two letters (every keyword has two), so most word starts are
// passed over after one look-up.
struct KeywordTable
{
    // Filled once at construction. The first two bytes of every keyword must be lower-case a to z,
    // since slot maps only those into byStart.
    KeywordTable()
    {
        for (const Keyword& keyword : kKeywords)
            byStart[slot(keyword.word[0], keyword.word[1])].push_back(&keyword);
    }

    // The row is the first letter and the column the second, so "bo" (box) is 1 * 26 + 14 = 40.
    static std::size_t slot(char first, char second)
    {
        return static_cast<std::size_t>(first - 'a') * kLetters +
               static_cast<std::size_t>(second - 'a');
    }

    std::array<std::vector<const Keyword*>, kLetters * kLetters> byStart;
};

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiAlnum(char c)
{
    return isAsciiLetter(c) || (c >= '0' && c <= '9');
}

// Only A to Z are folded. UTF-8 letter bytes pass unchanged, so they must match a keyword byte for
// byte.
char folded(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// How long the keyword is where text begins with it, 0 where it does not.
std::size_t lengthAtStart(std::string_view text, std::string_view lowerWord)
{
    std::size_t at = 0;
    for (const char wanted : lowerWord) {
        // A blank in the keyword needs at least one blank or tab in the text and consumes the
        // whole run. So "Ship" followed by three blanks and "to" matches "ship to" with length 9.
        if (wanted == ' ') {
            if (at >= text.size() || !isBlank(text[at]))
                return 0;
            while (at < text.size() && isBlank(text[at]))
                ++at;
        } else {
            if (at >= text.size() || folded(text[at]) != wanted)
                return 0;
            ++at;
        }
    }
    // Nothing after the keyword is checked, so a longer word that begins with it ("boxes",
    // "totals") counts as well.
    return at;
}

bool startsLine(std::string_view text, std::size_t at)
{
    while (at > 0 && isBlank(text[at - 1]))
        --at;
    return at == 0 || text[at - 1] == '\n';
}

bool colonFollows(std::string_view text)
{
    const std::size_t sign = text.find_first_not_of(" \t");
    return sign != std::string_view::npos && text[sign] == ':';
}

} // namespace

LabelPlaces::LabelPlaces(std::string_view text)
{
    // Built on first use and shared by every LabelPlaces.
    static const KeywordTable table;
    for (std::size_t at = 0; at + 1 < text.size(); ++at) {
        // Only starts of two ASCII letters are looked up. A start counts only where the byte
        // before is not an ASCII letter or digit, so "Subtotal" is tried at its S and not at its
        // b.
        if (!isAsciiLetter(text[at]) || !isAsciiLetter(text[at + 1]) ||
            (at > 0 && isAsciiAlnum(text[at - 1])))
            continue;
        const std::vector<const Keyword*>& keywords =
            table.byStart[KeywordTable::slot(folded(text[at]), folded(text[at + 1]))];
        if (!keywords.empty())
            noteAt(text, at, keywords);
    }
}

void LabelPlaces::noteAt(std::string_view text, std::size_t at,
                         const std::vector<const Keyword*>& keywords)
{
    const std::string_view rest = text.substr(at);
    for (const Keyword* const listed : keywords) {
        const Keyword& keyword = *listed;
        const std::size_t length = lengthAtStart(rest, keyword.word);
        // Keywords marked aloneBeforeColon ("to", "address") count only when a colon follows after
        // optional blanks and the word starts its line. Any "to" in running text is therefore
        // passed over.
        if (length == 0 || (keyword.aloneBeforeColon &&
                            !(colonFollows(rest.substr(length)) && startsLine(text, at))))
            continue;
        // The constructor scans in ascending order, so each label's list stays in text order.
        // Places beyond kMostPlaces are dropped.
        std::vector<std::size_t>& places = m_places[static_cast<std::size_t>(keyword.label)];
        // One place for a word that starts several keywords of a label ("versandadresse").
        if (places.size() < kMostPlaces && (places.empty() || places.back() != at))
            places.push_back(at);
    }
}

std::optional<PatternMatch> LabelPlaces::firstMatch(const GrabText& text, Label label,
                                                    const std::string& pattern) const
{
    const std::string_view all = text.text();
    for (const std::size_t place : m_places[static_cast<std::size_t>(label)]) {
        // substr stops at the text's end, so a label near the end gets a shorter stretch.
        const std::string_view stretch = all.substr(place, kReach);
        PatternMatch match = text.searcher().search(pattern, stretch);
        if (match.result <= 0)
            continue;
        // The searcher's spans count from the stretch's start. Adding place makes them whole-text
        // offsets, while groups not taken keep kNotTaken.
        for (PatternMatch::Span& span : match.spans) {
            if (span.start != PatternMatch::kNotTaken) {
                span.start += place;
                span.end += place;
            }
        }
        // The first place in text order that yields a match decides, and later places are not
        // searched.
        return match;
    }
    return std::nullopt;
}
