/*
 * Builds the fixed list of parcels the checker asks every module to price. Each row of a table
 * becomes one RateQuery, always sent from the same home country and post code. parcels() builds a
 * new vector on each call, in table order. ordinary() builds its parcel from the same row constant
 * the table uses, so the two cannot drift apart.
 */
#include "modulecheck/ParcelMatrix.h"

namespace {

// One table line, in the units the query takes unchanged: weight in grams, sides in millimetres.
struct Row
{
    const char* name;
    std::int32_t weightGrams;
    std::int32_t lengthMm;
    std::int32_t heightMm;
    std::int32_t widthMm;
    const char* toCountry;
    // A std::string rather than a pointer, so a row can hold a built text such as the
    // 400-character post code.
    std::string toPostCode;
    double declaredValue;
};

const char* const kHomeCountry = "USA";
const char* const kHomePostCode = "10001";

// Copies a row into a query field by field; the item name and the origin are the same for every
// parcel.
ParcelMatrix::Parcel parcelOf(const Row& row)
{
    ParcelMatrix::Parcel parcel;
    parcel.name = row.name;
    RateQuery& request = parcel.request;
    request.itemName = "module check";
    request.weight = row.weightGrams;
    request.length = row.lengthMm;
    request.height = row.heightMm;
    request.width = row.widthMm;
    request.toCountry = row.toCountry;
    request.toPostCode = row.toPostCode;
    request.fromCountry = kHomeCountry;
    request.fromPostCode = kHomePostCode;
    request.declaredValue = row.declaredValue;
    return parcel;
}

const Row kOrdinary = {"2 kg at home", 2000, 300, 200, 100, "USA", "60601", 25.0};

} // namespace

std::vector<ParcelMatrix::Parcel> ParcelMatrix::parcels()
{
    // The 2000000000 values still fit an int32_t (its largest is 2147483647), so that row reaches
    // the module as a huge parcel rather than an overflowed one.
    const Row rows[] = {
        {"1 g, 1 mm, at home", 1, 1, 1, 1, "USA", "90210", 0.0},
        kOrdinary,
        {"70 kg, 3 m sides, at home", 70000, 3000, 3000, 3000, "USA", "99501", 0.0},
        {"1 kg to Canada", 1000, 200, 150, 100, "Canada", "K1A 0B1", 49.99},
        {"30 kg to Germany", 30000, 800, 600, 400, "Germany", "10115", 5000.0},
        {"70 kg to Japan", 70000, 1200, 800, 600, "Japan", "100-0001", 0.0},
        {"beyond every limit", 2000000000, 2000000000, 2000000000, 2000000000, "United Kingdom",
         "SW1A 1AA", 1e12},
        {"odd post code", 500, 200, 100, 50, "USA", "9&0?2#1 0=%x\"'<>", 10.0},
        {"400-character post code", 500, 200, 100, 50, "Canada", std::string(400, 'K'), 10.0},
        {"no post code", 500, 200, 100, 50, "France", "", 10.0},
        {"post code with a line break and UTF-8", 500, 200, 100, 50, "Sweden",
         "111\r\n 22 \xc3\xa5", 10.0},
        {"declared value of a fortune", 1000, 200, 150, 100, "USA", "10001", 1e9},
        {"a country nobody serves", 1000, 200, 150, 100, "Atlantis", "12345", 10.0},
    };
    // Kept in table order, so the report lists parcels in the order written here.
    std::vector<Parcel> parcels;
    for (const Row& row : rows)
        parcels.push_back(parcelOf(row));
    return parcels;
}

ParcelMatrix::Parcel ParcelMatrix::ordinary()
{
    return parcelOf(kOrdinary);
}
