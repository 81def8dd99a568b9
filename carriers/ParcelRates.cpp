/*
 * Prices a parcel carrier's services for one shipment. offers first derives the shared inputs: the
 * domestic or cross-border case from the country codes, and a zone and a band from the postal
 * codes and the countries' first letters. It also takes billable pounds from the greater of actual
 * and dimensional weight, and a surcharge from addOns. Each table row then yields one offer in
 * table order, either priced or carrying a note that says why the service does not apply. Pickup
 * and container codes are matched as exact strings, and an unknown code adds nothing.
 */
#include "carriers/ParcelRates.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

// Where a service goes: within one country or across a border, and for the "near" kinds only
// to close destinations (a domestic zone up to 3, an international band up to 1).
enum class Reach
{
    Domestic,
    NearDomestic,
    International,
    NearInternational
};

struct ServiceRule
{
    const char* heading;
    const char* delivery;
    Reach reach;
    Cents base;
    Cents perLb;
    // perLb is charged for each billable pound above the first.
    Cents perZone; // per zone above 2, or per band across borders
};

const ServiceRule kServices[] = {
    {"Parcelon SonicAir BestFlight", "Same day, door to door", Reach::NearDomestic, 15000, 200,
     1000},
    {"Parcelon Next Day Air Early AM", "Next business day by 8:00 a.m.", Reach::Domestic, 5500, 450,
     250},
    {"Parcelon Next Day Air", "Next business day by 10:30 a.m.", Reach::Domestic, 2400, 350, 200},
    {"Parcelon Next Day Air Saver", "Next business day by end of day", Reach::Domestic, 2100, 325,
     175},
    {"Parcelon 2nd Day Air", "Second business day", Reach::Domestic, 1100, 175, 100},
    {"Parcelon 3 Day Select", "Third business day", Reach::Domestic, 850, 125, 75},
    {"Parcelon Ground", "Day definite, by road", Reach::Domestic, 600, 55, 40},
    {"Parcelon Worldwide Express Plus", "1 to 2 business days, early morning", Reach::International,
     9500, 900, 1200},
    {"Parcelon Worldwide Express", "1 to 2 business days", Reach::International, 6000, 800, 1000},
    {"Parcelon Worldwide Expedited", "3 to 5 business days", Reach::International, 4500, 600, 800},
    {"Parcelon Standard", "Day definite, by road across the border", Reach::NearInternational, 1800,
     250, 400},
};

struct CodeFee
{
    const char* code;
    Cents fee;
};

const CodeFee kPickupFees[] = {{"RTP", 0}, {"LC", 20},   {"SRR", 40},
                               {"CC", 60}, {"OCA", 120}, {"OTP", 260}};
const CodeFee kContainerFees[] = {{"02", 0},   {"01", 25},  {"21", 50}, {"03", 75},
                                  {"04", 100}, {"25", 250}, {"24", 500}};

// Matches case-sensitively and gives nothing when no row has the code.
template <std::size_t N>
std::optional<Cents> feeFor(const CodeFee (&table)[N], const std::string& code)
{
    for (const CodeFee& row : table) {
        if (code == row.code)
            return row.fee;
    }
    return std::nullopt;
}

int letterValue(char letter)
{
    // Only A to Z count, as 1 to 26; lowercase letters and other characters give 0.
    return std::isupper(static_cast<unsigned char>(letter)) ? letter - 'A' + 1 : 0;
}

} // namespace

std::optional<Cents> ParcelRates::pickupFee(const std::string& code)
{
    return feeFor(kPickupFees, code);
}

std::optional<Cents> ParcelRates::containerFee(const std::string& code)
{
    return feeFor(kContainerFees, code);
}

std::int64_t ParcelRates::billableLbs(const ParcelShipment& parcel)
{
    // Volume divided by 2000, rounded up: 30 x 20 x 10 = 6000 gives 3 pounds, which beats an
    // actual weight of 2.
    const std::int64_t dimensionalLbs =
        startedUnits(parcel.lengthCm * parcel.heightCm * parcel.widthCm, 2000);
    return std::max({parcel.weightLbs, dimensionalLbs, std::int64_t{1}});
}

int ParcelRates::postalDigit(const std::string& postalCode)
{
    // The first digit or letter decides; a letter gives its alphabet position mod 10, so "M5V"
    // gives 13 % 10 = 3, and a code with neither gives 0.
    for (const char c : postalCode) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isdigit(u))
            return c - '0';
        if (std::isalpha(u))
            return letterValue(static_cast<char>(std::toupper(u))) % 10;
    }
    return 0;
}

Cents ParcelRates::addOns(const ParcelShipment& parcel)
{
    Cents total =
        pickupFee(parcel.pickupCode).value_or(0) + containerFee(parcel.containerCode).value_or(0);
    if (parcel.residential)
        total += 175;
    // Each started 10000 cents above the first 10000 adds 50, so 25000 declared adds 100.
    total += 50 * startedUnits(parcel.declaredValue - 10000, 10000);
    if (parcel.currencyCode != "USD") {
        // "EUR" adds 5 + 21 + 18 = 44 cents; lowercase letters add nothing.
        for (const char c : parcel.currencyCode)
            total += letterValue(c);
    }
    return total;
}

std::vector<ParcelOffer> ParcelRates::offers(const ParcelShipment& parcel)
{
    const bool domestic = parcel.originCountry == parcel.destinationCountry;
    const int originDigit = postalDigit(parcel.originPostal);
    const int destinationDigit = postalDigit(parcel.destinationPostal);
    // Postal digits 1 and 9 give zone 10; equal digits give the lowest zone, 2.
    const int zone = 2 + std::abs(originDigit - destinationDigit);
    // at(0) throws std::out_of_range for an empty country code. Example: US to CA with digits 1
    // and 3 gives (21 + 3 + 1 + 3) % 4 = 0.
    const int band =
        (letterValue(parcel.originCountry.at(0)) + letterValue(parcel.destinationCountry.at(0)) +
         originDigit + destinationDigit) %
        4;
    const std::int64_t extraLbs = billableLbs(parcel) - 1;
    const Cents extras = addOns(parcel);

    std::vector<ParcelOffer> offers;
    for (const ServiceRule& rule : kServices) {
        ParcelOffer offer{rule.heading, rule.delivery, std::nullopt, std::string()};
        const bool international =
            rule.reach == Reach::International || rule.reach == Reach::NearInternational;
        // A reach that does not match the shipment's case is checked before either nearness limit.
        if (international == domestic) {
            offer.note = domestic ? "Only for shipments that cross a border."
                                  : "Only for shipments within one country.";
        } else if (rule.reach == Reach::NearDomestic && zone > 3) {
            offer.note = "Same-day service is offered only between neighbouring postal areas.";
        } else if (rule.reach == Reach::NearInternational && band > 1) {
            offer.note = "Standard service does not reach this destination.";
        } else {
            // Example: Ground at zone 10 with one extra pound and no extras costs 600 + 55 + 8 *
            // 40 = 975.
            const int steps = domestic ? zone - 2 : band;
            offer.price = rule.base + extraLbs * rule.perLb + steps * rule.perZone + extras;
        }
        offers.push_back(offer);
    }
    return offers;
}
