#include "modules/parcel/ParcelPageWalk.h"

#include "web/WebPage.h"

// Each pattern stops at the first price or at the next "Parcelon", whichever comes first, so a
// service listed without a price reads as 0 and leaves the scan on the next heading. The
// lookahead only skips places where neither can begin, which keeps a long scan within the
// search's step budget. A price is tried only where a run of digits begins: tried inside the
// run as well it would find nothing more, but would read the rest of the run again at every
// digit of it, which a long run on a hostile page turns into the square of its length. A price
// of a thousand or more may carry thousands separators ("1,086.60"); a group after a separator
// is not a start either, for the same reason.
const ParcelService kParcelServices[kParcelServiceCount] = {
    {"Parcelon SonicAir BestFlight", "Same Day",
     R"((?s)Parcelon SonicAir.*?(?=[\dP])((?<!\d)(?<!\d,)(\d+(?:,\d{3})*\.\d\d)|Parcelon))"},
    {"Parcelon Next Day Air Early AM", "1 Day, 8am",
     R"((?s)Parcelon Next Day Air Early.*?(?=[\dP])((?<!\d)(?<!\d,)(\d+(?:,\d{3})*\.\d\d)|Parcelon))"},
    {"Parcelon Next Day Air", "1 Day, 10:30am",
     R"((?s)Parcelon Next Day Air.*?(?=[\dP])((?<!\d)(?<!\d,)(\d+(?:,\d{3})*\.\d\d)|Parcelon))"},
    {"Parcelon Next Day Air Saver", "1 Day",
     R"((?s)Parcelon Next Day Air Saver.*?(?=[\dP])((?<!\d)(?<!\d,)(\d+(?:,\d{3})*\.\d\d)|Parcelon))"},
    {"Parcelon 2nd Day Air", "2 Days",
     R"((?s)Parcelon 2nd Day Air.*?(?=[\dP])((?<!\d)(?<!\d,)(\d+(?:,\d{3})*\.\d\d)|Parcelon))"},
    {"Parcelon 3 Day Select", "3 Days",
     R"((?s)Parcelon 3 Day Select.*?(?=[\dP])((?<!\d)(?<!\d,)(\d+(?:,\d{3})*\.\d\d)|Parcelon))"},
    {"Parcelon Ground", "Day Definite",
     R"((?s)Parcelon Ground.*?(?=[\dP])((?<!\d)(?<!\d,)(\d+(?:,\d{3})*\.\d\d)|Parcelon))"},
    {"Parcelon Worldwide Express Plus", "1-2 Days, Early AM",
     R"((?s)Parcelon Worldwide Express Plus.*?(?=[\dP])((?<!\d)(?<!\d,)(\d+(?:,\d{3})*\.\d\d)|Parcelon))"},
    {"Parcelon Worldwide Express", "1-2 Days",
     R"((?s)Parcelon Worldwide Express.*?(?=[\dP])((?<!\d)(?<!\d,)(\d+(?:,\d{3})*\.\d\d)|Parcelon))"},
    {"Parcelon Worldwide Expedited", "3-5 Days",
     R"((?s)Parcelon Worldwide Expedited.*?(?=[\dP])((?<!\d)(?<!\d,)(\d+(?:,\d{3})*\.\d\d)|Parcelon))"},
    {"Parcelon Standard", "Day Definite",
     R"((?s)Parcelon\040Standard.*?(?=[\dP])((?<!\d)(?<!\d,)(\d+(?:,\d{3})*\.\d\d)|Parcelon))"},
};

void walkParcelPage(WebPage& page, RateQuery* query, const QuoteReceiver& receiver,
                    const std::string& link)
{
    RateQuote& quote = query->quote;
    for (int i = 0; i < kParcelServiceCount; ++i) {
        const ParcelService& service = kParcelServices[i];
        SetQuoteText(quote.serviceName, service.name);
        SetQuoteText(quote.transitTime, service.transitTime);
        quote.shipCost = leadingAmount(page.Match(service.pattern, 1, -1, true));
        // Set once, before any quote, so every quote of the run carries the same links.
        if (i == 0) {
            SetQuoteText(quote.detailLink, link);
            SetQuoteText(quote.queryLink, link);
            SetQuoteText(quote.extrasText, "");
        }
        if (quote.shipCost > 0 && receiver(query) == 0)
            return;
    }
}
