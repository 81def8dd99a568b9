// The termination signals as the window hears them.
#include "app/TerminationSignals.h"
#include "tests/app/TestApplication.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <cerrno>
#include <csignal>

namespace {

// A signal arrives between any two instructions, also between a failed call and the reading of
// its errno. Raised often enough, the handler's pipe fills and its own write fails.
TEST(TerminationSignals, TheHandlerLeavesErrnoAsItFoundIt)
{
    TerminationSignals termination;
    QSignalSpy received(&termination, &TerminationSignals::received);
    for (int raised = 0; raised < 100000; ++raised) {
        errno = ERANGE;
        std::raise(SIGTERM);
        ASSERT_EQ(errno, ERANGE) << "after " << raised + 1 << " signals";
    }
    EXPECT_TRUE(received.wait(5000));
}

} // namespace
