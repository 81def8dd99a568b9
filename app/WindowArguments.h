#pragma once

#include "app/ShipmentForm.h"

#include <QString>
#include <QStringList>

#include <optional>

// The program's command line: a parcel to put into the form at start-up, and whether to press
// the rates button for it, so a script or a shop can open the window with its quotes coming.
struct WindowArguments
{
    TypedParcel parcel;
    bool getRates = false;
    bool help = false;

    // arguments with the program name first, as the application has them. Returns nothing,
    // with a one-line reason in *error, for an unknown option or a missing value.
    static std::optional<WindowArguments> parse(const QStringList& arguments, QString* error);
    static QString usage();
};
