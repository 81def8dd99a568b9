#include "bench/RequestLogStats.h"

#include <algorithm>

RequestLogStats RequestLogStats::fromLines(const QStringList& lines)
{
    RequestLogStats stats;
    for (const QString& line : lines) {
        const QString requestLine = line.section(QLatin1Char('\t'), 0, 0);
        const QStringList words = requestLine.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() < 3 || !words.at(0).startsWith(QStringLiteral("conn=")))
            continue;
        ModuleTraffic& traffic = stats.m_modules[moduleOf(words.at(2))];
        ++traffic.pages;
        traffic.connections.insert(words.at(0).mid(5));
    }
    return stats;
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
