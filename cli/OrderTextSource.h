#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The order text of --grab: a file's bytes, or standard input's for "-", as they are.
class OrderTextSource
{
public:
    // Far beyond any order or page; a device that never ends stops here.
    static constexpr qsizetype kMaxBytes = 16 * 1024 * 1024;

    // The text, or nothing with a one-line reason naming the file.
    static std::optional<QByteArray> read(const QString& path, QString* error);
};
