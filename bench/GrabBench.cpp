// Measures the clipboard grab: all four steps with the shipped country list, on a 10 KB order
// text and on a 1 MB page that names no listed country (so every entry of the list is searched
// for and every pattern reads the whole page), the way the program searches (patterns compiled
// once, to machine code) and, for comparison, compiling every pattern afresh. Hostile pages show
// what the work bound costs, both ways. Prints figures; passes or fails nothing.
//
//   quotera-grab-bench [runs]      (default 9 runs a text; the first pays for compiling)
#include "bench/BenchArguments.h"
#include "countries/CountryList.h"
#include "grab/ClipboardGrab.h"

#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double wallMs()
{
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string repeated(const std::string& unit, std::size_t bytes)
{
    std::string text;
    while (text.size() + unit.size() <= bytes)
        text += unit;
    return text;
}

// An order confirmation grown to bytes with item lines; the country comes at the end.
std::string orderText(std::size_t bytes, const std::string& country)
{
    std::string text = "Thank you for shopping with us. Order 2291-4410, placed on the 3rd.\n"
                       "Items ordered:\n";
    const std::string ending = "Ship to: R. Moreno, 77 Harbour Road, Springfield 62704, " +
                               country + "\nPackage: 3 lb 4 oz, 14 x 10 x 6\nValue: $48.50\n";
    for (int item = 1; text.size() + ending.size() + 64 < bytes; ++item)
        text += "  item " + std::to_string(item) + ": ceramic mug, blue glaze, qty 1\n";
    return text + ending;
}

// Prose from words that hold no country name and that no step reads anything from; numbers
// have four digits and are followed by plain words.
std::string pageNamingNoCountry(std::size_t bytes)
{
    const std::vector<std::string> words{
        "the",     "ship",     "river",   "morning", "quiet",  "letter",  "before",  "winter",
        "forest",  "people",   "market",  "history", "rules",  "paper",   "evening", "orchard",
        "silver",  "question", "measure", "bridge",  "clock",  "over",    "under",   "with",
        "without", "around",   "story",   "window",  "street", "shelter", "music",   "pencil",
        "meadow",  "harvest",  "moment",  "ticket",  "office", "summer",  "letters", "border"};
    std::mt19937 random(11);
    std::string text;
    while (text.size() < bytes) {
        if (random() % 40 == 0)
            text += std::to_string(1000 + random() % 9000) + " ";
        text += words[random() % words.size()];
        text += random() % 14 == 0 ? ".\n" : " ";
    }
    text.resize(bytes);
    return text;
}

struct Figures
{
    double firstMs = 0;
    double medianMs = 0;
    double worstMs = 0;
    double wallMedianMs = 0;
};

Figures measure(const std::function<void()>& grab, int runs)
{
    std::vector<double> cpu;
    std::vector<double> wall;
    for (int run = 0; run < runs; ++run) {
        const double cpuStart = threadCpuMs();
        const double wallStart = wallMs();
        grab();
        cpu.push_back(threadCpuMs() - cpuStart);
        wall.push_back(wallMs() - wallStart);
    }
    Figures figures;
    figures.firstMs = cpu.front();
    std::vector<double> later(cpu.begin() + (runs > 1 ? 1 : 0), cpu.end());
    std::sort(later.begin(), later.end());
    figures.medianMs = later[later.size() / 2];
    figures.worstMs = later.back();
    std::sort(wall.begin(), wall.end());
    figures.wallMedianMs = wall[wall.size() / 2];
    return figures;
}

struct BenchText
{
    const char* name;
    std::string text;
    const char* goal;
};

bool sameForm(const GrabbedForm& left, const GrabbedForm& right)
{
    const auto fields = [](const GrabbedForm& form) {
        return std::tie(form.country, form.postCode, form.weight, form.ounces, form.height,
                        form.width, form.length, form.value, form.dataFound);
    };
    return fields(left) == fields(right);
}

void printForm(const CountryList& countries, const GrabbedForm& form)
{
    const std::string country =
        form.country ? countries.entries()[*form.country].name.toStdString() : "-";
    std::printf("    grabbed: country %s, zip %s, weight %s, sizes %s x %s x %s, value %s, "
                "dataFound %d\n",
                country.c_str(), form.postCode.value_or("-").c_str(),
                form.weight.value_or("-").c_str(), form.height.value_or("-").c_str(),
                form.width.value_or("-").c_str(), form.length.value_or("-").c_str(),
                form.value.value_or("-").c_str(), form.dataFound ? 1 : 0);
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = benchNumber(argc, argv, 1, 9, 2);
    const CountryList countries =
        CountryList::readFile(QStringLiteral(QUOTERA_COUNTRY_LIST_SOURCE));
    if (countries.entries().empty()) {
        std::fprintf(stderr, "quotera-grab-bench: no country list at %s\n",
                     QUOTERA_COUNTRY_LIST_SOURCE);
        return 3;
    }
    const ClipboardGrab cached(countries);
    const ClipboardGrab afresh(countries, PatternSearcher(PatternSearcher::Compile::Afresh));
    const GrabSettings imperial;

    const std::vector<BenchText> texts{
        {"order, 10 KB, country by common name", orderText(10 * 1024, "United States"), "<= 2 ms"},
        {"order, 10 KB, country by list entry", orderText(10 * 1024, "Japan"), "<= 2 ms"},
        {"page, 1 MB, naming no listed country", pageNamingNoCountry(1024 * 1024), "<= 50 ms"},
        {"hostile, 1 MB of digits", std::string(1024 * 1024, '7'), "bounded"},
        {"hostile, 1 MB of \"1 x \"", repeated("1 x ", 1024 * 1024), "bounded"},
        {"hostile, 1 MB of \"1.\"", repeated("1.", 1024 * 1024), "bounded"},
        {"hostile, \"1\" and 1 MB of blanks", "1" + std::string(1024 * 1024, ' '), "bounded"},
    };

    std::printf("Clipboard grab, all four steps, %zu country entries, %d runs a text\n"
                "(CPU ms of the grabbing thread; first run compiles, the others reuse)\n\n",
                countries.entries().size(), runs);
    for (const BenchText& bench : texts) {
        GrabbedForm form;
        const Figures figures = measure([&] { form = cached.run(bench.text, imperial); }, runs);
        std::printf("%-40s %8zu bytes\n", bench.name, bench.text.size());
        std::printf("    cached: first %.2f, median %.2f, worst %.2f (wall median %.2f); "
                    "goal %s\n",
                    figures.firstMs, figures.medianMs, figures.worstMs, figures.wallMedianMs,
                    bench.goal);
        printForm(countries, form);
        // Also on the hostile pages: the fuzz target runs the grab both ways, so its time per
        // input is the sum.
        GrabbedForm fresh;
        const Figures slow = measure([&] { fresh = afresh.run(bench.text, imperial); }, 1);
        std::printf("    compiled afresh, interpreter: %.2f; same result: %s\n", slow.firstMs,
                    sameForm(fresh, form) ? "yes" : "NO");
    }
    return 0;
}
