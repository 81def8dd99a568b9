#include "export/ExportSettings.h"

#include "settings/SettingsStore.h"

ExportSettings ExportSettings::read()
{
    const QString program;
    ExportSettings settings;
    settings.beforeTable = SettingsStore::readText(program, QStringLiteral("BeforeTable"));
    settings.afterTable = SettingsStore::readText(program, QStringLiteral("AfterTable"));
    settings.tableTag = SettingsStore::readText(program, QStringLiteral("TableTag"));
    settings.linkInTables = SettingsStore::readInt(program, QStringLiteral("LinkInTables"), 1) != 0;
    settings.textAsHtml = SettingsStore::readInt(program, QStringLiteral("TextAsHtml"), 0) != 0;
    settings.metric = SettingsStore::readInt(program, QStringLiteral("Metric"), 0) != 0;
    // The same default as the window's web links; this library cannot reach the window's code.
    settings.webHost = SettingsStore::readText(program, QStringLiteral("WebHost"),
                                               QStringLiteral("www.kelvane.example"));
    return settings;
}
