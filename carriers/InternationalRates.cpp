/*
 * Prices the international postal services from one table, given a weight in ounces and a
 * destination group. Each rule charges its base, plus a step for each unit above the first, plus a
 * step for each group above 1. The unit is billable ounces for letter services and started pounds
 * for parcel services. Insurance covers the requested amount when it lies within the maximum, and
 * its price is 100 cents plus 90 for each started 10000 cents.
 */
#include "carriers/InternationalRates.h"

#include <algorithm>

namespace {

// Letter services are priced per ounce and limited in ounces, parcel services per pound and
// limited in pounds.
enum class Unit
{
    Ounce,
    Pound
};

struct ServiceRule
{
    const char* heading;
    Unit unit;
    std::int64_t limit;
    Cents base;
    Cents perUnit; // per unit above the first
    Cents perGroup;
    const char* nearTime; // groups 1 to 3
    const char* farTime;  // groups 4 and 5
};

const ServiceRule kServices[] = {
    {"Global Express Mail (EMS)", Unit::Pound, 66, 1900, 400, 300, "2-4 Days", "3-6 Days"},
    {"Global Priority Mail Flat-rate Envelope (large)", Unit::Ounce, 64, 900, 0, 100, "4-6 Days",
     "6-10 Days"},
    {"Global Priority Mail Flat-rate Envelope (small)", Unit::Ounce, 64, 500, 0, 50, "4-6 Days",
     "6-10 Days"},
    {"Airmail Letter Post", Unit::Ounce, 64, 80, 85, 10, "4-7 Days", "7-10 Days"},
    {"Airmail Parcel Post", Unit::Pound, 66, 1300, 350, 250, "4-7 Days", "7-14 Days"},
    {"Economy (Surface) Letter Post", Unit::Ounce, 64, 70, 45, 5, "4-6 Weeks", "6-8 Weeks"},
    {"Economy (Surface) Parcel Post", Unit::Pound, 66, 1150, 160, 150, "4-6 Weeks", "6-8 Weeks"},
};

} // namespace

std::vector<InternationalOffer> InternationalRates::offers(std::int64_t ounces, int group)
{
    const std::int64_t billableOunces = std::max<std::int64_t>(1, ounces);
    const std::int64_t lbs = std::max<std::int64_t>(1, startedUnits(ounces, 16));
    std::vector<InternationalOffer> offers;
    for (const ServiceRule& rule : kServices) {
        const std::int64_t units = rule.unit == Unit::Ounce ? billableOunces : lbs;
        // Letter limits test the raw ounces while prices use at least one, so 0 ounces passes and
        // bills as 1; pound services test started pounds, so 66 pounds and 1 ounce is refused.
        const std::int64_t weightForLimit = rule.unit == Unit::Ounce ? ounces : lbs;
        if (weightForLimit > rule.limit)
            continue;
        // Example: 20 ounces to group 4 price EMS at 1900 + 400 + 3 * 300 = 3200 with the far
        // time, and Airmail Letter Post at 80 + 19 * 85 + 3 * 10 = 1725.
        const Cents price = rule.base + (units - 1) * rule.perUnit + (group - 1) * rule.perGroup;
        offers.push_back({rule.heading, group <= 3 ? rule.nearTime : rule.farTime, price});
    }
    return offers;
}

Cents InternationalRates::insuredAmount(Cents maxIndemnity, Cents requested)
{
    // A request of 0 or less, or above the maximum, falls back to the maximum: maximum 25000 with
    // a request of 30000 insures 25000.
    return requested > 0 && requested <= maxIndemnity ? requested : maxIndemnity;
}

std::optional<Cents> InternationalRates::insuranceCost(Cents maxIndemnity, Cents requested)
{
    const Cents insured = insuredAmount(maxIndemnity, requested);
    if (insured <= 0)
        return std::nullopt;
    return 100 + 90 * startedUnits(insured, 10000);
}
