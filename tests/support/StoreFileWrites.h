#pragma once

#include "settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>

// Counts how often the settings store's file is written from now on, by watching its folder:
// the store writes a whole new file and links it into place when there was none, or moves it
// over the old one, so each write ends in one "created" or one "moved into place" event for
// its name.
class StoreFileWrites
{
public:
    StoreFileWrites() : m_watch(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        const QFileInfo store(SettingsStore::location());
        m_name = QFile::encodeName(store.fileName());
        QDir().mkpath(store.absolutePath());
        if (m_watch >= 0)
            inotify_add_watch(m_watch, QFile::encodeName(store.absolutePath()).constData(),
                              IN_CREATE | IN_MOVED_TO);
    }
    ~StoreFileWrites()
    {
        if (m_watch >= 0)
            close(m_watch);
    }
    StoreFileWrites(const StoreFileWrites&) = delete;
    StoreFileWrites& operator=(const StoreFileWrites&) = delete;

    // The writes seen since the last call; -1 when the folder could not be watched.
    int count()
    {
        if (m_watch < 0)
            return -1;
        int writes = 0;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t length = read(m_watch, buffer, sizeof buffer);
            if (length <= 0)
                return writes;
            for (ssize_t at = 0; at < length;) {
                inotify_event event{};
                std::memcpy(&event, buffer + at, sizeof event);
                const char* name = buffer + at + sizeof event;
                if (event.len > 0 && m_name == name)
                    ++writes;
                at += static_cast<ssize_t>(sizeof event + event.len);
            }
        }
    }

private:
    int m_watch;
    QByteArray m_name;
};
