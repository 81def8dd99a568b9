// Measures a RateSheets.rqm lookup over a folder of 50 rate sheets: the first lookup, which
// reads every sheet, then lookups that find every sheet unchanged, and one after a sheet was
// changed. The real module is loaded from the build's program folder and run as the program
// runs it; settings and sheets live in folders of the benchmark's own. Prints figures against
// the goal of 5 ms a lookup; passes nothing.
//
//   quotera-ratesheets-bench [lookups]      (default: 200; the median and the slowest are shown)
#include "bench/BenchArguments.h"
#include "query/LoadedModule.h"
#include "settings/SettingsStore.h"
#include "tests/support/TestParcel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kSheets = 50;
constexpr double kGoalMs = 5.0;

using Clock = std::chrono::steady_clock;

int g_quotes = 0;

std::int32_t countQuote(RateQuery*)
{
    ++g_quotes;
    return 1;
}

// A sheet like the shipped example, with a service of its own and zones for a few countries.
QByteArray sheet(int index)
{
    QByteArray text = "# sheet " + QByteArray::number(index) + "\ncarrier,Courier " +
                      QByteArray::number(index) +
                      "\nservice,Ground\nunits,lb,in\nfrom,USA\n"
                      "zone,N,USA,600-629,700,701,702-709\nzone,S,USA\n"
                      "zone,C,Canada\nzone,M,Mexico\ntransit,N,1-2 Days\ntransit,S,2-4 Days\n"
                      "link,https://www.example.com/rates\nrates,N,S,C,M\n";
    for (int pound = 1; pound <= 40; ++pound)
        text += QByteArray::number(pound) + "," + QByteArray::number(5 + pound * 0.5, 'f', 2) +
                "," + QByteArray::number(6 + pound * 0.75, 'f', 2) + ",12.00,14.00\n";
    text += "extra,0.50,0.75,1.00,1.25\ndivisor,139\nmaxweight,70\nmaxlength,60\nfuel,8%\n"
            "surcharge,Pickup,1.50\ninsurance,50,1.00\n";
    return text;
}

bool writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

double lookupMs(QueryShipRateFunction query)
{
    // The worked example of the README: 4 lb, 10 x 8 x 6 in, value 120, 60601 to 60614.
    RateQuery record = TestParcel()
                           .weighing(1818)
                           .measuring(254, 152, 203)
                           .from("USA", "60601")
                           .to("USA", "60614")
                           .valued(120);
    g_quotes = 0;
    const Clock::time_point start = Clock::now();
    query(&record, &countQuote);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void print(const char* what, double ms)
{
    std::printf("%-44s %8.3f ms\n", what, ms);
}

void printAgainstGoal(const char* what, double ms)
{
    std::printf("%-44s %8.3f ms  (goal <= %.0f ms: %s)\n", what, ms, kGoalMs,
                ms <= kGoalMs ? "met" : "NOT met");
}

} // namespace

int main(int argc, char** argv)
{
    const QTemporaryDir config;
    QTemporaryDir sheets;
    if (!sheets.isValid() || !useOwnSettingsStore(config))
        return 1;
    QCoreApplication application(argc, argv);
    const int lookups = benchNumber(argc, argv, 1, 200);

    for (int i = 0; i < kSheets; ++i) {
        if (!writeFile(
                sheets.filePath(QStringLiteral("sheet%1.csv").arg(i, 2, 10, QLatin1Char('0'))),
                sheet(i)))
            return 1;
    }
    SettingsStore::writeText(QStringLiteral("RateSheets"), QStringLiteral("Folder"), sheets.path());
    // The program's folder holds the module and the country list beside this benchmark's folder.
    const QString bin =
        QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin")).absolutePath();
    QString error;
    std::unique_ptr<LoadedModule> module =
        LoadedModule::load(QDir(bin).filePath(QStringLiteral("RateSheets.rqm")), &error);
    if (!module || !module->queryShipRate()) {
        std::fprintf(stderr, "quotera-ratesheets-bench: %s\n", qPrintable(error));
        return 1;
    }
    QDir::setCurrent(bin);

    std::printf("%d sheets, %d lookups\n", kSheets, lookups);
    print("first lookup (reads every sheet)", lookupMs(module->queryShipRate()));
    std::printf("quotes a lookup: %d\n", g_quotes);
    std::vector<double> times;
    for (int i = 0; i < lookups; ++i)
        times.push_back(lookupMs(module->queryShipRate()));
    std::sort(times.begin(), times.end());
    printAgainstGoal("lookup, every sheet unchanged (median)", times[times.size() / 2]);
    print("lookup, every sheet unchanged (90th percentile)", times[times.size() * 9 / 10]);
    print("lookup, every sheet unchanged (slowest)", times.back());
    QByteArray changed = sheet(7);
    changed.replace("Courier 7", "Courier 7b");
    writeFile(sheets.filePath(QStringLiteral("sheet07.csv")), changed);
    print("lookup after one sheet changed", lookupMs(module->queryShipRate()));
    return 0;
}
