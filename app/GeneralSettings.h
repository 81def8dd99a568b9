#pragma once

#include "app/SettingWrites.h"

#include <QString>

// The program settings the configuration's General page edits, with the defaults that page
// shows. "TaskTray" shows checked when unset, while the window takes an unset value as off:
// saving the page once makes the two agree.
struct GeneralSettings
{
    bool autoGrab = true;
    bool stayTray = false;
    bool metric = false;
    bool taskTray = true;
    int maxRecent = 16;
    int batchJobs = 2; // orders of a list quoted at once
    QString originPostCode;
    double fee = 0.0;
    QString proxy;
    bool textAsHtml = false;
    bool autoFront = true;
    bool linkInTables = true;
    bool customText = true;
    bool extraCols = false;
    QString originCountry = QStringLiteral("USA");

    static GeneralSettings read();
    // "BatchJobs" as an order list takes it: the default when unset or out of its range.
    static int readBatchJobs();
    // What "&Save" writes, in its order.
    SettingWrites writes() const;
};
