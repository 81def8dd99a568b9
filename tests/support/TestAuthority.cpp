/*
 * Makes a throw-away authority by running the project's script in a temporary folder, and builds
 * the TLS server arguments from the files the script leaves there. Trust is an environment
 * variable that names the authority's file. trust sets it, and the destructor clears it only if
 * this object set it.
 */
#include "tests/support/TestAuthority.h"

#include "web/InternetSession.h"

#include <QFile>
#include <QProcess>

#ifndef QUOTERA_SOURCE_DIR
#error "QUOTERA_SOURCE_DIR must name the project's source folder"
#endif

TestAuthority::TestAuthority(bool withFaults)
{
    // Without a folder, no script runs and the object stays invalid.
    if (!m_folder.isValid())
        return;
    QStringList arguments{QStringLiteral(QUOTERA_SOURCE_DIR "/scripts/make-test-ca.sh"),
                          m_folder.path()};
    if (withFaults)
        arguments.append(QStringLiteral("--faulty"));
    QProcess maker;
    maker.start(QStringLiteral("bash"), arguments);
    // Valid only when the script finished within 30 seconds, exited normally with code 0 and left
    // ca.pem behind.
    m_valid = maker.waitForFinished(30000) && maker.exitStatus() == QProcess::NormalExit &&
              maker.exitCode() == 0 && QFile::exists(m_folder.filePath(QStringLiteral("ca.pem")));
}

TestAuthority::~TestAuthority()
{
    if (m_trusted)
        distrust();
}

QStringList TestAuthority::serverArguments() const
{
    return {QStringLiteral("--tls"), m_folder.filePath(QStringLiteral("server.pem")),
            m_folder.filePath(QStringLiteral("server.key"))};
}

QStringList TestAuthority::faultyServerArguments(const QString& fault) const
{
    // "expired", for example, gives expired.pem and expired.key from the folder.
    return {QStringLiteral("--tls"), m_folder.filePath(fault + QStringLiteral(".pem")),
            m_folder.filePath(fault + QStringLiteral(".key"))};
}

void TestAuthority::trust()
{
    qputenv(InternetSession::kAuthorityFileVariable,
            m_folder.filePath(QStringLiteral("ca.pem")).toLocal8Bit());
    m_trusted = true;
}

void TestAuthority::distrust()
{
    // Static, so it clears the variable no matter who set it.
    qunsetenv(InternetSession::kAuthorityFileVariable);
}
