/*
 * Checks a quote field by field with the program's own tests: QuoteScreen for amounts, QuoteField
 * for text termination, and CarrierText with WebLink for links. Each failure becomes one printed
 * line that names the field. Every test runs whatever earlier ones found, so one quote can yield
 * several lines.
 */
#include "modulecheck/QuoteInspector.h"

#include "query/QuoteScreen.h"
#include "record/CarrierText.h"
#include "record/QuoteField.h"
#include "record/WebLink.h"

#include <sstream>

namespace {

// Default stream format: 5000 prints as "5000" and 1e12 as "1e+12".
std::string amountText(double amount)
{
    std::ostringstream text;
    text << amount;
    return text.str();
}

// Screens the amount inside an otherwise default quote, so any fault found belongs to this amount
// alone.
void inspectAmount(const char* name, double amount, std::vector<std::string>* faults)
{
    RateQuote alone;
    alone.shipCost = amount;
    const QString fault = QuoteScreen::fault(alone);
    if (!fault.isEmpty())
        faults->push_back(fault.toStdString() + " (" + name + " " + amountText(amount) + ")");
}

// N is the field's declared size taken from its array type, so the message gives the whole field's
// size.
template <std::size_t N>
void inspectText(const char* name, const char (&field)[N], std::vector<std::string>* faults)
{
    if (!QuoteField::isTerminated(field))
        faults->push_back(std::string("a text not terminated inside its field (") + name + ", " +
                          std::to_string(N) + " bytes)");
}

// An empty link is no fault. Only a non-empty one that has no browser form is reported, shown
// blanked and cut to 60 characters.
template <std::size_t N>
void inspectLink(const char* name, const char (&field)[N], std::vector<std::string>* faults)
{
    const QString link = CarrierText::field(field);
    if (!link.isEmpty() && WebLink::browserForm(link).isEmpty())
        faults->push_back(std::string("a link that is not http or https (") + name + " \"" +
                          CarrierText::blanked(link).left(60).toStdString() + "\")");
}

} // namespace

// Both link fields are checked twice, first for termination and then for their form.
std::vector<std::string> QuoteInspector::faults(const RateQuote& quote)
{
    std::vector<std::string> found;
    inspectAmount("shipCost", quote.shipCost, &found);
    inspectAmount("insuranceCost", quote.insuranceCost, &found);
    inspectAmount("extrasCost", quote.extrasCost, &found);
    inspectText("serviceName", quote.serviceName, &found);
    inspectText("transitTime", quote.transitTime, &found);
    inspectText("extrasText", quote.extrasText, &found);
    inspectText("detailLink", quote.detailLink, &found);
    inspectText("queryLink", quote.queryLink, &found);
    inspectLink("detailLink", quote.detailLink, &found);
    inspectLink("queryLink", quote.queryLink, &found);
    return found;
}

std::string QuoteInspector::noteFault(const char* note)
{
    // The program reads no more of a note than this either.
    constexpr std::size_t kLongestNote = 300;
    // A null note counts as no note and has no fault.
    if (!note)
        return std::string();
    // Reading stops at the terminating NUL or after 300 characters, so a line break beyond that is
    // not reported.
    for (std::size_t at = 0; at < kLongestNote && note[at]; ++at) {
        if (note[at] == '\n' || note[at] == '\r')
            return "a note on more than one line";
    }
    return std::string();
}
