#pragma once

#include <QString>

class QWidget;

// Opens a web address or the help pages for a user who clicked for them; when the desktop cannot
// (no web browser, no help pages), says so in a message that shows the address, ready to be
// selected and copied. The address is shown as plain text, whoever wrote it.
class AddressNotice
{
public:
    // True when the address was opened; otherwise the message has been shown over parent.
    static bool openWebAddress(const QString& address, QWidget* parent);
    static bool openHelp(const QString& startDirectory, QWidget* parent);

private:
    static void showUnopened(const QString& what, const QString& address, QWidget* parent);
};
