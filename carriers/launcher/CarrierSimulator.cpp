/*
 * Starts quotera-carriers from the build folder on port 0 with a fresh log file in the temporary
 * folder, learns the chosen port from its first output line, and reads that log back for tests. An
 * m_port left at 0 means the start or the port line failed, which isRunning reports. The
 * destructor kills the process and deletes the log.
 */
#include "carriers/launcher/CarrierSimulator.h"

#include "settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QUuid>

#ifndef QUOTERA_BIN_DIR
#error "QUOTERA_BIN_DIR must name the folder of the built program files"
#endif

CarrierSimulator::CarrierSimulator(const QStringList& extraArguments)
    : m_secure(extraArguments.contains(QStringLiteral("--tls")))
{
    // A fresh UUID for each instance keeps simultaneous simulators from sharing one log.
    m_logPath = QDir::temp().filePath(
        QStringLiteral("quotera-carriers-%1.log").arg(QUuid::createUuid().toString(QUuid::Id128)));
    QStringList arguments{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--log"),
                          m_logPath};
    arguments += extraArguments;
    m_process.setProgram(QDir(binFolder()).filePath(QStringLiteral("quotera-carriers")));
    m_process.setArguments(arguments);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start();
    if (!m_process.waitForStarted(10000))
        return;
    // The first line of output is the port the simulator listens on.
    while (!m_process.canReadLine() && m_process.waitForReadyRead(10000)) {
    }
    // The loop above stops at a full line or after 10 s with no new output. An unreadable or
    // non-positive port leaves m_port at 0.
    bool ok = false;
    const int port = QString::fromUtf8(m_process.readLine()).trimmed().toInt(&ok);
    if (ok && port > 0)
        m_port = port;
}

CarrierSimulator::~CarrierSimulator()
{
    m_process.kill();
    m_process.waitForFinished(5000);
    QFile::remove(m_logPath);
}

QString CarrierSimulator::hostAndPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

QStringList CarrierSimulator::logLines() const
{
    // Request lines are the ones starting "conn="; connection events start "open" or "close" and
    // are left out.
    return logLinesWithConnections().filter(QRegularExpression(QStringLiteral("^conn=")));
}

QStringList CarrierSimulator::logLinesWithConnections() const
{
    QFile log(m_logPath);
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString CarrierSimulator::address() const
{
    return (m_secure ? QStringLiteral("https://") : QStringLiteral("http://")) + hostAndPort();
}

void CarrierSimulator::pointSettingsHere() const
{
    const QString host = m_secure ? address() : hostAndPort();
    SettingsStore::writeText(QStringLiteral("Parcelon"), QStringLiteral("RateHost"), host);
    SettingsStore::writeText(QStringLiteral("Posterna"), QStringLiteral("DomesticHost"), host);
    SettingsStore::writeText(QStringLiteral("Posterna"), QStringLiteral("InternationalHost"), host);
    SettingsStore::writeText(QString(), QStringLiteral("WebHost"), host);
}

QString CarrierSimulator::binFolder()
{
    return QStringLiteral(QUOTERA_BIN_DIR);
}
