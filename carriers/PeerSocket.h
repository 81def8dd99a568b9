#pragma once

#include <atomic>
#include <chrono>

// The server library does not hand a request's socket to its handler; a stalling handler finds
// it by the client's port so it can stop stalling as soon as the client hangs up.
class PeerSocket
{
public:
    PeerSocket(int localPort, int clientPort);

    // Waits until the client closes the connection, stop becomes true or limit passes.
    void waitForHangUp(const std::atomic<bool>& stop, std::chrono::milliseconds limit) const;

private:
    bool clientHungUp() const;

    int m_socket = -1;
};
