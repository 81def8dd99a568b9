#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Fits entries joined into one line into a width by taking the last whole word off the widest
// entry, again and again, so every entry keeps its beginning (a carrier's name) and no word is
// cut: "Posterna: no answer (timed…". Only when every entry is down to its name and one word does
// the line stay wider than the room.
class LineFit
{
public:
    // width: how wide a text is, in the unit of room.
    static QString fitted(const QStringList& entries, const QString& separator, int room,
                          const std::function<int(const QString&)>& width);
};
