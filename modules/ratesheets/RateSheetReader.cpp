/*
 * Turns a rate sheet's CSV text into a RateSheet, one record at a time. A first field that starts
 * with a digit or '.' is a weight row; anything else is a keyword, compared in lowercase. The
 * first problem ends the reading: fail stores its text and throws SheetFailure, and read catches
 * it and reports it with m_line. The reader keeps state across records: the once-only keywords
 * already seen, each zone's index by name, the lines that named zones, and the rates line. finish
 * then checks the rules that need the whole sheet.
 */
#include "modules/ratesheets/RateSheetReader.h"

#include "modules/ratesheets/SheetCountries.h"
#include "modules/ratesheets/SheetNumber.h"

#include <QByteArrayView>
#include <QStringDecoder>

#include <algorithm>

namespace {

// Thrown inside the reader only, with the problem already noted.
struct SheetFailure
{
};

// Lowercases ASCII letters only; every other byte, UTF-8 bytes included, stays as it is.
std::string lowered(std::string text)
{
    for (char& c : text)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return text;
}

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// A stateless decoder judges each field on its own, so any invalid sequence in that field sets the
// error.
bool isUtf8(const std::string& text)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(QByteArrayView(text.data(), qsizetype(text.size())));
    return !decoder.hasError();
}

// ".5" and "12" start rows; "-1" does not, and it later fails as an unknown keyword.
bool startsRow(const std::string& keyword)
{
    return !keyword.empty() && ((keyword[0] >= '0' && keyword[0] <= '9') || keyword[0] == '.');
}

// What a quote's detail link may be: an http or https address of one piece, within the
// field's 511 characters.
bool isWebAddress(const std::string& text)
{
    const std::string lower = lowered(text);
    const bool web = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    const bool plain = std::none_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) <= ' ' || c == '\x7f';
    });
    return web && plain && text.size() <= 511;
}

} // namespace

std::string SheetProblem::afterFileName() const
{
    return line > 0 ? " line " + std::to_string(line) + ": " + text : ": " + text;
}

RateSheetReader::RateSheetReader(const SheetCountries& countries)
    : m_countries(countries), m_sheet(std::make_shared<RateSheet>())
{
}

// Every reading uses a fresh reader, so no state carries over from one sheet to the next. The
// unclosed-quote check runs after all records and before finish, with m_line set to the quote's
// line. On a failure, sheet is left as SheetReading starts it.
SheetReading RateSheetReader::read(std::string_view text, const SheetCountries& countries)
{
    RateSheetReader reader(countries);
    const SheetCsv csv(text);
    SheetReading reading;
    try {
        for (const SheetRecord& record : csv.records())
            reader.readRecord(record);
        const int unclosed = csv.unclosedQuoteLine();
        reader.m_line = unclosed;
        if (unclosed > 0)
            reader.fail("a quote (\") is opened and never closed");
        reader.finish();
    } catch (const SheetFailure&) {
        reading.problem.line = reader.m_line;
        reading.problem.text = reader.m_problem;
        return reading;
    }
    reading.sheet = std::move(reader.m_sheet);
    return reading;
}

// fail never returns, so callers go on only with values already checked; amount, for instance,
// dereferences its optional after it.
void RateSheetReader::fail(const std::string& text)
{
    m_problem = text;
    throw SheetFailure();
}

void RateSheetReader::readRecord(const SheetRecord& record)
{
    // Every field is checked before any is read, so bad bytes anywhere on a line are reported for
    // that line.
    m_line = record.line;
    for (const std::string& field : record.fields) {
        if (!isUtf8(field))
            fail("the text is not UTF-8 (save the sheet as UTF-8)");
    }
    const std::string& keyword = record.fields.front();
    // The row test looks at the raw field, and only keywords are lowercased, so "Carrier" and
    // "CARRIER" both match.
    if (startsRow(keyword))
        readRow(record.fields);
    else
        readKeyword(lowered(keyword), record.fields);
}

void RateSheetReader::readKeyword(const std::string& keyword, const Fields& fields)
{
    RateSheet& sheet = *m_sheet;
    // once guards the keywords allowed on a single line. zone, transit and surcharge may repeat,
    // each with its own rules below.
    if (keyword == "carrier" || keyword == "service") {
        once(keyword);
        expectFields(fields, 1, 1, "a name");
        (keyword == "carrier" ? sheet.carrier : sheet.service) = fields[1];
    } else if (keyword == "units") {
        once(keyword);
        readUnits(fields);
    } else if (keyword == "from") {
        once(keyword);
        // Passing fields.size() as the most leaves no upper limit, since given is always one less
        // than that.
        expectFields(fields, 1, fields.size(), "a country, then any post-code prefixes");
        readArea(fields, 1, &sheet.from.emplace());
    } else if (keyword == "zone") {
        readZone(fields);
    } else if (keyword == "transit") {
        readTransit(fields);
    } else if (keyword == "link") {
        once(keyword);
        readLink(fields);
    } else if (keyword == "rates") {
        once(keyword);
        readRates(fields);
    } else if (keyword == "extra") {
        once(keyword);
        readExtra(fields);
    } else if (keyword == "divisor" || keyword == "maxweight" || keyword == "maxlength") {
        once(keyword);
        expectFields(fields, 1, 1, "a number");
        // Only a positive number is accepted, so a divisor, weight or length of 0 or below fails
        // here.
        const double value = positiveMeasure(fields[1]);
        (keyword == "divisor"     ? sheet.divisor
         : keyword == "maxweight" ? sheet.maxWeight
                                  : sheet.maxLength) = value;
    } else if (keyword == "fuel") {
        once(keyword);
        expectFields(fields, 1, 1, "a percentage");
        const std::optional<std::int64_t> percent = SheetNumber::percent(fields[1]);
        if (!percent)
            fail(quoted(fields[1]) + " is not a percentage");
        sheet.fuelPercent = *percent;
    } else if (keyword == "surcharge") {
        readSurcharge(fields);
    } else if (keyword == "insurance") {
        once(keyword);
        readInsurance(fields);
    } else {
        fail(quoted(fields[0]) + " is an unknown keyword");
    }
}

// given counts the fields after the keyword: "units,lb" gives 1, which is below units' least of 2.
void RateSheetReader::expectFields(const Fields& fields, std::size_t least, std::size_t most,
                                   const char* what)
{
    const std::size_t given = fields.size() - 1;
    if (given < least || given > most)
        fail(lowered(fields[0]) + " takes " + what + " (put a text with a comma in quotes)");
}

// m_seen keeps the lowercased keywords, and finish searches the same list for the required ones.
void RateSheetReader::once(const std::string& keyword)
{
    if (std::find(m_seen.begin(), m_seen.end(), keyword) != m_seen.end())
        fail("a second " + keyword + " line");
    m_seen.push_back(keyword);
}

void RateSheetReader::readUnits(const Fields& fields)
{
    expectFields(fields, 2, 2, "a weight unit (lb or kg) and a size unit (in or cm)");
    const std::string weight = lowered(fields[1]);
    const std::string size = lowered(fields[2]);
    if (weight != "lb" && weight != "kg")
        fail(quoted(fields[1]) + " is not a weight unit (lb or kg)");
    if (size != "in" && size != "cm")
        fail(quoted(fields[2]) + " is not a size unit (in or cm)");
    m_sheet->weightUnit =
        weight == "lb" ? RateSheet::WeightUnit::Pound : RateSheet::WeightUnit::Kilogram;
    m_sheet->sizeUnit = size == "in" ? RateSheet::SizeUnit::Inch : RateSheet::SizeUnit::Centimetre;
}

// The country is stored as the country list spells it. Empty prefix fields are skipped, so
// trailing commas do no harm.
void RateSheetReader::readArea(const Fields& fields, std::size_t countryField, SheetArea* area)
{
    const std::optional<std::string> country = m_countries.find(fields[countryField]);
    if (!country)
        fail(quoted(fields[countryField]) + " is not a country of the country list");
    area->country = *country;
    for (std::size_t i = countryField + 1; i < fields.size(); ++i) {
        if (fields[i].empty())
            continue;
        std::optional<PostCodePrefix> prefix = PostCodePrefix::read(fields[i]);
        if (!prefix)
            fail(quoted(fields[i]) +
                 " is not a post-code prefix or a range of prefixes of one length");
        area->prefixes.push_back(std::move(*prefix));
    }
}

// A zone is created the first time any line names it, whether a zone, transit or rates line, and
// that fixes the order of zones. Names compare exactly, case included.
std::size_t RateSheetReader::zoneIndex(const std::string& name)
{
    std::vector<RateSheet::Zone>& zones = m_sheet->zones;
    const auto [found, added] = m_zoneIndex.emplace(name, zones.size());
    if (added)
        zones.push_back({name, {}, {}});
    return found->second;
}

void RateSheetReader::readZone(const Fields& fields)
{
    // Several zone lines with one name each add an area to that zone, in sheet order.
    expectFields(fields, 2, fields.size(), "a zone name, a country, then any post-code prefixes");
    if (fields[1].empty())
        fail("zone takes a zone name first");
    SheetArea area;
    readArea(fields, 2, &area);
    m_sheet->zones[zoneIndex(fields[1])].areas.push_back(std::move(area));
}

void RateSheetReader::readTransit(const Fields& fields)
{
    expectFields(fields, 2, 2, "a zone name and a text");
    // Naming a zone here may create it. m_named keeps the line, so finish can report it there if
    // no zone line ever declares the zone.
    const std::size_t zone = zoneIndex(fields[1]);
    std::string& transit = m_sheet->zones[zone].transit;
    if (!transit.empty())
        fail("a second transit line for zone " + fields[1]);
    transit = fields[2];
    m_named.emplace_back(zone, m_line);
}

void RateSheetReader::readLink(const Fields& fields)
{
    expectFields(fields, 1, 1, "an http or https address");
    if (!isWebAddress(fields[1]))
        fail(quoted(fields[1]) + " is not an http or https address");
    m_sheet->link = fields[1];
}

// A nonzero m_ratesLine lets rows and the extra line check that the rates line came first.
void RateSheetReader::readRates(const Fields& fields)
{
    expectFields(fields, 1, fields.size(), "the zone names of the weight table");
    m_ratesLine = m_line;
    std::vector<bool> inColumns;
    for (std::size_t i = 1; i < fields.size(); ++i) {
        if (fields[i].empty())
            fail("the rates line has an empty zone name");
        const std::size_t zone = zoneIndex(fields[i]);
        // zoneIndex may have just added a zone, so the flags grow with the zone list;
        // "rates,A,B,A" fails on the second A.
        inColumns.resize(m_sheet->zones.size());
        if (inColumns[zone])
            fail("zone " + fields[i] + " is named twice in the rates line");
        inColumns[zone] = true;
        m_sheet->columns.push_back(zone);
        m_named.emplace_back(zone, m_line);
    }
}

std::vector<std::optional<std::int64_t>> RateSheetReader::readPrices(const Fields& fields)
{
    const std::size_t columns = m_sheet->columns.size();
    // Fewer prices than columns is allowed, and the rest stay empty; five prices for four zones
    // fails as "5 prices for 4 zones".
    if (fields.size() - 1 > columns)
        fail(std::to_string(fields.size() - 1) + " prices for " + std::to_string(columns) +
             (columns == 1 ? " zone" : " zones"));
    std::vector<std::optional<std::int64_t>> prices(columns);
    for (std::size_t i = 1; i < fields.size(); ++i) {
        if (!fields[i].empty())
            prices[i - 1] = amount(fields[i]);
    }
    return prices;
}

void RateSheetReader::readRow(const Fields& fields)
{
    if (m_ratesLine == 0)
        fail("a weight row before the rates line");
    const std::optional<double> bound = SheetNumber::measure(fields[0]);
    // Bounds must be above 0 and strictly increase: 2 after 2 fails, and so does 1.5 after 2.
    if (!bound || *bound <= 0.0)
        fail(quoted(fields[0]) + " is not a weight above 0");
    std::vector<RateSheet::Row>& rows = m_sheet->rows;
    if (!rows.empty() && *bound <= rows.back().bound)
        fail("bounds must increase: " + fields[0] + " comes after " +
             SheetNumber::text(rows.back().bound));
    rows.push_back({*bound, readPrices(fields)});
    // A price of 0 is refused in weight rows, where an empty cell marks a zone that is not served;
    // the extra line does accept 0.
    for (const std::optional<std::int64_t>& price : rows.back().prices) {
        if (price && *price == 0)
            fail(
                "a price of 0 in a weight row (leave the cell empty where the zone is not served)");
    }
}

void RateSheetReader::readExtra(const Fields& fields)
{
    if (m_ratesLine == 0)
        fail("the extra line comes before the rates line");
    // The extra line may come before, between or after the rows, as long as it comes once and
    // after rates.
    m_sheet->extra = readPrices(fields);
}

void RateSheetReader::readSurcharge(const Fields& fields)
{
    expectFields(fields, 2, 2, "a name and an amount");
    // Surcharges may repeat, and each is kept in sheet order.
    m_sheet->surcharges.push_back({fields[1], amount(fields[2])});
}

void RateSheetReader::readInsurance(const Fields& fields)
{
    expectFields(fields, 2, 2, "the amount covered free and a price per started 100 above it");
    // Both amounts go through amount, so a field that is not a price fails with that field quoted.
    m_sheet->insurance = RateSheet::Insurance{amount(fields[1]), amount(fields[2])};
}

double RateSheetReader::positiveMeasure(const std::string& text)
{
    const std::optional<double> value = SheetNumber::measure(text);
    if (!value || *value <= 0.0)
        fail(quoted(text) + " is not a number above 0");
    return *value;
}

std::int64_t RateSheetReader::amount(const std::string& text)
{
    const std::optional<std::int64_t> value = SheetNumber::amount(text);
    if (!value)
        fail(quoted(text) + " is not a price");
    return *value;
}

void RateSheetReader::finish()
{
    RateSheet& sheet = *m_sheet;
    // A zone named by transit or rates but never by a zone line has no areas. The problem is
    // reported at the first such line in m_named.
    for (const auto& [zone, line] : m_named) {
        if (sheet.zones[zone].areas.empty()) {
            m_line = line;
            fail("zone " + sheet.zones[zone].name + " is not declared (no zone line names it)");
        }
    }
    // From here on, problems concern the whole sheet and carry no line.
    m_line = 0;
    for (const char* keyword : {"carrier", "service", "units", "rates"}) {
        if (std::find(m_seen.begin(), m_seen.end(), keyword) == m_seen.end())
            fail(std::string("no ") + keyword + " line");
    }
    if (sheet.rows.empty())
        fail("no weight rows after the rates line");
    // A carrier or service line with an empty field passes expectFields, so an empty name is
    // caught only here.
    if (sheet.carrier.empty() || sheet.service.empty())
        fail("the carrier and the service need a name");
}
