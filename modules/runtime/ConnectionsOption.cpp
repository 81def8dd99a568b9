/*
 * Reads the Connections option and uses the default for any value outside 1 to 16; the assertion
 * ties 16 to the session's own limit.
 */
#include "modules/runtime/ConnectionsOption.h"

#include "modules/runtime/ModuleOptions.h"
#include "web/InternetSession.h"

static_assert(ConnectionsOption::kMost == InternetSession::kMostConnections);

std::int32_t ConnectionsOption::read()
{
    const std::int32_t value = ModuleOptions::read("Connections", kDefault);
    return value >= kLeast && value <= kMost ? value : kDefault;
}
