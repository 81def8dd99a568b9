/*
 * The constructor installs noteInterrupt for SIGINT and clears the flag, and the destructor puts
 * the earlier handler back. The handler only sets an atomic flag that received reads.
 */
#include "cli/InterruptSignal.h"

#include <atomic>
#include <csignal>

namespace {

// Lock-free, so the handler may set it.
std::atomic<bool> g_received{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void noteInterrupt(int)
{
    g_received = true;
}

} // namespace

InterruptSignal::InterruptSignal()
{
    g_received = false;
    m_previous = std::signal(SIGINT, noteInterrupt);
}

InterruptSignal::~InterruptSignal()
{
    // SIG_ERR means installing failed, so the default handler is restored instead.
    std::signal(SIGINT, m_previous == SIG_ERR ? SIG_DFL : m_previous);
}

bool InterruptSignal::received() const
{
    return g_received;
}
