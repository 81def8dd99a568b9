// The input as copied text: the four grab steps with the shipped country list, in both unit
// systems, the program's cached way and compiled afresh for the interpreter, which must agree.
#include "countries/CountryList.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzLimits.h"
#include "grab/ClipboardGrab.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

namespace {

const CountryList& shippedCountries()
{
    static const CountryList countries =
        CountryList::readFile(QStringLiteral(QUOTERA_COUNTRY_LIST_SOURCE));
    return countries;
}

bool sameForm(const GrabbedForm& left, const GrabbedForm& right)
{
    const auto fields = [](const GrabbedForm& form) {
        return std::tie(form.country, form.postCode, form.weight, form.ounces, form.height,
                        form.width, form.length, form.value, form.dataFound);
    };
    return fields(left) == fields(right);
}

// Digits with at most one point (a leading minus allowed where a whole number is written),
// "inf" for a number beyond a double; empty only where allowed.
bool isNumberText(const std::string& text, bool emptyAllowed)
{
    if (text.empty())
        return emptyAllowed;
    if (text == "inf")
        return true;
    const std::string_view digits =
        text[0] == '-' ? std::string_view(text).substr(1) : std::string_view(text);
    const std::size_t point = digits.find('.');
    const bool onePoint =
        point == std::string_view::npos || digits.find('.', point + 1) == std::string_view::npos;
    return !digits.empty() && digits[0] != '.' && onePoint &&
           digits.find_first_not_of("0123456789.") == std::string_view::npos;
}

void checkForm(const GrabbedForm& form, bool metric)
{
    if (form.country)
        FUZZ_CHECK(*form.country < shippedCountries().entries().size());
    if (form.postCode)
        FUZZ_CHECK(!form.postCode->empty() && form.dataFound);
    if (metric)
        FUZZ_CHECK(!form.ounces && (!form.weight || isNumberText(*form.weight, false)));
    else
        FUZZ_CHECK(form.weight.has_value() == form.ounces.has_value());
    if (form.ounces)
        FUZZ_CHECK(isNumberText(*form.weight, true) && isNumberText(*form.ounces, true) &&
                   !(form.weight->empty() && form.ounces->empty()));
    // All three sizes or none, and at least one of them found.
    FUZZ_CHECK(form.height.has_value() == form.width.has_value() &&
               form.width.has_value() == form.length.has_value());
    if (form.height)
        FUZZ_CHECK(isNumberText(*form.height, true) && isNumberText(*form.width, true) &&
                   isNumberText(*form.length, true) &&
                   !(form.height->empty() && form.width->empty() && form.length->empty()));
    if (form.value)
        FUZZ_CHECK(isNumberText(*form.value, false) && (*form.value)[0] != '-');
    if (form.weight || form.height || form.value)
        FUZZ_CHECK(form.dataFound);
}

} // namespace

// The command line reads 16 MB of order text and the window takes any size; at 1 MiB one input
// already costs seconds, and the cost grows with the length.
std::size_t FuzzAcceptedSize()
{
    return 1024 * 1024;
}

// Measured in the fuzz build, one input (four grabs) with the seeds repeated to 1 MiB: at most
// 12.5 s of processor time (numbers-table.csv: a number in every field of every line; the
// next, latin1-bytes.txt, 3.2 s); linear in the length from 128 KiB on.
FuzzTimeBound FuzzInputTimeBound()
{
    constexpr double kMeasuredWorstSecondsPerMiB = 12.5;
    return FuzzTimeBound::fromMeasuredWorst(kMeasuredWorstSecondsPerMiB);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FUZZ_CHECK(!shippedCountries().entries().empty());
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ClipboardGrab cached(shippedCountries());
    const ClipboardGrab afresh(shippedCountries(),
                               PatternSearcher(PatternSearcher::Compile::Afresh));
    for (const bool metric : {false, true}) {
        GrabSettings settings;
        settings.metric = metric;
        const GrabbedForm form = cached.run(text, settings);
        checkForm(form, metric);
        FUZZ_CHECK(sameForm(form, afresh.run(text, settings)));
    }
    return 0;
}
