/*
 * Fills an HTTP response either with the calculator page or with the failure that the configured
 * FaultMode selects. respond first applies the path filter and then dispatches to one of several
 * results: a blank 200, a fixed 500 page, a body cut off halfway, a provider that holds the
 * connection, an oversized body, or seeded random bytes. The reset and stall modes use cpp-httplib
 * content providers, and a provider that returns false ends the response early. The stall provider
 * reads the stop flag that was passed in at construction, so that flag must outlive any response
 * still being served.
 */
#include "carriers/FaultResponder.h"

#include "carriers/PeerSocket.h"

#include <memory>
#include <random>

void FaultResponder::respond(const httplib::Request& request, httplib::Response& response,
                             const std::string& page, const char* contentType) const
{
    // A path with a query picks the requests whose target begins with it.
    const bool byTarget = m_path.find('?') != std::string::npos;
    // With a query in m_path the full target must start with it, so "/rates?Country=X" also
    // catches "/rates?Country=X&Pounds=2"; without one the path must match exactly; an empty
    // m_path spares no request.
    const bool spared = !m_path.empty() &&
                        (byTarget ? request.target.rfind(m_path, 0) != 0 : request.path != m_path);
    switch (spared ? FaultMode::None : m_mode) {
    case FaultMode::None:
        response.set_content(page, contentType);
        return;
    case FaultMode::Empty:
        response.status = 200;
        response.set_content(std::string(), contentType);
        return;
    case FaultMode::Status500:
        response.status = 500;
        response.set_content("<html><head><title>500 Internal Server Error</title></head><body>"
                             "<h1>Internal Server Error</h1><p>The calculator is not available "
                             "right now.</p></body></html>\n",
                             "text/html");
        return;
    case FaultMode::Reset:
        respondReset(response, page, contentType);
        return;
    case FaultMode::Stall:
        respondStall(request, response, page, contentType);
        return;
    case FaultMode::Huge:
        response.set_content(hugeBody(page), contentType);
        return;
    case FaultMode::Garbage:
        response.set_content(garbageBody(), contentType);
        return;
    }
}

void FaultResponder::respondReset(httplib::Response& response, const std::string& page,
                                  const char* contentType) const
{
    // The whole page's length is announced, half of it is sent, then the provider fails, which
    // makes the server drop the connection.
    auto body = std::make_shared<std::string>(page);
    // The shared_ptr keeps the body alive inside the lambda after this method returns; offset and
    // length are ignored because the provider fails on its first call.
    response.set_content_provider(body->size(), contentType,
                                  [body](std::size_t, std::size_t, httplib::DataSink& sink) {
                                      sink.write(body->data(), body->size() / 2);
                                      return false;
                                  });
}

void FaultResponder::respondStall(const httplib::Request& request, httplib::Response& response,
                                  const std::string& page, const char* contentType) const
{
    const int localPort = request.local_port;
    const int clientPort = request.remote_port;
    const std::atomic<bool>& stopping = m_stopping;
    // Only the two ports and a reference to the stop flag are captured; nothing is written to the
    // sink.
    response.set_content_provider(
        page.size(), contentType,
        [localPort, clientPort, &stopping](std::size_t, std::size_t, httplib::DataSink&) {
            PeerSocket(localPort, clientPort).waitForHangUp(stopping, kStallLimit);
            return false;
        });
}

std::string FaultResponder::hugeBody(const std::string& page)
{
    // The real page comes first, so a reader that cuts the body at its limit still sees it.
    static const std::string line = "<p>Rates, notes and conditions of carriage follow. "
                                    "Rates, notes and conditions of carriage follow.</p>\n";
    std::string body = page;
    body.reserve(kHugeBytes);
    // Whole lines are added while they fit and spaces pad the rest, so a page shorter than
    // kHugeBytes yields exactly kHugeBytes bytes.
    while (body.size() + line.size() <= kHugeBytes)
        body += line;
    body.append(kHugeBytes - body.size(), ' ');
    return body;
}

std::string FaultResponder::garbageBody()
{
    // A fixed seed gives the same bytes on every call.
    std::mt19937 generator(20261212u);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string body(kGarbageBytes, '\0');
    // The NULs fall at indices 5, 102, 199 and every 97 after.
    for (std::size_t index = 0; index < body.size(); ++index) {
        // Every 97th byte is a NUL, so a reader meets one early.
        body[index] = index % 97 == 5 ? '\0' : static_cast<char>(byte(generator));
    }
    return body;
}
