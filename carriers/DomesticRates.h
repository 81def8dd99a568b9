#pragma once

#include "carriers/Money.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// One parcel as the domestic postal calculator's query gives it, already checked.
struct DomesticParcel
{
    double lengthInches = 0;
    double heightInches = 0;
    double widthInches = 0;
    std::int64_t ounces = 0;
    int originDigit = 0;
    int destinationDigit = 0;
};

struct DomesticOffer
{
    std::optional<Cents> price; // nothing: not offered
    std::string time;           // "_" for blanks, empty when not offered
};

// The domestic postal carrier's price rules (written out in the README). Offers are indexed by
// the calculator's field numbers 0 to 6.
class DomesticRates
{
public:
    static constexpr int kServiceCount = 7;

    static std::array<DomesticOffer, kServiceCount> offers(const DomesticParcel& parcel);
    // The price of a special service by its code; nothing for an amount outside the service's
    // limits or an unknown code.
    static Cents specialServiceCost(std::int64_t code, Cents declaredValue, Cents collectAmount);
    static const char* city(int digit);
    static const char* state(int digit);
};
