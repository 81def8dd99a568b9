#pragma once

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A named pipe where a file should be, for as long as the object lives. Opening it for reading
// waits for a writer; when it goes, it opens itself for writing once, so a reader stuck in that
// open (a fault under test) is let go and the test can end.
class PipeInPlace
{
public:
    explicit PipeInPlace(const QString& path) : m_path(path)
    {
        QFile::remove(path);
        m_made = ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    }
    ~PipeInPlace()
    {
        if (!m_made)
            return;
        const int writer = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
        QFile::remove(m_path);
    }
    PipeInPlace(const PipeInPlace&) = delete;
    PipeInPlace& operator=(const PipeInPlace&) = delete;

    bool isMade() const { return m_made; }

private:
    QString m_path;
    bool m_made = false;
};
