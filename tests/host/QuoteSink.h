#pragma once

#include <quotera/rate_query.h>

#include <mutex>
#include <vector>

// Receives quotes through a plain QuoteCallback, as the program's table does, and keeps a copy
// of each.
class QuoteSink
{
public:
    static QuoteCallback callback() { return &receive; }

    static std::vector<RateQuery> takeQuotes()
    {
        const std::lock_guard<std::mutex> lock(mutex());
        std::vector<RateQuery> taken;
        taken.swap(quotes());
        return taken;
    }

private:
    static std::int32_t receive(RateQuery* query)
    {
        const std::lock_guard<std::mutex> lock(mutex());
        quotes().push_back(*query);
        return 1;
    }

    static std::mutex& mutex()
    {
        static std::mutex instance;
        return instance;
    }

    static std::vector<RateQuery>& quotes()
    {
        static std::vector<RateQuery> instance;
        return instance;
    }
};
