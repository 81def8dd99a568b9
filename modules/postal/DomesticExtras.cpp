#include "modules/postal/DomesticExtras.h"

#include "modules/postal/PostalOptions.h"
#include "modules/postal/PostalUnits.h"
#include "modules/runtime/FormRequest.h"
#include "modules/runtime/LookupNote.h"
#include "modules/runtime/QuoteLink.h"

namespace {

constexpr std::int32_t kExpressMailClass = 3;
constexpr std::int32_t kNoServiceCode = -1;
constexpr std::int32_t kCollectOnDeliveryCode = 6;
// Express Mail knows its additional services under one code of its own.
constexpr std::int32_t kExpressServiceCode = 11;
// A receipt option is offered only above this declared value.
constexpr double kReceiptThreshold = 50.0;

struct SpecialService
{
    const char* text;
    std::int32_t code;
};

// Indexed by the "Special" option.
constexpr SpecialService kSpecialServices[] = {
    {",", kNoServiceCode}, {"Cert,", 0}, {"Ins,", 1}, {"Reg,", 5}, {"COD,", kCollectOnDeliveryCode},
    {"RtnRec,", 7},
};

struct Confirmation
{
    const char* text;
    std::int32_t code;
    double fee;
};

// Indexed by the "Confirm" option.
constexpr Confirmation kConfirmations[] = {
    {"", -1, 0.0}, {"DelConf,", 13, 0.45}, {"SigConf,", 15, 1.80}};

std::int32_t serviceCodeFor(std::int32_t specialCode, std::int32_t mailClass)
{
    const bool priced = specialCode != kNoServiceCode && specialCode != kCollectOnDeliveryCode;
    return mailClass == kExpressMailClass && priced ? kExpressServiceCode : specialCode;
}

// The keys the receipt request and the detail link share, up to the special service.
FormRequest serviceRequest(const char* path, const RateQuery& query, std::int32_t mailClass,
                           std::int32_t serviceCode)
{
    const PostalUnits::PoundsOunces weight = PostalUnits::fromGrams(query.weight);
    FormRequest request(PostalOptions::domesticAddress() + path);
    request.addWhole("P=", weight.pounds)
        .addWhole("&O=", weight.ounces)
        .add("&MT=2&M=0&OZ=", query.fromPostCode)
        .add("&DZ=", query.toPostCode)
        .addWhole("&MC=", mailClass)
        .addGeneral("&DV=", query.declaredValue)
        .addWhole("&service=", serviceCode);
    if (serviceCode == kCollectOnDeliveryCode)
        request.addGeneral("&DS=", query.declaredValue);
    return request;
}

// The fixed fees of the chosen confirmation and receipt options, with their codes, and the keys
// they add to the detail link. They need no page, so they stand on the quote whether or not
// the receipt page arrives.
struct FixedExtras
{
    std::string text;
    double cost = 0.0;
    std::string linkKeys;
};

FixedExtras fixedExtrasFor(const SpecialService& special, const Confirmation& confirmation,
                           double declaredValue)
{
    FixedExtras extras{std::string(special.text) + confirmation.text, confirmation.fee, {}};
    if (declaredValue > kReceiptThreshold) {
        if (PostalOptions::restrictDelivery()) {
            extras.linkKeys += "&receipt=3&receiptCost3=1.75";
            extras.text += "ResDel,";
            extras.cost += 1.75;
        }
        if (PostalOptions::returnReceipt()) {
            extras.linkKeys += "&receipt=8&receiptCost8=3.5";
            extras.text += "RtnRec,";
            extras.cost += 3.5;
        }
    }
    // The codes end in a comma; only the last one goes, so "," alone becomes the empty text.
    extras.text.pop_back();
    return extras;
}

std::int32_t chosenServiceCode(std::int32_t mailClass)
{
    return serviceCodeFor(kSpecialServices[PostalOptions::special()].code, mailClass);
}

} // namespace

std::string domesticReceiptRequest(const RateQuery& query, std::int32_t mailClass)
{
    FormRequest receipt =
        serviceRequest("/receipt.asp?", query, mailClass, chosenServiceCode(mailClass));
    receipt.addGeneral("&Cost=", query.quote.shipCost).addLiteral("&ssCost=0");
    return receipt.finished();
}

void PriceDomesticExtras(const PageFetcher& fetch, const PlaceNames& places, RateQuery* query,
                         std::int32_t mailClass)
{
    WebPage page = fetch(domesticReceiptRequest(*query, mailClass));
    priceDomesticExtrasFrom(page, places, query, mailClass);
}

void priceDomesticExtrasFrom(WebPage& page, const PlaceNames& places, RateQuery* query,
                             std::int32_t mailClass)
{
    RateQuote& quote = query->quote;
    const SpecialService& special = kSpecialServices[PostalOptions::special()];
    const Confirmation& confirmation = kConfirmations[PostalOptions::confirm()];
    const std::int32_t serviceCode = serviceCodeFor(special.code, mailClass);

    const FixedExtras extras = fixedExtrasFor(special, confirmation, query->declaredValue);
    SetQuoteText(quote.extrasText, extras.text);
    quote.extrasCost = extras.cost;

    if (!pageArrived(page)) {
        // Nothing priced by the page, nothing to link, and nothing left over from the service
        // before.
        LookupNote::insuranceRead(false);
        quote.insuranceCost = 0.0;
        SetQuoteText(quote.detailLink, "");
        return;
    }
    const std::string insurance = page.FieldText("ssCost");
    quote.insuranceCost = leadingAmount(insurance);
    // A page that broke off may have cut the amount short.
    LookupNote::insuranceRead(!insurance.empty() && page.problem().empty());

    FormRequest link = serviceRequest("/details.asp?", *query, mailClass, serviceCode);
    link.add("&OCity=", places.originCity)
        .add("&OState=", places.originState)
        .add("&DCity=", places.destinationCity)
        .add("&DState=", places.destinationState)
        .addWhole("&DCAvail=", serviceCode > 0 ? 1 : 0)
        .addWhole("&DC=", confirmation.code)
        .addLiteral("&DCCost=0.45&SCCost=1.80")
        .addLiteral(extras.linkKeys.c_str())
        .addGeneral("&Cost=", quote.shipCost)
        .addGeneral("&ssCost=", quote.insuranceCost);
    SetQuoteText(quote.detailLink, wholeLinkOrEmpty(link.finished()));
}
