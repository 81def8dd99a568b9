// The whole input as a carrier page, searched the ways the modules search their pages; then
// its first line as a pattern of its own over the rest, so hostile patterns are tried too.
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzLimits.h"
#include "modules/parcel/ParcelLookup.h"
#include "modules/parcel/ParcelPageWalk.h"
#include "web/WebPage.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Shapes the postal calculators' pages are read with: a lazy run to a closing tag, an amount
// with optional thousands commas, and an alternation that ends the search at a heading.
const char* const kPostalPatterns[] = {
    "(?s)Global Express Mail.*?>(.{1,8}Days)<",
    "(?s)>\\$(\\d{1,3}(?:,?\\d{3})*\\.\\d\\d)<",
    "(?s)Insured for.*?(>\\s*\\$(\\d{1,3}(?:,?\\d{3})*\\.\\d\\d)\\s*<|CHARGES)",
};

const char* const kFieldNames[] = {"cost1", "ssCost", "OCity", "time3", ""};

// One search, then what any search must leave behind: the scan position inside the text and
// never behind where the search began, the result the text found there, and nothing at all for
// a group past the ninth.
void checkedMatch(WebPage& page, const std::string& pattern, int group, int length, bool advance)
{
    const std::int32_t before = page.scanPosition();
    const std::string found = page.Match(pattern, group, length, advance);
    const std::int32_t after = page.scanPosition();
    const auto size = static_cast<std::int64_t>(page.text().size());
    if (group >= 10) {
        FUZZ_CHECK(found.empty() && after == before);
        return;
    }
    if (!advance || after == before) {
        FUZZ_CHECK(after == before);
        return;
    }
    FUZZ_CHECK(after >= 0 && after <= size);
    FUZZ_CHECK(after >= std::min<std::int64_t>(std::max<std::int32_t>(before, 0), size));
    FUZZ_CHECK(page.text().compare(static_cast<std::size_t>(after), found.size(), found) == 0);
}

void searchAsModulesDo(const std::string& text)
{
    WebPage page(text);
    for (const ParcelService& service : kParcelServices)
        checkedMatch(page, service.pattern, 1, -1, true);
    page.setScanPosition(0);
    for (const char* pattern : kPostalPatterns) {
        checkedMatch(page, pattern, 1, -1, false);
        checkedMatch(page, pattern, 2, static_cast<int>(text.size() / 2), true);
    }
    for (const char* name : kFieldNames) {
        page.FieldText(name);
        FUZZ_CHECK(std::isfinite(page.FieldNumber(name)));
    }
    FUZZ_CHECK(std::isfinite(leadingNumber(text)));
    FUZZ_CHECK(std::isfinite(leadingAmount(text)));

    std::string replaced = text;
    ReplaceChar(replaced, '_', ' ');
    FUZZ_CHECK(replaced.size() == text.size() && replaced.find('_') == std::string::npos);
}

constexpr std::size_t kOwnPatternPageBytes = 4096;

// Scan positions a caller may have left: the start, the middle, the end, past the end and
// negative.
void searchWithOwnPattern(const std::string& pattern, const std::string& subject)
{
    WebPage page(subject);
    const auto size = static_cast<std::int32_t>(std::min<std::size_t>(subject.size(), INT32_MAX));
    const std::int32_t positions[] = {0, size / 2, size, size + 7, -3};
    for (std::int32_t position : positions) {
        page.setScanPosition(position);
        checkedMatch(page, pattern, 0, -1, true);
        checkedMatch(page, pattern, 1, 5, true);
        checkedMatch(page, pattern, 9, -1, false);
        checkedMatch(page, pattern, 12, -1, true);
    }
}

} // namespace

// As long as the longest page a module keeps.
std::size_t FuzzAcceptedSize()
{
    return kParcelPageMaxBytes;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    searchAsModulesDo(input);

    // The work rule counts every byte a match reads, so any pattern is bounded over any page;
    // a pattern of the input's own still gets a short page, so that its compiling and its
    // search leave the input's time to the modules' patterns.
    const std::size_t newline = input.find('\n');
    if (newline != std::string::npos)
        searchWithOwnPattern(input.substr(0, newline),
                             input.substr(newline + 1, kOwnPatternPageBytes));
    return 0;
}
