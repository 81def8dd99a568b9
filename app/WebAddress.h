#pragma once

#include "settings/ConfiguredWebHost.h"

#include <QString>
#include <QUrl>

#include <functional>

// Every web address the program opens goes through OpenWebAddress: table links, the product
// and bug pages, the update page. Only http and https addresses with a host are opened, by the
// desktop's URL handler (QDesktopServices), never through a shell or a command line; an address
// from a carrier's page or the settings cannot start a program or open a local file.

// Opens address in the user's browser. Refuses, returning false, anything that is not a valid
// http or https address with a host (file:, javascript:, mailto:, relative or empty addresses,
// blanks, control characters, bad escapes). Otherwise returns what the desktop answered.
bool OpenWebAddress(const QString& address);

// Opens <startDirectory>/help/Contents.htm in the browser as a file: address; the one local
// file the program ever opens. False when the page is missing.
bool openHelpContents(const QString& startDirectory);

// The maker's pages on the web host as the setting names it: "host[:port]" (http) or
// "https://host[:port]".
QString productPageAddress(const QString& webHost);
QString bugPageAddress(const QString& webHost);

// The test seam. While a recorder is set, every address that passed the checks above is handed
// to it instead of the desktop, and its answer is the result; refused addresses never reach it.
// Tests use it to see what would be opened without starting a browser:
//
//     std::vector<QUrl> opened;
//     WebAddressSeam::setRecorder([&](const QUrl& url) { opened.push_back(url); return true; });
//     ...
//     WebAddressSeam::setRecorder({});  // the desktop again
//
// Set it on the thread that opens addresses, while none is being opened.
class WebAddressSeam
{
public:
    using Recorder = std::function<bool(const QUrl&)>;

    static void setRecorder(Recorder recorder);
};
