// A carrier on the shared runtime that calls a function no library defines, as a module calling
// into the program would.
#include "modules/runtime/CarrierModule.h"

void programOnlyFunction();

namespace {

class Unresolved : public Carrier
{
public:
    std::optional<CarrierRoute> servesShipment(const RateQuery&, std::int32_t*) override
    {
        programOnlyFunction();
        return CarrierRoute{};
    }

    void lookup(InternetSession&, const CarrierRoute&, RateQuery*, QuoteCallback) override {}
};

} // namespace

Carrier& thisCarrier()
{
    static Unresolved carrier;
    return carrier;
}

const char* thisCarrierPageLibrary()
{
    return nullptr;
}
