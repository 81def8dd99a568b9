#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The "HTML Format" description that word processors and mail programs read from the
// clipboard: a header of byte offsets, then "<html><body>", the start comment, the fragment and
// an end line. The start comment counts as part of the fragment, as the readers expect.
class HtmlDescription
{
public:
    // The table and the script leave the document open, as the readers accept.
    static constexpr QByteArrayView kEndLine{"<!--EndFragment-->\r\n"};
    static constexpr QByteArrayView kClosingEndLine{"<!--EndFragment--></body></html>\r\n"};

    // The whole description around fragment (UTF-8), however large. The header is 97 bytes
    // while every offset fits 8 digits; beyond that the offsets take the digits they need and
    // still point at the right bytes.
    static QByteArray build(QByteArrayView fragment, QByteArrayView endLine);
};
