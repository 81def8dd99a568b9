#pragma once

#include <QSettings>

// Empties the test binary's private settings store for the duration of one test.
class SettingsSandbox
{
public:
    SettingsSandbox() { clear(); }
    ~SettingsSandbox() { clear(); }

private:
    static void clear()
    {
        QSettings store(QSettings::NativeFormat, QSettings::UserScope,
                        QStringLiteral("Kelvane Software"), QStringLiteral("Quotera"));
        store.clear();
    }
};
