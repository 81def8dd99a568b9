/*
 * Produces the two international calculator pages from request parameters. Both pages read their
 * numbers and the country through one FormFields. A missing or malformed parameter, or an unknown
 * country, therefore turns the page into an explanation instead of prices. The rates page turns
 * pounds and ounces into total ounces and lists InternationalRates::offers in a table. The details
 * page prices insurance from the maximum and requested indemnity and echoes other parameters
 * through paragraph, which escapes them.
 */
#include "carriers/InternationalCalculator.h"

#include "carriers/CountryGroups.h"
#include "carriers/FormFields.h"
#include "carriers/HtmlPage.h"
#include "carriers/InternationalRates.h"

namespace {

std::optional<int> countryGroup(FormFields& fields)
{
    const std::optional<std::string> country = fields.text("Country");
    if (!country)
        return std::nullopt;
    // An unknown name is recorded with the name quoted; a missing Country was already recorded by
    // text.
    const std::optional<int> group = CountryGroups::groupOf(*country);
    if (!group)
        fields.reject("the country \"" + *country + "\" is not recognised");
    return group;
}

// Readers look for the time in the first cell after the heading and the price in the cell after
// that, so each service keeps heading, time and price together in one row.
void appendOffers(HtmlPage& page, std::int64_t ounces, int group)
{
    page.append("<table class=\"rates\">\n<tr><th>Service</th><th>Delivery</th><th>Postage</th>"
                "</tr>\n");
    for (const InternationalOffer& offer : InternationalRates::offers(ounces, group)) {
        // offer.time comes from the rate table and is written as is; a price of 3200 cents shows
        // as $32.00.
        page.append("<tr>\n  <td class=\"service\"><b>" + HtmlPage::escape(offer.heading) +
                    "</b></td>\n  <td class=\"time\">" + offer.time +
                    "</td>\n  <td class=\"price\">$" + formatCents(offer.price) + "</td>\n</tr>\n");
    }
    page.append("</table>\n");
}

} // namespace

std::string InternationalCalculator::ratesPage(const httplib::Request& request)
{
    FormFields fields(request);
    // A missing or malformed weight is already recorded as a problem; the 0 only keeps the
    // arithmetic defined until the page reports it.
    const std::int64_t pounds = fields.whole("Pounds", 0, 9999).value_or(0);
    // 2 pounds and 4 ounces give 36 ounces; Ounces may exceed 15.
    const std::int64_t ounces = pounds * 16 + fields.whole("Ounces", 0, 9999).value_or(0);
    // Pounds, Ounces, then Country: this order decides which problem the page reports.
    const std::optional<int> group = countryGroup(fields);
    HtmlPage page("Posterna", "International Rate Calculator");
    if (!fields.ok() || !group) {
        page.paragraph("Your request could not be rated: " + fields.problem() + ".");
        page.paragraph("Please choose a destination from the list and try again.");
        return page.finish();
    }
    // Subtracting pounds * 16 recovers the Ounces value as sent.
    page.paragraph("Destination: " + request.get_param_value("Country") + ". Weight: " +
                   std::to_string(pounds) + " lb " + std::to_string(ounces - pounds * 16) + " oz.");
    appendOffers(page, ounces, *group);
    page.paragraph("Services not listed are not available for this weight.");
    return page.finish();
}

std::string InternationalCalculator::detailsPage(const httplib::Request& request)
{
    FormFields fields(request);
    // Both dollar amounts are rounded to cents, and a missing field is recorded as a problem.
    const Cents maxIndemnity =
        toCents(fields.decimal("txtMaxIndemnity", 0.0, 100000.0).value_or(0.0));
    const Cents requested = toCents(fields.decimal("txtIndemnity", 0.0, 100000.0).value_or(0.0));
    const std::optional<int> group = countryGroup(fields);
    HtmlPage page("Posterna", "International Rate Details");
    if (!fields.ok() || !group) {
        page.paragraph("The details could not be shown: " + fields.problem() + ".");
        return page.finish();
    }
    // Echoed parameters are not checked: an absent one shows as "-".
    const auto value = [&request](const char* key) {
        return request.has_param(key) ? request.get_param_value(key) : std::string("-");
    };
    page.paragraph("Destination: " + value("Country") + ". Method " + value("Method") + ": " +
                   value("MethodText") + ", " + value("Commit") + ".");
    // Example: a maximum of 250.00 with no requested amount insures 25000 cents for 100 + 90 * 3 =
    // 370, shown as $3.70; a maximum of 0 gives no insurance.
    const std::optional<Cents> insurance =
        InternationalRates::insuranceCost(maxIndemnity, requested);
    if (insurance) {
        const Cents insured = InternationalRates::insuredAmount(maxIndemnity, requested);
        page.append("<table class=\"insurance\">\n<tr><td>Insured for up to $" +
                    formatCents(insured) + "</td><td class=\"fee\"> $" + formatCents(*insurance) +
                    " </td></tr>\n</table>\n");
    } else {
        page.paragraph("Insured for: no insurance is available with this service.");
    }
    page.append("<h3>CHARGES</h3>\n");
    page.paragraph("Postage: $" + value("Cost") + ". Return receipt: " + value("bReturnReceipt") +
                   ". Certificate of mailing: " + value("RadioSS") + ".");
    return page.finish();
}
