#pragma once

#include <QStringList>

#include <initializer_list>

// Expected lists of plain ASCII texts, where the build forbids the implicit conversion.
inline QStringList latin1List(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list << QString::fromLatin1(text);
    return list;
}
