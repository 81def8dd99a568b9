/*
 * Reads the export settings from a fresh settings session on every call, all of them under an
 * empty section name. The flags are integers that count as true when nonzero, LinkInTables on and
 * the rest off when absent.
 */
#include "export/ExportSettings.h"

#include "settings/ConfiguredWebHost.h"
#include "settings/SettingsSession.h"

ExportSettings ExportSettings::read()
{
    const SettingsSession store;
    const QString program;
    ExportSettings settings;
    settings.beforeTable = store.readText(program, QStringLiteral("BeforeTable"));
    settings.afterTable = store.readText(program, QStringLiteral("AfterTable"));
    settings.tableTag = store.readText(program, QStringLiteral("TableTag"));
    settings.linkInTables = store.readInt(program, QStringLiteral("LinkInTables"), 1) != 0;
    settings.textAsHtml = store.readInt(program, QStringLiteral("TextAsHtml"), 0) != 0;
    settings.metric = store.readInt(program, QStringLiteral("Metric"), 0) != 0;
    settings.webHost = configuredWebHost(store);
    return settings;
}
