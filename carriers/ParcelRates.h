#pragma once

#include "carriers/Money.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One parcel as the quick-cost form describes it, already checked.
struct ParcelShipment
{
    std::string originCountry;
    std::string originPostal;
    std::string destinationCountry;
    std::string destinationPostal;
    bool residential = false;
    std::string pickupCode;
    std::string containerCode;
    std::string currencyCode;
    std::int64_t weightLbs = 0;
    std::int64_t lengthCm = 0;
    std::int64_t heightCm = 0;
    std::int64_t widthCm = 0;
    Cents declaredValue = 0;
};

struct ParcelOffer
{
    const char* heading;
    const char* delivery;
    std::optional<Cents> price; // nothing: not offered for this parcel
    std::string note;
};

// The parcel carrier's price rules (written out in the README).
class ParcelRates
{
public:
    static constexpr std::int64_t kMaxBillableLbs = 150;

    static std::optional<Cents> pickupFee(const std::string& code);
    static std::optional<Cents> containerFee(const std::string& code);
    static std::int64_t billableLbs(const ParcelShipment& parcel);
    static int postalDigit(const std::string& postalCode);
    // The eleven services in the calculator's page order.
    static std::vector<ParcelOffer> offers(const ParcelShipment& parcel);

private:
    static Cents addOns(const ParcelShipment& parcel);
};
