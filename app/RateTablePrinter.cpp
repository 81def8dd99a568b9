/*
 * Prints the results table. print() runs the print dialog, then copies the table's rows and hands
 * them to drawPages(), which scales the painter to thousandths of an inch, places every exported
 * row on its page first and then draws them, repeating the title, the heading and the column
 * titles on each page. drawRow() puts each cell at its fixed column position and elides what would
 * reach the next column.
 */
#include "app/RateTablePrinter.h"

#include "export/ExportedRows.h"
#include "export/SpecialValues.h"
#include "query/ResultsTable.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <array>

const QString RateTablePrinter::kTitle = QStringLiteral("Quotera Rate Table");

namespace {

// The pixel size is in the painter's scaled units, so 138 comes out as 0.138 inch at any printer
// resolution.
QFont pageFont(QFont face, bool bold)
{
    face.setPixelSize(RateTablePrinter::kFontHeight);
    face.setWeight(bold ? QFont::Bold : QFont::Normal);
    return face;
}

// As the printer's text output: the top of the text's cell at y, not its baseline.
void drawLine(QPainter& painter, int x, int y, const QString& text)
{
    painter.drawText(QPointF(x, y + painter.fontMetrics().ascent()), text);
}

void drawRightAligned(QPainter& painter, int right, int y, const QString& text)
{
    drawLine(painter, right - painter.fontMetrics().horizontalAdvance(text), y, text);
}

bool isAmount(int column)
{
    return column >= ResultRow::AdditionalColumn;
}

// A text that fits its column keeps its natural width; a longer one is elided a little short of
// the next column, so its ellipsis never touches the next cell's text.
QString fittedText(const QFontMetrics& metrics, const QString& text, int width)
{
    constexpr int kEllipsisGap = 30;
    // With a width of 1500 and a text 1700 wide, the text is elided to 1470, leaving the gap
    // before the next column; a width under 30 clamps to 0.
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    return metrics.elidedText(text, Qt::ElideRight, std::max(0, width - kEllipsisGap));
}

// Each cell ends where the next column starts, the last one at the printable area's edge, so
// a font wider than the one the layout was made for cannot run one column into the next.
void drawRow(QPainter& painter, int y, const std::array<QString, ResultRow::kColumnCount>& cells,
             int pageWidth)
{
    const QFontMetrics metrics = painter.fontMetrics();
    for (int column = 0; column < ResultRow::kColumnCount; ++column) {
        const int x = RateTablePrinter::kColumnX[column];
        // The last column runs to the printable edge; max keeps its end from falling before its
        // start on a narrow page.
        const int end = column + 1 < ResultRow::kColumnCount
                            ? RateTablePrinter::kColumnX[column + 1]
                            : std::max(x, pageWidth);
        if (isAmount(column)) {
            // An amount's right edge lies 460 past its start unless the next column begins sooner:
            // at x 6000 with the next column at 6500, it is 6460.
            const int right = std::min(x + RateTablePrinter::kAmountWidth, end);
            drawRightAligned(painter, right, y,
                             fittedText(metrics, cells[column].trimmed(), right - x));
        } else {
            drawLine(painter, x, y, fittedText(metrics, cells[column], end - x));
        }
    }
}

} // namespace

QFont RateTablePrinter::defaultFace()
{
    QFont face;
    face.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arimo"), QStringLiteral("Helvetica")});
    face.setStyleHint(QFont::SansSerif);
    return face;
}

RateTablePrinter::Heading RateTablePrinter::headingFor(const RateQuery& query, bool metric,
                                                       const QDateTime& quotedAt)
{
    // Without a quote time nothing has been asked yet, so the parcel line stays empty and the
    // second line says so.
    if (!quotedAt.isValid())
        return {QString(), QStringLiteral("No quotes asked for yet")};
    const QString parcel =
        metric ? QStringLiteral("Parcel: [From Zip/PC] [From Country] to [To Zip/PC] [To Country], "
                                "[Weight] kg, [Length] x [Width] x [Height] cm, value [Value]")
               : QStringLiteral("Parcel: [From Zip/PC] [From Country] to [To Zip/PC] [To Country], "
                                "[Weight] lb, [Length] x [Width] x [Height] in, value [Value]");
    // simplified() collapses the blanks left by fields that expand to nothing into single spaces.
    return {ExpandSpecialValues(parcel, false, query, metric, 0).trimmed().simplified(),
            QStringLiteral("Quotes of %1").arg(QLocale().toString(quotedAt, QLocale::LongFormat))};
}

void RateTablePrinter::print(const ResultsTable& table, const Heading& heading, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(kTitle);
    QPrintDialog dialog(&printer, parent);
    // Only the whole table is printed, so the dialog offers no selection or page range.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    // The rows are copied only once the dialog has closed, so rows that came while it was open are
    // printed too.
    drawPages(painter, table.snapshot(), heading);
    painter.end();
}

void RateTablePrinter::drawPages(QPainter& painter, const std::vector<ResultRow>& rows,
                                 const Heading& heading, const QFont& face)
{
    const QPaintDevice* device = painter.device();
    // Saved and restored around the drawing, so the caller's transform, font and pen come back
    // unchanged.
    painter.save();
    // On a device of 1200 dots per inch the scale is 1.2, so 1000 units make one inch; the page
    // size is divided back into those units.
    const double scaleX = static_cast<double>(device->logicalDpiX()) / kUnitsPerInch;
    const double scaleY = static_cast<double>(device->logicalDpiY()) / kUnitsPerInch;
    painter.scale(scaleX, scaleY);
    const int pageWidth = static_cast<int>(device->width() / scaleX);
    const int pageHeight = static_cast<int>(device->height() / scaleY);
    const QFont bold = pageFont(face, true);
    const QFont normal = pageFont(face, false);
    painter.setPen(Qt::black);
    const int lineStep = QFontMetrics(bold, device).height();
    // Null on a device without pages; the layout then never breaks a page, so newPage() is never
    // reached.
    auto* pages = dynamic_cast<QPagedPaintDevice*>(painter.device());
    const std::vector<int> printed = exportedRows(rows);

    // Where each row goes: its page and its line's top.
    struct Place
    {
        int page;
        int y;
    };
    std::vector<Place> places;
    places.reserve(printed.size());
    int page = 0;
    int y = kFirstRowY;
    for (std::size_t i = 0; i < printed.size(); ++i) {
        y += lineStep;
        // A row whose bottom would pass the page's end goes to a new page, unless it is already
        // the first row under the title row, so every page holds at least one row. With a page
        // 10000 high and a step of 160, rows go at 1310, 1470 and on to 9790; the next, at 9950,
        // would end at 10110 and starts the next page at 1310.
        if (y + lineStep > pageHeight && y > kFirstRowY + lineStep && pages != nullptr) {
            ++page;
            y = kFirstRowY + lineStep;
        }
        places.push_back({page, y});
    }
    const int pageCount = page + 1;

    const auto drawHeading = [&](int pageIndex) {
        painter.setFont(bold);
        drawLine(painter, kTitleX, kTitleY, kTitle);
        // The right margin mirrors the left: on a page 8000 wide the page number ends at 7500.
        drawRightAligned(painter, std::max(kTitleX, pageWidth - kTitleX), kTitleY,
                         QStringLiteral("Page %1 of %2").arg(pageIndex + 1).arg(pageCount));
        painter.setFont(normal);
        drawLine(painter, kTitleX, kParcelY, heading.parcel);
        drawLine(painter, kTitleX, kParcelY + lineStep, heading.quotedAt);
        painter.setFont(bold);
        drawRow(painter, kFirstRowY, ResultsTable::columnTitles(), pageWidth);
        painter.setFont(normal);
    };
    drawHeading(0);
    for (std::size_t i = 0; i < printed.size(); ++i) {
        if (i > 0 && places[i].page != places[i - 1].page) {
            pages->newPage();
            drawHeading(places[i].page);
        }
        drawRow(painter, places[i].y, rows[static_cast<std::size_t>(printed[i])].cells, pageWidth);
    }
    painter.restore();
}
