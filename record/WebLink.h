#pragma once

#include <QString>
#include <QUrl>

#include <cstring>

// The one rule for a link that leaves the program, whether it is opened in the browser or
// written into an export or the web-shop script: only an http or https address with a host. A
// carrier's page can hand a module anything as a link ("javascript:...", "file:..."); none of
// that may reach a browser or a shop's page. A character a URL may not hold as it is (a blank,
// '"', '<', '>', '{', '|', a letter outside ASCII, a '%' that starts no escape, ...) is
// percent-encoded, as a browser does before it opens the page, so the link is kept and nothing
// in it can end an attribute or a tag. Header-only, so the window's address opener and the
// toolkit-free exports share it without another library.
class WebLink
{
public:
    // The link as it may leave the program, or an empty text when it may not.
    static QString browserForm(const QString& address)
    {
        const QString encoded = percentEncoded(address);
        // Strict parsing refuses what the encoding left broken instead of repairing it into
        // some other address. QUrl keeps the scheme in lower case, so "HTTP:" is "http:".
        const QUrl url(encoded, QUrl::StrictMode);
        const QString scheme = url.scheme();
        const bool web = url.isValid() &&
                         (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
                         !url.host().isEmpty();
        return web ? encoded : QString();
    }

private:
    static bool isHexDigit(char c)
    {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    }

    // As a browser reads a typed address: blanks and control characters around it go, tabs and
    // line breaks inside it go, and every other byte a URL may not hold is written as %XX.
    static QString percentEncoded(const QString& address)
    {
        QByteArray bytes = address.toUtf8();
        while (!bytes.isEmpty() && static_cast<unsigned char>(bytes.front()) <= 0x20)
            bytes.remove(0, 1);
        while (!bytes.isEmpty() && static_cast<unsigned char>(bytes.back()) <= 0x20)
            bytes.chop(1);
        QString encoded;
        bool inFragment = false;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const char c = bytes.at(i);
            const auto byte = static_cast<unsigned char>(c);
            if (c == '\t' || c == '\n' || c == '\r')
                continue;
            const bool startsEscape = c == '%' && i + 2 < bytes.size() &&
                                      isHexDigit(bytes.at(i + 1)) && isHexDigit(bytes.at(i + 2));
            // Only the first '#' starts the fragment; one inside it is text.
            const bool unsafe = byte <= 0x20 || byte >= 0x7f ||
                                std::strchr("\"<>\\^`{|}", c) != nullptr ||
                                (c == '%' && !startsEscape) || (c == '#' && inFragment);
            inFragment = inFragment || c == '#';
            if (unsafe)
                encoded += QStringLiteral("%%1")
                               .arg(static_cast<int>(byte), 2, 16, QLatin1Char('0'))
                               .toUpper();
            else
                encoded += QLatin1Char(c);
        }
        return encoded;
    }
};
