/*
 * Serves HTTP on loopback and fails every request in the way play() last chose, and keeps a second
 * loopback port bound but not listening, so connecting to it is refused. The constructor starts
 * run() on its own thread. run() polls the listener and all clients, accepts new ones and hands
 * readable ones to serve(), which gathers a request up to its blank line and then answers, or
 * keeps waiting under Stall. m_clients and m_fault are shared with the caller's thread under
 * m_mutex, while m_open and m_connectionsSeen are atomics read without it.
 */
#include "modulecheck/FaultProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace {

// Bounds how long run() waits before it rechecks m_stopping and rebuilds its watch list, so the
// destructor's join waits about this long at most.
constexpr int kPollMs = 20;
// A request line and headers longer than this are answered all the same.
constexpr std::size_t kLongestRequest = 64 * 1024;

// Content-Length 23 is the body line's byte count, its CRLF included.
const std::string kServerError = "HTTP/1.1 500 Internal Server Error\r\n"
                                 "Content-Type: text/plain\r\n"
                                 "Content-Length: 23\r\n"
                                 "Connection: close\r\n\r\n"
                                 "the proxy failed here\r\n";

std::string garbage()
{
    static const char kStart[] = "\x01\xff\x7fQRM\x00\x1b[2J no HTTP at all \x80\x81";
    // The length comes from sizeof minus the terminating NUL, so the whole array is copied even
    // past a zero byte inside it; resize then pads with 0xFE up to 512 bytes.
    std::string bytes(kStart, sizeof kStart - 1);
    bytes.resize(512, '\xfe');
    return bytes;
}

// A socket bound to a free loopback port; its port in *port, 0 when none could be had.
int boundSocket(int* port)
{
    *port = 0;
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return -1;
    // A zeroed address has port 0, which lets bind pick a free port; getsockname reads back the
    // one it chose.
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof local;
    if (::bind(socket, reinterpret_cast<sockaddr*>(&local), size) != 0 ||
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&local), &size) != 0) {
        ::close(socket);
        return -1;
    }
    *port = ntohs(local.sin_port);
    return socket;
}

void sendAll(int socket, const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t written =
            ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (written <= 0)
            return;
        sent += static_cast<std::size_t>(written);
    }
}

} // namespace

FaultProxy::FaultProxy()
{
    m_refusing = boundSocket(&m_refusingPort);
    m_listener = boundSocket(&m_port);
    // Without a listener, m_port stays 0, so isRunning() is false, no thread starts, and the
    // destructor finds nothing to join.
    if (m_listener < 0 || ::listen(m_listener, 64) != 0) {
        m_port = 0;
        return;
    }
    m_thread = std::thread(&FaultProxy::run, this);
}

FaultProxy::~FaultProxy()
{
    // The thread is joined first because run() polls copies of the client sockets outside the
    // lock; they are closed only once it has ended.
    m_stopping = true;
    if (m_thread.joinable())
        m_thread.join();
    closeAll();
    for (const int socket : {m_listener, m_refusing}) {
        if (socket >= 0)
            ::close(socket);
    }
}

std::string FaultProxy::address() const
{
    return "127.0.0.1:" + std::to_string(m_port);
}

std::string FaultProxy::refusingAddress() const
{
    return "127.0.0.1:" + std::to_string(m_refusingPort);
}

void FaultProxy::play(Fault fault)
{
    const std::lock_guard lock(m_mutex);
    for (Client& client : m_clients)
        ::close(client.socket);
    // These clients are dropped without serve() seeing them, so m_open is lowered here; run()
    // lowers it only for the clients it erases.
    m_open -= static_cast<int>(m_clients.size());
    m_clients.clear();
    m_fault = fault;
    m_connectionsSeen = 0;
}

bool FaultProxy::waitUntilIdle(int timeoutMs) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (m_open > 0) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void FaultProxy::run()
{
    while (!m_stopping) {
        std::vector<pollfd> watched{{m_listener, POLLIN, 0}};
        {
            const std::lock_guard lock(m_mutex);
            for (const Client& client : m_clients)
                watched.push_back({client.socket, POLLIN, 0});
        }
        if (::poll(watched.data(), watched.size(), kPollMs) <= 0)
            continue;
        if (watched[0].revents & POLLIN)
            acceptClient();
        const std::lock_guard lock(m_mutex);
        for (auto client = m_clients.begin(); client != m_clients.end();) {
            if (serve(*client)) {
                ++client;
            } else {
                client = m_clients.erase(client);
                --m_open;
            }
        }
    }
}

void FaultProxy::acceptClient()
{
    // Non-blocking, so recv and sendAll never wait on a slow client while m_mutex is held.
    const int socket = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (socket < 0)
        return;
    const std::lock_guard lock(m_mutex);
    m_clients.push_back({socket, {}, false});
    ++m_open;
    ++m_connectionsSeen;
}

bool FaultProxy::serve(Client& client)
{
    char buffer[4096];
    const ssize_t read = ::recv(client.socket, buffer, sizeof buffer, MSG_DONTWAIT);
    // Zero means the peer closed. EAGAIN only means nothing new was ready.
    if (read == 0 || (read < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
        ::close(client.socket);
        return false;
    }
    if (read > 0 && !client.answered)
        client.request.append(buffer, static_cast<std::size_t>(read));
    const bool whole = client.request.find("\r\n\r\n") != std::string::npos ||
                       client.request.size() > kLongestRequest;
    // A blank line ends the request, and any body is not waited for; over 64 KiB without one also
    // counts as whole. Under Stall, a whole request stays open and unanswered.
    if (!whole || client.answered || m_fault == Fault::Stall)
        return true;
    client.answered = true;
    sendAll(client.socket, m_fault == Fault::ServerError ? kServerError : garbage());
    ::close(client.socket);
    return false;
}

void FaultProxy::closeAll()
{
    const std::lock_guard lock(m_mutex);
    for (Client& client : m_clients)
        ::close(client.socket);
    m_open = 0;
    m_clients.clear();
}
