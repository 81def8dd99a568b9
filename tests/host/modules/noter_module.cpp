// A module that gives no quote and says why through LastQueryNote: the note is the content of
// "Noter.note" in the current directory as QueryShipRate found it, or null when there is none.
#include <quotera/rate_query.h>

#include <cstdio>

RQM_EXPORT std::int32_t QueryShipRate(RateQuery* query, QuoteCallback callback);
RQM_EXPORT const char* LastQueryNote();

namespace {

char g_note[8192];
bool g_hasNote = false;

} // namespace

std::int32_t QueryShipRate(RateQuery*, QuoteCallback)
{
    g_hasNote = false;
    std::FILE* file = std::fopen("Noter.note", "rb");
    if (!file)
        return 1;
    const std::size_t length = std::fread(g_note, 1, sizeof g_note - 1, file);
    std::fclose(file);
    g_note[length] = '\0';
    g_hasNote = true;
    return 1;
}

const char* LastQueryNote()
{
    return g_hasNote ? g_note : nullptr;
}
