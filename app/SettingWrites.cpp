#include "app/SettingWrites.h"

#include "settings/SettingsStore.h"

void SettingWrites::addText(const QString& name, const QString& text)
{
    m_writes.push_back({name, text});
}

void SettingWrites::addInt(const QString& name, std::int32_t value)
{
    m_writes.push_back({name, value});
}

void SettingWrites::addFee(double fee)
{
    m_writes.push_back({QStringLiteral("Fee"), fee});
}

QStringList SettingWrites::names() const
{
    QStringList names;
    for (const Write& write : m_writes)
        names << write.name;
    return names;
}

void SettingWrites::write() const
{
    for (const Write& write : m_writes) {
        if (const auto* text = std::get_if<QString>(&write.value))
            SettingsStore::writeText(QString(), write.name, *text);
        else if (const auto* value = std::get_if<std::int32_t>(&write.value))
            SettingsStore::writeInt(QString(), write.name, *value);
        else
            SettingsStore::writeFee(std::get<double>(write.value));
    }
}
