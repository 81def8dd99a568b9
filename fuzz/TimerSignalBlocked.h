#pragma once

#include <signal.h>

// While one lives, threads started by this thread are never interrupted by libFuzzer's timer
// signal (SIGALRM): servers that run beside a target would otherwise see a wait fail with EINTR
// now and then and drop a connection the target expects an answer on.
class TimerSignalBlocked
{
public:
    TimerSignalBlocked();
    ~TimerSignalBlocked();
    TimerSignalBlocked(const TimerSignalBlocked&) = delete;
    TimerSignalBlocked& operator=(const TimerSignalBlocked&) = delete;

private:
    sigset_t m_before;
};
