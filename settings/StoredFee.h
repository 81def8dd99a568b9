#pragma once

#include <QByteArray>

#include <optional>

// The handling fee as the settings store holds it, for a reader that asks for it again and
// again (once for every quote): the store is read again only when one of its files has changed
// since the last read, so a fee changed meanwhile still applies to the next quote. Where the
// store is no file, every read opens it. One reader, one thread.
class StoredFee
{
public:
    double read();

private:
    // The files' identities (inode, size, change times) as one comparable text.
    static std::optional<QByteArray> filesStamp();

    std::optional<QByteArray> m_stamp;
    double m_fee = 0.0;
};
