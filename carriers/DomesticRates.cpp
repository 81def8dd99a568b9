/*
 * Prices the domestic postal calculator's seven service fields and its special services from fixed
 * tables. offers reduces a checked parcel to billable ounces, pounds rounded up, a zone from the
 * gap between the two digits, and a large-parcel flag. It then prices each offered field from its
 * kServices row and leaves skipped fields with no price and no time. specialServiceCost sends a
 * code either to a flat fee or to a banded helper, and the banded helpers share bandCost.
 */
#include "carriers/DomesticRates.h"

#include <algorithm>
#include <cstdlib>

namespace {

// One row per calculator field: a base price, per-pound and per-zone steps, the heaviest parcel in
// pounds it accepts, and the delivery time for zones up to 4 and for zones beyond.
struct ServiceRule
{
    bool offered; // cost2 is a field the calculator carries but never prices
    Cents base;
    Cents perLb;
    Cents perZone;
    std::int64_t maxLbs;
    const char* nearTime;
    const char* farTime;
};

// Index = field number; First Class (0) is priced per ounce, see firstClassCost.
const ServiceRule kServices[DomesticRates::kServiceCount] = {
    {true, 37, 0, 0, 70, "1-3_Days", "3-4_Days"},
    {true, 385, 120, 40, 70, "1-2_Days", "2-3_Days"},
    {false, 0, 0, 0, 0, "", ""},
    {true, 1365, 310, 75, 70, "Next_Day", "1-2_Days"},
    {true, 350, 70, 25, 70, "2-7_Days", "7-9_Days"},
    {true, 190, 15, 5, 15, "2-8_Days", "4-9_Days"},
    {true, 142, 42, 0, 70, "2-8_Days", "4-9_Days"},
};

constexpr std::int64_t kFirstClassMaxOunces = 13;
constexpr Cents kFirstClassPerOunce = 23;
constexpr Cents kLargeParcelFee = 500;
// A parcel whose length plus twice the sum of height and width exceeds 84 inches counts as large;
// large parcels are refused First Class and pay kLargeParcelFee on the other services.
constexpr double kLargeParcelInches = 84.0;

struct Place
{
    const char* city;
    const char* state;
};

const Place kPlaces[10] = {{"Boston", "MA"},       {"New York", "NY"}, {"Washington", "DC"},
                           {"Atlanta", "GA"},      {"Detroit", "MI"},  {"Minneapolis", "MN"},
                           {"Chicago", "IL"},      {"Dallas", "TX"},   {"Denver", "CO"},
                           {"San Francisco", "CA"}};

// Amount within the upper bound of a band; bands are in ascending order.
struct Band
{
    Cents upTo;
    Cents cost;
};

// Returns the cost of the first band whose upTo covers amount, so the bands must ascend; an amount
// above the last bound gives nothing, and each caller supplies its own fallback.
template <std::size_t N> std::optional<Cents> bandCost(const Band (&bands)[N], Cents amount)
{
    for (const Band& band : bands) {
        if (amount <= band.upTo)
            return band.cost;
    }
    return std::nullopt;
}

// Example: 25000 misses both bands and costs 220 + 100 * startedUnits(15000, 10000) = 220 + 200 =
// 420.
Cents insuranceCost(Cents value)
{
    if (value <= 0 || value > 500000)
        return 0;
    const Band bands[] = {{5000, 130}, {10000, 220}};
    return bandCost(bands, value).value_or(220 + 100 * startedUnits(value - 10000, 10000));
}

// Any value up to 10000, including 0, costs 750; 150000 costs 900 + 85 = 985.
Cents registeredCost(Cents value)
{
    if (value > 2500000)
        return 0;
    const Band bands[] = {{10000, 750}, {50000, 825}, {100000, 900}};
    return bandCost(bands, value).value_or(900 + 85 * startedUnits(value - 100000, 100000));
}

// Amounts above 100000 fall past the last band and cost nothing.
Cents collectCost(Cents amount)
{
    if (amount <= 0)
        return 0;
    const Band bands[] = {{5000, 430}, {10000, 535}, {20000, 640}, {100000, 745}};
    return bandCost(bands, amount).value_or(0);
}

Cents expressInsuranceCost(Cents value)
{
    if (value > 500000)
        return 0;
    // Values up to 10000 are free; 25000 costs 200.
    return 100 * startedUnits(value - 10000, 10000);
}

} // namespace

std::array<DomesticOffer, DomesticRates::kServiceCount>
DomesticRates::offers(const DomesticParcel& parcel)
{
    const std::int64_t billableOunces = std::max<std::int64_t>(1, parcel.ounces);
    // Pounds round up, so 17 ounces bill as 2 pounds and 0 ounces as 1.
    const std::int64_t lbs = std::max<std::int64_t>(1, startedUnits(parcel.ounces, 16));
    // Digits 1 and 7 give zone 7; equal digits give zone 1.
    const int zone = 1 + std::abs(parcel.originDigit - parcel.destinationDigit);
    const bool large =
        parcel.lengthInches + 2.0 * (parcel.heightInches + parcel.widthInches) > kLargeParcelInches;

    // Offers are value-initialised, so every skipped field keeps no price and an empty time.
    std::array<DomesticOffer, kServiceCount> offers;
    for (int field = 0; field < kServiceCount; ++field) {
        const ServiceRule& rule = kServices[field];
        if (!rule.offered || lbs > rule.maxLbs)
            continue;
        DomesticOffer& offer = offers[static_cast<std::size_t>(field)];
        if (field == 0) {
            if (billableOunces > kFirstClassMaxOunces || large)
                continue;
            // First Class ignores zone and the size fee: 13 ounces cost 37 + 12 * 23 = 313.
            offer.price = rule.base + (billableOunces - 1) * kFirstClassPerOunce;
        } else {
            // Example: 20 ounces from digit 1 to digit 7 by field 1, not large, costs 385 + 120 +
            // 6 * 40 = 745.
            offer.price = rule.base + (lbs - 1) * rule.perLb + (zone - 1) * rule.perZone +
                          (large ? kLargeParcelFee : 0);
        }
        offer.time = zone <= 4 ? rule.nearTime : rule.farTime;
    }
    return offers;
}

Cents DomesticRates::specialServiceCost(std::int64_t code, Cents declaredValue, Cents collectAmount)
{
    switch (code) {
    case 0:
        return 230;
    case 1:
        return insuranceCost(declaredValue);
    case 5:
        return registeredCost(declaredValue);
    case 6:
        return collectCost(collectAmount);
    case 7:
        return 175;
    case 11:
        return expressInsuranceCost(declaredValue);
    default:
        return 0;
    }
}

const char* DomesticRates::city(int digit)
{
    // Only the last decimal digit counts, so 12 picks the same place as 2.
    return kPlaces[digit % 10].city;
}

const char* DomesticRates::state(int digit)
{
    return kPlaces[digit % 10].state;
}
