#pragma once

#include <QByteArray>

#include <optional>

// What one copy puts on the clipboard.
struct ClipboardExport
{
    QByteArray description; // the "HTML Format" description (header + document), no trailing zero
    std::optional<QByteArray>
        text; // the text block, UTF-8, CR LF; none when the copy has no text block

    // The description from its StartHTML offset on (for text/html); empty when the header does
    // not say where that is.
    QByteArray htmlDocument() const;
};
