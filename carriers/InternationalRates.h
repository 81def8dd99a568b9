#pragma once

#include "carriers/Money.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct InternationalOffer
{
    const char* heading;
    std::string time; // "3-5 Days" or "4-6 Weeks"
    Cents price;
};

// The international postal carrier's price rules (written out in the README).
class InternationalRates
{
public:
    // The services offered for this weight and country group, in the calculator's page order.
    static std::vector<InternationalOffer> offers(std::int64_t ounces, int group);
    // The amount insured: the requested amount when it is within the maximum, else the maximum.
    static Cents insuredAmount(Cents maxIndemnity, Cents requested);
    // The insurance price for the amount to insure; nothing when the method has no insurance.
    static std::optional<Cents> insuranceCost(Cents maxIndemnity, Cents requested);
};
