#pragma once

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>

// Appends one line per request: "conn=<client port> <method> <target>", then each header as a
// tab and "Name: value", then a tab and "body=" with the body. Tabs, CR, LF and backslashes
// inside are written as \t, \r, \n and \\, so a request never spans two lines. Connection
// events have lines of their own: "open conn=<client port> at=<microseconds>" and the same
// with "close", the time counted on one clock from the log's opening; lines of requests never
// begin with a word other than "conn=".
class RequestLog
{
public:
    RequestLog() = default;
    ~RequestLog();
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;

    bool open(const std::string& path);
    void write(const httplib::Request& request);
    // event: "open" or "close".
    void writeConnection(const char* event, int clientPort,
                         std::chrono::steady_clock::time_point at);

    static std::string line(const httplib::Request& request);

private:
    void writeLine(const std::string& text);

    std::FILE* m_file = nullptr;
    std::chrono::steady_clock::time_point m_opened = std::chrono::steady_clock::now();
    std::mutex m_mutex;
};
