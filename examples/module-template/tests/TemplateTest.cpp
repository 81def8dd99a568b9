// Loads the built module as Quotera does and asks it for quotes, with its options in a settings
// folder of the test's own. Run by ctest: template_tests path/to/Template.rqm
#include <quotera/rate_query.h>

#include <dlfcn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

int g_failures = 0;

void expect(bool condition, const std::string& what)
{
    if (!condition) {
        std::printf("FAIL: %s\n", what.c_str());
        ++g_failures;
    }
}

// Filled by collect, the callback the module calls with each quote; cleared before every case.
std::vector<RateQuote> t_quotes;

std::int32_t collect(RateQuery* query)
{
    t_quotes.push_back(query->quote);
    return 1;
}

// A settings folder holding the module's options, made the process's own.
void writeOptions(const std::string& title, const std::string& rates)
{
    // mkdtemp replaces the Xs in place with a folder of its own; if it fails, no options are
    // written and the module falls back to its default rates, so the price cases fail.
    char folder[] = "/tmp/template-test-XXXXXX";
    if (!mkdtemp(folder))
        return;
    // QSettings on this platform looks for user settings under XDG_CONFIG_HOME, so this must be
    // set before the module is loaded and first reads its options.
    setenv("XDG_CONFIG_HOME", folder, 1);
    const std::string settings = std::string(folder) + "/Kelvane Software";
    mkdir(settings.c_str(), 0700);
    // The folder and file names match the organization and application the module opens its
    // settings with, and the group is the module's title.
    std::ofstream(settings + "/Quotera.conf") << "[" << title << "]\nRates=" << rates << "\n";
}

RateQuery parcel(std::int32_t grams, const char* toCountry)
{
    RateQuery query;
    query.weight = grams;
    query.length = query.height = query.width = 200;
    query.fromCountry = "USA";
    query.fromPostCode = "10001";
    query.toCountry = toCountry;
    query.toPostCode = "90210";
    return query;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: template_tests MODULE.rqm\n");
        return 2;
    }
    std::string title = argv[1];
    // Derives the title the way the module does: "path/Template.rqm" gives "Template"; a name
    // without a dot is kept whole, as rfind then returns npos.
    title = title.substr(title.find_last_of('/') + 1);
    title = title.substr(0, title.rfind('.'));
    writeOptions(title, "1000:4.50 5000:9.25");

    void* module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::printf("FAIL: the module does not load: %s\n", dlerror());
        return 1;
    }
    const auto query = reinterpret_cast<QueryShipRateFunction>(dlsym(module, "QueryShipRate"));
    const auto note = reinterpret_cast<LastQueryNoteFunction>(dlsym(module, "LastQueryNote"));
    expect(query && note && dlsym(module, "SetProxy") && dlsym(module, "CreateRQMCfgDialog"),
           "the exports are there");
    if (!query || !note)
        return 1;

    struct Case
    {
        std::int32_t grams;
        const char* toCountry;
        double price; // < 0: no quote
        const char* note;
    };
    // Traced through 1000:4.50 5000:9.25: 1 g and 1000 g fall in the first step, as a step covers
    // weights up to and including its grams; 1001 g takes the second; 5001 g is past the last
    // step, so the note names 5000. Canada differs from the sending country USA and is refused
    // before any price is looked up.
    const Case cases[] = {
        {1, "USA", 4.50, ""},
        {1000, "USA", 4.50, ""},
        {1001, "USA", 9.25, ""},
        {5001, "USA", -1, "no price for a parcel over 5000 g"},
        {2000, "Canada", -1, "this carrier ships only within one country"},
    };
    for (const Case& test : cases) {
        t_quotes.clear();
        RateQuery request = parcel(test.grams, test.toCountry);
        // The return value is not checked; the quotes collected and the note stand for it.
        query(&request, &collect);
        const std::string label = std::to_string(test.grams) + " g to " + test.toCountry;
        if (test.price < 0) {
            expect(t_quotes.empty(), label + ": no quote");
        } else {
            expect(t_quotes.size() == 1 && t_quotes[0].shipCost == test.price,
                   label + ": one quote of " + std::to_string(test.price));
        }
        // QueryShipRate clears the note first, so a case that quotes expects it empty; the note is
        // per thread, and this is the thread that asked.
        expect(std::string(note()) == test.note, label + ": the note is \"" + note() + "\"");
    }
    dlclose(module);
    std::printf("%s\n", g_failures == 0 ? "template: every case passed" : "template: failed");
    return g_failures == 0 ? 0 : 1;
}
