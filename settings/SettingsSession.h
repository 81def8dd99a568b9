#pragma once

#include "settings/UnreadableLines.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <optional>

class QSettings;

// The settings store opened once for a group of reads and writes that belong together: the
// values are read when the session begins and every read comes from them, whatever changes the
// store meanwhile (but the session's own writes); the writes reach the file together, in the
// order they were made, when the session ends. A session belongs to one thread; another thread
// opens its own.
//
// Reads and writes follow SettingsStore's rules: section "" is the program's own, a missing
// value or one of another type reads as the caller's default, and a store that is no regular
// file is left alone (defaults read, writes dropped).
class SettingsSession
{
public:
    SettingsSession();
    ~SettingsSession();
    SettingsSession(SettingsSession&&) noexcept;
    SettingsSession& operator=(SettingsSession&&) noexcept;

    std::int32_t readInt(const QString& section, const QString& name,
                         std::int32_t defaultValue) const;
    QString readText(const QString& section, const QString& name,
                     const QString& defaultValue = QString()) const;
    std::optional<QByteArray> readBytes(const QString& section, const QString& name) const;
    // 8 raw bytes holding a double; fewer bytes, NaN and infinities read as 0.0.
    double readFee() const;

    void writeInt(const QString& section, const QString& name, std::int32_t value);
    void writeText(const QString& section, const QString& name, const QString& text);
    void writeBytes(const QString& section, const QString& name, const QByteArray& bytes);
    void writeFee(double fee);

private:
    QVariant value(const QString& section, const QString& name) const;
    void write(const QString& section, const QString& name, const QVariant& value);

    std::unique_ptr<QSettings> m_store;
    // Lines the store cannot read as they are, put back after its write unless changed.
    UnreadableLines m_unreadable;
    bool m_wrote = false;
    // Every value as the session began, by key; the store's own copy is shared with every
    // other store object of the process and follows their writes.
    QHash<QString, QVariant> m_values;
};
