// A library with the look of a carrier module but without QueryShipRate.
#include <quotera/rate_query.h>

RQM_EXPORT void SetProxy(const char*) {}
