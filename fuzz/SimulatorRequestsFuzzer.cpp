// The input as the raw bytes a client sends the carrier simulator: one connection to the real
// server on loopback, the bytes written, the sending side closed, and every answer read until the
// server closes. Checked: each whole answer is a well-formed HTTP/1.1 response with a status of
// the server's own (never 500, which the HTTP library sends when a handler throws), its body as
// long as its length says, and no markup of the request on any page ("<fuzz" stays escaped).
#include "carriers/CarrierServer.h"
#include "carriers/SimulatorOptions.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzLimits.h"
#include "fuzz/TimerSignalBlocked.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

constexpr int kReadWaitMs = 20000;

int g_port = 0;

int connectToServer()
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    FUZZ_CHECK(socket >= 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(g_port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // libFuzzer's timer may interrupt the connect, which then goes on by itself.
        if (errno != EINTR)
            std::fprintf(stderr, "connect: %s\n", std::strerror(errno));
        FUZZ_CHECK(errno == EINTR);
        pollfd ready{socket, POLLOUT, 0};
        while (::poll(&ready, 1, kReadWaitMs) < 0)
            FUZZ_CHECK(errno == EINTR);
        int failure = 0;
        socklen_t length = sizeof failure;
        FUZZ_CHECK(::getsockopt(socket, SOL_SOCKET, SO_ERROR, &failure, &length) == 0);
        FUZZ_CHECK(failure == 0);
    }
    return socket;
}

// The server may answer and close before it has read everything (a body too long, say), so a
// failed write ends the sending without a finding.
void sendAll(int socket, const std::uint8_t* data, std::size_t size)
{
    std::size_t sent = 0;
    while (sent < size) {
        const ssize_t written = ::send(socket, data + sent, size - sent, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        sent += static_cast<std::size_t>(written);
    }
}

// libFuzzer's timer interrupts waits now and then; that is no end of the reply.
std::string receiveAll(int socket)
{
    std::string reply;
    char buffer[65536];
    for (;;) {
        pollfd ready{socket, POLLIN, 0};
        const int polled = ::poll(&ready, 1, kReadWaitMs);
        if (polled < 0 && errno == EINTR)
            continue;
        FUZZ_CHECK(polled == 1);
        const ssize_t received = ::recv(socket, buffer, sizeof buffer, 0);
        if (received < 0 && errno == EINTR)
            continue;
        if (received <= 0)
            return reply;
        reply.append(buffer, static_cast<std::size_t>(received));
    }
}

bool isStatusLine(const std::string& line)
{
    return line.size() >= 12 && line.compare(0, 9, "HTTP/1.1 ") == 0 &&
           line.find_first_not_of("0123456789", 9) == 12 && line[9] >= '1' && line[9] <= '5' &&
           (line.size() == 12 || line[12] == ' ');
}

std::size_t contentLength(const std::string& head)
{
    const std::string name = "\r\ncontent-length: ";
    std::string lower = head;
    for (char& c : lower)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    const std::size_t at = lower.find(name);
    FUZZ_CHECK(at != std::string::npos);
    return std::strtoull(head.c_str() + at + name.size(), nullptr, 10);
}

// Every whole response in the reply; one cut short by the server's closing is left unchecked.
void checkReply(const std::string& reply)
{
    std::size_t at = 0;
    while (at < reply.size()) {
        const std::size_t headEnd = reply.find("\r\n\r\n", at);
        if (headEnd == std::string::npos)
            return;
        const std::string head = reply.substr(at, headEnd - at);
        FUZZ_CHECK(isStatusLine(head.substr(0, head.find("\r\n"))));
        FUZZ_CHECK(head.compare(9, 3, "500") != 0);
        const std::size_t bodyAt = headEnd + 4;
        const std::size_t length = contentLength(head);
        if (reply.size() - bodyAt < length)
            return;
        FUZZ_CHECK(reply.substr(bodyAt, length).find("<fuzz") == std::string::npos);
        at = bodyAt + length;
    }
}

} // namespace

// The longest body the server takes, and room for a request line and headers the HTTP library
// takes at their longest.
std::size_t FuzzAcceptedSize()
{
    return CarrierServer::kMaxBodyBytes + 4 * 8192;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::signal(SIGPIPE, SIG_IGN);
    // Never stopped: the process ends with the fuzzing run.
    auto* server = new CarrierServer(SimulatorOptions());
    std::string error;
    g_port = server->bind(error);
    if (g_port <= 0) {
        std::fprintf(stderr, "the simulator could not start: %s\n", error.c_str());
        std::abort();
    }
    const TimerSignalBlocked quietServer;
    std::thread([server] { server->serve(); }).detach();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int socket = connectToServer();
    sendAll(socket, data, size);
    ::shutdown(socket, SHUT_WR);
    const std::string reply = receiveAll(socket);
    ::close(socket);
    checkReply(reply);
    return 0;
}
