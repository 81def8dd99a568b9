#include "app/WebAddress.h"

#include "settings/SiteAddress.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

#include <utility>

namespace {

WebAddressSeam::Recorder& activeRecorder()
{
    static WebAddressSeam::Recorder instance;
    return instance;
}

bool openChecked(const QUrl& url)
{
    if (activeRecorder())
        return activeRecorder()(url);
    return QDesktopServices::openUrl(url);
}

bool isWebAddress(const QUrl& url)
{
    // QUrl keeps the scheme in lower case, so "HTTP:" is compared as "http:".
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

} // namespace

bool OpenWebAddress(const QString& address)
{
    // Strict parsing refuses blanks, control characters and broken escapes instead of
    // repairing them into some other address.
    const QUrl url(address, QUrl::StrictMode);
    if (!isWebAddress(url))
        return false;
    return openChecked(url);
}

bool OpenHelpContents(const QString& startDirectory)
{
    if (startDirectory.isEmpty())
        return false;
    const QFileInfo page(QDir(startDirectory), QStringLiteral("help/Contents.htm"));
    if (!page.isFile())
        return false;
    return openChecked(QUrl::fromLocalFile(page.absoluteFilePath()));
}

QString ProductPageAddress(const QString& webHost)
{
    return QString::fromStdString(siteAddress(webHost.toStdString())) + QStringLiteral("/Quotera");
}

QString BugPageAddress(const QString& webHost)
{
    return QString::fromStdString(siteAddress(webHost.toStdString())) +
           QStringLiteral("/Bugs.html");
}

void WebAddressSeam::setRecorder(Recorder recorder)
{
    activeRecorder() = std::move(recorder);
}
