#include "grab/GrabValue.h"

#include "grab/GrabNumber.h"

namespace {

// An amount of money: after a currency sign or code, before one, or bare with two decimals and
// no unit after it (so never "4.75 lb" or "25.40 x"). Its digits may be grouped ("1,249.00",
// "1.299,00"). Groups 1 to 3 hold the number, whichever way it was written.
const std::string kMoney =
    R"re((?:(?:(?:US|CA|C|AU|A|NZ)?\$|\xc2\xa3|\xe2\x82\xac|\b(?:USD|CAD|EUR|GBP)\b)[ \t]*))re"
    R"re((\d{1,3}(?:,\d{3})+(?:\.\d{1,2})?|\d{1,3}(?:\.\d{3})+(?:,\d{1,2})?|\d+(?:[.,]\d{1,2})?))re"
    R"re((?!\d|[.,]\d)|)re"
    R"re((\d{1,3}(?:,\d{3})+(?:\.\d{1,2})?|\d{1,3}(?:\.\d{3})+(?:,\d{1,2})?|\d+(?:[.,]\d{1,2})?))re"
    R"re([ \t]*(?:\xe2\x82\xac|\xc2\xa3|\$|\b(?:EUR|USD|CAD|GBP)\b)|)re"
    R"re(\b(\d{1,3}(?:,\d{3})+\.\d\d|\d{1,3}(?:\.\d{3})+,\d\d|\d+[.,]\d\d)(?!\d|[.,]\d))re"
    R"re((?![ \t]*(?:lbs?|oz|kgs?|g\b|cm|mm|in\b|x\b|")))re";
// The gap after a label: on its line, or on the next as a browser copies a table.
const std::string kLabelGap = R"re([^\n\d]{0,60}?(?:\n[^\n\d]{0,10}?)?)re";
// The goods' value: declared (for customs) or the subtotal of the items.
const std::string kGoodsValue =
    R"re((?i)(?:declared[ \t]+value|customs[ \t]+value|valeur[ \t]+d(?:\xc3\xa9|e)clar)re"
    R"re((?:\xc3\xa9|e)e|sous-total|sub-?total|zwischensumme|warenwert))re" +
    kLabelGap + "(?:" + kMoney + ")";
const std::string kOrderTotal = R"re((?i)(?:\btotal|gesamtsumme|gesamtbetrag|rechnungsbetrag))re"
                                R"re(\b)re" +
                                kLabelGap + "(?:" + kMoney + ")";
// The same amounts where no label says which, searched from a sign or digit on (a currency code
// before the number is left out, which a search over a long page would pay for at every letter).
const std::string kAnyMoney =
    R"re((?:\$|\xc2\xa3|\xe2\x82\xac)[ \t]*)re"
    R"re((\d{1,3}(?:,\d{3})+(?:\.\d{1,2})?|\d{1,3}(?:\.\d{3})+(?:,\d{1,2})?|\d+(?:[.,]\d{1,2})?))re"
    R"re((?!\d|[.,]\d)|)re"
    R"re((\d{1,3}(?:,\d{3})+(?:\.\d{1,2})?|\d{1,3}(?:\.\d{3})+(?:,\d{1,2})?|\d+(?:[.,]\d{1,2})?))re"
    R"re([ \t]*(?:\xe2\x82\xac|\xc2\xa3|\$|(?i:EUR|USD|CAD|GBP)\b)|)re"
    R"re((\d{1,3}(?:,\d{3})+\.\d\d|\d{1,3}(?:\.\d{3})+,\d\d|\d+[.,]\d\d)(?!\d|[.,]\d))re"
    R"re((?![ \t]*(?i:lbs?|oz|kgs?|g\b|cm|mm|in\b|x\b|")))re";

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether kAnyMoney can match at all: a currency sign, a currency code (a label of its own) or a
// number with two decimals. A long page without them is not searched.
bool mayHoldMoney(std::string_view text, const LabelPlaces& labels)
{
    if (labels.has(LabelPlaces::Label::CurrencyCode) ||
        text.find_first_of('$') != std::string_view::npos ||
        text.find("\xc2\xa3") != std::string_view::npos ||
        text.find("\xe2\x82\xac") != std::string_view::npos)
        return true;
    for (std::size_t at = 1; at + 2 < text.size(); ++at) {
        if ((text[at] == '.' || text[at] == ',') && isDigit(text[at - 1]) &&
            isDigit(text[at + 1]) && isDigit(text[at + 2]))
            return true;
    }
    return false;
}

} // namespace

void GrabValue(const GrabText& text, const LabelPlaces& labels, GrabbedForm& form)
{
    std::optional<PatternMatch> match =
        labels.firstMatch(text, LabelPlaces::Label::GoodsValue, kGoodsValue);
    if (!match)
        match = labels.firstMatch(text, LabelPlaces::Label::Total, kOrderTotal);
    if (!match && mayHoldMoney(text.text(), labels))
        match = text.match(kAnyMoney);
    if (!match)
        return;
    const std::string amount = match->firstTaken(text.text(), 1);
    if (amount.empty())
        return;
    form.value = GrabNumber::twoDecimals(GrabNumber::read(GrabNumber::pointed(amount)));
    form.dataFound = true;
}
