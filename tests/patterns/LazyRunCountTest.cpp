// A lazy dot run's steps counted at once add up to what counting every item's own callout gives:
// the same work to the unit, so the same answer, the same groups and the same point of running
// out, in both engines, on made-up texts and on every text of the fuzz corpora.
#include "patterns/CompiledPattern.h"
#include "tests/patterns/RepeatedText.h"
#include "tests/support/FuzzCorpus.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using Counting = CompiledPattern::Counting;
using Engine = CompiledPattern::Engine;

void expectSameSearch(const PatternMatch& atOnce, const PatternMatch& everyItem)
{
    EXPECT_EQ(atOnce.result, everyItem.result);
    EXPECT_EQ(atOnce.work, everyItem.work);
    EXPECT_EQ(atOnce.ranOutOfWork, everyItem.ranOutOfWork);
    for (int slot = 0; slot < PatternMatch::kSlots; ++slot) {
        EXPECT_EQ(atOnce.spans[slot].start, everyItem.spans[slot].start) << "slot " << slot;
        EXPECT_EQ(atOnce.spans[slot].end, everyItem.spans[slot].end) << "slot " << slot;
    }
}

// The search as every item counted it.
PatternMatch expectSameCount(const std::string& pattern, const std::string& text, Engine engine)
{
    const CompiledPattern atOnce(pattern, engine, Counting::LazyRunsAtOnce);
    const CompiledPattern everyItem(pattern, engine, Counting::EveryItem);
    const PatternMatch counted = everyItem.search(text);
    expectSameSearch(atOnce.search(text), counted);
    return counted;
}

// The carrier modules' patterns with a lazy run: a page field, a transit time, an insurance
// heading whose run ends in a group.
const char* const kCostField =
    R"re((?i)name\s*=\s*['"]?cost1['" ].*?value\s*=\s*(['"]?)(.*)(?(1)\1))re";
const char* const kExpressTime = R"re((?s)Global Express Mail.*?>(.{1,8}Days)<)re";
const char* const kEnvelopeTime = R"re((?s)Flat-rate Envelope \(large\).*?>(.{1,8}Days)<)re";
const char* const kInsurance =
    R"re((?s)Insured for.*?(>\s*\$(\d{1,3}(?:,?\d{3})*\.\d\d)\s*<|CHARGES))re";

struct PlanCase
{
    const char* name;
    const char* pattern;
    bool planned;
};

class Plan : public testing::TestWithParam<PlanCase>
{
};

TEST_P(Plan, IsMadeOnlyForARunNothingElseCanEnter)
{
    const PlanCase& c = GetParam();
    for (const Engine engine : {Engine::Interpreter, Engine::MachineCode}) {
        EXPECT_EQ(CompiledPattern(c.pattern, engine).countsARunAtOnce(), c.planned);
        EXPECT_FALSE(CompiledPattern(c.pattern, engine, Counting::EveryItem).countsARunAtOnce());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, Plan,
    testing::Values(
        PlanCase{"PageField", kCostField, true}, PlanCase{"TransitTime", kExpressTime, true},
        PlanCase{"EscapedParentheses", kEnvelopeTime, true},
        PlanCase{"RunEndingInAGroup", kInsurance, true},
        PlanCase{"GroupThatIsNotCaptured", "a.*?(?:b|c)", true},
        PlanCase{"RepeatedGroup", "a.*?(b|c)+", false},
        PlanCase{"AlternativeBeginningWithAClass", "a.*?([b]|c)", false},
        PlanCase{"EmptyAlternative", "a.*?(b|)", false}, PlanCase{"Lookahead", "a.*?(?=b)", false},
        PlanCase{"AtomicGroup", "a.*?(?>b|c)", false},
        PlanCase{"EscapedCharacterEndsTheRun", R"(a.*?\$)", true},
        PlanCase{"RunInAGroup", "(a.*?b)", false},
        PlanCase{"TopLevelAlternation", "a.*?b|c", false},
        PlanCase{"CharacterWithAQuantifier", "a.*?b+", false},
        PlanCase{"ClassEndsTheRun", "a.*?[bc]", false}, PlanCase{"Recursion", "a(?R)?.*?b", false},
        PlanCase{"Verb", "(*ANY)a.*?b", false}, PlanCase{"OwnCallout", "a(?C1).*?b", false},
        PlanCase{"ExtendedSyntax", "(?x)a .*?b", false},
        PlanCase{"UngreedyByDefault", "(?U)a.*?b", false},
        PlanCase{"ControlCharacterOfAParenthesis", R"((x\c).*?b\c())", false},
        PlanCase{"RepeatedGroupBefore", "(ab){2}.*?c", false},
        PlanCase{"GreedyRun", "a.*b", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct CountCase
{
    const char* name;
    std::string pattern;
    std::string text;
    bool ranOut = false;
};

class SameCount : public testing::TestWithParam<std::tuple<CountCase, Engine>>
{
};

TEST_P(SameCount, AsEveryItemCounted)
{
    const auto& [c, engine] = GetParam();
    EXPECT_EQ(expectSameCount(c.pattern, c.text, engine).ranOutOfWork, c.ranOut);
}

const std::string kLines = "a one\nb two a\nthree b\n\na\n";

// Every "a" starts a run that reads on to the text's end: the square of its length. The last
// line's run alone takes 6000 work.
std::string runsToTheEnd(std::size_t starts)
{
    return repeated("ab", 2 * starts) + "\na" + std::string(3000, 'x') + "d";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SameCount,
    testing::Combine(
        testing::Values(
            CountCase{"Found", "a.*?b", "xxaxxxbxx"}, CountCase{"NotFound", "a.*?b", "xxaxxxxxx"},
            CountCase{"EmptyText", "a.*?b", ""}, CountCase{"RunAtThePatternStart", ".*?b", "xxxxb"},
            CountCase{"RunAtThePatternEnd", "a.*?b", "ab"},
            CountCase{"StopsAtLineEnds", "a.*?b", kLines},
            CountCase{"CrossesLineEnds", "(?s)a.*?b", kLines},
            CountCase{"OptionSetLaterInThePattern", "x(?s)a.*?b", "x" + kLines},
            CountCase{"OptionUnsetAgain", "(?s)x(?-s)a.*?b", "x" + kLines},
            CountCase{"OptionInAGroupOnly", "(?s:x)a.*?b", "x" + kLines},
            CountCase{"LineEndRightAtTheStart", "a.*?b", "a\nb"},
            // Runs that find nothing: to the line's end, or to the text's.
            CountCase{"EndsAtTheLineEnd", "a.*?bd", "ab\nab\nxd"},
            CountCase{"EndsAtTheTextEnd", "(?s)a.*?bd", "ab\nab\nxd"},
            // The repeat before the run gives back a character and starts the run again.
            CountCase{"RepeatBeforeTheRunGivesBack", "a+.*?bd", "aaaab xd"},
            // What follows the character fails, so the run goes on from the next position.
            CountCase{"RunGoesOnAfterAFalseEnd", "a.*?bc", "abxbbxbcd"},
            CountCase{"GoesOnUntilTheLineEnd", "a.*?bc", "abxbb\nbc"},
            // A group ends the run: each step tries the group and each alternative's first
            // character, and an alternative that fails past it hands on to the next one.
            CountCase{"GroupFound", "a.*?(bd|ce)", "xxaxxcxbxbdx"},
            CountCase{"NextAlternativeAfterAFalseStart", "a.*?(bd|be|c)f", "abdxbebcxcf"},
            CountCase{"LastAlternativeFailsPastItsCharacter", "a.*?(b|cd)e", "acxcbxcde"},
            CountCase{"GroupNotFoundOnTheLine", "a.*?(bd|ce)", "axbcxb\nbd"},
            CountCase{"GroupNotFoundInTheText", "(?s)a.*?(bd|ce)", "axbcxb\nbxd"},
            CountCase{"OneCharacterAlternatives", "(?i)a.*?(b|C)(\\d)", "a-c-B-b1"},
            CountCase{"GroupsAfterTheRun", "(?i)n.*?V(\\d+)(x)?", "nav vV vv12x"},
            CountCase{"BackReferenceBeforeTheRun", R"((['"])\w+.*?=\1)", R"("key x=' y=")"},
            CountCase{"LookbehindAfterTheRun", "a.*?b(?<=xb)", "ab xb"},
            CountCase{"FieldWithQuotes", kCostField,
                      "<input type=hidden name=\"cost1\" value=\"9.45\">\n"},
            CountCase{"FieldWithoutQuotes", kCostField, "name=cost1 value=9.45\n"},
            CountCase{"FieldValueOnTheNextLine", kCostField, "name=cost1 \nvalue=9.45\n"},
            CountCase{"TimeAfterManyCells", kExpressTime,
                      "Global Express Mail" + repeated("<td>x</td>", 4000) + ">2-4 Days<"},
            // Work that runs out, counted alike to the unit.
            CountCase{"FieldNameRepeatedOnOneLine", kCostField, repeated("name=cost1 ", 32000),
                      true},
            CountCase{"FieldNameRepeatedOnManyLines", kCostField,
                      repeated("name=cost1 x\n", 32000)},
            CountCase{"HeadingRepeated", kExpressTime, repeated("Global Express Mail <td> ", 32000),
                      true},
            CountCase{"JustWithinTheBudget", "a.*?bd", repeated("ab", 354) + "xd"},
            CountCase{"JustBeyondTheBudget", "a.*?bd", repeated("ab", 356) + "xd", true},
            CountCase{"GroupJustWithinTheBudget", "a.*?(bd|ce)", repeated("ab", 254) + "xd"},
            CountCase{"GroupJustBeyondTheBudget", "a.*?(bd|ce)", repeated("ab", 256) + "xd", true},
            CountCase{"InsuranceHeadingRepeated", kInsurance, repeated("Insured for ", 32000),
                      true},
            CountCase{"InsuranceAfterALongPage", kInsurance,
                      "Insured for" + repeated("<p>CHARGE $1.00</p>\n", 30000) + "> $12.30 <"},
            // Found only once the search has ended, in a run no callout saw.
            CountCase{"WithinTheBudgetAfterTheLastRun", "a.*?bd", runsToTheEnd(241)},
            CountCase{"BeyondTheBudgetInTheLastRun", "a.*?bd", runsToTheEnd(242), true}),
        testing::Values(Engine::Interpreter, Engine::MachineCode)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Engine::Interpreter ? "Interpreter" : "MachineCode");
    });

// A pattern's own callouts are not planned, and count as items whatever their numbers, also
// the numbers a plan writes.
TEST(OwnCallouts, CountAsItemsWhateverTheirNumbers)
{
    const std::string text = "xx a xx " + repeated("b", 40) + " y";
    const std::uint64_t work =
        CompiledPattern("(?C0)a.*?b(?C0)y", Engine::MachineCode).search(text).work;
    EXPECT_GT(work, 0u);
    for (const char* pattern : {"(?C2)a.*?b(?C16)y", "(?C1)a.*?b(?C3)y", "(?C255)a.*?b(?C17)y"})
        EXPECT_EQ(CompiledPattern(pattern, Engine::MachineCode).search(text).work, work) << pattern;
}

// Every corpus text with the modules' patterns and with its own first line as a pattern.
TEST(SameCountOverTheCorpora, AsEveryItemCounted)
{
    const std::vector<CorpusText> texts = fuzzCorpusTexts();
    ASSERT_GE(texts.size(), 100u);
    for (const CorpusText& corpus : texts) {
        SCOPED_TRACE(corpus.name);
        for (const char* pattern :
             {kCostField, kExpressTime, kEnvelopeTime, kInsurance, "(?i)a.*?e", "a.*?(e|t)"})
            expectSameCount(pattern, corpus.text, Engine::MachineCode);
        const std::size_t newline = corpus.text.find('\n');
        if (newline != std::string::npos)
            expectSameCount(corpus.text.substr(0, newline), corpus.text.substr(newline + 1),
                            Engine::MachineCode);
    }
}

} // namespace
