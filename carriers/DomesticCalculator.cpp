/*
 * The domestic calculator's three pages. ratesPage reads the parcel form through FormFields and
 * either reports its problem or writes each service's price and time as hidden fields inside a
 * form aimed at the receipt page. receiptPage prices one special service from its code, the
 * declared value and, for code 6 only, a collect amount. detailsPage repeats the query's own
 * fields. Places are looked up from the first digit of each ZIP code. FormFields collects
 * rejections while fields are read, so each page reads everything first and then checks ok() once.
 */
#include "carriers/DomesticCalculator.h"

#include "carriers/DomesticRates.h"
#include "carriers/FormFields.h"
#include "carriers/HtmlPage.h"

#include <cctype>

namespace {

// Indexed the same way as DomesticRates::offers; appendOffers numbers its cost and time fields by
// this index, so this order is part of the page that readers see.
const char* const kServiceNames[DomesticRates::kServiceCount] = {
    "First Class Mail", "Priority Mail",        "Standard Mail", "Express Mail",
    "Parcel Post",      "Bound Printed Matter", "Media Mail"};

// Readers take one field per line, its name and value on that line.
std::string field(const std::string& name, const std::string& value)
{
    // Only the value is escaped; every name passed in is a fixed string from this file.
    return "<input type=\"hidden\" name=\"" + name + "\" value=\"" + HtmlPage::escape(value) +
           "\">\n";
}

// Only the first character counts: "90210" gives 9. When text() yields nothing, nothing more is
// rejected here; a present ZIP that is empty or starts with a non-digit is rejected.
std::optional<int> zipDigit(FormFields& fields, const char* key)
{
    const std::optional<std::string> zip = fields.text(key);
    if (!zip)
        return std::nullopt;
    if (zip->empty() || !std::isdigit(static_cast<unsigned char>(zip->front()))) {
        fields.reject(std::string("the ZIP code ") + key + " is not valid");
        return std::nullopt;
    }
    return zip->front() - '0';
}

std::optional<DomesticParcel> readParcel(FormFields& fields)
{
    DomesticParcel parcel;
    // Every reading falls back to a default when FormFields gives nothing; whether that also
    // rejects is up to FormFields, and ok() below decides.
    parcel.lengthInches = fields.decimal("length", 0.0, 1000.0).value_or(0.0);
    parcel.heightInches = fields.decimal("height", 0.0, 1000.0).value_or(0.0);
    parcel.widthInches = fields.decimal("width", 0.0, 1000.0).value_or(0.0);
    const std::int64_t pounds = fields.whole("P", 0, 9999).value_or(0);
    // Pounds and ounces are added into one count, so P=2 and O=3 give 35 ounces.
    parcel.ounces = pounds * 16 + fields.whole("O", 0, 9999).value_or(0);
    if (fields.whole("M", 0, 0).value_or(0) != 0)
        fields.reject("only parcels are rated");
    // The fallback of 0 never reaches a page: a rejected ZIP fails ok() just below.
    parcel.originDigit = zipDigit(fields, "OZ").value_or(0);
    parcel.destinationDigit = zipDigit(fields, "DZ").value_or(0);
    if (!fields.ok())
        return std::nullopt;
    return parcel;
}

void appendPlaces(HtmlPage& page, const DomesticParcel& parcel)
{
    page.append(field("OCity", DomesticRates::city(parcel.originDigit)));
    page.append(field("OState", DomesticRates::state(parcel.originDigit)));
    page.append(field("DCity", DomesticRates::city(parcel.destinationDigit)));
    page.append(field("DState", DomesticRates::state(parcel.destinationDigit)));
}

void appendOffers(HtmlPage& page, const DomesticParcel& parcel)
{
    const auto offers = DomesticRates::offers(parcel);
    page.append("<table class=\"rates\">\n");
    // Every service gets a row even when it has no price, and its cost field then reads "0".
    for (int index = 0; index < DomesticRates::kServiceCount; ++index) {
        const DomesticOffer& offer = offers[static_cast<std::size_t>(index)];
        const std::string number = std::to_string(index);
        page.append("<tr><td>" + std::string(kServiceNames[index]) + "</td><td>\n");
        page.append(field("cost" + number, offer.price ? formatCents(*offer.price) : "0"));
        page.append(field("time" + number, offer.time));
        page.append("</td></tr>\n");
    }
    page.append("</table>\n");
}

// "-1" stands for no special service; any other code is a small whole number.
std::int64_t serviceCode(FormFields& fields)
{
    const std::optional<std::string> text = fields.text("service");
    // A missing field counts the same as "-1", meaning no special service.
    if (!text || *text == "-1")
        return -1;
    // "6" gives 6, while "abc" or "100" is rejected; -1 is returned then, but ok() in receiptPage
    // stops the page.
    const std::optional<std::int64_t> code = parseWholeNumber(*text, 0, 99);
    if (!code)
        fields.reject("the special-service code is not valid");
    return code.value_or(-1);
}

} // namespace

bool DomesticCalculator::isDomesticQuery(const httplib::Request& request)
{
    // The domestic form has neither field, so either one sends the query to the international
    // calculator.
    return !request.has_param("Country") && !request.has_param("Method");
}

std::string DomesticCalculator::ratesPage(const httplib::Request& request)
{
    FormFields fields(request);
    const std::optional<DomesticParcel> parcel = readParcel(fields);
    HtmlPage page("Posterna", "Domestic Rate Calculator");
    if (!parcel) {
        page.paragraph("Your request could not be rated: " + fields.problem() + ".");
        return page.finish();
    }
    // With 35 ounces this reads "2 lb 3 oz."
    page.paragraph("Weight: " + std::to_string(parcel->ounces / 16) + " lb " +
                   std::to_string(parcel->ounces % 16) + " oz.");
    page.append("<form method=\"get\" action=\"/receipt.asp\">\n");
    appendPlaces(page, *parcel);
    appendOffers(page, *parcel);
    page.append("</form>\n");
    return page.finish();
}

std::string DomesticCalculator::receiptPage(const httplib::Request& request)
{
    FormFields fields(request);
    const std::int64_t code = serviceCode(fields);
    const Cents declared = toCents(fields.decimal("DV", 0.0, 1000000.0).value_or(0.0));
    // The collect amount is read only for code 6; any other code is priced with 0.
    const Cents collect =
        code == 6 ? toCents(fields.decimal("DS", 0.0, 1000000.0).value_or(0.0)) : 0;
    HtmlPage page("Posterna", "Special Services");
    if (!fields.ok()) {
        page.paragraph("The special service could not be priced: " + fields.problem() + ".");
        return page.finish();
    }
    page.paragraph("Declared value: $" + formatCents(declared));
    page.append(
        "<form method=\"get\" action=\"/details.asp\">\n" +
        field("ssCost", formatCents(DomesticRates::specialServiceCost(code, declared, collect))) +
        "</form>\n");
    return page.finish();
}

std::string DomesticCalculator::detailsPage(const httplib::Request& request)
{
    HtmlPage page("Posterna", "Rate Details");
    // A key absent from the query shows as "-".
    const auto value = [&request](const char* key) {
        return request.has_param(key) ? request.get_param_value(key) : std::string("-");
    };
    page.paragraph("From " + value("OCity") + ", " + value("OState") + " " + value("OZ") + " to " +
                   value("DCity") + ", " + value("DState") + " " + value("DZ") + ".");
    page.paragraph("Weight: " + value("P") + " lb " + value("O") + " oz. Mail class " +
                   value("MC") + ".");
    page.paragraph("Postage: $" + value("Cost") + ". Special service " + value("service") + ": $" +
                   value("ssCost") + ". Declared value: $" + value("DV") + ".");
    page.paragraph("Delivery confirmation code " + value("DC") + ".");
    return page.finish();
}
