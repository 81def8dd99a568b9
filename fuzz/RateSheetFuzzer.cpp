// The input as a rate sheet file, read as the RateSheets module reads one (its bounds included)
// against the shipped country list; a sheet that reads is asked to price a few parcels.
#include "countries/CountryList.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzLimits.h"
#include "modules/ratesheets/SheetCountries.h"
#include "modules/ratesheets/SheetParcel.h"
#include "modules/ratesheets/SheetQuoter.h"
#include "modules/ratesheets/SheetShelf.h"
#include "tests/support/TestParcel.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Built once, on first use, from the shipped list file; every later input reuses the same names.
const SheetCountries& countries()
{
    static const SheetCountries names(
        CountryList::readFile(QStringLiteral(QUOTERA_COUNTRY_LIST_SOURCE)));
    return names;
}

void checkProblem(const SheetFile& file, std::size_t size)
{
    // A sheet that fails to read must always say why, naming either a line or the whole sheet.
    FUZZ_CHECK(!file.problem.empty());
    // " line N: ..." names a line of the input, ": ..." the whole sheet.
    if (file.problem.rfind(" line ", 0) == 0) {
        const int line = std::stoi(file.problem.substr(6));
        // An input of size bytes holds at most size newlines, hence at most size + 1 lines.
        FUZZ_CHECK(line >= 1 && static_cast<std::size_t>(line) <= size + 1);
    } else {
        FUZZ_CHECK(file.problem.rfind(": ", 0) == 0);
    }
}

void checkQuote(const RateSheet& sheet, const RateQuery& query)
{
    const SheetParcel parcel =
        SheetParcel::of(query, countries(), sheet.weightUnit, sheet.sizeUnit);
    const SheetAnswer answer = SheetQuoter::quote(sheet, parcel);
    // A refusal must carry a reason, and a quote must carry none.
    if (!answer.quote) {
        FUZZ_CHECK(!answer.reason.empty());
        return;
    }
    const SheetQuote& quote = *answer.quote;
    FUZZ_CHECK(answer.reason.empty());
    FUZZ_CHECK(quote.service == sheet.serviceName());
    // Shipping must cost at least one cent, while extras and insurance may be zero.
    FUZZ_CHECK(quote.shipCents > 0);
    FUZZ_CHECK(quote.extrasCents >= 0 && quote.insuranceCents >= 0);
}

} // namespace

std::size_t FuzzAcceptedSize()
{
    return static_cast<std::size_t>(SheetShelf::kMaxSheetBytes);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const SheetFile file = SheetShelf::fromText("fuzz.csv", text, countries());
    if (!file.sheet) {
        checkProblem(file, size);
        return 0;
    }
    FUZZ_CHECK(file.problem.empty());
    const RateSheet& sheet = *file.sheet;
    FUZZ_CHECK(!sheet.carrier.empty() && !sheet.service.empty() && !sheet.rows.empty());
    // An ordinary domestic parcel with sizes and a value, then one abroad with neither, then one
    // with extreme weight, sizes and value.
    checkQuote(sheet,
               TestParcel().weighing(1818).measuring(254, 203, 152).valued(120).to("USA", "60614"));
    checkQuote(sheet, TestParcel().weighing(500).to("Germany", "20095"));
    checkQuote(sheet, TestParcel().weighing(2000000000).measuring(9000, 9000, 9000).valued(1e300));
    return 0;
}
