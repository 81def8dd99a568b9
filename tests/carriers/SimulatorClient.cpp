/*
 * Sends HTTP requests to a carrier simulator on the loopback address in two ways. get and post
 * build a fresh httplib client for each call, with a five-second read timeout, and reduce its
 * result to a status and body. rawGet writes the request bytes itself on its own socket and keeps
 * reading until the server closes or the wait runs out. Both GET paths send the form content type
 * and a zero Content-length, so the simulator's log shows the same header lines either way.
 */
#include "tests/carriers/SimulatorClient.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const char* const kFormType = "application/x-www-form-urlencoded";

httplib::Headers moduleHeaders()
{
    return {{"Accept-Language", "en-us"}};
}

// A failed result, with no connection or no readable answer, becomes the default Reply, whose
// status 0 stands for no answer.
SimulatorClient::Reply replyOf(const httplib::Result& result)
{
    if (!result)
        return {};
    return {result->status, result->body};
}

// Returns a connected loopback socket, or -1 after closing the socket when connect fails. The
// caller owns the returned descriptor and must close it.
int connectTo(int port)
{
    const int socketFd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(socketFd);
        return -1;
    }
    return socketFd;
}

} // namespace

SimulatorClient::Reply SimulatorClient::get(const std::string& target) const
{
    httplib::Client client("127.0.0.1", m_port);
    client.set_read_timeout(5);
    // The modules send their targets as built, with "+" for blanks and nothing else encoded.
    client.set_url_encode(false);
    httplib::Headers headers = moduleHeaders();
    headers.emplace("Content-Type", kFormType);
    // Added by hand so that a bodiless GET carries the header as the modules send it, and the
    // simulator's log shows it.
    headers.emplace("Content-length", "0");
    return replyOf(client.Get(target.c_str(), headers));
}

SimulatorClient::Reply SimulatorClient::post(const std::string& path, const std::string& body) const
{
    httplib::Client client("127.0.0.1", m_port);
    client.set_read_timeout(5);
    return replyOf(client.Post(path.c_str(), moduleHeaders(), body, kFormType));
}

SimulatorClient::RawReply SimulatorClient::rawGet(const std::string& target, int waitMs) const
{
    RawReply reply;
    const int socketFd = connectTo(m_port);
    if (socketFd < 0)
        return reply;
    const std::string request = "GET " + target +
                                " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + kFormType +
                                "\r\nContent-length: 0\r\nConnection: close\r\n\r\n";
    ::send(socketFd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string received;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    // Each poll waits at most 50 ms, so the deadline is rechecked even when nothing arrives. A
    // poll timeout or error just goes round again.
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd watch{socketFd, POLLIN, 0};
        if (::poll(&watch, 1, 50) <= 0)
            continue;
        char chunk[65536];
        const ssize_t count = ::recv(socketFd, chunk, sizeof chunk, 0);
        // Zero is an orderly close and a negative count is a receive error. Both end the read and
        // are reported as closedByServer.
        if (count <= 0) {
            reply.closedByServer = true;
            break;
        }
        received.append(chunk, static_cast<std::size_t>(count));
    }
    ::close(socketFd);
    // Splits at the first blank line. For example "HTTP/1.1 200 OK\r\n...\r\n\r\n1.0.8\r\n" gives
    // headers ending in the four separator bytes and a body of "1.0.8\r\n". With no blank line,
    // everything received goes to headers and the body stays empty.
    const std::size_t headerEnd = received.find("\r\n\r\n");
    if (headerEnd == std::string::npos) {
        reply.headers = received;
        return reply;
    }
    reply.headers = received.substr(0, headerEnd + 4);
    reply.body = received.substr(headerEnd + 4);
    return reply;
}
