#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

// A loopback port that refuses every connection: bound but not listening, so no other program
// can take it while this object holds it.
class RefusedPort
{
public:
    RefusedPort()
    {
        m_socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof local;
        if (m_socket >= 0 && bind(m_socket, reinterpret_cast<sockaddr*>(&local), size) == 0 &&
            getsockname(m_socket, reinterpret_cast<sockaddr*>(&local), &size) == 0)
            m_port = ntohs(local.sin_port);
    }
    ~RefusedPort()
    {
        if (m_socket >= 0)
            close(m_socket);
    }
    RefusedPort(const RefusedPort&) = delete;
    RefusedPort& operator=(const RefusedPort&) = delete;

    bool isValid() const { return m_port != 0; }
    // "127.0.0.1:PORT".
    std::string address() const { return "127.0.0.1:" + std::to_string(m_port); }

private:
    int m_socket = -1;
    int m_port = 0;
};
