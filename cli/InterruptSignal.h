#pragma once

// Ctrl+C (SIGINT) caught for the life of the object: instead of ending the process it sets a
// flag that the program checks, so that what is done can still be written. One at a time.
class InterruptSignal
{
public:
    InterruptSignal();
    ~InterruptSignal();
    InterruptSignal(const InterruptSignal&) = delete;
    InterruptSignal& operator=(const InterruptSignal&) = delete;

    bool received() const;

private:
    using Handler = void (*)(int);
    Handler m_previous;
};
