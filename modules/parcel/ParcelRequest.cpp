/*
 * Builds the form body of one Parcelon rate request from the query, the route's country table
 * positions and the stored options. Weight goes as whole pounds and sides as whole centimetres.
 * FormRequest appends each key and its value in the order written, and finished() gives the text.
 */
#include "modules/parcel/ParcelRequest.h"

#include "modules/parcel/ParcelCountries.h"
#include "modules/runtime/FormRequest.h"
#include "units/ShippingUnits.h"

namespace {

std::int32_t roundHalfUp(double value)
{
    // Adding 0.5 before truncation rounds non-negative values half up: 2.5 becomes 3, 2.4 becomes
    // 2.
    return static_cast<std::int32_t>(value + 0.5);
}

} // namespace

std::int32_t poundsFromGrams(std::int32_t weightGrams)
{
    return roundHalfUp(weightGrams * ShippingUnits::kPoundsPerGram);
}

std::int32_t centimetresFromMm(std::int32_t lengthMm)
{
    // 155 mm gives 15.5 and sends 16 cm; 154 mm gives 15.4 and sends 15.
    return roundHalfUp(lengthMm * 0.1);
}

std::string buildParcelRequest(const RateQuery& query, const ParcelRoute& route,
                               const ParcelOptions& options)
{
    // A position outside either table gives an empty body instead of reading past the end of an
    // array.
    if (route.origin < 0 || route.origin >= kOriginCountryCount || route.destination < 0 ||
        route.destination >= kDestinationCountryCount)
        return std::string();
    const OriginCountry& origin = kOriginCountries[route.origin];
    const DestinationCountry& destination = kDestinationCountries[route.destination];

    FormRequest body;
    body.addLiteral("iso_language=en&iso_country=US")
        .add("&origcountry=", origin.code)
        .add("&origpostal=", query.fromPostCode)
        .addLiteral("&origincity=")
        .add("&destcountry=", destination.code)
        .add("&destpostal=", query.toPostCode)
        .addLiteral("&destcity=")
        .add("&residential=", options.residentialWord())
        .addLiteral("&packages=1")
        .add("&rate_chart=", options.pickupCode())
        .add("&container=", options.containerCode())
        .add("&currencycode=", origin.currency)
        .addWhole("&weight_std1=LBS&weight1=", poundsFromGrams(query.weight))
        .addWhole("&length_std1=CM&length1=", centimetresFromMm(query.length))
        .addWhole("&height1=", centimetresFromMm(query.height))
        .addWhole("&width1=", centimetresFromMm(query.width))
        .addGeneral("&value1=", query.declaredValue)
        // The click position of the calculator page's image submit button.
        .addLiteral("&ratesummarypackages.x=51&ratesummarypackages.y=13");
    return body.finished();
}
