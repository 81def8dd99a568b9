#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>

#include <vector>

// The lines of a settings file that are not UTF-8 (a Latin-1 "Caf\xe9" typed in by hand): the
// store reads each such value with U+FFFD in place of the bytes, and would write it back so,
// although nobody changed it. Kept as found, they are put back into the file after the store's
// write, for each value that still reads as it did.
class UnreadableLines
{
public:
    // The lines of the file at path that are not UTF-8, with the key each sets ("Name" in the
    // "General" section, "Section/Name" in others); nothing when every line is UTF-8.
    static UnreadableLines find(const QString& path);

    bool isEmpty() const { return m_lines.empty(); }

    // Notes how the store read each line's value, from the values it read, by key.
    void noteValuesRead(const QHash<QString, QVariant>& values);

    // After the store wrote the file: each line whose value is in valuesNow as the store read it
    // goes back in place of the line the store wrote for its key. The file is replaced whole, or
    // left as the store wrote it.
    void restore(const QString& path, const QHash<QString, QVariant>& valuesNow) const;

private:
    struct Line
    {
        QString key;
        QByteArray bytes;
        QVariant valueRead;
    };

    std::vector<Line> m_lines;
};
