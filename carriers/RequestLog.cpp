/*
 * Writes the request log the header describes: one flushed line per request or connection event,
 * shared by the server's threads through a mutex.
 */
#include "carriers/RequestLog.h"

namespace {

// Doubling the backslash keeps the mapping reversible, so a logged "\n" is always an escaped
// newline, never a literal backslash followed by n.
std::string escaped(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '\\':
            result += "\\\\";
            break;
        case '\t':
            result += "\\t";
            break;
        case '\r':
            result += "\\r";
            break;
        case '\n':
            result += "\\n";
            break;
        default:
            result += c;
        }
    }
    return result;
}

} // namespace

RequestLog::~RequestLog()
{
    if (m_file)
        std::fclose(m_file);
}

bool RequestLog::open(const std::string& path)
{
    // Append mode keeps earlier lines. The clock restarts here, so connection times count from
    // this opening.
    m_file = std::fopen(path.c_str(), "a");
    m_opened = std::chrono::steady_clock::now();
    return m_file != nullptr;
}

void RequestLog::write(const httplib::Request& request)
{
    // Before a successful open, requests are dropped silently.
    if (m_file)
        writeLine(line(request) + "\n");
}

void RequestLog::writeConnection(const char* event, int clientPort,
                                 std::chrono::steady_clock::time_point at)
{
    if (!m_file)
        return;
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(at - m_opened);
    writeLine(std::string(event) + " conn=" + std::to_string(clientPort) +
              " at=" + std::to_string(micros.count()) + "\n");
}

void RequestLog::writeLine(const std::string& text)
{
    // The lock keeps lines from concurrent handlers whole. Each flush lets a reader of the file,
    // such as CarrierSimulator::logLines, see a line as soon as it is written.
    const std::lock_guard<std::mutex> lock(m_mutex);
    std::fwrite(text.data(), 1, text.size(), m_file);
    std::fflush(m_file);
}

std::string RequestLog::line(const httplib::Request& request)
{
    std::string text = "conn=" + std::to_string(request.remote_port) + " " +
                       escaped(request.method) + " " + escaped(request.target);
    for (const auto& header : request.headers) {
        // The server adds these itself; they were not sent by the client.
        if (header.first == "REMOTE_ADDR" || header.first == "REMOTE_PORT" ||
            header.first == "LOCAL_ADDR" || header.first == "LOCAL_PORT")
            continue;
        text += "\t" + escaped(header.first) + ": " + escaped(header.second);
    }
    text += "\tbody=" + escaped(request.body);
    return text;
}
