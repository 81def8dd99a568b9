#include "export/HtmlDescription.h"

#include <cstdio>

namespace {

constexpr QByteArrayView kDocumentStart{"<html><body>\r\n"};
constexpr QByteArrayView kStartComment{"<!--StartFragment -->\r\n"};

QByteArray header(qint64 startHtml, qint64 endHtml, qint64 startFragment, qint64 endFragment)
{
    char text[160];
    const int length = std::snprintf(
        text, sizeof text,
        "Version:0.9\r\nStartHTML:%08lld\r\nEndHTML:%08lld\r\nStartFragment:%08lld\r\n"
        "EndFragment:%08lld\r\n",
        static_cast<long long>(startHtml), static_cast<long long>(endHtml),
        static_cast<long long>(startFragment), static_cast<long long>(endFragment));
    return QByteArray(text, length);
}

} // namespace

QByteArray HtmlDescription::build(QByteArrayView fragment, QByteArrayView endLine)
{
    const qint64 documentSize =
        kDocumentStart.size() + kStartComment.size() + fragment.size() + endLine.size();
    const auto headerFor = [&](qint64 headerSize) {
        const qint64 startFragment = headerSize + kDocumentStart.size();
        const qint64 endFragment = startFragment + kStartComment.size() + fragment.size();
        return header(headerSize, headerSize + documentSize, startFragment, endFragment);
    };
    // The header's length depends on the offsets' digits and they on it: it is 97 bytes for any
    // document below 100 MB and settles within a round or two beyond, as it only grows.
    qint64 headerSize = 97;
    QByteArray text = headerFor(headerSize);
    while (text.size() != headerSize) {
        headerSize = text.size();
        text = headerFor(headerSize);
    }
    text.reserve(text.size() + documentSize);
    text.append(kDocumentStart).append(kStartComment).append(fragment).append(endLine);
    return text;
}
