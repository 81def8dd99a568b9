/*
 * Blocks SIGALRM in the calling thread while one lives, then restores the saved mask; threads
 * started meanwhile inherit the block.
 */
#include "fuzz/TimerSignalBlocked.h"

#include <pthread.h>

TimerSignalBlocked::TimerSignalBlocked()
{
    sigset_t timer;
    sigemptyset(&timer);
    sigaddset(&timer, SIGALRM);
    pthread_sigmask(SIG_BLOCK, &timer, &m_before);
}

TimerSignalBlocked::~TimerSignalBlocked()
{
    pthread_sigmask(SIG_SETMASK, &m_before, nullptr);
}
