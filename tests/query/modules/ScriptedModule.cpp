// A carrier module for the query run tests, scripted through environment variables and files in
// the current directory. One build serves as many modules: each copy takes its name from its own
// file title.
//
// QUOTERA_TEST_QUOTES      quotes to report (default 3); each names the module and its number
// QUOTERA_TEST_GATE        when set, waits for "<Title>.go" or "all.go" before the first quote
// QUOTERA_TEST_HANDSHAKE   when set, after quote k touches "<Title>.reported-k" and waits for
//                          "<Title>.continue-k" before going on
// QUOTERA_TEST_ROGUE       when set, reports one more quote after the callback returned 0
// QUOTERA_TEST_UNINSURED   when set, each even-numbered quote is reported with its insurance
//                          unknown, the variable's text giving the reason (QuoteInsuranceNote)
// QUOTERA_TEST_AMOUNTS     "ship,insurance,extras;..." for quotes 1, 2, ...: the amounts as
//                          strtod reads them ("nan", "inf", "-5"); an empty entry keeps the usual
// QUOTERA_TEST_UNTERMINATED when set, the service name and the transit time fill their fields
//                          with no terminator
//
// Every module appends "start <Title>" and "end <Title>" to "events.log" and writes the request
// it received to "<Title>.seen".
#include <quotera/rate_query.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr auto kLongestWait = std::chrono::seconds(10);

std::string ownTitle()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&ownTitle), &info) || !info.dli_fname)
        return "Unknown";
    std::string path = info.dli_fname;
    path = path.substr(path.find_last_of('/') + 1);
    return path.substr(0, path.find('.'));
}

void appendLine(const std::string& file, const std::string& line)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0)
        return;
    const std::string text = line + "\n";
    // One write with O_APPEND: lines of concurrent modules never mix.
    [[maybe_unused]] const ssize_t written = ::write(fd, text.data(), text.size());
    ::close(fd);
}

bool exists(const std::string& file)
{
    return ::access(file.c_str(), F_OK) == 0;
}

void waitForEither(const std::string& file, const std::string& other)
{
    const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
    while (!exists(file) && !exists(other) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

int envNumber(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : fallback;
}

void fillQuote(RateQuery* query, const std::string& title, int number)
{
    RateQuote& quote = query->quote;
    SetQuoteText(quote.serviceName, title + " " + std::to_string(number));
    SetQuoteText(quote.transitTime, std::to_string(number % 9) + " days");
    SetQuoteText(quote.extrasText, "extras " + std::to_string(number));
    SetQuoteText(quote.detailLink, "http://127.0.0.1/" + title + "/" + std::to_string(number));
    // The number is readable from the amounts too, so a row mixed from two quotes shows.
    quote.shipCost = number + 0.25;
    quote.insuranceCost = (number % 7) * 0.1;
    quote.extrasCost = (number % 3) * 0.05;
}

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::istringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);)
        parts.push_back(part);
    return parts;
}

void applyScriptedAmounts(RateQuote& quote, int number)
{
    const char* script = std::getenv("QUOTERA_TEST_AMOUNTS");
    if (!script)
        return;
    const std::vector<std::string> quotes = split(script, ';');
    if (number > static_cast<int>(quotes.size()))
        return;
    const std::vector<std::string> amounts =
        split(quotes[static_cast<std::size_t>(number - 1)], ',');
    double* fields[] = {&quote.shipCost, &quote.insuranceCost, &quote.extrasCost};
    for (std::size_t field = 0; field < amounts.size() && field < 3; ++field)
        *fields[field] = std::strtod(amounts[field].c_str(), nullptr);
}

void applyUnterminatedTexts(RateQuote& quote)
{
    if (!std::getenv("QUOTERA_TEST_UNTERMINATED"))
        return;
    std::memset(quote.serviceName, 'S', sizeof quote.serviceName);
    std::memset(quote.transitTime, 'T', sizeof quote.transitTime);
}

// What QuoteInsuranceNote answers while the callback runs.
thread_local const char* t_insuranceNote = nullptr;

std::int32_t report(RateQuery* query, QuoteCallback callback, int number)
{
    const char* uninsured = std::getenv("QUOTERA_TEST_UNINSURED");
    t_insuranceNote = uninsured && number % 2 == 0 ? uninsured : nullptr;
    const std::int32_t goOn = callback(query);
    t_insuranceNote = nullptr;
    return goOn;
}

void recordRequest(const RateQuery& query, const std::string& title)
{
    appendLine(title + ".seen", "to=" + query.toCountry + " " + query.toPostCode +
                                    ";from=" + query.fromCountry + " " + query.fromPostCode +
                                    ";handle=" + (query.moduleHandle ? "set" : "null"));
}

} // namespace

RQM_EXPORT const char* QuoteInsuranceNote()
{
    return t_insuranceNote;
}

RQM_EXPORT std::int32_t QueryShipRate(RateQuery* query, QuoteCallback callback)
{
    const std::string title = ownTitle();
    appendLine("events.log", "start " + title);
    recordRequest(*query, title);
    if (std::getenv("QUOTERA_TEST_GATE"))
        waitForEither(title + ".go", "all.go");

    const int quotes = envNumber("QUOTERA_TEST_QUOTES", 3);
    const bool handshake = std::getenv("QUOTERA_TEST_HANDSHAKE") != nullptr;
    int reported = 0;
    for (int number = 1; number <= quotes; ++number) {
        fillQuote(query, title, number);
        applyScriptedAmounts(query->quote, number);
        applyUnterminatedTexts(query->quote);
        ++reported;
        if (!report(query, callback, number)) {
            if (std::getenv("QUOTERA_TEST_ROGUE")) {
                fillQuote(query, title, number + 1);
                callback(query);
            }
            break;
        }
        if (handshake) {
            const std::string step = std::to_string(number);
            appendLine(title + ".reported-" + step, "");
            waitForEither(title + ".continue-" + step, title + ".continue-" + step);
        }
    }
    appendLine("events.log", "end " + title);
    return reported;
}

RQM_EXPORT void SetProxy(const char*) {}
