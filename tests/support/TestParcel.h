#pragma once

#include <quotera/rate_query.h>

#include <cstdint>
#include <string>

// A shipment record for tests, benchmarks and fuzz targets, built in one expression:
//
//     RateQuery query = TestParcel().weighing(994).to("Canada", "K1A 0B1");
//
// Unless changed: 1 kg, 300 x 200 x 100 mm, from New York (USA, 10001) to Beverly Hills (USA,
// 90210), no declared value and an empty quote slot.
class TestParcel
{
public:
    TestParcel& weighing(std::int32_t grams)
    {
        m_query.weight = grams;
        return *this;
    }
    TestParcel& measuring(std::int32_t lengthMm, std::int32_t heightMm, std::int32_t widthMm)
    {
        m_query.length = lengthMm;
        m_query.height = heightMm;
        m_query.width = widthMm;
        return *this;
    }
    TestParcel& to(const std::string& country, const std::string& postCode = std::string())
    {
        m_query.toCountry = country;
        m_query.toPostCode = postCode;
        return *this;
    }
    TestParcel& from(const std::string& country, const std::string& postCode = std::string())
    {
        m_query.fromCountry = country;
        m_query.fromPostCode = postCode;
        return *this;
    }
    TestParcel& valued(double declaredValue)
    {
        m_query.declaredValue = declaredValue;
        return *this;
    }

    operator RateQuery() const { return m_query; }

private:
    static RateQuery standard()
    {
        RateQuery query;
        query.weight = 1000;
        query.length = 300;
        query.height = 200;
        query.width = 100;
        query.fromCountry = "USA";
        query.fromPostCode = "10001";
        query.toCountry = "USA";
        query.toPostCode = "90210";
        return query;
    }

    RateQuery m_query = standard();
};
