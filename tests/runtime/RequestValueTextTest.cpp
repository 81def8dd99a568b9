// How values are written into carrier requests: form encoding and the general number format.
#include "modules/runtime/FormRequest.h"
#include "units/ShippingUnits.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

struct EncodingCase
{
    std::string text;
    const char* encoded;
};

TEST(FormRequest, EscapesOnlyWhatWouldChangeTheFields)
{
    const EncodingCase cases[] = {
        {"", ""},
        {"90210", "90210"},
        {"90210&service=7", "90210%26service%3D7"},
        {"a+b%c#d", "a%2Bb%25c%23d"},
        {"%26", "%2526"}, // already-encoded text is sent as typed, not decoded
        {"SW1A 1AA", "SW1A 1AA"},
        {"C\xC3\xB4te d'Ivoire (?/;:@$,)", "C\xC3\xB4te d'Ivoire (?/;:@$,)"},
        {std::string("12\0&x=1", 7), "12"},
    };
    for (const EncodingCase& c : cases)
        EXPECT_EQ(FormRequest::encodeValue(c.text), c.encoded) << c.text;
}

struct GeneralCase
{
    double value;
    const char* text;
};

// "%g": six significant digits, no trailing zeros or point, exponent from 1e6 and below 1e-4.
const GeneralCase kGeneralCases[] = {
    {5000, "5000"},
    {40.45, "40.45"},
    {50.01, "50.01"},
    {10.0197, "10.0197"},
    {1234567.0, "1.23457e+06"},
    {999999, "999999"},
    {999999.5, "1e+06"},
    {0.0001, "0.0001"},
    {0.00001, "1e-05"},
    {0, "0"},
    {-2.5, "-2.5"},
};

void expectGeneralCases()
{
    for (const GeneralCase& c : kGeneralCases)
        EXPECT_EQ(ShippingUnits::generalText(c.value), c.text);
}

TEST(ShippingUnits, GeneralTextWritesAsPercentG)
{
    expectGeneralCases();
}

TEST(ShippingUnits, GeneralTextIgnoresTheProcessLocale)
{
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    bool commaLocale = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name)) {
            commaLocale = true;
            break;
        }
    if (!commaLocale)
        GTEST_SKIP() << "no locale with a decimal comma installed";
    expectGeneralCases();
    std::setlocale(LC_NUMERIC, previous.c_str());
}

} // namespace
