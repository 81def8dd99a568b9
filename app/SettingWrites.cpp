/*
 * Collects named values in a list and, on write, sends each one to a single settings session in
 * the order added. It picks the text, integer or fee writer by which alternative the value holds.
 */
#include "app/SettingWrites.h"

#include "settings/SettingsSession.h"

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
    // One session: the file is written once, with every value, when it closes.
    SettingsSession store;
    // Only addFee ever stores a double, so the last branch writes the fee without using the
    // entry's name.
    for (const Write& write : m_writes) {
        if (const auto* text = std::get_if<QString>(&write.value))
            store.writeText(QString(), write.name, *text);
        else if (const auto* value = std::get_if<std::int32_t>(&write.value))
            store.writeInt(QString(), write.name, *value);
        else
            store.writeFee(std::get<double>(write.value));
    }
}
