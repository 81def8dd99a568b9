/*
 * Finds a request's connection by scanning open sockets for one whose IPv4 local and peer ports
 * match, then polls it so that a waiting handler can return once the client closes. When no socket
 * matches, m_socket stays -1 and the wait simply runs until stop is set or the limit passes.
 */
#include "carriers/PeerSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>

namespace {

constexpr int kHighestDescriptor = 4096;

// Returns the port of the socket's own end, or of its peer when peer is set; returns -1 when the
// lookup fails or the address is not IPv4.
int portOf(int socket, bool peer)
{
    sockaddr_in address{};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    const int result =
        peer ? getpeername(socket, generic, &size) : getsockname(socket, generic, &size);
    if (result != 0 || address.sin_family != AF_INET)
        return -1;
    return ntohs(address.sin_port);
}

} // namespace

PeerSocket::PeerSocket(int localPort, int clientPort)
{
    for (int descriptor = 0; descriptor < kHighestDescriptor; ++descriptor) {
        struct stat status
        {
        };
        if (fstat(descriptor, &status) != 0 || !S_ISSOCK(status.st_mode))
            continue;
        if (portOf(descriptor, true) == clientPort && portOf(descriptor, false) == localPort) {
            m_socket = descriptor;
            return;
        }
    }
}

void PeerSocket::waitForHangUp(const std::atomic<bool>& stop, std::chrono::milliseconds limit) const
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!stop && std::chrono::steady_clock::now() < deadline) {
        if (m_socket >= 0 && clientHungUp())
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

bool PeerSocket::clientHungUp() const
{
    pollfd watch{m_socket, POLLIN | POLLRDHUP, 0};
    // A zero timeout makes this a check, not a wait. Readable data alone still needs the peek
    // below: a recv of 0 bytes means the client shut down, while pending bytes mean it is still
    // connected.
    if (poll(&watch, 1, 0) <= 0)
        return false;
    if (watch.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL))
        return true;
    char byte = 0;
    return recv(m_socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}
