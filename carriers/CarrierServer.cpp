#include "carriers/CarrierServer.h"

#include "carriers/ConnectionWatch.h"
#include "carriers/DomesticCalculator.h"
#include "carriers/HtmlPage.h"
#include "carriers/InternationalCalculator.h"
#include "carriers/Money.h"
#include "carriers/ParcelServlet.h"
#include "carriers/VersionEndpoint.h"

#include <sys/socket.h>

#include <chrono>
#include <thread>

namespace {

constexpr const char* kHtml = "text/html";
// A query's pages all travel on one connection, so it must outlast a whole lookup.
constexpr std::size_t kKeepAliveRequests = 100000;
constexpr time_t kKeepAliveSeconds = 10;

std::string notFoundPage(const std::string& path)
{
    HtmlPage page("Carrier", "Page not found");
    page.paragraph("There is no page at " + path + ".");
    return page.finish();
}

} // namespace

CarrierServer::CarrierServer(const SimulatorOptions& options)
    : m_options(options), m_faults(options.fault, options.faultPath, m_stopping)
{
    setThousandsSeparators(options.thousandsSeparators);
    if (m_options.tlsCertificate.empty())
        m_server = std::make_unique<httplib::Server>();
    else
        m_server = std::make_unique<httplib::SSLServer>(m_options.tlsCertificate.c_str(),
                                                        m_options.tlsKey.c_str());
    configure();
}

void CarrierServer::configure()
{
    m_server->new_task_queue = [this] { return new ConnectionWatch(kWorkerThreads, m_log); };
    m_server->set_keep_alive_max_count(kKeepAliveRequests);
    m_server->set_keep_alive_timeout(kKeepAliveSeconds);
    m_server->set_payload_max_length(kMaxBodyBytes);
    // Answers go out at once: with Nagle's algorithm on, every page after the first on a kept
    // connection waited for the client's delayed acknowledgement.
    m_server->set_tcp_nodelay(true);
    // The library listens with a queue of 5, so a burst of clients lost connections to a
    // one-second retry; bind() widens the queue on the socket seen here.
    m_server->set_socket_options([this](socket_t socket) {
        httplib::default_socket_options(socket);
        m_listener = socket;
    });
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        handle(request, response);
    };
    m_server->Get(".*", handler);
    m_server->Post(".*", handler);
}

int CarrierServer::bind(std::string& error)
{
    if (!m_options.logPath.empty() && !m_log.open(m_options.logPath)) {
        error = "cannot open the log file " + m_options.logPath;
        return -1;
    }
    if (!m_server->is_valid()) {
        error = "cannot use the certificate " + m_options.tlsCertificate + " with the key " +
                m_options.tlsKey;
        return -1;
    }
    const char* host = "127.0.0.1";
    const int port = m_options.port == 0
                         ? m_server->bind_to_any_port(host)
                         : (m_server->bind_to_port(host, m_options.port) ? m_options.port : -1);
    // Listening again on a listening socket only changes the length of its queue.
    if (port <= 0 || ::listen(m_listener, kListenBacklog) != 0) {
        error = "cannot listen on 127.0.0.1 port " + std::to_string(m_options.port);
        return -1;
    }
    return port;
}

bool CarrierServer::serve()
{
    return m_server->listen_after_bind();
}

void CarrierServer::stop()
{
    m_stopping = true;
    m_server->stop();
}

void CarrierServer::handle(const httplib::Request& request, httplib::Response& response)
{
    ConnectionWatch::requestArrived(request.remote_port);
    m_log.write(request);
    const int delayMs = m_options.delayMs + jitterMs(request);
    if (delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    if (!m_options.redirectTo.empty())
        return redirect(request, response);
    int status = 200;
    const char* contentType = kHtml;
    const std::string page = route(request, status, contentType);
    response.status = status;
    m_faults.respond(request, response, page, contentType);
}

int CarrierServer::jitterMs(const httplib::Request& request) const
{
    if (m_options.delayJitterMs <= 0)
        return 0;
    // FNV-1a: the same on every platform and run, unlike std::hash.
    std::uint32_t hash = 2166136261u;
    for (const std::string* text : {&request.target, &request.body}) {
        for (const char c : *text) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 16777619u;
        }
    }
    return static_cast<int>(hash % static_cast<std::uint32_t>(m_options.delayJitterMs));
}

void CarrierServer::redirect(const httplib::Request& request, httplib::Response& response) const
{
    const std::string target = m_options.redirectTo + request.target;
    HtmlPage page("Carrier", "Moved");
    page.paragraph("This calculator has moved to " + target + ".");
    response.status = m_options.redirectStatus;
    response.set_header("Location", target);
    response.set_content(page.finish(), kHtml);
}

std::string CarrierServer::route(const httplib::Request& request, int& status,
                                 const char*& contentType) const
{
    const std::string& path = request.path;
    const bool get = request.method == "GET";
    // The quotes' links open the servlet with the form in the query, so it answers a GET too.
    if (path == "/servlet/QCCServlet")
        return ParcelServlet::answer(request);
    if (get && path == "/speed.asp") {
        return DomesticCalculator::isDomesticQuery(request)
                   ? DomesticCalculator::ratesPage(request)
                   : InternationalCalculator::ratesPage(request);
    }
    if (get && path == "/receipt.asp")
        return DomesticCalculator::receiptPage(request);
    if (get && path == "/details.asp") {
        return DomesticCalculator::isDomesticQuery(request)
                   ? DomesticCalculator::detailsPage(request)
                   : InternationalCalculator::detailsPage(request);
    }
    if (get && VersionEndpoint::matches(request)) {
        contentType = "text/plain";
        return VersionEndpoint::answer(m_options.versionText);
    }
    status = 404;
    return notFoundPage(path);
}
