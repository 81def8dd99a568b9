/*
 * Tries to open a web address or the help contents, and when that fails shows a modal information
 * box over the parent with the reason and the address for the user to copy by hand. openHelp
 * builds the path of help/Contents.htm under the start directory so that the message names the
 * page it tried. Both methods return whether the opening worked, and showUnopened returns only
 * once the box is closed.
 */
#include "app/AddressNotice.h"

#include "app/WebAddress.h"

#include <QDir>
#include <QMessageBox>

bool AddressNotice::openWebAddress(const QString& address, QWidget* parent)
{
    if (OpenWebAddress(address))
        return true;
    showUnopened(QStringLiteral("This web page could not be opened: no web browser answered, or "
                                "the address is not one Quotera opens."),
                 address, parent);
    return false;
}

bool AddressNotice::openHelp(const QString& startDirectory, QWidget* parent)
{
    if (openHelpContents(startDirectory))
        return true;
    // Built only on failure, with native separators, so the path can be pasted exactly as shown.
    const QString page = QDir::toNativeSeparators(
        QDir(startDirectory).absoluteFilePath(QStringLiteral("help/Contents.htm")));
    showUnopened(QStringLiteral("The help could not be opened: no web browser answered, or the "
                                "help pages are missing."),
                 page, parent);
    return false;
}

void AddressNotice::showUnopened(const QString& what, const QString& address, QWidget* parent)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Quotera"), QString(), QMessageBox::Ok,
                    parent);
    box.setObjectName(QStringLiteral("addressNotice"));
    // Plain text keeps an address containing markup characters from being read as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setText(what +
                QStringLiteral("\n\nTo open it yourself, copy this address into a web "
                               "browser:\n\n") +
                address);
    // The text selectable, so that the address can be copied with the mouse or Ctrl+C.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Modal: the caller's false comes only after the user dismissed the box.
    box.exec();
}
