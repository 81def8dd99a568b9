#pragma once

#include "modules/ratesheets/RateSheet.h"
#include "modules/ratesheets/SheetCsv.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

class SheetCountries;

// Why a sheet cannot be used, in a shop owner's words: "line 6: "abc" is not a price", or
// "no rates line" for the sheet as a whole (line 0).
struct SheetProblem
{
    int line = 0;
    std::string text;

    // As the module's note and the options page name it, after the file name: " line 6: ..."
    // or ": ...".
    std::string afterFileName() const;
};

// A sheet read from its text, or the first problem found in it.
struct SheetReading
{
    std::shared_ptr<const RateSheet> sheet; // null when there is a problem
    SheetProblem problem;
};

// Reads the keyword lines of a rate sheet (see the README's format) into a RateSheet. Every
// country is checked against countries; every zone a rates or transit line names must be
// declared by a zone line, before or after it.
class RateSheetReader
{
public:
    static SheetReading read(std::string_view text, const SheetCountries& countries);

private:
    explicit RateSheetReader(const SheetCountries& countries);

    using Fields = std::vector<std::string>;

    void readRecord(const SheetRecord& record);
    void readKeyword(const std::string& keyword, const Fields& fields);
    void readUnits(const Fields& fields);
    void readArea(const Fields& fields, std::size_t countryField, SheetArea* area);
    void readZone(const Fields& fields);
    void readTransit(const Fields& fields);
    void readLink(const Fields& fields);
    void readRates(const Fields& fields);
    void readRow(const Fields& fields);
    std::vector<std::optional<std::int64_t>> readPrices(const Fields& fields);
    void readExtra(const Fields& fields);
    void readSurcharge(const Fields& fields);
    void readInsurance(const Fields& fields);
    double positiveMeasure(const std::string& text);
    std::int64_t amount(const std::string& text);
    // Fields past the keyword: fails unless there are at least least and at most most.
    void expectFields(const Fields& fields, std::size_t least, std::size_t most, const char* what);
    // For a keyword that may come once: fails when it came before.
    void once(const std::string& keyword);
    std::size_t zoneIndex(const std::string& name);
    void finish();
    [[noreturn]] void fail(const std::string& text);

    const SheetCountries& m_countries;
    std::shared_ptr<RateSheet> m_sheet;
    int m_line = 0;
    std::string m_problem;
    std::vector<std::string> m_seen; // the keywords that may come once, as they came
    std::map<std::string, std::size_t> m_zoneIndex;
    std::vector<std::pair<std::size_t, int>> m_named; // zones named by rates and transit lines
    int m_ratesLine = 0;
};
