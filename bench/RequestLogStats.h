#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <vector>

// What the carrier simulator's request log says about one run: per module, the pages it fetched
// and the TCP connections it used. A module's requests are told apart by their path: Parcelon
// posts to its servlet, Posterna asks its calculators' ".asp" pages.
class RequestLogStats
{
public:
    struct ModuleTraffic
    {
        int pages = 0;
        // Each connection the simulator saw, as "<client port>#<opening of that port>".
        std::set<QString> connections;
        // The most of the module's connections open at one time; 0 when the lines hold no
        // connection events. The simulator logs a hang-up only when the connection's thread
        // next runs, a moment after it happened, so a close counts from kCloseLagMicros before
        // its logged time: a client that closes one connection and at once opens another must
        // not seem to hold both.
        int peakConnections = 0;
    };
    static constexpr long long kCloseLagMicros = 20000;

    // lines: the log lines of one run: requests ("conn=<port> <method> <target>\t...") and
    // connection events ("open conn=<port> at=<time>", "close ..."), in any order.
    static RequestLogStats fromLines(const QStringList& lines);

    const std::map<QString, ModuleTraffic>& modules() const { return m_modules; }
    // The most pages any one module fetched: how long a chain a module that fetches its pages
    // one after another has to wait for.
    int longestChain() const;

private:
    struct ConnectionEvent
    {
        long long at;
        int change;         // +1 open, -1 close
        QString connection; // "<port>#<opening of that port>"
        QString port;
    };

    static QString moduleOf(const QString& target);
    static std::vector<ConnectionEvent> withClosesMatched(std::vector<ConnectionEvent> opens,
                                                          std::vector<ConnectionEvent> closes);
    void countPeaks(std::vector<ConnectionEvent> events);

    std::map<QString, ModuleTraffic> m_modules;
};
