#pragma once

#include <httplib.h>

#include <cstdio>
#include <mutex>
#include <string>

// Appends one line per request: "conn=<client port> <method> <target>", then each header as a
// tab and "Name: value", then a tab and "body=" with the body. Tabs, CR, LF and backslashes
// inside are written as \t, \r, \n and \\, so a request never spans two lines.
class RequestLog
{
public:
    RequestLog() = default;
    ~RequestLog();
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;

    bool open(const std::string& path);
    void write(const httplib::Request& request);

    static std::string line(const httplib::Request& request);

private:
    std::FILE* m_file = nullptr;
    std::mutex m_mutex;
};
