#pragma once

#include "record/QuoteField.h"

#include <QByteArrayView>
#include <QString>

#include <cstddef>

// The one rule for showing 8-bit text that came from a carrier (quote fields, a module's note):
// UTF-8 when the bytes are valid UTF-8, otherwise Latin-1, so every byte stays readable and none
// becomes a replacement character. Every output (table, clipboard, print, exports, command line)
// decodes through here, so a text reads the same everywhere.
class CarrierText
{
public:
    // wasCut: the text was cut to a width without regard to characters, so its last one may
    // have lost bytes. When the text before such a broken end is UTF-8 with at least one
    // character beyond ASCII, the broken end is dropped instead of turning the whole text into
    // Latin-1.
    static QString decode(QByteArrayView bytes, bool wasCut = false);

    // text with every control character (CR, LF, ESC, tab, ...) shown as a blank: what a text
    // output (a terminal, a text file, a line-based list) writes, so a carrier's text can neither
    // steer a terminal nor split a line.
    static QString blanked(QString text);

    // A quote field up to its terminator; a field filled to its width counts as cut.
    template <std::size_t N> static QString field(const char (&field)[N])
    {
        const std::size_t length = QuoteField::length(field);
        return decode(QByteArrayView(field, static_cast<qsizetype>(length)), length + 1 >= N);
    }
};
