/*
 * Prices one parcel by one rate sheet. quote runs its checks in this order: origin, destination
 * zone, longest side, billed weight, weight limit and table price. It returns the first failure as
 * a reason; otherwise pricedQuote adds fuel, surcharges and insurance and converts the total to
 * cents. Money stays in integer ten-thousandths until that last rounding, with 128-bit products.
 * Weights and sizes are doubles, compared with a small slack.
 */
#include "modules/ratesheets/SheetQuoter.h"

#include "modules/ratesheets/SheetNumber.h"
#include "modules/ratesheets/SheetParcel.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Weights and sizes come back from whole grams and millimetres through binary fractions; a
// difference this small is no difference.
constexpr double kSlack = 1e-9;

constexpr std::int64_t kCentsScale = SheetNumber::kAmountScale / 100;

// Room for a price times a percentage in ten-thousandths of each.
__extension__ typedef __int128 Wide;

// numerator / denominator to the nearest whole number, halves up; both positive.
std::int64_t roundedQuotient(Wide numerator, std::int64_t denominator)
{
    // Adding half the denominator before truncating rounds halves up: 12350 ten-thousandths over
    // 100 is (12350 + 50) / 100 = 124 cents, and 12349 gives 123.
    return static_cast<std::int64_t>((numerator + denominator / 2) / denominator);
}

bool areaMatches(const SheetArea& area, const std::string& country, const std::string& postCode,
                 std::size_t* length)
{
    // The country must match as spelled. A line without prefixes covers the whole country with
    // length 0; otherwise the longest matching prefix sets the length, and no matching prefix
    // means no match.
    if (area.country != country)
        return false;
    if (area.prefixes.empty()) {
        *length = 0;
        return true;
    }
    bool matched = false;
    for (const PostCodePrefix& prefix : area.prefixes) {
        if (prefix.matches(postCode) && (!matched || prefix.length() > *length)) {
            *length = prefix.length();
            matched = true;
        }
    }
    return matched;
}

std::string areaText(const SheetArea& area)
{
    std::string text = area.country;
    for (std::size_t i = 0; i < area.prefixes.size(); ++i)
        text += (i == 0 ? " " : ", ") + area.prefixes[i].text();
    return text;
}

std::string noZoneReason(const RateSheet& sheet, const SheetParcel& parcel)
{
    // The post code is shown only when the country appears in some zone, so a country no zone
    // covers is named alone.
    const bool countryCovered = std::any_of(sheet.zones.begin(), sheet.zones.end(), [&](auto& z) {
        return std::any_of(z.areas.begin(), z.areas.end(),
                           [&](const SheetArea& area) { return area.country == parcel.toCountry; });
    });
    if (!countryCovered || parcel.toPostCodeAsTyped.empty())
        return "no zone for " + parcel.toCountry;
    return "no zone for " + parcel.toCountry + " " + parcel.toPostCodeAsTyped;
}

// The table price in ten-thousandths, or nothing when the sheet has no price for the weight.
std::optional<std::int64_t> tablePrice(const RateSheet& sheet, std::size_t column, double billed)
{
    // The first row in sheet order whose bound the billed weight does not exceed gives the price.
    // The slack lets 2.0000000001 still fall in the row bounded by 2.
    for (const RateSheet::Row& row : sheet.rows) {
        if (billed <= row.bound + kSlack)
            return row.prices[column];
    }
    // Past the last row, the price is the last price plus the extra for each started unit. With a
    // last bound of 30 and a billed weight of 32.4, above is 2.4, started is 3, and the price is
    // last + 3 x extra. Without a last price or an extra for the column, there is no price.
    const std::optional<std::int64_t> last = sheet.rows.back().prices[column];
    const std::optional<std::int64_t> extra =
        sheet.extra.empty() ? std::nullopt : sheet.extra[column];
    if (!last || !extra)
        return std::nullopt;
    const double above = billed - sheet.rows.back().bound;
    const double started = std::ceil(above - kSlack);
    // A parcel heavier than a price can hold is no parcel this sheet can price.
    if (started * static_cast<double>(*extra) > static_cast<double>(SheetNumber::kLargestAmount))
        return std::nullopt;
    return *last + *extra * static_cast<std::int64_t>(started);
}

std::string priceMissingReason(const RateSheet& sheet, const std::string& zone, double billed,
                               const char* unit)
{
    const double lastBound = sheet.rows.back().bound;
    // Above the last bound, the message names that bound; otherwise the weight lies within the
    // rows and this zone has no price there.
    if (billed > lastBound + kSlack)
        return "no price for zone " + zone + " above " + SheetNumber::text(lastBound) + " " + unit;
    return "no price for zone " + zone + " at " + SheetNumber::text(billed) + " " + unit;
}

std::int64_t insuranceCents(const RateSheet& sheet, double declaredValue)
{
    if (!sheet.insurance || !std::isfinite(declaredValue) || declaredValue <= 0.0)
        return 0;
    // Values beyond any parcel's are taken as the largest amount a sheet holds.
    const double valueUnits = std::min(declaredValue * SheetNumber::kAmountScale,
                                       static_cast<double>(SheetNumber::kLargestAmount));
    const auto value = static_cast<std::int64_t>(std::llround(valueUnits));
    // Insurance is charged per started 100 of value above the free amount, all in ten-thousandths.
    // A declared 250 with 100 free leaves 1500000 above, which is 2 started hundreds. At 1.50 per
    // hundred (15000), that is 30000, or 300 cents.
    const std::int64_t above = value - sheet.insurance->free;
    if (above <= 0)
        return 0;
    const std::int64_t hundred = 100 * SheetNumber::kAmountScale;
    const std::int64_t started = (above + hundred - 1) / hundred;
    return roundedQuotient(static_cast<Wide>(started) * sheet.insurance->perStarted, kCentsScale);
}

SheetQuote pricedQuote(const RateSheet& sheet, const RateSheet::Zone& zone, std::int64_t table,
                       double declaredValue)
{
    SheetQuote quote;
    quote.service = sheet.serviceName();
    quote.transitTime = zone.transit;
    quote.link = sheet.link;
    // table x (100 + fuel) / 100, in cents, halves up.
    const std::int64_t percentScale = 100 * SheetNumber::kAmountScale;
    // Fuel is a percentage in ten-thousandths too. A table price of 12.3456 (123456) with 10% fuel
    // (100000) gives 123456 x 1100000 / 100000000 = 1358.016, so 1358 cents.
    quote.shipCents = roundedQuotient(static_cast<Wide>(table) * (percentScale + sheet.fuelPercent),
                                      percentScale * kCentsScale);
    std::int64_t surcharges = 0;
    // Surcharges are summed exactly and rounded to cents once; their names are joined by "," for
    // the quote.
    for (const RateSheet::Surcharge& surcharge : sheet.surcharges) {
        surcharges += surcharge.amount;
        quote.extrasText += (quote.extrasText.empty() ? "" : ",") + surcharge.name;
    }
    quote.extrasCents = roundedQuotient(surcharges, kCentsScale);
    quote.insuranceCents = insuranceCents(sheet, declaredValue);
    return quote;
}

// The program refuses a quote with a larger amount, so the sheet says why instead.
const char* amountOverLargest(const SheetQuote& quote)
{
    // 100000000 cents is the 1000000 named in the refusal. The amounts are checked in this order,
    // so only the first one over is reported.
    constexpr std::int64_t kLargestCents = 100000000;
    if (quote.shipCents > kLargestCents)
        return "price";
    if (quote.extrasCents > kLargestCents)
        return "surcharges";
    if (quote.insuranceCents > kLargestCents)
        return "insurance";
    return nullptr;
}

} // namespace

std::optional<std::size_t> SheetQuoter::zoneOf(const RateSheet& sheet, const std::string& country,
                                               const std::string& postCode)
{
    std::optional<std::size_t> best;
    std::size_t bestLength = 0;
    for (std::size_t z = 0; z < sheet.zones.size(); ++z) {
        for (const SheetArea& area : sheet.zones[z].areas) {
            std::size_t length = 0;
            // Only a strictly longer match replaces the best. On equal length the earlier zone
            // wins, and a matching prefix of any length above 0 beats a whole-country line.
            if (areaMatches(area, country, postCode, &length) && (!best || length > bestLength)) {
                best = z;
                bestLength = length;
            }
        }
    }
    return best;
}

bool SheetQuoter::servesOrigin(const RateSheet& sheet, const SheetParcel& parcel)
{
    std::size_t length = 0;
    return !sheet.from ||
           areaMatches(*sheet.from, parcel.fromCountry, parcel.fromPostCode, &length);
}

SheetAnswer SheetQuoter::quote(const RateSheet& sheet, const SheetParcel& parcel)
{
    if (!servesOrigin(sheet, parcel))
        return {std::nullopt, "serves parcels from " + areaText(*sheet.from) + " only"};
    const std::optional<std::size_t> zone = zoneOf(sheet, parcel.toCountry, parcel.toPostCode);
    if (!zone)
        return {std::nullopt, noZoneReason(sheet, parcel)};
    const char* sizeUnit = sheet.sizeUnitName();
    if (sheet.maxLength && parcel.longestSide > *sheet.maxLength + kSlack)
        return {std::nullopt, "the longest side " + SheetNumber::text(parcel.longestSide) + " " +
                                  sizeUnit + " is over " + SheetNumber::text(*sheet.maxLength) +
                                  " " + sizeUnit};
    // The billed weight is the larger of the weight and the volume over the divisor: 3 kg and 40 x
    // 30 x 20 cm with divisor 5000 give max(3, 24000 / 5000) = 4.8 kg.
    double billed = parcel.weight;
    if (sheet.divisor)
        billed = std::max(billed, parcel.volume / *sheet.divisor);
    const char* weightUnit = sheet.weightUnitName();
    if (sheet.maxWeight && billed > *sheet.maxWeight + kSlack)
        return {std::nullopt, SheetNumber::text(billed) + " " + weightUnit +
                                  " is over the sheet's " + SheetNumber::text(*sheet.maxWeight) +
                                  " " + weightUnit};
    const RateSheet::Zone& found = sheet.zones[*zone];
    // columns holds a zone index for each price column, so the column is this zone's position
    // there; a zone without a column has no price.
    const auto column = std::find(sheet.columns.begin(), sheet.columns.end(), *zone);
    const std::optional<std::int64_t> table =
        column == sheet.columns.end()
            ? std::nullopt
            : tablePrice(sheet, static_cast<std::size_t>(column - sheet.columns.begin()), billed);
    if (!table)
        return {std::nullopt, priceMissingReason(sheet, found.name, billed, weightUnit)};
    SheetQuote priced = pricedQuote(sheet, found, *table, parcel.declaredValue);
    if (const char* amount = amountOverLargest(priced))
        return {std::nullopt, std::string("its ") + amount + " for this parcel is over 1000000"};
    return {std::move(priced), std::string()};
}
