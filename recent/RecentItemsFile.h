#pragma once

#include <quotera/rate_query.h>

#include <QLockFile>
#include <QString>

#include <optional>
#include <vector>

// The data file of the named parcels as one process at a time changes it: a lock file beside
// it, reads of a regular file only and of no more records than the limit rule can keep, and
// writes that replace the whole file at once.
class RecentItemsFile
{
public:
    // The limit is at most 64, and a change inserts one item before it drops one: no list
    // made by the rules holds more, so records after these are ignored (and go at the next write).
    static constexpr int kMaxRecords = 64 + 1;
    // How long a change waits for another process's change to finish: as long as a lock may be
    // held before it counts as stale. The lock is polled at growing intervals, so on a busy
    // machine with many processes queued a shorter wait could give up on a lock that is free
    // most of the time.
    static constexpr int kLockWaitMs = 30000;

    explicit RecentItemsFile(QString path);

    // The records, front first, each over a copy of blank; an empty list for a missing file.
    // Null, with *problem saying why in a user's words, when something else is in the file's place
    // (a folder, a pipe, a device) or it cannot be read. Never blocks on what is in its place.
    std::optional<std::vector<RateQuery>> read(const RateQuery& blank, QString* problem) const;
    // Replaces the file with these records, whole or not at all; empty, or why it failed. First
    // removes what earlier saves killed on the way left beside it ("<name>.XXXXXX", six letters
    // and digits, last written over a minute ago).
    QString write(const std::vector<RateQuery>& items) const;

    // Takes the lock beside the file for one change, waiting for another process's; empty, or why
    // it could not be taken. Released by unlock() or when this object goes.
    QString lock();
    void unlock();

    const QString& path() const { return m_path; }

private:
    QString m_path;
    QLockFile m_lock;
};
