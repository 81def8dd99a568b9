#include "carriers/CarrierServer.h"
#include "carriers/SimulatorOptions.h"

#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <thread>

namespace {

// Blocks the stop signals in every thread, so that one thread can wait for them and stop the
// server outside of a signal handler.
sigset_t blockStopSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

} // namespace

int main(int argc, char** argv)
{
    SimulatorOptions options;
    std::string error;
    if (!options.parse(argc, argv, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);
    const sigset_t stopSignals = blockStopSignals();

    CarrierServer server(options);
    const int port = server.bind(error);
    if (port <= 0) {
        std::fprintf(stderr, "quotera-carriers: %s\n", error.c_str());
        return 1;
    }
    std::printf("%d\n", port);
    std::fflush(stdout);

    std::thread signalWatcher([&server, stopSignals] {
        int received = 0;
        sigwait(&stopSignals, &received);
        server.stop();
    });
    signalWatcher.detach();
    return server.serve() ? 0 : 1;
}
