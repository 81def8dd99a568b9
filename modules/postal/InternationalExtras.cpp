#include "modules/postal/InternationalExtras.h"

#include "modules/postal/PostalOptions.h"
#include "modules/postal/PostalUnits.h"
#include "modules/runtime/FormRequest.h"
#include "modules/runtime/LookupNote.h"
#include "modules/runtime/QuoteLink.h"

#include <iterator>

namespace {

struct Method
{
    std::int32_t number;
    const char* text;
    double maxIndemnity;
};

// Indexed by the method index. The texts are already form-encoded, as the calculator's own form
// sends them.
constexpr Method kMethods[] = {
    {2, "Global+Express+Mail+%28EMS%29", 5000},
    {3, "", 0},
    {4, "", 0},
    {16, "Airmail+Letter+Post", 40.45},
    {20, "Airmail+Parcel+Post", 3370},
    {27, "Economy+%28Surface%29+Letter+Post", 40.45},
    {21, "Economy+%28Surface%29+Parcel+Post", 3370},
};
constexpr std::int32_t kExpressMethodIndex = 0;

// Indexed by "Return" + 2 * "Restrict".
constexpr double kReceiptFees[] = {0.0, 1.75, 5.25, 7.00};
// Indexed by "COM"; charged only once the detail page has come.
constexpr double kCertificateFees[] = {0.0, 0.90, 0.30};

constexpr const char* kInsurancePattern =
    "(?s)Insured for.*?(>\\s*\\$(\\d{1,3}(?:,?\\d{3})*\\.\\d\\d)\\s*<|CHARGES)";

std::string detailRequest(const RateQuery& query, const Method& method, bool returnReceipt,
                          std::int32_t certificate, bool offersCertificate)
{
    const PostalUnits::PoundsOunces weight = PostalUnits::fromGrams(query.weight);
    FormRequest request(PostalOptions::internationalAddress() + "/details.asp?");
    request.addGeneral("txtMaxIndemnity=", method.maxIndemnity)
        .addLiteral("&txtIndemnity=0")
        .addWhole("&Method=", method.number)
        .addLiteral("&MethodText=")
        .addLiteral(method.text)
        .add("&Country=", query.toCountry)
        .addLiteral("&methodtext=")
        .addLiteral(method.text)
        .add("&Commit=", query.quote.transitTime)
        .addWhole("&Pounds=", weight.pounds)
        .addWhole("&Ounces=", weight.ounces)
        .addGeneral("&Cost=", query.quote.shipCost)
        .addLiteral("&Contents=1&cmdSubmit=Continue")
        .addLiteral("&bCOM=True&bPickup=True&bReturnReceipt=")
        .addLiteral(returnReceipt ? "True" : "False");
    if (offersCertificate)
        request.addWhole("&RadioSS=", certificate);
    return request.finished();
}

// The insurance price on the detail page, 0.0 for a method without insurance. The lookup's
// note hears whether the page gave an answer at all: the price or "CHARGES".
double insuranceAmountOf(WebPage& page)
{
    // Group 1 is the whole answer; the price in it follows the dollar sign.
    const std::string answer = page.Match(kInsurancePattern, 1, -1, false);
    LookupNote::insuranceRead(!answer.empty() && page.problem().empty());
    const std::size_t dollar = answer.find('$');
    return dollar == std::string::npos ? 0.0 : leadingAmount(answer.substr(dollar + 1));
}

const Method& methodAt(std::int32_t& methodIndex)
{
    if (methodIndex < 0 || methodIndex >= static_cast<std::int32_t>(std::size(kMethods)))
        methodIndex = kExpressMethodIndex;
    return kMethods[methodIndex];
}

} // namespace

std::string internationalDetailRequest(const RateQuery& query, std::int32_t methodIndex)
{
    const Method& method = methodAt(methodIndex);
    return detailRequest(query, method, PostalOptions::returnReceipt(),
                         PostalOptions::certificateOfMailing(), methodIndex != kExpressMethodIndex);
}

void PriceInternationalExtras(const PageFetcher& fetch, RateQuery* query, std::int32_t methodIndex)
{
    WebPage page = fetch(internationalDetailRequest(*query, methodIndex));
    priceInternationalExtrasFrom(page, query, methodIndex);
}

void priceInternationalExtrasFrom(WebPage& page, RateQuery* query, std::int32_t methodIndex)
{
    const bool returnReceipt = PostalOptions::returnReceipt();
    const bool restrictDelivery = PostalOptions::restrictDelivery();
    const std::int32_t certificate = PostalOptions::certificateOfMailing();

    RateQuote& quote = query->quote;
    std::string extrasText = ",";
    if (returnReceipt)
        extrasText += "RtnRec,";
    if (restrictDelivery)
        extrasText += "ResDel,";
    SetQuoteText(quote.extrasText, extrasText);
    quote.extrasCost = kReceiptFees[(returnReceipt ? 1 : 0) + (restrictDelivery ? 2 : 0)];

    if (!pageArrived(page)) {
        // Nothing of the service before may stand on this quote's row.
        LookupNote::insuranceRead(false);
        quote.insuranceCost = 0.0;
        SetQuoteText(quote.detailLink, "");
        return;
    }
    quote.insuranceCost = insuranceAmountOf(page);
    quote.extrasCost += kCertificateFees[certificate];
    SetQuoteText(quote.detailLink,
                 wholeLinkOrEmpty(internationalDetailRequest(*query, methodIndex)));
}
