#pragma once

#include "query/ResultRow.h"
#include <quotera/rate_query.h>

#include <QDateTime>
#include <QFont>
#include <QString>

#include <vector>

class QPainter;
class QWidget;
class ResultsTable;

// "&Print": the results table on the pages of a printer the user picks, under what the quotes
// are for. Page positions are in thousandths of an inch from the printable area's top-left
// corner, y growing down the page.
class RateTablePrinter
{
public:
    // What every page says above the table: the parcel the quotes are for and when they came.
    struct Heading
    {
        QString parcel;
        QString quotedAt;
    };

    static const QString kTitle; // the document name and the page's title
    static constexpr int kUnitsPerInch = 1000;
    static constexpr int kTitleX = 500;
    static constexpr int kTitleY = 500;
    // The heading's two lines, then the table.
    static constexpr int kParcelY = 720;
    static constexpr int kFirstRowY = 1150;
    // Amounts stand right-aligned in columns this wide.
    static constexpr int kAmountWidth = 460;
    // Character height of both fonts: 0.138 inch.
    static constexpr int kFontHeight = 138;
    static constexpr int kColumnX[ResultRow::kColumnCount] = {500,  2500, 4000, 5500,
                                                              6000, 6500, 7000};

    // Shows the print dialog preset to portrait; once accepted, prints the table's rows as they
    // are then. Cancelled: nothing printed, nothing said.
    static void print(const ResultsTable& table, const Heading& heading, QWidget* parent);

    // "Parcel: USA 10001 to USA 90210, 2.2 lb, 10.0 x 6.0 x 4.0 in, value 100.00" and "Quotes of
    // <date and time>", in the form's units; before any run, that no quotes came yet.
    static Heading headingFor(const RateQuery& query, bool metric, const QDateTime& quotedAt);

    // Arial where it is installed, else a face with its metrics.
    static QFont defaultFace();

    // Draws the pages on the painter's device: the title with "Page N of M" at its right, the
    // heading, then the title row in bold and the exported quote rows in the normal weight, one
    // line each, amounts right-aligned. A text wider than its column is elided at the next
    // column's start; rows past a page's end go on the next page, under the title, the heading
    // and the title row again.
    static void drawPages(QPainter& painter, const std::vector<ResultRow>& rows,
                          const Heading& heading, const QFont& face = defaultFace());
};
