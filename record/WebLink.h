#pragma once

#include <QString>
#include <QUrl>

// The one rule for a link that leaves the program, whether it is opened in the browser or
// written into an HTML export or the web-shop script: only a valid http or https address with a
// host. A carrier's page can hand a module anything as a link ("javascript:...", "file:...",
// text with blanks or markup); none of that may reach a browser or a shop's page. Header-only,
// so the window's address opener and the toolkit-free exports share it without another library.
class WebLink
{
public:
    static bool isWebAddress(const QString& address)
    {
        // Strict parsing refuses blanks, control characters and broken escapes instead of
        // repairing them into some other address. QUrl keeps the scheme in lower case, so
        // "HTTP:" is compared as "http:".
        const QUrl url(address, QUrl::StrictMode);
        const QString scheme = url.scheme();
        return url.isValid() &&
               (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
               !url.host().isEmpty();
    }
};
