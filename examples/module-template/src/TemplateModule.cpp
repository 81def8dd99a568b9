// The exports Quotera looks up by name. Nothing may throw across them: Quotera is not built to
// catch what a module lets out.
#include "ModuleFile.h"
#include "PageFile.h"
#include "TemplateOptions.h"
#include "WeightTable.h"

#include <quotera/rate_query.h>

#include <cstdio>
#include <cstring>

RQM_DECLARE_EXPORTS
RQM_EXPORT const char* LastQueryNote();
RQM_EXPORT std::uint32_t ModuleFlags();

namespace {

// One per thread, since lookups of several orders may run at once, and a plain array: a
// thread-local object with a destructor would outlive the module once Quotera unloads it.
thread_local char t_note[200];

void setNote(const char* text)
{
    std::snprintf(t_note, sizeof t_note, "%s", text);
}

void fillQuote(RateQuote& quote, const TemplateOptions& options, double price)
{
    SetQuoteText(quote.serviceName, options.service);
    SetQuoteText(quote.transitTime, options.transitTime);
    SetQuoteText(quote.extrasText, "");
    // No page on the web shows this price; a link left empty opens nothing.
    SetQuoteText(quote.detailLink, "");
    SetQuoteText(quote.queryLink, "");
    quote.shipCost = price;
    quote.insuranceCost = 0.0;
    quote.extrasCost = 0.0;
}

std::int32_t lookup(RateQuery* query, QuoteCallback callback)
{
    const TemplateOptions options = TemplateOptions::read(ModuleFile::title());
    const std::optional<WeightTable> table = WeightTable::parse(options.rates);
    if (!table) {
        setNote("the option Rates is not a price list such as 500:3.90 2000:6.50");
        return 0;
    }
    if (query->fromCountry != query->toCountry) {
        setNote("this carrier ships only within one country");
        return 0;
    }
    const std::optional<double> price = table->price(query->weight);
    if (!price) {
        char note[120];
        std::snprintf(note, sizeof note, "no price for a parcel over %d g", table->heaviestGrams());
        setNote(note);
        return 0;
    }
    fillQuote(query->quote, options, *price);
    callback(query);
    return 1;
}

} // namespace

void SetProxy(const char*)
{
    // The prices come from the options, not from the web: there is nothing to send through a
    // proxy. A module that fetches pages keeps its own copy of the text here.
}

std::int32_t QueryShipRate(RateQuery* query, QuoteCallback callback)
{
    setNote("");
    if (!query || !callback)
        return 0;
    try {
        return lookup(query, callback);
    } catch (...) {
        setNote("the lookup broke off inside the module");
        return 0;
    }
}

const char* LastQueryNote()
{
    return t_note;
}

std::uint32_t ModuleFlags()
{
    // Each lookup reads its own options and writes only its own thread's note, so Quotera may
    // quote several orders with this module at once. Return 0 once lookups share anything.
    return RQM_FLAG_CONCURRENT_QUERIES;
}

RQMOptionsPage* CreateRQMCfgDialog(void* parent)
{
    setNote("");
    try {
        // Unloaded with the module, after the page has gone.
        static PageFile pages;
        RQMOptionsPage* page = pages.createPage(parent, ModuleFile::title());
        if (!page)
            setNote(pages.problem().c_str());
        return page;
    } catch (...) {
        return nullptr;
    }
}
