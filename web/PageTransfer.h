#pragma once

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

// One request of a session carried to its end: the answer's body kept up to a maximum, and the
// session's time rules applied on a clock of its own, so a page ends the moment it has been
// quiet for the time-out, or when the session's time is up, for GET and POST alike. Transfers
// run on the module's ConnectionPool, several at once, each on a handle of its own.
class PageTransfer
{
public:
    enum class Ending
    {
        Finished, // the client ended it: code() says how
        Quiet,    // nothing came for the time-out
        TimeUp,   // the session's deadline passed
    };

    using Clock = std::chrono::steady_clock;

    PageTransfer(std::size_t maxBytes, std::chrono::milliseconds quietLimit,
                 Clock::time_point deadline)
        : m_maxBytes(maxBytes), m_quietLimit(quietLimit), m_deadline(deadline)
    {
    }
    PageTransfer(const PageTransfer&) = delete;
    PageTransfer& operator=(const PageTransfer&) = delete;

    // Sends what is set up on easy through the module's pool (which keeps the connection for
    // the next page) and receives the answer. False when the body buffer could not be had.
    bool run(CURL* easy);

    // The same in steps, for transfers side by side: start() puts it under way (false when
    // the body buffer could not be had), waitForAnyEnd() waits until one of those under way
    // has ended, finish() takes an ended one off the pool. A transfer finished before its end
    // (a stopped lookup) closes its connection.
    bool start(CURL* easy);
    static void waitForAnyEnd(const std::vector<PageTransfer*>& underWay);
    bool hasEnded() const { return m_ended; }
    void finish();

    const std::string& body() const { return m_body; }
    std::string takeBody() { return std::move(m_body); }
    Ending ending() const { return m_ending; }
    // The client's result when the transfer Finished; a body cut at the maximum counts as OK.
    CURLcode code() const { return m_code; }

private:
    friend class ConnectionPool;

    static std::size_t keepBody(char* data, std::size_t size, std::size_t count, void* user);
    static std::size_t hearHeader(char* data, std::size_t size, std::size_t count, void* user);
    void end(Ending ending, CURLcode code);
    std::optional<Ending> clockEnding(Clock::time_point now) const;
    Clock::time_point nextCheck() const;

    std::size_t m_maxBytes;
    std::chrono::milliseconds m_quietLimit;
    Clock::time_point m_deadline;
    Clock::time_point m_lastHeard;
    CURL* m_easy = nullptr;
    std::string m_body;
    long m_keepAliveSeconds = 0; // what the carrier said it keeps an idle connection for
    bool m_cut = false;
    std::atomic<bool> m_ended{false};
    Ending m_ending = Ending::Finished;
    CURLcode m_code = CURLE_OK;
};
