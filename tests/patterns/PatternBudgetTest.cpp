// A search's work is bounded over all its start positions together: a page that makes a
// pattern start over at every few bytes and run on to the end each time ends as "no match",
// while one long pass over a page as long as a carrier page may be still finds what it seeks.
#include "patterns/CompiledPattern.h"
#include "patterns/PatternSearcher.h"
#include "tests/patterns/RepeatedText.h"
#include "web/WebPage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The most of a page the modules keep: Posterna's pages, Parcelon's answer.
constexpr std::size_t kPostalPageBytes = 32000;
constexpr std::size_t kParcelPageBytes = 64000;

// Shapes of the modules' own patterns.
const char* const kInsurance =
    R"re((?s)Insured for.*?(>\s*\$(\d{1,3}(?:,?\d{3})*\.\d\d)\s*<|CHARGES))re";
const char* const kExpressTime = R"re((?s)Global Express Mail.*?>(.{1,8}Days)<)re";
const char* const kGround =
    R"re((?s)Parcelon Ground.*?(?=[\dP])((?<!\d)(?<!\d,)(\d+(?:,\d{3})*\.\d\d)|Parcelon))re";
const char* const kCostField =
    R"re((?i)name\s*=\s*['"]?cost1['" ].*?value\s*=\s*(['"]?)(.*)(?(1)\1))re";

// The filler of a page that goes on after its real content.
const std::string kFillerLine = "<p>Rates, notes and conditions of carriage follow.</p>\n";

struct SearchCase
{
    const char* name;
    const char* pattern;
    std::string page;
    const char* found; // the group or the first later one that took part; "" for nothing
    bool ranOut;
    int group = 1;
};

class BoundedSearch : public ::testing::TestWithParam<SearchCase>
{
};

TEST_P(BoundedSearch, EndsWithinItsBudget)
{
    const SearchCase& c = GetParam();
    const PatternSearcher searcher;
    const PatternMatch match = searcher.search(c.pattern, c.page);

    EXPECT_EQ(searcher.firstCapture(c.pattern, c.page, c.group).value_or(""), c.found);
    EXPECT_EQ(match.ranOutOfWork, c.ranOut);
    EXPECT_LE(match.work, CompiledPattern::workFor(c.page.size()));

    // The page reader gives the same answer, and a search that ran out moves nothing.
    WebPage page(c.page);
    EXPECT_EQ(page.Match(c.pattern, c.group, -1, true), c.found);
    if (c.ranOut) {
        EXPECT_EQ(page.scanPosition(), 0);
    }
}

std::string withEnd(std::string start, std::size_t bytes, const std::string& end)
{
    return start + repeated(kFillerLine, bytes - start.size() - end.size()) + end;
}

INSTANTIATE_TEST_SUITE_P(
    Pages, BoundedSearch,
    ::testing::Values(
        // Each heading starts a try that runs to the page's end: the square of the size.
        SearchCase{"RepeatedInsuredFor", kInsurance, repeated("Insured for ", kPostalPageBytes), "",
                   true},
        SearchCase{"RepeatedFieldNameOnOneLine", kCostField,
                   repeated("name=cost1 ", kPostalPageBytes), "", true},
        SearchCase{"RepeatedHeadingAndCell", kExpressTime,
                   repeated("Global Express Mail <td> ", kPostalPageBytes), "", true},
        // One pass over the whole page: found at its very end, or not there at all.
        SearchCase{"InsuranceAtTheEnd", kInsurance,
                   withEnd("Insured for", kPostalPageBytes, "<td> $12.30 </td>"), "> $12.30 <",
                   false},
        SearchCase{"TimeAtTheEnd", kExpressTime,
                   withEnd("Global Express Mail (EMS)</td>", kPostalPageBytes, "<td>2-4 Days</td>"),
                   "2-4 Days", false},
        SearchCase{"PriceAtTheEnd", kGround,
                   withEnd("Parcelon Ground</b>", kParcelPageBytes, "<td>15.00</td>"), "15.00",
                   false},
        // Each digit is tried once, and what one item reads counts: a cost linear in the run.
        SearchCase{"LongRunOfDigitsAfterTheHeading", kGround,
                   "Parcelon Ground " + std::string(kParcelPageBytes - 16, '7'), "", false},
        SearchCase{"LongRunOfSeparatedGroupsAfterTheHeading", kGround,
                   "Parcelon Ground 1" + repeated(",777", kParcelPageBytes - 17), "", false},
        SearchCase{"SeparatedPriceAtTheEnd", kGround,
                   withEnd("Parcelon Ground</b>", kParcelPageBytes, "<td>1,086.60</td>"),
                   "1,086.60", false},
        SearchCase{"LastHeadingWithoutAPrice", kGround,
                   withEnd("Parcelon Ground</b> not offered", kParcelPageBytes, ""), "", false},
        SearchCase{"FieldValueAtTheEndOfALongLine", kCostField,
                   "<input name=cost1 " + std::string(kPostalPageBytes - 40, 'x') +
                       " value=\"9.45\">\n",
                   "9.45", false, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoundedFieldText, HostileLineGivesNothingWhileARealFieldIsRead)
{
    WebPage hostile(repeated("name=ssCost ", kPostalPageBytes));
    EXPECT_EQ(hostile.FieldText("ssCost"), "");

    WebPage real("<input type=hidden name=\"ssCost\" value=\"4.20\">\n" +
                 repeated(kFillerLine, kPostalPageBytes - 50));
    EXPECT_EQ(real.FieldText("ssCost"), "4.20");
}

} // namespace
