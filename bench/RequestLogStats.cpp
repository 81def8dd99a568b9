#include "bench/RequestLogStats.h"

#include <algorithm>

RequestLogStats RequestLogStats::fromLines(const QStringList& lines)
{
    RequestLogStats stats;
    std::vector<ConnectionEvent> events;
    for (const QString& line : lines) {
        const QString requestLine = line.section(QLatin1Char('\t'), 0, 0);
        const QStringList words = requestLine.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const bool opened = words.value(0) == QStringLiteral("open");
        if ((opened || words.value(0) == QStringLiteral("close")) && words.size() == 3 &&
            words.at(1).startsWith(QStringLiteral("conn=")) &&
            words.at(2).startsWith(QStringLiteral("at="))) {
            events.push_back(
                {words.at(2).mid(3).toLongLong(), opened ? 1 : -1, words.at(1).mid(5)});
            continue;
        }
        if (words.size() < 3 || !words.at(0).startsWith(QStringLiteral("conn=")))
            continue;
        ModuleTraffic& traffic = stats.m_modules[moduleOf(words.at(2))];
        ++traffic.pages;
        traffic.connections.insert(words.at(0).mid(5));
    }
    stats.countPeaks(std::move(events));
    return stats;
}

void RequestLogStats::countPeaks(std::vector<ConnectionEvent> events)
{
    std::map<QString, QString> moduleOfPort;
    for (const auto& [module, traffic] : m_modules)
        for (const QString& port : traffic.connections)
            moduleOfPort[port] = module;
    std::map<QString, long long> openedAt;
    for (const ConnectionEvent& event : events)
        if (event.change > 0)
            openedAt[event.port] = event.at;
    // A close moved back by the lag still comes after its own connection's open.
    for (ConnectionEvent& event : events) {
        const auto opened = openedAt.find(event.port);
        if (event.change < 0 && opened != openedAt.end())
            event.at = std::max(opened->second + 1, event.at - kCloseLagMicros);
    }
    // At one instant a close goes before an open: the two connections were not open together.
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) {
        return a.at != b.at ? a.at < b.at : a.change < b.change;
    });
    std::map<QString, int> open;
    for (const ConnectionEvent& event : events) {
        const auto module = moduleOfPort.find(event.port);
        if (module == moduleOfPort.end())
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
