#include "app/GeneralSettings.h"

#include "settings/SettingsStore.h"

namespace {

struct Flag
{
    const char* name;
    bool GeneralSettings::*member;
};

// The check boxes that "&Save" writes one after the other, in that order; "ExtraCols" comes
// after "MaxRecent".
constexpr Flag kFlags[] = {
    {"TextAsHtml", &GeneralSettings::textAsHtml},     {"CustomText", &GeneralSettings::customText},
    {"LinkInTables", &GeneralSettings::linkInTables}, {"AutoFront", &GeneralSettings::autoFront},
    {"AutoGrab", &GeneralSettings::autoGrab},         {"Metric", &GeneralSettings::metric},
    {"StayTray", &GeneralSettings::stayTray},         {"TaskTray", &GeneralSettings::taskTray},
};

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
    for (const Flag& f : kFlags)
        s.*f.member = flag(f.name, d.*f.member);
    s.extraCols = flag("ExtraCols", d.extraCols);
    s.maxRecent = SettingsStore::readInt(QString(), QStringLiteral("MaxRecent"), d.maxRecent);
    s.originPostCode = text("OZip");
    s.fee = SettingsStore::readFee();
    s.proxy = text("Proxy");
    s.originCountry = text("OCountry", d.originCountry);
    return s;
}

SettingWrites GeneralSettings::writes() const
{
    SettingWrites w;
    w.addText(QStringLiteral("OCountry"), originCountry);
    w.addText(QStringLiteral("OZip"), originPostCode);
    w.addText(QStringLiteral("Proxy"), proxy);
    for (const Flag& f : kFlags)
        w.addInt(QString::fromLatin1(f.name), this->*f.member);
    w.addInt(QStringLiteral("MaxRecent"), maxRecent);
    w.addInt(QStringLiteral("ExtraCols"), extraCols);
    w.addFee(fee);
    return w;
}
