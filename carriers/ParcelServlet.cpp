/*
 * Turns one posted quick-cost form into an HTML rate page. readShipment pulls each field through
 * FormFields into a ParcelShipment and calls reject on any field that fails its check. answer then
 * looks at fields.ok(): on failure the page carries only the problem; otherwise appendSummary
 * describes the parcel and appendServices lists ParcelRates::offers as a table. ParcelRates
 * supplies both the fee lookups used to validate the codes and the prices shown, so the form is
 * checked against the same rules that price it.
 */
#include "carriers/ParcelServlet.h"

#include "carriers/FormFields.h"
#include "carriers/HtmlPage.h"
#include "carriers/ParcelRates.h"

namespace {

// True only for exactly length characters, each an ASCII capital: "US" passes for length 2, while
// "us" and "USA" fail.
bool allCapitals(const std::string& text, std::size_t length)
{
    if (text.size() != length)
        return false;
    for (const char c : text) {
        if (c < 'A' || c > 'Z')
            return false;
    }
    return true;
}

// A present value that is not all capitals of the given length is rejected and dropped. An absent
// value comes back as nothing, with no rejection from here.
std::optional<std::string> capitalsField(FormFields& fields, const char* key, std::size_t length)
{
    const std::optional<std::string> value = fields.text(key);
    if (value && !allCapitals(*value, length)) {
        fields.reject(std::string("the field ") + key + " is not a valid code");
        return std::nullopt;
    }
    return value;
}

// Fixed form fields: only a present value that differs from expected is rejected, so an absent one
// passes this check.
void requireValue(FormFields& fields, const char* key, const char* expected)
{
    const std::optional<std::string> value = fields.text(key);
    if (value && *value != expected)
        fields.reject(std::string("the field ") + key + " must be " + expected);
}

// Every field is read even after an earlier rejection, and a rejected or missing one keeps its
// default ("" or 0). The result is therefore meaningful only while fields.ok() holds.
ParcelShipment readShipment(FormFields& fields)
{
    ParcelShipment parcel;
    parcel.originCountry = capitalsField(fields, "origcountry", 2).value_or("");
    parcel.originPostal = fields.text("origpostal").value_or("");
    parcel.destinationCountry = capitalsField(fields, "destcountry", 2).value_or("");
    parcel.destinationPostal = fields.text("destpostal").value_or("");
    const std::string residential = fields.text("residential").value_or("");
    if (residential != "YES" && residential != "NO")
        fields.reject("the residential flag must be YES or NO");
    parcel.residential = residential == "YES";
    requireValue(fields, "packages", "1");
    parcel.pickupCode = fields.text("rate_chart").value_or("");
    // A code is accepted only when ParcelRates has a fee for it, so an unknown pickup or container
    // type never reaches pricing.
    if (!ParcelRates::pickupFee(parcel.pickupCode))
        fields.reject("unknown pickup type");
    parcel.containerCode = fields.text("container").value_or("");
    if (!ParcelRates::containerFee(parcel.containerCode))
        fields.reject("unknown package type");
    parcel.currencyCode = capitalsField(fields, "currencycode", 3).value_or("");
    requireValue(fields, "weight_std1", "LBS");
    requireValue(fields, "length_std1", "CM");
    parcel.weightLbs = fields.whole("weight1", 0, 99999).value_or(0);
    parcel.lengthCm = fields.whole("length1", 0, 99999).value_or(0);
    parcel.heightCm = fields.whole("height1", 0, 99999).value_or(0);
    parcel.widthCm = fields.whole("width1", 0, 99999).value_or(0);
    parcel.declaredValue = toCents(fields.decimal("value1", 0.0, 50000.0).value_or(0.0));
    // This check runs last and only when everything else passed, since billableLbs works from the
    // weight and the three sides read above.
    if (fields.ok() && ParcelRates::billableLbs(parcel) > ParcelRates::kMaxBillableLbs)
        fields.reject("the billable weight is above the 150 lbs limit");
    return parcel;
}

void appendSummary(HtmlPage& page, const ParcelShipment& parcel)
{
    page.paragraph("From " + parcel.originCountry + " " + parcel.originPostal + " to " +
                   parcel.destinationCountry + " " + parcel.destinationPostal + ", " +
                   (parcel.residential ? "residential" : "commercial") + " address.");
    page.paragraph("1 package, " + std::to_string(parcel.weightLbs) + " lbs, " +
                   std::to_string(parcel.lengthCm) + " x " + std::to_string(parcel.heightCm) +
                   " x " + std::to_string(parcel.widthCm) + " cm; billable weight " +
                   std::to_string(ParcelRates::billableLbs(parcel)) + " lbs.");
    page.paragraph("Declared value " + formatCents(parcel.declaredValue) + " " +
                   parcel.currencyCode + ". All rates in " + parcel.currencyCode +
                   ", fuel surcharge included.");
}

void appendServices(HtmlPage& page, const ParcelShipment& parcel)
{
    page.append("<table class=\"rates\">\n<tr><th>Service</th><th>Rate</th><th>Delivery</th>"
                "</tr>\n");
    for (const ParcelOffer& offer : ParcelRates::offers(parcel)) {
        page.append("<tr>\n  <td class=\"service\"><b>" + std::string(offer.heading) +
                    "</b></td>\n");
        // A service with no price for this parcel shows its note in place of a rate.
        if (offer.price)
            page.append("  <td class=\"rate\">" + formatCents(*offer.price) + "</td>\n");
        else
            page.append("  <td class=\"rate\"><i>" + HtmlPage::escape(offer.note) + "</i></td>\n");
        page.append("  <td class=\"delivery\">" + HtmlPage::escape(offer.delivery) +
                    "</td>\n</tr>\n");
    }
    page.append("</table>\n");
}

} // namespace

std::string ParcelServlet::answer(const httplib::Request& request)
{
    FormFields fields(request);
    const ParcelShipment parcel = readShipment(fields);
    HtmlPage page("Parcelon", "Quick Cost Calculator");
    // A rejected form gets a page with the problem alone; no summary or rates are built from the
    // partly filled parcel.
    if (!fields.ok()) {
        page.paragraph("We could not calculate a rate: " + fields.problem() + ".");
        page.paragraph("Please check the shipment details and try again.");
        return page.finish();
    }
    appendSummary(page, parcel);
    appendServices(page, parcel);
    page.paragraph("Rates are estimates. Actual charges may vary with the parcel as tendered.");
    return page.finish();
}
