/*
 * Finds the StartHTML offset in the description's header and returns the bytes from there on; the
 * offset's digits run up to the first carriage return after the key.
 */
#include "export/ClipboardExport.h"

QByteArray ClipboardExport::htmlDocument() const
{
    static const QByteArray kKey = QByteArrayLiteral("StartHTML:");
    const qsizetype key = description.indexOf(kKey);
    if (key < 0)
        return {};
    const qsizetype digits = key + kKey.size();
    const qsizetype lineEnd = description.indexOf('\r', digits);
    bool ok = false;
    const qlonglong start = description.mid(digits, lineEnd - digits).toLongLong(&ok);
    // The offset must point past its own header line and within the data: StartHTML:00000097 gives
    // the document from byte 97 on.
    if (!ok || lineEnd < 0 || start < lineEnd || start > description.size())
        return {};
    return description.mid(static_cast<qsizetype>(start));
}
