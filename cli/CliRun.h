#pragma once

#include <QStringList>

#include <cstdio>

// quotera-cli from its arguments to its exit status: reads the country list and the settings
// from where the program reads them, asks every enabled module of the program's module folders,
// and prints the results table.
class CliRun
{
public:
    enum ExitStatus
    {
        QuotesCame = 0,
        NoQuote = 1,
        UsageError = 2,
        OutputError = 3,   // the results, or the help, could not be written
        SomeFailed = 4,    // --batch: some rows could not be read or got no quote
        Interrupted = 130, // --batch: Ctrl+C; the orders not quoted are named
    };

    // arguments without the program name. Results go to out; messages, and with --verbose what
    // each module did, go to err.
    static int run(const QStringList& arguments, std::FILE* out, std::FILE* err);
};
