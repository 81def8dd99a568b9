#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

class QSettings;

// The per-user settings of the program and of every carrier module. Each call opens the store,
// does its one read or write and closes it again: nothing is cached, so a change made anywhere
// is seen by the next reader, and the calls are safe from any thread. Several values read or
// written together go through one SettingsSession instead, which opens the store once.
//
// section is "" for the program's own settings, or a module's file title for its options.
// A missing value, or one of another type than asked for, reads as the caller's default.
// Anything but a regular file in the store file's place (a folder, a pipe, a device), and a file
// larger than kMaxFileBytes, is left alone: every value reads as its default and writes are
// dropped (the file is never rewritten), and readProblem() says so.
class SettingsStore
{
public:
    // Far beyond any settings file the programs write (a few kilobytes).
    static constexpr qint64 kMaxFileBytes = 1024 * 1024;

    enum class FileProblem
    {
        None, // a regular file within the bound, or nothing at all
        NotAFile,
        TooLarge,
    };
    // What keeps the store file at path from being read, found without opening it.
    static FileProblem fileProblem(const QString& path);

    static std::int32_t readInt(const QString& section, const QString& name,
                                std::int32_t defaultValue);
    static QString readText(const QString& section, const QString& name,
                            const QString& defaultValue = QString());
    static std::optional<QByteArray> readBytes(const QString& section, const QString& name);

    static void writeInt(const QString& section, const QString& name, std::int32_t value);
    static void writeText(const QString& section, const QString& name, const QString& text);
    static void writeBytes(const QString& section, const QString& name, const QByteArray& bytes);

    // The handling fee: 8 raw bytes holding a double; fewer bytes, NaN and infinities read as 0.0.
    // A negative fee stays as it is.
    static double readFee();
    static void writeFee(double fee);

    // Where the store lives; for messages and tests.
    static QString location();
    // The files the store reads, found as the store finds them, without opening it: opening it
    // reads them. None where the store is no file.
    static QStringList files();
    // The store itself, opened (and so read) now.
    static std::unique_ptr<QSettings> open();
    // Empty when the store can be read or does not exist yet; otherwise one line that names the
    // file, for the user to learn why every setting reads as its default.
    static QString readProblem();
};
