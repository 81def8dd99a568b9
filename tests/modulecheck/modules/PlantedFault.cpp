// A module written against the boundary header alone that reports three quotes for any parcel,
// with one fault planted, chosen when it is built (PLANTED_FAULT); "Sound" plants none.
//
// NegativePrice, NotANumber: the second quote's ship cost. TalksAfterCancel: goes on reporting
// after the callback answered 0. NeverEnds: QueryShipRate does not return. Unterminated: the
// second quote's service name fills its field. ScriptLink: the second quote's link is script.
// Mute: asks its proxy for a page and gives up without a word in its note.
#include <quotera/rate_query.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <thread>

#define FAULT_IS(name) (std::strcmp(PLANTED_FAULT, #name) == 0)

RQM_DECLARE_EXPORTS
RQM_EXPORT const char* LastQueryNote();

namespace {

std::string g_proxy;

void fillQuote(RateQuote& quote, int number)
{
    SetQuoteText(quote.serviceName, std::string(PLANTED_FAULT) + " " + std::to_string(number));
    SetQuoteText(quote.transitTime, "2 days");
    SetQuoteText(quote.detailLink, "https://carrier.example/rates/" + std::to_string(number));
    quote.shipCost = 4.5 * number;
    quote.insuranceCost = 0.0;
    quote.extrasCost = 0.0;
    if (number != 2)
        return;
    if (FAULT_IS(NegativePrice))
        quote.shipCost = -5.0;
    if (FAULT_IS(NotANumber))
        quote.shipCost = std::numeric_limits<double>::quiet_NaN();
    if (FAULT_IS(Unterminated))
        std::memset(quote.serviceName, 'U', sizeof quote.serviceName);
    if (FAULT_IS(ScriptLink))
        SetQuoteText(quote.detailLink, "javascript:alert(document.cookie)");
}

// Sends one request to the proxy and reads whatever comes back within a second.
void askProxy()
{
    const std::size_t colon = g_proxy.rfind(':');
    if (colon == std::string::npos)
        return;
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socket < 0)
        return;
    sockaddr_in proxy{};
    proxy.sin_family = AF_INET;
    proxy.sin_port = htons(static_cast<std::uint16_t>(std::atoi(g_proxy.c_str() + colon + 1)));
    proxy.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval wait{1, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    if (::connect(socket, reinterpret_cast<sockaddr*>(&proxy), sizeof proxy) == 0) {
        const char request[] =
            "GET http://carrier.example/ HTTP/1.1\r\nHost: carrier.example\r\n\r\n";
        if (::send(socket, request, sizeof request - 1, MSG_NOSIGNAL) > 0) {
            char answer[512];
            static_cast<void>(::recv(socket, answer, sizeof answer, 0));
        }
    }
    ::close(socket);
}

} // namespace

void SetProxy(const char* proxy)
{
    g_proxy = proxy ? proxy : "";
}

std::int32_t QueryShipRate(RateQuery* query, QuoteCallback callback)
{
    if (FAULT_IS(NeverEnds)) {
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    if (FAULT_IS(Mute) && !g_proxy.empty()) {
        askProxy();
        return 0;
    }
    for (int number = 1; number <= 3; ++number) {
        fillQuote(query->quote, number);
        if (!callback(query) && !FAULT_IS(TalksAfterCancel))
            return number;
    }
    return 3;
}

RQMOptionsPage* CreateRQMCfgDialog(void*)
{
    return nullptr;
}

const char* LastQueryNote()
{
    return nullptr;
}
