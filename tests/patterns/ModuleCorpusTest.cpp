// The carrier modules' searches with patterns compiled once and to machine code give what
// compiling every pattern afresh for the interpreter gives: every lookup's quotes and every scan
// position, on every text of the fuzz corpora, and the first line of each as a pattern of its own.
#include "modules/parcel/ParcelPageWalk.h"
#include "modules/postal/DomesticLookup.h"
#include "modules/postal/InternationalLookup.h"
#include "modules/runtime/ModuleOptions.h"
#include "tests/support/FuzzCorpus.h"
#include "tests/support/TestParcel.h"
#include "web/WebPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Compile = PatternSearcher::Compile;

WebPage pageOf(const std::string& text, Compile compile)
{
    WebPage page(text);
    page.setPatternSearcher(PatternSearcher(compile));
    return page;
}

// Everything a lookup hands on, one line a quote.
class QuoteLog
{
public:
    QuoteReceiver receiver()
    {
        return [this](RateQuery* query) {
            const auto& q = query->quote;
            m_lines.push_back(std::string(q.serviceName) + "|" + q.transitTime + "|" +
                              q.extrasText + "|" + std::to_string(q.shipCost) + "|" +
                              std::to_string(q.insuranceCost) + "|" + std::to_string(q.extrasCost));
            return 1;
        };
    }
    void note(const std::string& line) { m_lines.push_back(line); }
    const std::vector<std::string>& lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
};

QuoteLog* g_postalLog = nullptr;

std::int32_t logPostalQuote(RateQuery* query)
{
    return g_postalLog->receiver()(query);
}

void lookUpAll(const std::string& text, Compile compile, QuoteLog& log)
{
    WebPage parcelPage = pageOf(text, compile);
    RateQuery parcel = TestParcel().weighing(1500).to("USA", "90210");
    walkParcelPage(parcelPage, &parcel, log.receiver(), "link");
    log.note("parcel walk ends at " + std::to_string(parcelPage.scanPosition()));

    const PageFetcher fetch = [&text, compile](const std::string&) {
        return pageOf(text, compile);
    };
    g_postalLog = &log;
    RateQuery domestic = TestParcel().weighing(1500).to("USA", "90210").valued(120.0);
    PlaceNames places;
    LookupDomestic(fetch, places, &domestic, logPostalQuote);
    RateQuery international = TestParcel().weighing(1500).to("Canada", "K1A 0B1").valued(120.0);
    LookupInternational(fetch, &international, logPostalQuote);
    g_postalLog = nullptr;
}

// The first line as a pattern over the rest, from several scan positions and for several groups.
void searchWithOwnPattern(const std::string& text, Compile compile, QuoteLog& log)
{
    const std::size_t newline = text.find('\n');
    if (newline == std::string::npos)
        return;
    const std::string pattern = text.substr(0, newline);
    WebPage page = pageOf(text.substr(newline + 1, 4096), compile);
    const auto middle = static_cast<std::int32_t>(page.text().size() / 2);
    for (const std::int32_t position : {0, middle}) {
        for (const int group : {0, 1, 2, 9, 12}) {
            page.setScanPosition(position);
            const std::string found = page.Match(pattern, group, -1, true);
            log.note(found + "@" + std::to_string(page.scanPosition()));
        }
    }
}

class ModuleCorpus : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Every extra switched on, so every follow-up page is read as well.
        for (const char* option : {"Special", "Confirm", "COM"})
            ModuleOptions::write(option, 2);
        for (const char* option : {"Restrict", "Return", "BPM", "MM"})
            ModuleOptions::write(option, 1);
        s_texts = fuzzCorpusTexts();
    }

    static inline std::vector<CorpusText> s_texts;
};

TEST_F(ModuleCorpus, CachedSearchesGiveWhatCompilingAfreshGives)
{
    ASSERT_GE(s_texts.size(), 30u);
    std::size_t quotesSeen = 0;
    for (const CorpusText& corpus : s_texts) {
        SCOPED_TRACE(corpus.name);
        QuoteLog cached;
        QuoteLog afresh;
        lookUpAll(corpus.text, Compile::Cached, cached);
        lookUpAll(corpus.text, Compile::Afresh, afresh);
        searchWithOwnPattern(corpus.text, Compile::Cached, cached);
        searchWithOwnPattern(corpus.text, Compile::Afresh, afresh);
        EXPECT_EQ(cached.lines(), afresh.lines());
        quotesSeen += cached.lines().size();
    }
    // The real pages among the texts give quotes, so the comparison covers found prices too.
    EXPECT_GT(quotesSeen, 100u);
}

} // namespace
