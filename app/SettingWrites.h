#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <variant>
#include <vector>

// Program settings that a dialog writes together, in the order they are to reach the store.
// Kept as a list so that the order is one fact, read by the writing and by its tests.
class SettingWrites
{
public:
    void addText(const QString& name, const QString& text);
    void addInt(const QString& name, std::int32_t value);
    // "Fee", as the 8 bytes of the double.
    void addFee(double fee);

    QStringList names() const;
    // Writes every value into the program's section, in order, and then the file once.
    void write() const;

private:
    struct Write
    {
        QString name;
        std::variant<QString, std::int32_t, double> value;
    };

    std::vector<Write> m_writes;
};
