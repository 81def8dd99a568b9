#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <set>

// What the carrier simulator's request log says about one run: per module, the pages it fetched
// and the TCP connections it used. A module's requests are told apart by their path: Parcelon
// posts to its servlet, Posterna asks its calculators' ".asp" pages.
class RequestLogStats
{
public:
    struct ModuleTraffic
    {
        int pages = 0;
        std::set<QString> connections; // the client ports the simulator saw
    };

    // lines: the log lines of one run ("conn=<port> <method> <target>\t...").
    static RequestLogStats fromLines(const QStringList& lines);

    const std::map<QString, ModuleTraffic>& modules() const { return m_modules; }
    // The most pages any one module fetched; a module fetches its pages one after another.
    int longestChain() const;

private:
    static QString moduleOf(const QString& target);

    std::map<QString, ModuleTraffic> m_modules;
};
