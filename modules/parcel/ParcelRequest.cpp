#include "modules/parcel/ParcelRequest.h"

#include "modules/parcel/ParcelCountries.h"
#include "modules/runtime/WebPage.h"

#include <charconv>

namespace {

constexpr double kGramsPerPound = 454.56; // 16 x 28.41 g, the ounce used throughout

// Postal codes come from the user; an "&" or "=" in one would add or split form fields, so
// those two are escaped. Spaces are left for the final pass that turns them into "+".
std::string formValue(const std::string& text)
{
    std::string value;
    value.reserve(text.size());
    for (char c : text) {
        if (c == '&')
            value += "%26";
        else if (c == '=')
            value += "%3D";
        else
            value += c;
    }
    return value;
}

std::int32_t roundHalfUp(double value)
{
    return static_cast<std::int32_t>(value + 0.5);
}

} // namespace

std::int32_t PoundsFromGrams(std::int32_t weightGrams)
{
    return roundHalfUp(weightGrams * (1.0 / kGramsPerPound));
}

std::int32_t CentimetresFromMm(std::int32_t lengthMm)
{
    return roundHalfUp(lengthMm * 0.1);
}

std::string GeneralNumberText(double value)
{
    // to_chars formats as printf does in the "C" locale, whatever the process locale is.
    char text[64];
    const std::to_chars_result result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    return result.ec == std::errc() ? std::string(text, result.ptr) : std::string();
}

std::string BuildParcelRequest(const RateQuery& query, const ParcelRoute& route,
                               const ParcelOptions& options)
{
    if (route.origin < 0 || route.origin >= kOriginCountryCount || route.destination < 0 ||
        route.destination >= kDestinationCountryCount)
        return std::string();
    const OriginCountry& origin = kOriginCountries[route.origin];
    const DestinationCountry& destination = kDestinationCountries[route.destination];

    std::string request = "iso_language=en&iso_country=US&origcountry=";
    request += origin.code;
    request += "&origpostal=" + formValue(query.fromPostCode);
    request += "&origincity=";
    request += "&destcountry=";
    request += destination.code;
    request += "&destpostal=" + formValue(query.toPostCode);
    request += "&destcity=";
    request += "&residential=";
    request += options.residentialWord();
    request += "&packages=1";
    request += "&rate_chart=";
    request += options.pickupCode();
    request += "&container=";
    request += options.containerCode();
    request += "&currencycode=";
    request += origin.currency;
    request += "&weight_std1=LBS&weight1=" + std::to_string(PoundsFromGrams(query.weight));
    request += "&length_std1=CM&length1=" + std::to_string(CentimetresFromMm(query.length));
    request += "&height1=" + std::to_string(CentimetresFromMm(query.height));
    request += "&width1=" + std::to_string(CentimetresFromMm(query.width));
    request += "&value1=" + GeneralNumberText(query.declaredValue);
    // The click position of the calculator page's image submit button.
    request += "&ratesummarypackages.x=51&ratesummarypackages.y=13";
    ReplaceChar(request, ' ', '+');
    return request;
}
