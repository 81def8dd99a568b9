#pragma once

#include <QString>

#include <optional>

// A weight as typed on the command line: pounds and ounces ("2lb3oz", "2lb", "3oz"; decimal
// pounds such as "2.5lb" become whole pounds and ounces, rounded up to the next whole ounce),
// kilograms ("1.5kg") or grams ("500g").
struct WeightValue
{
    enum class Unit
    {
        PoundsOunces,
        Kilograms,
        Grams,
    };

    Unit unit = Unit::PoundsOunces;
    int pounds = 0;
    int ounces = 0;
    double amount = 0.0; // kilograms or grams
};

// A length as typed on the command line: inches ("10in") or centimetres ("25.5cm").
struct LengthValue
{
    enum class Unit
    {
        Inches,
        Centimetres,
    };

    Unit unit = Unit::Inches;
    double amount = 0.0;
};

// Reads numbers with units. Negative numbers, NaN, infinity, missing or unknown units and any
// trailing text are refused with a one-line reason.
class UnitsParser
{
public:
    static std::optional<WeightValue> parseWeight(const QString& text, QString* error);
    static std::optional<LengthValue> parseLength(const QString& text, QString* error);
    // A plain non-negative decimal number without a unit, such as the declared value.
    static std::optional<double> parseAmount(const QString& text, QString* error);
};
