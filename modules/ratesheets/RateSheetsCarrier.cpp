#include "modules/ratesheets/RateSheetsCarrier.h"

#include "modules/ratesheets/SheetCountries.h"
#include "modules/ratesheets/SheetOptions.h"
#include "modules/ratesheets/SheetParcel.h"
#include "modules/ratesheets/SheetQuoter.h"
#include "modules/ratesheets/SheetShelf.h"
#include "modules/runtime/LookupNote.h"
#include "modules/runtime/ModuleOptions.h"

#include <algorithm>

namespace {

// Kept while the module is loaded, so that a lookup reads only the sheets that changed.
SheetShelf& shelf()
{
    static SheetShelf sheets;
    return sheets;
}

// Cut to the field at a character boundary, so a name cut short stays UTF-8.
template <std::size_t N> void setText(char (&field)[N], const std::string& text)
{
    std::size_t length = std::min(text.size(), N - 1);
    if (length < text.size())
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xc0) == 0x80)
            --length;
    SetQuoteText(field, text.substr(0, length));
}

void fillQuote(const SheetQuote& quote, RateQuote* slot)
{
    setText(slot->serviceName, quote.service);
    setText(slot->transitTime, quote.transitTime);
    setText(slot->extrasText, quote.extrasText);
    setText(slot->detailLink, quote.link);
    setText(slot->queryLink, std::string());
    slot->shipCost = static_cast<double>(quote.shipCents) / 100.0;
    slot->extrasCost = static_cast<double>(quote.extrasCents) / 100.0;
    slot->insuranceCost = static_cast<double>(quote.insuranceCents) / 100.0;
}

bool isSwitchedOff(const std::vector<std::string>& off, const std::string& fileName)
{
    return std::find(off.begin(), off.end(), fileName) != off.end();
}

} // namespace

std::optional<CarrierRoute> RateSheetsCarrier::servesShipment(const RateQuery&, std::int32_t*)
{
    return CarrierRoute{};
}

void RateSheetsCarrier::quote(const CarrierRoute&, RateQuery* query, QuoteCallback callback)
{
    const std::string folderName =
        SheetOptions::folderOf(ModuleOptions::readText(SheetOptions::kFolder, std::string()));
    const std::vector<std::string> off =
        SheetOptions::sheetsOff(ModuleOptions::readText(SheetOptions::kSheetsOff, std::string()));
    // Found once per loaded module, by the first lookup: the program never changes its current
    // directory, and asking for the program's folder from lookups on several threads at once
    // would race inside the toolkit.
    static const std::string countryList = SheetCountries::listFile();
    const SheetFolder folder = shelf().look(folderName, countryList);
    if (!folder.exists) {
        LookupNote::remark("no rate sheets: the folder " + folderName + " does not exist");
        return;
    }
    if (folder.files.empty()) {
        LookupNote::remark("no rate sheets (*.csv) in " + folderName);
        return;
    }
    for (const SheetFile& file : folder.files) {
        if (isSwitchedOff(off, file.fileName)) {
            LookupNote::remark(file.fileName + ": switched off");
            continue;
        }
        if (!file.sheet) {
            LookupNote::remark(file.fileName + file.problem);
            continue;
        }
        const RateSheet& sheet = *file.sheet;
        const SheetParcel parcel =
            SheetParcel::of(*query, *folder.countries, sheet.weightUnit, sheet.sizeUnit);
        const SheetAnswer answer = SheetQuoter::quote(sheet, parcel);
        if (!answer.quote) {
            LookupNote::remark(file.fileName + ": " + answer.reason);
            continue;
        }
        fillQuote(*answer.quote, &query->quote);
        if (callback(query) == 0)
            return;
    }
}
