/*
 * Reads and writes the General page's settings through a settings session. One table of key names
 * and members serves both directions, so each flag has the same key in read() and writes().
 */
#include "app/GeneralSettings.h"

#include "batch/BatchOptions.h"
#include "settings/SettingsSession.h"

namespace {

// A setting's key and the GeneralSettings member it fills. The member is a pointer to member, so
// one loop serves every flag.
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

bool flag(const SettingsSession& store, const char* name, bool defaultValue)
{
    // Stored as an integer: any nonzero value is on, and the default goes in as 1 or 0.
    return store.readInt(QString(), QString::fromLatin1(name), defaultValue ? 1 : 0) != 0;
}

QString text(const SettingsSession& store, const char* name,
             const QString& defaultValue = QString())
{
    return store.readText(QString(), QString::fromLatin1(name), defaultValue);
}

} // namespace

GeneralSettings GeneralSettings::read()
{
    const SettingsSession store;
    // A default-built instance supplies each setting's value when it is unset.
    const GeneralSettings d;
    GeneralSettings s;
    for (const Flag& f : kFlags)
        s.*f.member = flag(store, f.name, d.*f.member);
    s.extraCols = flag(store, "ExtraCols", d.extraCols);
    s.maxRecent = store.readInt(QString(), QStringLiteral("MaxRecent"), d.maxRecent);
    // Read through readBatchJobs, so an out-of-range stored count falls back to the default here
    // too.
    s.batchJobs = readBatchJobs();
    s.originPostCode = text(store, "OZip");
    s.fee = store.readFee();
    s.proxy = text(store, "Proxy");
    s.originCountry = text(store, "OCountry", d.originCountry);
    return s;
}

int GeneralSettings::readBatchJobs()
{
    const int defaultJobs = GeneralSettings().batchJobs;
    const int jobs = SettingsSession().readInt(QString(), QStringLiteral("BatchJobs"), defaultJobs);
    // Example: a stored 0, or one above kMaxJobs, gives the default 2.
    return jobs >= 1 && jobs <= BatchOptions::kMaxJobs ? jobs : defaultJobs;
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
    w.addInt(QStringLiteral("BatchJobs"), batchJobs);
    w.addFee(fee);
    return w;
}
