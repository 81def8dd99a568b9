#include "settings/StoredFee.h"

#include "settings/SettingsSession.h"
#include "settings/SettingsStore.h"

#include <QFile>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#endif

double StoredFee::read()
{
    const std::optional<QByteArray> stamp = filesStamp();
    if (!stamp || stamp != m_stamp) {
        // Taken before the read: a write during the read leaves a later stamp, so it is read
        // next time.
        m_fee = SettingsSession().readFee();
        m_stamp = stamp;
    }
    return m_fee;
}

std::optional<QByteArray> StoredFee::filesStamp()
{
#if defined(Q_OS_UNIX)
    const QStringList files = SettingsStore::files();
    if (files.isEmpty())
        return std::nullopt;
    QByteArray stamp;
    for (const QString& path : files) {
        struct stat status
        {
        };
        if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
            stamp += "none;";
            continue;
        }
        // The store replaces its file on every write, so a new inode or a new time shows it;
        // nanoseconds tell apart two writes within one second.
        stamp += QByteArray::number(static_cast<qulonglong>(status.st_ino)) + ',' +
                 QByteArray::number(static_cast<qlonglong>(status.st_size)) + ',' +
                 QByteArray::number(static_cast<qlonglong>(status.st_mtim.tv_sec)) + '.' +
                 QByteArray::number(static_cast<qlonglong>(status.st_mtim.tv_nsec)) + ',' +
                 QByteArray::number(static_cast<qlonglong>(status.st_ctim.tv_sec)) + '.' +
                 QByteArray::number(static_cast<qlonglong>(status.st_ctim.tv_nsec)) + ';';
    }
    return stamp;
#else
    return std::nullopt;
#endif
}
