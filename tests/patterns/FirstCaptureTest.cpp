// FirstCapture: which group it returns, what it takes for nothing, and that no text can keep it
// searching.
#include "patterns/FirstCapture.h"
#include "patterns/CompiledPattern.h"
#include "patterns/PatternSearcher.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct CaptureCase
{
    const char* name;
    std::string pattern;
    std::string text;
    int firstGroup;
    long length;
    std::string expected;
};

class FirstCaptureCases : public testing::TestWithParam<CaptureCase>
{
};

TEST_P(FirstCaptureCases, GivesTheFirstGroupThatTookPart)
{
    const CaptureCase& c = GetParam();
    EXPECT_EQ(FirstCapture(c.pattern, c.text, c.firstGroup, c.length), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, FirstCaptureCases,
    testing::Values(CaptureCase{"WholeMatch", R"(\d+ kg)", "ship 12 kg", 0, -1, "12 kg"},
                    CaptureCase{"LaterGroupWhenTheFirstDidNotTakePart", R"(\$(\d+)|(\d+\.\d\d))",
                                "1.50", 1, -1, "1.50"},
                    CaptureCase{"EmptyGroupIsEmpty", "a(b*)c", "ac", 1, -1, ""},
                    CaptureCase{"NoGroupFromFirstGroupOn", "(a)b", "ab", 2, -1, ""},
                    CaptureCase{"NoMatch", "zz", "abc", 0, -1, ""},
                    CaptureCase{"PatternThatDoesNotCompile", "(a", "(a", 0, -1, ""},
                    // A tenth group that takes part leaves no room: the search counts as failed.
                    CaptureCase{"TenthGroupTakingPart", "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)",
                                "abcdefghij", 1, -1, ""},
                    CaptureCase{"NinthGroupFits", "(a)(b)(c)(d)(e)(f)(g)(h)(i)", "abcdefghi", 9, -1,
                                "i"},
                    CaptureCase{"MultiLineAnchors", "^b$", "a\nb\nc", 0, -1, "b"},
                    CaptureCase{"DotStopsAtALineEnd", "a.b", "a\nb", 0, -1, ""},
                    CaptureCase{"NegativeLengthStopsAtNul", "b", std::string("a\0b", 3), 0, -1, ""},
                    CaptureCase{"GivenLengthReadsPastNul", "b", std::string("a\0b", 3), 0, 3, "b"},
                    CaptureCase{"GivenLengthCuts", "b", "ab", 0, 1, ""},
                    CaptureCase{"LengthBeyondTheText", "b", "ab", 0, 99, "b"},
                    CaptureCase{"PatternEndsAtNul", std::string("a\0|b", 4), "b", 0, -1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A run of digits makes the weight pattern start over at every digit and read the rest of the
// run each time: the cube of its length. The search runs out of work and finds nothing, although
// a weight follows; a weight before the run is found as ever.
TEST(BoundedCapture, LongDigitRunEndsAsNothingFoundWithEitherEngine)
{
    const std::string pounds = R"((?i)(\d+\.?\d*)\s*(lb|pound))";
    const std::string run(20000, '7');
    for (const auto compile :
         {PatternSearcher::Compile::Cached, PatternSearcher::Compile::Afresh}) {
        const PatternSearcher searcher(compile);
        EXPECT_EQ(searcher.firstCapture(pounds, run + "x 5 lb", 1), std::nullopt);
        EXPECT_EQ(searcher.firstCapture(pounds, "5 lb " + run, 1), "5");
        EXPECT_EQ(searcher.firstCapture(pounds, run + " lb", 1), run);
    }
}

// Plain names with alternatives cannot repeat anything and go uncounted, whatever their length.
TEST(BoundedCapture, PlainAlternationsAreTold)
{
    EXPECT_TRUE(CompiledPattern::isPlainAlternation("(?i)USA|United States|Canada"));
    EXPECT_TRUE(CompiledPattern::isPlainAlternation("Cote d'Ivoire"));
    EXPECT_FALSE(CompiledPattern::isPlainAlternation("(?i)St. Kitts"));
    EXPECT_FALSE(CompiledPattern::isPlainAlternation("(?i)(?i)Chad"));
    EXPECT_FALSE(CompiledPattern::isPlainAlternation("a+"));
    EXPECT_TRUE(CompiledPattern::isPlainText("Cote d'Ivoire"));
    EXPECT_FALSE(CompiledPattern::isPlainText("A|B"));
    EXPECT_FALSE(CompiledPattern::isPlainText(std::string("A\0B", 3)));
}

} // namespace
