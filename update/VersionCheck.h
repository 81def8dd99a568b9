#pragma once

#include <functional>
#include <string>

// The daily question to the maker's site whether a newer version is out. Blocking: it is run
// on a thread of its own that nothing waits for; asking the user is left to the caller.
class VersionCheck
{
public:
    enum class Outcome
    {
        // Already checked today (by the stored day number): nothing was sent.
        NotDue,
        // No version came back (no reply, a status other than 200, or a first line that is not
        // a version): nothing was stored, so the next start tries again.
        NoAnswer,
        // The site names this version.
        Current,
        // The site names another version: the caller offers the update page.
        Differs
    };

    // The day of the year, 1 to 366, of the local date.
    using DayClock = std::function<int()>;

    // webHost: host or host:port of the maker's site.
    explicit VersionCheck(std::string webHost, DayClock today = localDayOfYear);

    // Reads "LastVersionCheck"; unless it is today's day number, asks the site with the
    // settings "Proxy" and "Timeout", and stores today's number when the site named a version:
    // status 200 and a first line that isVersion().
    Outcome run() const;

    std::string endpointAddress() const;
    std::string updatePageAddress() const;

    // The reply cut at the CR or LF that ends its first non-empty line; line breaks before that
    // line stay, so such a reply never equals a version text.
    static std::string firstLine(const std::string& reply);
    // Digits and dots only, in one to kMaxVersionParts parts of at least one digit each:
    // "1.0.8", "2", "1.0.8.247".
    static bool isVersion(const std::string& text);
    static constexpr int kMaxVersionParts = 4;
    static int localDayOfYear();

    // The most of the reply that is read.
    static constexpr int kReplyBytes = 128;

private:
    std::string m_webHost;
    DayClock m_today;
};
