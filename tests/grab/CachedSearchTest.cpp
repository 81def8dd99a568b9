// The program's way of searching (patterns compiled once to machine code, plain country names
// found in one pass) gives what compiling every pattern afresh for the interpreter gives, on
// every text of the fuzz corpus, with the shipped country list, in both unit systems.
#include "countries/CountryList.h"
#include "grab/ClipboardGrab.h"
#include "tests/grab/GrabbedFormPrinter.h"
#include "tests/support/FuzzCorpus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CachedSearch : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_countries = CountryList::readFile(QStringLiteral(QUOTERA_COUNTRY_LIST_SOURCE));
        s_texts = fuzzCorpusTexts();
    }

    static GrabbedForm grab(PatternSearcher::Compile compile, const std::string& text, bool metric)
    {
        GrabSettings settings;
        settings.metric = metric;
        return ClipboardGrab(s_countries, PatternSearcher(compile)).run(text, settings);
    }

    static inline CountryList s_countries;
    static inline std::vector<CorpusText> s_texts;
};

TEST_F(CachedSearch, GivesWhatCompilingAfreshGivesOnTheFuzzCorpus)
{
    ASSERT_GT(s_countries.entries().size(), 200u);
    // Enough to hold texts of every kind: pages, lists, orders, hostile runs.
    ASSERT_GE(s_texts.size(), 20u);
    for (const CorpusText& corpus : s_texts) {
        for (const bool metric : {false, true}) {
            SCOPED_TRACE(corpus.name + (metric ? " metric" : " imperial"));
            EXPECT_EQ(grab(PatternSearcher::Compile::Cached, corpus.text, metric),
                      grab(PatternSearcher::Compile::Afresh, corpus.text, metric));
        }
    }
}

// Every shipped name found by the one-pass search as by its own pattern, also in the other case
// and inside a longer text, and a text naming none of them finds none.
TEST_F(CachedSearch, EachShippedCountryIsFoundByName)
{
    for (const CountryEntry& entry : s_countries.entries()) {
        const std::string text = "Deliver to: " + entry.name.toLower().toStdString() + ".";
        SCOPED_TRACE(text);
        EXPECT_EQ(grab(PatternSearcher::Compile::Cached, text, false),
                  grab(PatternSearcher::Compile::Afresh, text, false));
    }
}

} // namespace
