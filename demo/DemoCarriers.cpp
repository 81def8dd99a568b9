/*
 * Sets up the demo in the order the settings store needs. The constructor makes a temporary folder
 * and points the XDG config and data variables at subfolders of it, before any settings are read.
 * start then launches the simulator from the program's folder with port 0, reads the port from its
 * first output line, and writes the home address and each carrier host setting for that loopback
 * port. The destructor stops the simulator, first with terminate and then by force.
 */
#include "demo/DemoCarriers.h"

#include "settings/SettingsStore.h"

#include <QDir>
#include <QFile>

#include <cstring>

#if defined(__linux__)
#include <csignal>
#include <sys/prctl.h>
#endif

namespace {

// The limit, in milliseconds, for the simulator to start and for each wait for its port line.
constexpr int kStartMs = 10000;

const char* const kHomePostCode = "10001";
const char* const kHomeCountry = "USA";

} // namespace

bool DemoCarriers::isAsked(int argc, const char* const* argv)
{
    for (int at = 1; at < argc; ++at) {
        if (std::strcmp(argv[at], "--demo") == 0)
            return true;
    }
    return false;
}

QStringList DemoCarriers::sampleCliParcel()
{
    return {QStringLiteral("--to"),     QStringLiteral("USA"),      QStringLiteral("--zip"),
            QStringLiteral("90210"),    QStringLiteral("--weight"), QStringLiteral("2lb3oz"),
            QStringLiteral("--length"), QStringLiteral("10in"),     QStringLiteral("--height"),
            QStringLiteral("6in"),      QStringLiteral("--width"),  QStringLiteral("4in"),
            QStringLiteral("--value"),  QStringLiteral("100")};
}

DemoCarriers::DemoCarriers()
    : m_folder(QDir::temp().filePath(QStringLiteral("quotera-demo-XXXXXX")))
{
    // QTemporaryDir replaces the XXXXXX with random characters, and isValid is false when no such
    // folder could be made.
    if (!m_folder.isValid()) {
        m_problem = QStringLiteral("no folder for the demo's settings could be made in %1 (%2)")
                        .arg(QDir::tempPath(), m_folder.errorString());
        return;
    }
    // Set on the process environment, so whatever reads these variables afterwards sees the demo
    // folders, and so does the simulator, which inherits the environment.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_folder.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_folder.filePath(QStringLiteral("data"))));
}

DemoCarriers::~DemoCarriers()
{
    if (m_simulator.state() != QProcess::NotRunning) {
        m_simulator.terminate();
        // It gets two seconds to end after terminate before it is killed, then two more for the
        // kill to finish.
        if (!m_simulator.waitForFinished(2000)) {
            m_simulator.kill();
            m_simulator.waitForFinished(2000);
        }
    }
}

bool DemoCarriers::start(const QString& programFolder)
{
    if (!m_problem.isEmpty())
        return false;
    const QString program = QDir(programFolder).filePath(QStringLiteral("quotera-carriers"));
    m_simulator.setProgram(program);
    // Port 0 lets the simulator take any free port, which it then reports.
    m_simulator.setArguments({QStringLiteral("--port"), QStringLiteral("0")});
    m_simulator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
#if defined(__linux__)
    // Ends with the program however the program ends, a crash included.
    m_simulator.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
    m_simulator.start();
    if (!m_simulator.waitForStarted(kStartMs)) {
        m_problem = QStringLiteral("the carrier simulator %1 could not be started (%2)")
                        .arg(QDir::toNativeSeparators(program), m_simulator.errorString());
        return false;
    }
    // Its first line of output is the port it listens on.
    while (!m_simulator.canReadLine() && m_simulator.waitForReadyRead(kStartMs)) {
    }
    // Here either a whole line is buffered or a wait timed out; after a timeout readLine yields no
    // number and start fails.
    bool isNumber = false;
    const int port = QString::fromUtf8(m_simulator.readLine()).trimmed().toInt(&isNumber);
    if (!isNumber || port <= 0) {
        m_problem = QStringLiteral("the carrier simulator %1 named no port it listens on")
                        .arg(QDir::toNativeSeparators(program));
        return false;
    }
    m_port = port;
    writeSettings();
    return true;
}

QString DemoCarriers::hostAndPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

void DemoCarriers::writeSettings() const
{
    const QString host = hostAndPort();
    SettingsStore::writeText(QString(), QStringLiteral("OZip"), QLatin1String(kHomePostCode));
    SettingsStore::writeText(QString(), QStringLiteral("OCountry"), QLatin1String(kHomeCountry));
    SettingsStore::writeText(QString(), QStringLiteral("WebHost"), host);
    SettingsStore::writeText(QStringLiteral("Parcelon"), QStringLiteral("RateHost"), host);
    SettingsStore::writeText(QStringLiteral("Posterna"), QStringLiteral("DomesticHost"), host);
    SettingsStore::writeText(QStringLiteral("Posterna"), QStringLiteral("InternationalHost"), host);
}
