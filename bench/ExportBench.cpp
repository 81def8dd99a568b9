// Measures the clipboard copies of a large table: TableExport::build for 10 000 quote rows with
// links as long as carriers give them, in both text forms, and the links and script copies of
// the same rows. Prints the median wall time of several builds and the bytes each copy holds;
// passes or fails nothing.
//
//   quotera-export-bench [rows] [runs]      (default 10000 rows, 9 runs)
#include "bench/BenchArguments.h"
#include "export/LinksExport.h"
#include "export/ScriptExport.h"
#include "export/TableExport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<ResultRow> quoteRows(int count)
{
    std::vector<ResultRow> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row) {
        RateQuery record;
        const std::string number = std::to_string(row);
        SetQuoteText(record.quote.serviceName, "Parcelon Next Day Air " + number);
        SetQuoteText(record.quote.transitTime, "1 Day, 10:30am");
        SetQuoteText(record.quote.extrasText, "Signature");
        const std::string query = "http://rates.example/servlet/QCCServlet?iso_language=en&"
                                  "origcountry=US&origpostal=10001&destcountry=US&destpostal="
                                  "90210&residential=NO&packages=1&weight1=2&length1=25&"
                                  "height1=15&width1=10&value1=0&row=" +
                                  number;
        SetQuoteText(record.quote.detailLink, query + "&detail=1");
        SetQuoteText(record.quote.queryLink, query);
        record.quote.shipCost = 40.0 + row % 100;
        record.quote.insuranceCost = 1.3;
        rows.push_back(ResultRow::fromQuote(record, 1.5));
    }
    return rows;
}

// The median of runs builds, in milliseconds, and the bytes of the last copy.
void measure(const char* name, int runs, const std::function<ClipboardExport()>& build)
{
    std::vector<double> times;
    ClipboardExport copy;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        copy = build();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    std::printf("%-24s %9.1f ms  description %9lld bytes  text %9lld bytes\n", name,
                times[times.size() / 2], static_cast<long long>(copy.description.size()),
                static_cast<long long>(copy.text ? copy.text->size() : 0));
}

} // namespace

int main(int argc, char** argv)
{
    const int rows = benchNumber(argc, argv, 1, 10000);
    const int runs = benchNumber(argc, argv, 2, 9);
    ExportSource source;
    source.rows = quoteRows(rows);
    source.query.fromCountry = source.query.toCountry = "USA";
    source.query.fromPostCode = "10001";
    source.query.toPostCode = "90210";
    source.settings.beforeTable = QStringLiteral("<b>Rates to [To Zip/PC], [Date]</b>");
    source.settings.afterTable = QStringLiteral("<i>[Quotera]</i>");
    source.settings.webHost = QStringLiteral("www.kelvane.example");
    std::printf("%d quote rows, median of %d builds\n", rows, runs);
    measure("table, text as HTML", runs, [&] { return TableExport::build(source, true); });
    measure("table, aligned text", runs, [&] { return TableExport::build(source, false); });
    measure("links", runs, [&] { return LinksExport::build(source, false); });
    measure("script", runs, [&] { return ScriptExport::build(source); });
    return 0;
}
