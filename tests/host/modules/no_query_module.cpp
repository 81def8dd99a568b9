// A module that offers no QueryShipRate.
#include <quotera/rate_query.h>

RQM_EXPORT void SetProxy(const char* proxy);

void SetProxy(const char*) {}
