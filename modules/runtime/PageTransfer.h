#pragma once

#include <curl/curl.h>

#include <chrono>
#include <string>

// One request of a session carried to its end: the answer's body kept up to a maximum, and the
// session's time rules applied on a clock of its own, so a page ends the moment it has been
// quiet for the time-out, or when the session's time is up, for GET and POST alike.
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

    // Sends what is set up on easy through multi (whose connection pool keeps the connection
    // for the next page) and receives the answer. False when the body buffer could not be had.
    bool run(CURLM* multi, CURL* easy);

    const std::string& body() const { return m_body; }
    std::string takeBody() { return std::move(m_body); }
    Ending ending() const { return m_ending; }
    // The client's result when the transfer Finished; a body cut at the maximum counts as OK.
    CURLcode code() const { return m_code; }

private:
    static std::size_t keepBody(char* data, std::size_t size, std::size_t count, void* user);
    static std::size_t hearHeader(char* data, std::size_t size, std::size_t count, void* user);
    Ending waitForEnd(CURLM* multi);
    static CURLcode resultOf(CURLM* multi, CURL* easy);

    std::size_t m_maxBytes;
    std::chrono::milliseconds m_quietLimit;
    Clock::time_point m_deadline;
    Clock::time_point m_lastHeard;
    std::string m_body;
    bool m_cut = false;
    Ending m_ending = Ending::Finished;
    CURLcode m_code = CURLE_OK;
};
