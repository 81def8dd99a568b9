#pragma once

#include "modules/ratesheets/PostCodePrefix.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Where a sheet's zone or origin lies: one country of the country list, and the post-code
// prefixes in it; no prefixes is the whole country (for a zone: what no prefix takes).
struct SheetArea
{
    std::string country; // as the country list writes it
    std::vector<PostCodePrefix> prefixes;
};

// One rate sheet as read: one carrier service, priced by zone and weight. Amounts are in
// SheetNumber's ten-thousandths; weights and sizes in the sheet's own units.
struct RateSheet
{
    enum class WeightUnit
    {
        Pound,
        Kilogram
    };
    enum class SizeUnit
    {
        Inch,
        Centimetre
    };

    struct Zone
    {
        std::string name;
        std::vector<SheetArea> areas; // in the order of the sheet's zone lines
        std::string transit;
    };

    // A line of the weight table: its bound and a price for each column of the rates line
    // (nothing where the cell is empty).
    struct Row
    {
        double bound = 0.0;
        std::vector<std::optional<std::int64_t>> prices;
    };

    struct Surcharge
    {
        std::string name;
        std::int64_t amount = 0;
    };

    struct Insurance
    {
        std::int64_t free = 0;       // the declared value covered without charge
        std::int64_t perStarted = 0; // price per started 100 above it
    };

    std::string carrier;
    std::string service;
    WeightUnit weightUnit = WeightUnit::Pound;
    SizeUnit sizeUnit = SizeUnit::Inch;
    std::optional<SheetArea> from;
    std::vector<Zone> zones;          // in the order they are first named
    std::vector<std::size_t> columns; // the zone of each column of the weight table
    std::vector<Row> rows;
    std::vector<std::optional<std::int64_t>> extra; // per column; empty without an extra line
    std::string link;
    std::optional<double> divisor;
    std::optional<double> maxWeight;
    std::optional<double> maxLength;
    std::int64_t fuelPercent = 0;
    std::vector<Surcharge> surcharges;
    std::optional<Insurance> insurance;

    // The quote's service: "carrier service".
    std::string serviceName() const { return carrier + " " + service; }
    const char* weightUnitName() const { return weightUnit == WeightUnit::Pound ? "lb" : "kg"; }
    const char* sizeUnitName() const { return sizeUnit == SizeUnit::Inch ? "in" : "cm"; }
};
