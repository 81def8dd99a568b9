#pragma once

#include <QString>

// A tooltip that shows outside text (a carrier's words, a module's note, a file name) exactly as
// it is. Qt takes a tooltip that looks like markup for rich text, and would load the pictures it
// names; this one is marked up only to say "plain text", with the text escaped inside.
class PlainToolTip
{
public:
    // Empty for an empty text, so that no tooltip shows.
    static QString of(const QString& text);
};
