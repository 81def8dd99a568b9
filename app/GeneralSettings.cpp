#include "app/GeneralSettings.h"

#include "settings/SettingsStore.h"

namespace {

bool flag(const char* name, bool defaultValue)
{
    return SettingsStore::readInt(QString(), QString::fromLatin1(name), defaultValue ? 1 : 0) != 0;
}

QString text(const char* name, const QString& defaultValue = QString())
{
    return SettingsStore::readText(QString(), QString::fromLatin1(name), defaultValue);
}

} // namespace

GeneralSettings GeneralSettings::read()
{
    const GeneralSettings d;
    GeneralSettings s;
    s.autoGrab = flag("AutoGrab", d.autoGrab);
    s.stayTray = flag("StayTray", d.stayTray);
    s.metric = flag("Metric", d.metric);
    s.taskTray = flag("TaskTray", d.taskTray);
    s.maxRecent = SettingsStore::readInt(QString(), QStringLiteral("MaxRecent"), d.maxRecent);
    s.originPostCode = text("OZip");
    s.fee = SettingsStore::readFee();
    s.proxy = text("Proxy");
    s.textAsHtml = flag("TextAsHtml", d.textAsHtml);
    s.autoFront = flag("AutoFront", d.autoFront);
    s.linkInTables = flag("LinkInTables", d.linkInTables);
    s.customText = flag("CustomText", d.customText);
    s.extraCols = flag("ExtraCols", d.extraCols);
    s.originCountry = text("OCountry", d.originCountry);
    return s;
}

SettingWrites GeneralSettings::writes() const
{
    SettingWrites w;
    w.addText(QStringLiteral("OCountry"), originCountry);
    w.addText(QStringLiteral("OZip"), originPostCode);
    w.addText(QStringLiteral("Proxy"), proxy);
    w.addInt(QStringLiteral("TextAsHtml"), textAsHtml);
    w.addInt(QStringLiteral("CustomText"), customText);
    w.addInt(QStringLiteral("LinkInTables"), linkInTables);
    w.addInt(QStringLiteral("AutoFront"), autoFront);
    w.addInt(QStringLiteral("AutoGrab"), autoGrab);
    w.addInt(QStringLiteral("Metric"), metric);
    w.addInt(QStringLiteral("StayTray"), stayTray);
    w.addInt(QStringLiteral("TaskTray"), taskTray);
    w.addInt(QStringLiteral("MaxRecent"), maxRecent);
    w.addInt(QStringLiteral("ExtraCols"), extraCols);
    w.addFee(fee);
    return w;
}
