#pragma once

#include "query/LoadedModule.h"
#include <quotera/rate_query.h>

#include <chrono>
#include <string>
#include <vector>

// One QueryShipRate of a loaded module, watched: on a thread of its own, as the program calls
// it, within a time limit, with a callback that inspects every quote and can answer 0 (a cancel).
class LookupProbe
{
public:
    struct Result
    {
        bool returned = false; // false: still running when the limit passed; nothing else is set
        double seconds = 0.0;
        int quotes = 0;                  // callbacks up to and including the one that answered 0
        int afterStop = 0;               // callbacks after the callback had answered 0
        std::vector<std::string> faults; // of the quotes, in words
        std::vector<std::string> noteFaults; // of the notes and the call itself
        std::string note; // LastQueryNote right after the return, one line made of it
        bool hasNote = false;
    };

    // stopAtQuote: the callback answers 0 at that quote (0: never). The module must stay loaded
    // until the result is back; when the lookup does not return, it must stay loaded for good,
    // since the lookup may go on in it.
    static Result run(const LoadedModule& module, const RateQuery& request, int stopAtQuote,
                      std::chrono::milliseconds limit);
};
