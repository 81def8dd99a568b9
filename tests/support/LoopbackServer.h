#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A small HTTP/1.1 server on 127.0.0.1 that stands in for a carrier, or for a proxy: a request
// through a proxy names the full address as its target. It serves one connection at a time,
// keeps it alive between requests, records every request's raw bytes (RequestText reads them)
// and answers with scripted responses, then with its page, or never answers at all when silent.
class LoopbackServer
{
public:
    explicit LoopbackServer(std::string page = "ok");
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // "127.0.0.1:PORT".
    std::string address() const;
    int port() const { return m_port; }

    // Raw responses, sent in this order to the next requests.
    void script(std::vector<std::string> responses);
    // Accept and read requests but never answer them.
    void beSilent() { m_silent = true; }
    // Answer with a long page, one byte every few hundred milliseconds.
    void trickle() { m_trickle = true; }
    // Close the connection after each answer: the end of a reply without a length.
    void closeAfterEachAnswer() { m_closeAfterAnswer = true; }
    // Read a request that comes on a connection already answered, then hang up without an
    // answer: a kept connection the server dropped just as the client used it again.
    void hangUpOnKeptConnections() { m_hangUpOnKept = true; }
    // Send each answer in pieces of this many bytes, each a write of its own after a pause.
    void answerInPieces(std::size_t bytes) { m_pieceBytes = bytes; }

    std::vector<std::string> requests() const;
    int connectionCount() const { return m_connections; }

    static std::string response(int status, const std::string& body);

private:
    void run();
    void serve(int client);
    bool readRequest(int client, std::string& pending, std::string& request);
    void trickleTo(int client);
    bool sendAnswer(int client, const std::string& answer);
    std::string nextResponse();

    const std::string m_page;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_silent{false};
    std::atomic<bool> m_trickle{false};
    std::atomic<bool> m_closeAfterAnswer{false};
    std::atomic<bool> m_hangUpOnKept{false};
    std::atomic<std::size_t> m_pieceBytes{0};
    std::atomic<int> m_connections{0};
    mutable std::mutex m_mutex;
    std::deque<std::string> m_script;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};
