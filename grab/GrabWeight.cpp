#include "grab/GrabWeight.h"

#include "grab/GrabNumber.h"
#include "units/ShippingUnits.h"

namespace {

const std::string kPounds = R"re((?i)(\d+\.?\d*)\s*(lb|pound))re";
const std::string kOunces = R"re((?i)(\d+\.?\d*)\s*(oz|ounce))re";
const std::string kKilograms = R"re((?i)(\d+\.?\d*)\s*(kg|kilogram))re";
const std::string kGrams = R"re((?i)(\d+\.?\d*)\s*(g|gram))re";

// The pound is taken as 454 g here, not 16 ounces of 28.41 g.
constexpr double kGramsPerPound = 454.0;
constexpr double kKilogramsPerGram = 0.001;
// 1 / 28.41 and 1000 / 28.41, to these digits.
constexpr double kOuncesPerGram = 0.03519887363604365;
constexpr double kOuncesPerKilogram = 35.19887363604364;
constexpr int kOuncesPerPound = 16;

// Each search runs only when its result is used: every search stands alone, so the results are
// those of running all four.
void metricWeight(const GrabText& text, GrabbedForm& form)
{
    std::string kilograms = text.capture(kKilograms, 1);
    if (kilograms.empty()) {
        const std::string pounds = text.capture(kPounds, 1);
        const std::string ounces = text.capture(kOunces, 1);
        if (pounds.empty() && ounces.empty())
            return;
        kilograms =
            GrabNumber::twoDecimals((GrabNumber::read(ounces) * ShippingUnits::kGramsPerOunce +
                                     GrabNumber::read(pounds) * kGramsPerPound) *
                                    kKilogramsPerGram);
    }
    form.weight = std::move(kilograms);
    form.dataFound = true;
}

void imperialWeight(const GrabText& text, GrabbedForm& form)
{
    std::string pounds = text.capture(kPounds, 1);
    std::string ounces = text.capture(kOunces, 1);
    if (pounds.empty() && ounces.empty()) {
        const std::string kilograms = text.capture(kKilograms, 1);
        const std::string grams = text.capture(kGrams, 1);
        if (kilograms.empty() && grams.empty())
            return;
        const int totalOunces =
            GrabNumber::truncated(GrabNumber::read(grams) * kOuncesPerGram +
                                  GrabNumber::read(kilograms) * kOuncesPerKilogram + 0.5);
        pounds = GrabNumber::whole(totalOunces / kOuncesPerPound);
        ounces = GrabNumber::whole(totalOunces % kOuncesPerPound);
    }
    form.weight = std::move(pounds);
    form.ounces = std::move(ounces);
    form.dataFound = true;
}

} // namespace

void GrabWeight(const GrabText& text, bool metric, GrabbedForm& form)
{
    if (metric)
        metricWeight(text, form);
    else
        imperialWeight(text, form);
}
