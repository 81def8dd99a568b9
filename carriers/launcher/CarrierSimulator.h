#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// quotera-carriers running on a free loopback port for a test or a benchmark; stopped when
// destroyed.
class CarrierSimulator
{
public:
    // extraArguments: for example {"--delay-ms", "50"} or {"--fault", "reset"}.
    explicit CarrierSimulator(const QStringList& extraArguments = {});
    ~CarrierSimulator();

    bool isRunning() const { return m_port != 0; }
    int port() const { return m_port; }
    // "127.0.0.1:<port>", the form the host settings take.
    QString hostAndPort() const;
    // "http://127.0.0.1:<port>", or "https://..." when started with "--tls".
    QString address() const;
    // The request log: one line per request (method, target, headers, body).
    QStringList logLines() const;
    // The whole log: the request lines and the connections' "open" and "close" lines.
    QStringList logLinesWithConnections() const;
    QString logPath() const { return m_logPath; }

    // Points the carrier host settings of both shipped modules and the web host at this
    // simulator: its host and port, with "https://" before them when it serves TLS.
    void pointSettingsHere() const;

    // The folder holding the built program files (quotera-carriers, the .rqm modules).
    static QString binFolder();

private:
    QProcess m_process;
    QString m_logPath;
    int m_port = 0;
    bool m_secure = false;
};
