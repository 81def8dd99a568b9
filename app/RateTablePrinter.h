#pragma once

#include "query/ResultRow.h"

#include <QFont>
#include <QString>

#include <vector>

class QPainter;
class QWidget;
class ResultsTable;

// "&Print": the results table on one page of a printer the user picks. Page positions are in
// thousandths of an inch from the printable area's top-left corner, y growing down the page.
class RateTablePrinter
{
public:
    static const QString kTitle; // the document name and the page's title
    static constexpr int kUnitsPerInch = 1000;
    static constexpr int kTitleX = 500;
    static constexpr int kTitleY = 500;
    static constexpr int kFirstRowY = 700;
    // Character height of both fonts: 0.138 inch.
    static constexpr int kFontHeight = 138;
    static constexpr int kColumnX[ResultRow::kColumnCount] = {500,  2500, 4000, 5500,
                                                              6000, 6500, 7000};

    // Shows the print dialog preset to portrait; once accepted, prints the table's rows as they
    // are then. Cancelled: nothing printed, nothing said.
    static void print(const ResultsTable& table, QWidget* parent);

    // Arial where it is installed, else a face with its metrics.
    static QFont defaultFace();

    // Draws the pages on the painter's device: the title, then the title row in bold and the
    // exported quote rows in the normal weight, one line each. A text wider than its column is
    // elided at the next column's start; rows past a page's end go on the next page, under the
    // title and the title row again.
    static void drawPages(QPainter& painter, const std::vector<ResultRow>& rows,
                          const QFont& face = defaultFace());
};
