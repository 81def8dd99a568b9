#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Fits entries joined into one line into a width by shortening the widest entry in its middle,
// again and again, so every entry keeps its beginning (a carrier's name) and its end: "Posterna:
// no answer (no conn…0.0.1:9)". Only when every entry is down to its name and a few letters
// does the line stay wider than the room.
class LineFit
{
public:
    // width: how wide a text is, in the unit of room.
    static QString fitted(const QStringList& entries, const QString& separator, int room,
                          const std::function<int(const QString&)>& width);
};
