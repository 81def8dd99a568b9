#include "tests/host/LoopbackServer.h"

#include <chrono>

LoopbackServer::LoopbackServer(std::string page) : m_page(std::move(page))
{
    m_server.set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response& response) {
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_requests.push_back({request.target, request.get_header_value("User-Agent"),
                                      request.get_header_value("Proxy-Authorization")});
            }
            response.set_content(m_page, "text/html");
            return httplib::Server::HandlerResponse::Handled;
        });
    m_port = m_server.bind_to_any_port("127.0.0.1");
    // The socket listens from here on, so a request made before the loop runs just waits.
    if (m_port <= 0)
        return;
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    // stop() only ends a loop that has started; without this wait a quick test could leave the
    // destructor joining a server that never stops.
    for (int waitedMs = 0; !m_server.is_running() && waitedMs < 5000; ++waitedMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer()
{
    m_server.stop();
    if (m_thread.joinable())
        m_thread.join();
}

std::vector<LoopbackServer::SeenRequest> LoopbackServer::requests() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}
