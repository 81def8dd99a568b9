// One answer for both users of the pattern library, whichever way a pattern is compiled: which
// group a search gives, what counts as nothing, and the one work rule.
#include "patterns/CompiledPattern.h"
#include "patterns/PatternSearcher.h"
#include "tests/patterns/RepeatedText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>

namespace {

using Compile = PatternSearcher::Compile;

struct AnswerCase
{
    const char* name;
    std::string pattern;
    std::string text;
    int firstGroup;
    std::optional<std::string> found; // nothing: no group found, so no scan position moves
};

class Answers : public testing::TestWithParam<std::tuple<AnswerCase, Compile>>
{
};

TEST_P(Answers, AreTheSameForEitherCompile)
{
    const auto& [c, compile] = GetParam();
    const PatternMatch match = PatternSearcher(compile).search(c.pattern, c.text);
    const std::optional<PatternMatch::Span> span = match.firstTakenGroup(c.firstGroup);
    ASSERT_EQ(span.has_value(), c.found.has_value());
    EXPECT_EQ(PatternSearcher(compile).firstCapture(c.pattern, c.text, c.firstGroup), c.found);
    EXPECT_EQ(match.firstTaken(c.text, c.firstGroup), c.found.value_or(""));
    if (span) {
        EXPECT_EQ(c.text.substr(span->start, span->end - span->start), *c.found);
    }
}

const AnswerCase kAnswers[] = {
    {"WholeMatch", R"(\d+ kg)", "ship 12 kg", 0, "12 kg"},
    {"UnsetGroupGivesWayToTheNext", "(a)|(b)", "b", 1, "b"},
    {"EmptyGroupIsFoundEmpty", "a(b*)c", "ac", 1, ""},
    {"NoGroupFromFirstGroupOn", "(a)b", "ab", 2, std::nullopt},
    {"NegativeGroupIsTheWholeMatch", R"(\d+)", "id 42", -3, "42"},
    {"NinthGroupFits", "(a)(b)(c)(d)(e)(f)(g)(h)(i)", "abcdefghi", 9, "i"},
    // A group past the ninth that takes part leaves no room for the answer: nothing.
    {"TenthGroupTakingPart", "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)", "abcdefghij", 1, std::nullopt},
    {"TenthGroupNotTakingPart", "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)?", "abcdefghi", 1, "a"},
    // "\K" resets where the match starts; inside a lookaround the matcher refuses it.
    {"KeepOut", R"(total: \K\d+)", "total: 12", 0, "12"},
    {"KeepOutInLookahead", R"((?=ab\K))", "abc", 0, std::nullopt},
    // The pattern is a C string; the text is every byte given.
    {"PatternEndsAtNul", std::string("a\0|b", 4), "b", 0, std::nullopt},
    {"TextReadsPastNul", "b", std::string("a\0b", 3), 0, "b"},
    {"NulInTextMatchedByClass", R"(a[^z]b)", std::string("a\0b", 3), 0, std::string("a\0b", 3)},
    {"MultiLineAnchors", "^b$", "a\nb\nc", 0, "b"},
    {"DotStopsAtALineEnd", "a.b", "a\nb", 0, std::nullopt},
    {"PatternThatDoesNotCompile", "(a", "(a", 0, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Groups, Answers,
                         testing::Combine(testing::ValuesIn(kAnswers),
                                          testing::Values(Compile::Cached, Compile::Afresh)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Compile::Cached ? "Cached"
                                                                                : "Afresh");
                         });

struct WorkCase
{
    const char* name;
    std::string pattern;
    std::string text;
    bool ranOut;
    const char* found; // group 1, or the first later one that took part
};

class WorkRule : public testing::TestWithParam<WorkCase>
{
};

// Both engines count the same work, so they agree on whether a search ran out and on what it
// found, and no search goes past its budget.
TEST_P(WorkRule, BoundsEverySearchAlikeInBothEngines)
{
    const WorkCase& c = GetParam();
    const PatternMatch cached = PatternSearcher(Compile::Cached).search(c.pattern, c.text);
    const PatternMatch afresh = PatternSearcher(Compile::Afresh).search(c.pattern, c.text);
    EXPECT_EQ(cached.ranOutOfWork, c.ranOut);
    EXPECT_EQ(cached.firstTaken(c.text, 1), c.found);
    EXPECT_LE(cached.work, CompiledPattern::workFor(c.text.size()));
    EXPECT_EQ(afresh.ranOutOfWork, cached.ranOutOfWork);
    EXPECT_EQ(afresh.work, cached.work);
    EXPECT_EQ(afresh.firstTaken(c.text, 1), c.found);
}

const char* const kInsurance =
    R"re((?s)Insured for.*?(>\s*\$(\d{1,3}(?:,?\d{3})*\.\d\d)\s*<|CHARGES))re";
const char* const kPounds = R"((?i)(\d+\.?\d*)\s*(lb|pound))";
const char* const kCostField =
    R"re((?i)name\s*=\s*['"]?cost1['" ].*?value\s*=\s*(['"]?)(.*)(?(1)\1))re";

INSTANTIATE_TEST_SUITE_P(
    Texts, WorkRule,
    testing::Values(
        // Starting over at every repetition and reading to the end each time: the square.
        WorkCase{"HeadingRepeated", kInsurance, repeated("Insured for ", 32000), true, ""},
        WorkCase{"FieldNameRepeatedOnOneLine", kCostField, repeated("name=cost1 ", 32000), true,
                 ""},
        // One item reading the rest of a run from every digit: counted by the bytes it reads.
        WorkCase{"DigitRunBeforeAWeight", kPounds, std::string(20000, '7') + "x 5 lb", true, ""},
        WorkCase{"WeightBeforeADigitRun", kPounds, "5 lb " + std::string(20000, '7'), false, "5"},
        WorkCase{"OnePassToTheEnd", kInsurance,
                 "Insured for" + repeated("<p>Notes.</p>\n", 31980) + "> $12.30 <", false,
                 "> $12.30 <"}),
    [](const auto& info) { return std::string(info.param.name); });

// Plain names cannot repeat anything and go uncounted, whatever their length.
TEST(WorkRule, PlainAlternationTakesNoWork)
{
    const std::string text = repeated("Canad ", 64000) + "Mexico";
    const PatternMatch match = PatternSearcher().search("(?i)USA|Canada|Mexico", text);
    EXPECT_EQ(match.firstTaken(text, 0), "Mexico");
    EXPECT_EQ(match.work, 0u);
}

} // namespace
