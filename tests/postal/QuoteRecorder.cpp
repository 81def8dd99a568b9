/*
 * Holds the quotes of one lookup in file-scope state and answers 0 to the lookup once their count
 * reaches the number given to reset. reset must come before each lookup, because the quotes pile
 * up across lookups otherwise.
 */
#include "tests/postal/QuoteRecorder.h"

namespace {

std::vector<RateQuote> recordedQuotes;
// The default -1 is never reached, so the lookup runs to its end.
int quotesBeforeStop = -1;

} // namespace

void QuoteRecorder::reset(int stopAfter)
{
    recordedQuotes.clear();
    quotesBeforeStop = stopAfter;
}

std::int32_t QuoteRecorder::callback(RateQuery* query)
{
    recordedQuotes.push_back(query->quote);
    return static_cast<int>(recordedQuotes.size()) == quotesBeforeStop ? 0 : 1;
}

const std::vector<RateQuote>& QuoteRecorder::quotes()
{
    return recordedQuotes;
}

std::vector<std::string> QuoteRecorder::serviceNames()
{
    std::vector<std::string> names;
    for (const RateQuote& quote : recordedQuotes)
        names.emplace_back(quote.serviceName);
    return names;
}
