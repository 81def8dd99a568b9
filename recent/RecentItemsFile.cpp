#include "recent/RecentItemsFile.h"

#include "recent/RecentItemRecord.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// Why nothing can be read from or written to what stands at path; empty for a regular file or
// nothing at all.
QString notAFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isFile())
        return QString();
    return info.isDir() ? QStringLiteral("it is a folder, not a file")
                        : QStringLiteral("it is not an ordinary file");
}

// A save writes a new file beside the old one, named as QSaveFile names it ("Quotera.dat."
// and six letters and digits), and renames it over the old one. A process killed meanwhile
// leaves that file behind; one older than any save takes is such a leftover.
void removeLeftoverSaves(const QString& path)
{
    constexpr int kLeftoverAgeSeconds = 60;
    const QFileInfo target(path);
    const QDir folder = target.absoluteDir();
    const QRegularExpression leftover(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(target.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-kLeftoverAgeSeconds);
    const QFileInfoList entries = folder.entryInfoList(
        {target.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (leftover.match(entry.fileName()).hasMatch() && entry.isFile() && !entry.isSymLink() &&
            entry.lastModified().toUTC() < before)
            QFile::remove(entry.absoluteFilePath());
    }
}

} // namespace

RecentItemsFile::RecentItemsFile(QString path)
    : m_path(std::move(path)), m_lock(m_path + QStringLiteral(".lock"))
{
}

std::optional<std::vector<RateQuery>> RecentItemsFile::read(const RateQuery& blank,
                                                            QString* problem) const
{
    // Checked before the open: opening a pipe waits for a writer, and a device may never end.
    *problem = notAFile(m_path);
    if (!problem->isEmpty())
        return std::nullopt;
    QFile file(m_path);
    if (!file.exists())
        return std::vector<RateQuery>();
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = QStringLiteral("it cannot be read (%1)").arg(file.errorString());
        return std::nullopt;
    }
    const QByteArray bytes = file.read(qint64(kMaxRecords) * RecentItemRecord::kSize);
    if (file.error() != QFileDevice::NoError) {
        *problem = QStringLiteral("it cannot be read (%1)").arg(file.errorString());
        return std::nullopt;
    }
    std::vector<RateQuery> items;
    // An incomplete last record is left out.
    for (qsizetype at = 0; at + RecentItemRecord::kSize <= bytes.size();
         at += RecentItemRecord::kSize) {
        RateQuery item = blank;
        RecentItemRecord::decode(bytes.constData() + at, &item);
        items.push_back(std::move(item));
    }
    return items;
}

QString RecentItemsFile::write(const std::vector<RateQuery>& items) const
{
    const QString notFile = notAFile(m_path);
    if (!notFile.isEmpty())
        return notFile;
    QByteArray records;
    records.reserve(static_cast<qsizetype>(items.size()) * RecentItemRecord::kSize);
    for (const RateQuery& item : items)
        records += RecentItemRecord::encode(item);
    // A new file that replaces the old one only when complete, so a crash or a full disk keeps
    // the items that were there. Unbuffered, because a buffered write that the disk takes only
    // in part is dropped at close without an error and would be committed short.
    removeLeftoverSaves(m_path);
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    if (file.write(records) != records.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}

QString RecentItemsFile::lock()
{
    if (m_lock.tryLock(kLockWaitMs))
        return QString();
    switch (m_lock.error()) {
    case QLockFile::LockFailedError:
        return QStringLiteral("another program kept it locked");
    case QLockFile::PermissionError:
        return QStringLiteral("the folder cannot be written to");
    case QLockFile::NoError:
    case QLockFile::UnknownError:
        break;
    }
    return QStringLiteral("its lock file cannot be made");
}

void RecentItemsFile::unlock()
{
    m_lock.unlock();
}
