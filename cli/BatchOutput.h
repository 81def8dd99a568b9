#pragma once

#include "cli/CliArguments.h"
#include "query/ResultRow.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The output of an order list, written piece by piece as the orders complete: in csv the single
// run's CSV with a first column "order", in json an array of the single run's quote objects with
// an "order" key, one quote per line, in text one readable block per order.
class BatchOutput
{
public:
    // csv, json or text.
    explicit BatchOutput(CliArguments::Format format);

    // What comes before the first order: the CSV header row, the opening of the JSON array.
    QByteArray opening() const;
    // The lines of one order. heading names it in a text block. An order without quotes still
    // has its line (csv: empty quote fields; json: an object with "order" and "problem"; text:
    // its heading), with problem, why it has none, in the last column "problem".
    QByteArray order(const QString& reference, const QString& heading,
                     const std::vector<ResultRow>& rows, const QString& problem);
    // What ends the output, even after an interruption.
    QByteArray closing() const;

private:
    QByteArray csvOrder(const QString& reference, const std::vector<ResultRow>& rows,
                        const QString& problem) const;
    QByteArray jsonOrder(const QString& reference, const std::vector<ResultRow>& rows,
                         const QString& problem);
    static QByteArray textOrder(const QString& heading, const std::vector<ResultRow>& rows,
                                const QString& problem);

    CliArguments::Format m_format;
    bool m_quoteWritten = false; // a JSON quote is out, so the next one follows a comma
};
