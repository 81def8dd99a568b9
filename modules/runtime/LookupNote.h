#pragma once

#include <quotera/rate_query.h>

#include <string>

// What went wrong in the latest lookup on this thread, for the LastQueryNote export: the first
// page that failed, a route the carrier does not serve, the quotes whose insurance could not be
// read, or a page that held no rates. Kept per thread, since one module may run lookups on
// several threads at once and the host asks on the thread that ran the lookup. The state is
// plain text in fixed buffers, so a thread's copy needs no destructor and never pins the
// module in memory once the host unloads it.
class LookupNote
{
public:
    // Forgets the previous lookup. Quotes given to report() go on to callback.
    static void begin(QuoteCallback callback);

    // A QuoteCallback: hands the quote to the lookup's callback and notes, by the quote's
    // service name, one whose insurance could not be read.
    static std::int32_t report(RateQuery* query);

    static void routeRefused();
    // Something other than a page went wrong.
    static void failed(const std::string& problem);
    // One of several things the lookup has to say (why one rate sheet gave no quote), joined to
    // the others by "; " in the order they came; past the line's room only counted.
    static void remark(const std::string& text);
    // A page ended: problem is empty when it came whole with content (host then names where
    // the rates should have been), otherwise what went wrong with it.
    static void pageEnded(const std::string& host, const std::string& problem);
    // Whether the quote being priced got its insurance amount from its page.
    static void insuranceRead(bool read);
    // While report() hands on a quote whose insurance could not be read: why, in one line of
    // UTF-8; otherwise null. For the QuoteInsuranceNote export.
    static const char* reportedQuoteInsurance();

    // One line of UTF-8, empty when all went well; valid until the next call on this thread.
    static const char* text();
};
