// The process's compiled patterns: shared, keyed as the pattern counts (up to a NUL), safe to
// use from the modules' several threads at once, and still sound when the cache starts over.
#include "patterns/PatternCache.h"
#include "patterns/PatternSearcher.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

TEST(PatternCache, OnePatternIsCompiledOnce)
{
    const auto first = PatternCache::pattern(R"(Days:\s*(\d+))");
    EXPECT_EQ(PatternCache::pattern(R"(Days:\s*(\d+))"), first);
    // What follows a NUL is not part of the pattern, nor of its key.
    EXPECT_EQ(PatternCache::pattern(std::string("Days:\\s*(\\d+)\0x", 16)), first);
    EXPECT_NE(PatternCache::pattern(R"(Days:\s*(\d*))"), first);
}

struct Search
{
    std::string pattern;
    std::string text;
    int group = 1;
};

// Patterns of both users and patterns only one thread asks for, so that threads compile and
// insert while others search.
std::vector<Search> searchesOfThread(int thread)
{
    const std::string page =
        "<td>Parcelon Ground</td><td>1,086.60</td>\nname=cost1 value=\"9.45\"\n"
        "Ship 2 lb 3 oz, 12 x 10 x 8, insured $30 to Canada K1A 0B1";
    std::vector<Search> searches{
        {R"re((?s)Parcelon Ground.*?(\d+(?:,\d{3})*\.\d\d))re", page},
        {R"re((?i)name\s*=\s*['"]?cost1['" ].*?value\s*=\s*(['"]?)(.*)(?(1)\1))re", page, 2},
        {R"((?i)(\d+\.?\d*)\s*(lb|pound))", page},
        {R"((\d+)\s*(x|by)\s*(\d+)\s*(x|by)\s*(\d+))", page},
        {R"(\$(\d+\.?\d*)\s?|(\d+\.\d\d))", page},
        {"(?i)USA|Canada|Mexico", page},
        {R"((?i)(\d+\.?\d*)\s*(lb|pound))", std::string(3000, '7') + " lb"},
    };
    for (int i = 0; i < 20; ++i)
        searches.push_back({"(\\d)" + std::to_string(thread) + "x" + std::to_string(i),
                            "a 1" + std::to_string(thread) + "x" + std::to_string(i)});
    return searches;
}

TEST(PatternCache, ThreadsSearchingAtOnceGetWhatOneSearchAfreshGets)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 30;
    std::vector<std::vector<std::string>> expected(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        for (const Search& s : searchesOfThread(t))
            expected[t].push_back(PatternSearcher(PatternSearcher::Compile::Afresh)
                                      .search(s.pattern, s.text)
                                      .firstTaken(s.text, s.group));
    }
    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &expected, &mismatches] {
            const std::vector<Search> searches = searchesOfThread(t);
            for (int round = 0; round < kRounds; ++round) {
                for (std::size_t i = 0; i < searches.size(); ++i) {
                    const Search& s = searches[i];
                    if (PatternSearcher().search(s.pattern, s.text).firstTaken(s.text, s.group) !=
                        expected[t][i])
                        ++mismatches[t];
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(mismatches[t], 0) << "thread " << t;
    EXPECT_EQ(expected[0][0], "1,086.60");
    EXPECT_EQ(expected[0][1], "9.45");
}

// A pattern held by a search goes on working when the cache starts over beneath it.
TEST(PatternCache, StartingOverLeavesHeldPatternsWhole)
{
    const auto held = PatternCache::pattern(R"(Total: (\d+))");
    for (std::size_t i = 0; i <= PatternCache::kMaxPatterns; ++i)
        PatternCache::pattern("only " + std::to_string(i));
    EXPECT_EQ(held->search("Total: 42").firstTaken("Total: 42", 1), "42");
    const auto again = PatternCache::pattern(R"(Total: (\d+))");
    EXPECT_EQ(again->search("x Total: 7").firstTaken("x Total: 7", 1), "7");
}

} // namespace
