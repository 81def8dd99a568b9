/*
 * Sends every opened address through openChecked, which gives the URL to the test recorder when
 * one is set, and otherwise to QDesktopServices. The page addresses are built by adding a fixed
 * path to the site address that comes from the host setting.
 */
#include "app/WebAddress.h"

#include "record/WebLink.h"
#include "settings/SiteAddress.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

#include <utility>

namespace {

WebAddressSeam::Recorder& activeRecorder()
{
    // A function-local static, built on first use and empty until setRecorder is called.
    static WebAddressSeam::Recorder instance;
    return instance;
}

bool openChecked(const QUrl& url)
{
    if (activeRecorder())
        return activeRecorder()(url);
    return QDesktopServices::openUrl(url);
}

} // namespace

bool OpenWebAddress(const QString& address)
{
    const QString link = WebLink::browserForm(address);
    // An empty result from browserForm means the address is refused; neither the desktop nor the
    // recorder is asked.
    if (link.isEmpty())
        return false;
    // StrictMode makes QUrl reject invalid input instead of correcting it.
    return openChecked(QUrl(link, QUrl::StrictMode));
}

bool openHelpContents(const QString& startDirectory)
{
    if (startDirectory.isEmpty())
        return false;
    const QFileInfo page(QDir(startDirectory), QStringLiteral("help/Contents.htm"));
    // False both for a missing page and for a folder of that name.
    if (!page.isFile())
        return false;
    return openChecked(QUrl::fromLocalFile(page.absoluteFilePath()));
}

QString productPageAddress(const QString& webHost)
{
    return QString::fromStdString(siteAddress(webHost.toStdString())) + QStringLiteral("/Quotera");
}

QString bugPageAddress(const QString& webHost)
{
    return QString::fromStdString(siteAddress(webHost.toStdString())) +
           QStringLiteral("/Bugs.html");
}

void WebAddressSeam::setRecorder(Recorder recorder)
{
    activeRecorder() = std::move(recorder);
}
