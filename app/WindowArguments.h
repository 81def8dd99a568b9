#pragma once

#include "app/ShipmentForm.h"

#include <QString>
#include <QStringList>

#include <optional>

// The program's command line: a parcel to put into the form at start-up, and whether to press
// the rates button for it, so a script or a shop can open the window with its quotes coming;
// or an order list to quote, as a file manager's "Open With" passes it.
struct WindowArguments
{
    TypedParcel parcel;
    bool getRates = false;
    QString orderList; // a file to open in the order list window; empty for none
    bool help = false;
    bool version = false;
    bool demo = false;

    // --demo without a parcel: New York (the demo's home) to Beverly Hills, with its rates asked.
    void takeDemoParcel();

    // arguments with the program name first, as the application has them. Returns nothing,
    // with a one-line reason in *error, for an unknown option or a missing value.
    static std::optional<WindowArguments> parse(const QStringList& arguments, QString* error);
    // Needs an application object, but no display.
    static QString usage();
    // "Quotera 1.0.8".
    static QString versionLine();
    // Whether the raw command line asks only for the usage or the version, which the program
    // answers before it opens the display (whose own options it cannot read yet).
    static bool asksWithoutWindow(int argc, const char* const* argv);
};
