/*
 * Reads both home keys from one session's snapshot, so they agree with each other; every other
 * query field keeps its default.
 */
#include "settings/HomeRecord.h"

#include "settings/SettingsSession.h"

RateQuery homeRecord()
{
    const SettingsSession store;
    RateQuery record;
    record.fromPostCode = store.readText(QString(), QStringLiteral("OZip")).toStdString();
    record.fromCountry = store.readText(QString(), QStringLiteral("OCountry")).toStdString();
    return record;
}
