#include "bench/RequestLogStats.h"

#include <algorithm>

RequestLogStats RequestLogStats::fromLines(const QStringList& lines)
{
    RequestLogStats stats;
    std::vector<ConnectionEvent> opens;
    std::vector<ConnectionEvent> closes;
    // A port the client used again is another connection: each opening starts one, and a
    // request belongs to the latest opening of its port logged before it.
    std::map<QString, int> openingsOfPort;
    const auto connectionOf = [&openingsOfPort](const QString& port) {
        return port + QLatin1Char('#') + QString::number(openingsOfPort[port]);
    };
    for (const QString& line : lines) {
        const QString requestLine = line.section(QLatin1Char('\t'), 0, 0);
        const QStringList words = requestLine.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const bool opened = words.value(0) == QStringLiteral("open");
        if ((opened || words.value(0) == QStringLiteral("close")) && words.size() == 3 &&
            words.at(1).startsWith(QStringLiteral("conn=")) &&
            words.at(2).startsWith(QStringLiteral("at="))) {
            const QString port = words.at(1).mid(5);
            const long long at = words.at(2).mid(3).toLongLong();
            if (opened) {
                ++openingsOfPort[port];
                opens.push_back({at, 1, connectionOf(port), port});
            } else {
                closes.push_back({at, -1, QString(), port});
            }
            continue;
        }
        if (words.size() < 3 || !words.at(0).startsWith(QStringLiteral("conn=")))
            continue;
        ModuleTraffic& traffic = stats.m_modules[moduleOf(words.at(2))];
        ++traffic.pages;
        traffic.connections.insert(connectionOf(words.at(0).mid(5)));
    }
    stats.countPeaks(withClosesMatched(std::move(opens), std::move(closes)));
    return stats;
}

// Lines come in the order the server's threads wrote them, so a close is matched by time: to
// the latest opening of its port at or before it.
std::vector<RequestLogStats::ConnectionEvent>
RequestLogStats::withClosesMatched(std::vector<ConnectionEvent> opens,
                                   std::vector<ConnectionEvent> closes)
{
    std::map<QString, std::vector<const ConnectionEvent*>> opensOfPort;
    for (const ConnectionEvent& open : opens)
        opensOfPort[open.port].push_back(&open);
    std::vector<ConnectionEvent> events = opens;
    for (ConnectionEvent& close : closes) {
        const ConnectionEvent* opening = nullptr;
        for (const ConnectionEvent* open : opensOfPort[close.port]) {
            if (open->at <= close.at && (!opening || open->at > opening->at))
                opening = open;
        }
        if (!opening)
            continue;
        close.connection = opening->connection;
        // Counted from the lag before its logged time, but still after its own opening.
        close.at = std::max(opening->at + 1, close.at - kCloseLagMicros);
        events.push_back(close);
    }
    return events;
}

void RequestLogStats::countPeaks(std::vector<ConnectionEvent> events)
{
    std::map<QString, QString> moduleOfConnection;
    for (const auto& [module, traffic] : m_modules)
        for (const QString& connection : traffic.connections)
            moduleOfConnection[connection] = module;
    // At one instant a close goes before an open: the two connections were not open together.
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) {
        return a.at != b.at ? a.at < b.at : a.change < b.change;
    });
    std::map<QString, int> open;
    for (const ConnectionEvent& event : events) {
        const auto module = moduleOfConnection.find(event.connection);
        if (module == moduleOfConnection.end())
            continue;
        ModuleTraffic& traffic = m_modules[module->second];
        const int now = open[module->second] += event.change;
        traffic.peakConnections = std::max(traffic.peakConnections, now);
    }
}

int RequestLogStats::longestChain() const
{
    int longest = 0;
    for (const auto& [module, traffic] : m_modules)
        longest = std::max(longest, traffic.pages);
    return longest;
}

QString RequestLogStats::moduleOf(const QString& target)
{
    const QString path = target.section(QLatin1Char('?'), 0, 0);
    if (path == QStringLiteral("/servlet/QCCServlet"))
        return QStringLiteral("Parcelon");
    if (path.endsWith(QStringLiteral(".asp")))
        return QStringLiteral("Posterna");
    return QStringLiteral("other");
}
