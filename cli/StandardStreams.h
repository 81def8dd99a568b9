#pragma once

// The three standard descriptors of a process that may have been started with some of them
// closed ("quotera-cli >&-").
class StandardStreams
{
public:
    // Puts a read-only /dev/null on each closed one of 0, 1 and 2. Call first in main, before
    // anything opens a file: the next file opened would otherwise take the closed number, and the
    // results written to standard output would land in it. A write to a descriptor filled this
    // way fails, so a closed output is still reported as one.
    static void fillClosed();
};
