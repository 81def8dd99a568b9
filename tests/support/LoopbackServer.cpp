/*
 * Runs a blocking HTTP/1.1 server on one background thread. run polls the listener, accepts one
 * connection at a time and hands it to serve. serve reads whole requests with readRequest, records
 * each under the mutex and answers them as the test's flags direct: from the script first, then
 * with the page. The flags and the stop signal are atomics that the thread reads between polls, so
 * a test may set them while the thread runs, while the script and the recorded requests are shared
 * under m_mutex. Every wait is a short poll, so the destructor's stop flag is seen soon.
 */
#include "tests/support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace {

// No single wait lasts longer than this before the stop flag is checked again.
constexpr int kPollMs = 20;

// Bytes of body the request announces, whatever the case of the header name.
std::size_t announcedBodyBytes(const std::string& head)
{
    std::string lower(head);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Lowercasing lets one search find the header in any case. The leading CRLF makes it match
    // only at the start of a line, so "X-Content-Length:" is not taken.
    const std::size_t at = lower.find("\r\ncontent-length:");
    if (at == std::string::npos)
        return 0;
    // 17 is the length of "\r\ncontent-length:", so strtoul starts right after the colon and skips
    // the blanks before the number. A value with no digits gives 0.
    return std::strtoul(lower.c_str() + at + 17, nullptr, 10);
}

bool waitReadable(int fd)
{
    pollfd entry{fd, POLLIN, 0};
    // A timeout or an error both give false, and callers simply poll again.
    return poll(&entry, 1, kPollMs) > 0;
}

} // namespace

LoopbackServer::LoopbackServer(std::string page) : m_page(std::move(page))
{
    m_listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof local;
    // The address was left with port 0, so bind takes any free port and getsockname reads back the
    // one chosen. A failure at any step throws.
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&local), size) != 0 ||
        listen(m_listener, 8) != 0 ||
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&local), &size) != 0)
        throw std::runtime_error("loopback server did not start");
    m_port = ntohs(local.sin_port);
    // The thread starts last, once the listener and the port are ready.
    m_thread = std::thread([this] { run(); });
}

LoopbackServer::~LoopbackServer()
{
    // run and readRequest see the flag within one poll, and trickleTo sees it within its pause, so
    // join does not wait for a peer.
    m_stopping = true;
    m_thread.join();
    // The listener is closed only after the thread that polls it has ended.
    close(m_listener);
}

std::string LoopbackServer::address() const
{
    return "127.0.0.1:" + std::to_string(m_port);
}

void LoopbackServer::script(std::vector<std::string> responses)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Replaces whatever was left of an earlier script.
    m_script.assign(responses.begin(), responses.end());
}

std::vector<std::string> LoopbackServer::requests() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Returns a copy, so the caller can read it while the thread goes on recording.
    return m_requests;
}

std::string LoopbackServer::response(int status, const std::string& body)
{
    // For example, response(404, "gone") gives a head with "Content-Length: 4", then the four body
    // bytes.
    return "HTTP/1.1 " + std::to_string(status) + " Scripted\r\nContent-Type: text/html\r\n" +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

void LoopbackServer::run()
{
    while (!m_stopping) {
        if (!waitReadable(m_listener))
            continue;
        // A second client waits in the listen backlog of 8 until the current connection is closed.
        const int client = accept(m_listener, nullptr, nullptr);
        if (client < 0)
            continue;
        // Counted before serving, so connectionCount includes a connection that is still open.
        ++m_connections;
        serve(client);
        close(client);
    }
}

void LoopbackServer::serve(int client)
{
    std::string pending;
    std::string request;
    bool answered = false;
    while (readRequest(client, pending, request)) {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_requests.push_back(request);
        }
        // The request is recorded and the loop keeps reading, so the client waits for an answer
        // that never comes.
        if (m_silent)
            continue;
        // The second request on an answered connection is recorded, then serve returns and run
        // closes the connection unanswered.
        if (answered && m_hangUpOnKept)
            return;
        answered = true;
        if (m_trickle)
            return trickleTo(client);
        // A failed send, or closeAfterAnswer, ends the connection. Otherwise the loop reads the
        // next request on the same connection.
        if (!sendAnswer(client, nextResponse()) || m_closeAfterAnswer)
            return;
    }
}

bool LoopbackServer::sendAnswer(int client, const std::string& answer)
{
    // Zero means the whole answer goes in one send. For example, 10 bytes in pieces of 4 go out as
    // 4, 4 and 2, with a 200-microsecond pause after each.
    const std::size_t piece = m_pieceBytes > 0 ? m_pieceBytes.load() : answer.size();
    for (std::size_t at = 0; at < answer.size(); at += piece) {
        const std::size_t bytes = std::min(piece, answer.size() - at);
        // MSG_NOSIGNAL turns a peer that has gone into a failed send instead of a SIGPIPE.
        if (send(client, answer.data() + at, bytes, MSG_NOSIGNAL) < 0)
            return false;
        if (m_pieceBytes > 0)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// Reads one whole request (head and announced body) into request; false once the peer has
// closed or the server stops.
bool LoopbackServer::readRequest(int client, std::string& pending, std::string& request)
{
    char chunk[4096];
    while (!m_stopping) {
        // Bytes past one request stay in pending for the next one, so requests sent back to back
        // are split correctly.
        const std::size_t headEnd = pending.find("\r\n\r\n");
        if (headEnd != std::string::npos) {
            // For example, a head ending at offset 100 that announces 5 body bytes needs 100 + 4 +
            // 5 = 109 bytes.
            const std::size_t total = headEnd + 4 + announcedBodyBytes(pending.substr(0, headEnd));
            if (pending.size() >= total) {
                request = pending.substr(0, total);
                pending.erase(0, total);
                return true;
            }
        }
        if (!waitReadable(client))
            continue;
        const ssize_t got = recv(client, chunk, sizeof chunk, 0);
        // 0 means the peer closed, and a negative value is an error; either one ends the
        // connection.
        if (got <= 0)
            return false;
        pending.append(chunk, static_cast<std::size_t>(got));
    }
    return false;
}

void LoopbackServer::trickleTo(int client)
{
    // The head promises 100000 bytes. At one byte every 300 ms, the body never completes within a
    // test.
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n";
    if (send(client, head.data(), head.size(), MSG_NOSIGNAL) < 0)
        return;
    // Stops when the server stops, or when send fails because the peer has gone.
    while (!m_stopping && send(client, "x", 1, MSG_NOSIGNAL) == 1)
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

std::string LoopbackServer::nextResponse()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Once the script is used up, every further request gets a 200 with the page.
    if (m_script.empty())
        return response(200, m_page);
    std::string next = m_script.front();
    m_script.pop_front();
    return next;
}
