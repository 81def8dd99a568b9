/*
 * Turns a stored RateQuery back into the item form's texts: the post code as stored, weight in
 * kilograms or split into pounds and ounces depending on metric, the three sizes in the same unit,
 * and the value to two decimals.
 */
#include "recent/ItemFormTexts.h"

#include "units/ShippingUnits.h"
#include "units/UnitTexts.h"

ItemFormTexts ItemFormTexts::of(const RateQuery& item, bool metric)
{
    ItemFormTexts texts;
    texts.postCode = item.toPostCode;
    if (metric) {
        texts.weight = UnitTexts::kilograms(item.weight);
    } else {
        UnitTexts::PoundsAndOunces weight = UnitTexts::poundsAndOunces(item.weight);
        texts.weight = std::move(weight.pounds);
        texts.ounces = std::move(weight.ounces);
    }
    texts.length = UnitTexts::sizeTenths(item.length, metric);
    texts.height = UnitTexts::sizeTenths(item.height, metric);
    texts.width = UnitTexts::sizeTenths(item.width, metric);
    texts.value = ShippingUnits::fixedText(item.declaredValue, 2);
    return texts;
}
