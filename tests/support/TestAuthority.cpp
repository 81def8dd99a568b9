#include "tests/support/TestAuthority.h"

#include "web/InternetSession.h"

#include <QFile>
#include <QProcess>

#ifndef QUOTERA_SOURCE_DIR
#error "QUOTERA_SOURCE_DIR must name the project's source folder"
#endif

TestAuthority::TestAuthority()
{
    if (!m_folder.isValid())
        return;
    QProcess maker;
    maker.start(QStringLiteral("bash"),
                {QStringLiteral(QUOTERA_SOURCE_DIR "/scripts/make-test-ca.sh"), m_folder.path()});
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

void TestAuthority::trust()
{
    qputenv(InternetSession::kAuthorityFileVariable,
            m_folder.filePath(QStringLiteral("ca.pem")).toLocal8Bit());
    m_trusted = true;
}

void TestAuthority::distrust()
{
    qunsetenv(InternetSession::kAuthorityFileVariable);
}
