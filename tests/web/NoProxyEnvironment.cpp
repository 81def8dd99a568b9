// Proxy variables of the machine running the tests would route loopback requests elsewhere.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class NoProxyEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(name);
    }
};

const auto* const kNoProxy = ::testing::AddGlobalTestEnvironment(new NoProxyEnvironment);

} // namespace
