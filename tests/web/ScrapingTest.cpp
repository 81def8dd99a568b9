// Reading carrier pages: pattern groups, form fields and the numbers in them.
#include "web/WebPage.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

namespace {

// "scanPosition" is where the search starts, "group" is the group asked for, and "length" limits
// how many characters are searched, with -1 meaning no limit.
struct MatchCase
{
    const char* name;
    const char* text;
    std::int32_t scanPosition;
    const char* pattern;
    int group;
    int length;
    const char* expected;
};

class PageMatch : public ::testing::TestWithParam<MatchCase>
{
};

// Group 2 captures a dollar amount only when that amount comes before "CHARGES". The lazy .*?
// stops at whichever alternative appears first, and (?s) lets it run across line breaks.
const char* const kInsurance = R"re((?s)Insured for.*?(>\s*\$(\d{1,3}\.\d\d)\s*<|CHARGES))re";

} // namespace

// If the requested group took no part in the match, the first later group that did is returned.
// With advance false, the scan position stays where it was.
TEST_P(PageMatch, ReturnsTheFirstTakenGroupFromTheRequestedOne)
{
    const MatchCase& c = GetParam();
    WebPage page{std::string(c.text)};
    page.setScanPosition(c.scanPosition);

    EXPECT_EQ(page.Match(c.pattern, c.group, c.length, false), c.expected);
    EXPECT_EQ(page.scanPosition(), c.scanPosition);
}

// A negative group number counts as 0, the whole match. A group that is not reported, or a pattern
// that does not compile, gives "". ^ and $ match at line breaks, but . does not unless (?s) is
// set. "length" counts from the scan position: on "abc123", 3 sees only "abc", 5 sees "abc12" and
// returns "12", and 500 is clamped to the text. A position past the end gives "", and a negative
// one searches from the start.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageMatch,
    ::testing::Values(
        MatchCase{"InsuranceAmount", "Insured for\n<td> $12.50 </td> CHARGES", 0, kInsurance, 2, -1,
                  "12.50"},
        MatchCase{"ChargesBeforeAnyAmount", "Insured for\n<td>CHARGES</td><td> $12.50 <", 0,
                  kInsurance, 2, -1, ""},
        MatchCase{"UnsetGroupGivesWayToTheNext", "price: b", 0, "(a)|(b)", 1, -1, "b"},
        MatchCase{"GroupBeyondThoseReported", "a", 0, "(a)(x)?", 2, -1, ""},
        MatchCase{"NegativeGroupStartsAtTheWholeMatch", "id 42", 0, "\\d+", -3, -1, "42"},
        MatchCase{"NoMatch", "no digits", 0, "(\\d+)", 1, -1, ""},
        MatchCase{"PatternThatDoesNotCompile", "(a)", 0, "(unclosed", 1, -1, ""},
        MatchCase{"AnchorsMatchAtLineBreaks", "x\nTotal: 7\ny", 0, "^Total: (\\d+)$", 1, -1, "7"},
        MatchCase{"DotStopsAtLineEnds", "a\nb", 0, "a(.*)b", 1, -1, ""},
        MatchCase{"InlineDotAll", "a\nb", 0, "(?s)a(.*)b", 1, -1, "\n"},
        MatchCase{"SearchBeginsAtTheScanPosition", "1 abc 2", 2, "(\\d)", 1, -1, "2"},
        MatchCase{"LengthBoundsTheSearch", "abc123", 0, "(\\d+)", 1, 3, ""},
        MatchCase{"LengthCutsTheGroup", "abc123", 0, "(\\d+)", 1, 5, "12"},
        MatchCase{"LengthBeyondTheText", "abc123", 1, "(\\d+)", 1, 500, "123"},
        MatchCase{"ScanPositionBeyondTheText", "abc123", 99, "(\\d*)", 1, -1, ""},
        MatchCase{"NegativeScanPositionSearchesAll", "abc123", -7, "(\\d+)", 1, -1, "123"},
        // A group past the ninth that takes part leaves no room: the search counts as failed.
        MatchCase{"LaterGroupsBeyondNine", "abcdefghijk", 0, "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)", 1,
                  -1, ""},
        MatchCase{"TenthGroupIsNotSeen", "abcdefghijk", 0, "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)", 10,
                  -1, ""},
        MatchCase{"MatchEndingBeforeItStarts", "abc", 0, "(?=ab\\K)", 0, -1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// "Days:" begins at 10 + 34 = 44, so the group "5" starts at 50. Advancing moves the scan position
// to where the group starts, not to where the match ends. The second "Days:" is at 57, which puts
// its "9" at 63.
TEST(PageMatchPosition, AdvanceMovesToWhereTheGroupBegins)
{
    const std::string before(10, '#');
    const std::string filler(34, '.');
    WebPage page(before + filler + "Days: 5 then Days: 9");
    page.setScanPosition(10);

    EXPECT_EQ(page.Match("Days:\\s*(\\d+)", 1, -1, false), "5");
    EXPECT_EQ(page.scanPosition(), 10);
    EXPECT_EQ(page.Match("Days:\\s*(\\d+)", 1, -1, true), "5");
    EXPECT_EQ(page.scanPosition(), 50);
    // The text just returned is still in view of the next search.
    EXPECT_EQ(page.Match("(\\d+)", 1, -1, true), "5");
    EXPECT_EQ(page.scanPosition(), 50);
    // This group also starts at 50, so the scan position does not move.
    EXPECT_EQ(page.Match("(\\d+) then", 1, -1, true), "5");
    EXPECT_EQ(page.Match("Days:\\s*(\\d+)", 1, -1, true), "9");
    EXPECT_EQ(page.scanPosition(), 63);
}

// A pattern with no match, one that does not compile and one that cannot occur in the text all
// leave the position at 3. Then group 1 of "(a)|(\$)" is unset, so group 2, "$" at index 7, is
// returned and the position moves there.
TEST(PageMatchPosition, NothingFoundLeavesThePosition)
{
    WebPage page(std::string("Price: $4.10"));
    page.setScanPosition(3);
    for (const char* pattern : {"(\\d{5})", "([unclosed", "(a)"}) {
        page.Match(pattern, 1, -1, true);
        EXPECT_EQ(page.scanPosition(), 3) << pattern;
    }
    EXPECT_EQ(page.Match("(a)|(\\$)", 1, -1, true), "$");
    EXPECT_EQ(page.scanPosition(), 7);
}

TEST(PageMatchBounds, RunawayBacktrackingEndsAsNoMatch)
{
    // Each text has 32,000 characters, and the nested quantifiers backtrack without end on them.
    // Match must give "" and leave the position at 0, and the same page must still answer a simple
    // search afterwards.
    const std::string runOfA = std::string(31998, 'a') + "cb";
    const std::string runOfX = std::string(31998, 'x') + "zy";
    const struct
    {
        const char* pattern;
        const std::string& text;
    } cases[] = {{"(a+)+b", runOfA}, {"((a|aa)+)+b", runOfA}, {"(x+x+)+y", runOfX}};
    for (const auto& c : cases) {
        WebPage page(c.text + "\n9");
        EXPECT_EQ(page.Match(c.pattern, 1, -1, true), "") << c.pattern;
        EXPECT_EQ(page.scanPosition(), 0) << c.pattern;
        EXPECT_EQ(page.Match("^(\\d)$", 1, -1, false), "9");
    }
}

// A default-constructed page holds no text. Every reader returns "" and the position stays at 0.
TEST(PageMatchBounds, AbsentPageGivesNothing)
{
    WebPage page;
    EXPECT_EQ(page.Match("(.*)", 1, -1, true), "");
    EXPECT_EQ(page.FieldText("cost0"), "");
    EXPECT_EQ(page.scanPosition(), 0);
}

struct FieldCase
{
    const char* name;
    const char* html;
    const char* field;
    const char* text;
    double number;
};

class FormField : public ::testing::TestWithParam<FieldCase>
{
};

// FieldNumber reads the field's text as a leading number. Neither reader moves the scan position.
TEST_P(FormField, ReadsTheValueOfTheNamedField)
{
    const FieldCase& c = GetParam();
    WebPage page{std::string(c.html)};

    EXPECT_EQ(page.FieldText(c.field), c.text);
    EXPECT_DOUBLE_EQ(page.FieldNumber(c.field), c.number);
    EXPECT_EQ(page.scanPosition(), 0);
}

// Names must match exactly, ignoring case, so "cost31" is not taken for "cost3". An unquoted value
// runs to the end of the line, ">" included, and a quoted one runs to the last matching quote on
// its line. A name followed directly by ">", or a value on a later line, is not found. "2_days>"
// gives 2 and "$5.00" gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormField,
    ::testing::Values(
        FieldCase{"DoubleQuoted", "<input type=\"hidden\" name=\"cost0\" value=\"12.50\">", "cost0",
                  "12.50", 12.5},
        FieldCase{"SingleQuoted", "<input name='OCity' value='SPRINGFIELD'>", "OCity",
                  "SPRINGFIELD", 0.0},
        FieldCase{"LongerNameIsIgnored",
                  "<input name=\"cost31\" value=\"9.99\">\n<input name=\"cost3\" value=\"4.05\">",
                  "cost3", "4.05", 4.05},
        FieldCase{"CaseIsIgnored", "<INPUT NAME = \"dcity\" VALUE = \"Austin\">", "DCity", "Austin",
                  0.0},
        FieldCase{"UnquotedRunsToTheLineEnd", "<input name=time0 value=2_days>\nnext", "time0",
                  "2_days>", 2.0},
        FieldCase{"ValueRunsToTheLastSameQuote", "<input name=\"a\" value=\"1\"><b class=\"x\">",
                  "a", "1\"><b class=\"x", 1.0},
        FieldCase{"NameFollowedByBracketIsNotFound", "<input name=ssCost>value=\"3\"", "ssCost", "",
                  0.0},
        FieldCase{"ValueOnALaterLineIsNotFound", "<input name=\"cost0\"\nvalue=\"1\">", "cost0", "",
                  0.0},
        FieldCase{"DollarSignIsNotANumber", "<input name=\"ssCost\" value=\"$5.00\">", "ssCost",
                  "$5.00", 0.0},
        FieldCase{"MissingField", "<input name=\"cost1\" value=\"2\">", "cost0", "", 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

struct NumberCase
{
    const char* text;
    double value;
};

class LeadingNumberOf : public ::testing::TestWithParam<NumberCase>
{
};

// Leading blanks and a sign are accepted, as are decimals and a complete exponent. An incomplete
// exponent stops the number, so "1e" gives 1. A comma also ends it, so "1,234.00" gives 1. inf,
// nan, hex, "+-5" and overflow such as 1e999 all give 0.
TEST_P(LeadingNumberOf, ReadsLikeAScanOfADouble)
{
    EXPECT_DOUBLE_EQ(leadingNumber(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeadingNumberOf,
    ::testing::Values(NumberCase{"12.50", 12.5}, NumberCase{" \t\n7.25 USD", 7.25},
                      NumberCase{"+3", 3.0}, NumberCase{"-2.5", -2.5}, NumberCase{"1e2", 100.0},
                      NumberCase{"2.5E-1x", 0.25}, NumberCase{"1e", 1.0}, NumberCase{".5", 0.5},
                      NumberCase{"5.", 5.0}, NumberCase{"1,234.00", 1.0}, NumberCase{"$5", 0.0},
                      NumberCase{"", 0.0}, NumberCase{".", 0.0}, NumberCase{"-", 0.0},
                      NumberCase{"+-5", 0.0}, NumberCase{"abc", 0.0}, NumberCase{"inf", 0.0},
                      NumberCase{"-infinity", 0.0}, NumberCase{"nan", 0.0},
                      NumberCase{"1e999", 0.0}, NumberCase{"0x1A", 0.0}));

class LeadingAmountOf : public ::testing::TestWithParam<NumberCase>
{
};

// Carriers write a thousand and more with separators; what is not a separator ends the number
// as it does for leadingNumber.
TEST_P(LeadingAmountOf, ReadsThousandsSeparatorsInTheWholePart)
{
    // A comma is read only inside the whole part, and only when exactly three digits follow it.
    // "1,5", "1,23" and "1,0865.00" therefore stop at 1, a leading comma gives 0, and a comma
    // after the point ends the number, so "12.345,678" gives 12.345. An exponent after grouped
    // digits still counts, so "1,000e2" gives 100000.
    EXPECT_DOUBLE_EQ(leadingAmount(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeadingAmountOf,
    ::testing::Values(NumberCase{"1,086.60", 1086.6}, NumberCase{" 1,234.56 USD", 1234.56},
                      NumberCase{"1,234,567.00", 1234567.0}, NumberCase{"-1,000", -1000.0},
                      NumberCase{"1033.00", 1033.0}, NumberCase{"12.50", 12.5},
                      NumberCase{"1,5", 1.0}, NumberCase{"1,0865.00", 1.0}, NumberCase{"1,23", 1.0},
                      NumberCase{",123.00", 0.0}, NumberCase{"12.345,678", 12.345},
                      NumberCase{"1,000e2", 100000.0}, NumberCase{"", 0.0},
                      NumberCase{"$1,000.00", 0.0}));

TEST(LeadingNumberLocale, DecimalPointIsAlwaysAFullStop)
{
    // The name is copied, because later setlocale calls may overwrite the string that setlocale
    // returns.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    bool commaLocale = false;
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"})
        if (std::setlocale(LC_NUMERIC, name)) {
            commaLocale = true;
            break;
        }
    if (!commaLocale)
        GTEST_SKIP() << "no locale with a decimal comma installed";
    const double value = leadingNumber("12.75");
    // The previous locale is restored before the expectation, so a failure cannot leave other
    // tests running under a comma locale.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_DOUBLE_EQ(value, 12.75);
}

// Every occurrence is replaced, including adjacent ones, so "New  York" becomes "New++York". A
// string with no occurrence is left as it is.
TEST(ReplaceCharIn, ReplacesEveryOccurrenceInPlace)
{
    std::string url = "http://h/speed.asp?to=Cote d'Ivoire&city=New  York";
    ReplaceChar(url, ' ', '+');
    EXPECT_EQ(url, "http://h/speed.asp?to=Cote+d'Ivoire&city=New++York");

    std::string time = "2_business_days";
    ReplaceChar(time, '_', ' ');
    EXPECT_EQ(time, "2 business days");

    std::string untouched = "no spaces here?";
    ReplaceChar(untouched, '_', ' ');
    EXPECT_EQ(untouched, "no spaces here?");
}
