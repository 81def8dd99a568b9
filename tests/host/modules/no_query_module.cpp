// A module that offers no QueryShipRate.
#include "query/rate_query.h"

RQM_EXPORT void SetProxy(const char* proxy);

void SetProxy(const char*) {}
