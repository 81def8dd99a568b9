// Leaves the file "Marker.loaded" in the current directory as soon as it is loaded, so a test
// can tell whether the host loaded it at all.
#include <quotera/rate_query.h>

#include <cstdio>

RQM_EXPORT std::int32_t QueryShipRate(RateQuery* query, QuoteCallback callback);

namespace {

struct LoadMark
{
    LoadMark()
    {
        if (std::FILE* file = std::fopen("Marker.loaded", "a")) {
            std::fputs("loaded\n", file);
            std::fclose(file);
        }
    }
};

const LoadMark g_loadMark;

} // namespace

std::int32_t QueryShipRate(RateQuery*, QuoteCallback)
{
    return 0;
}
