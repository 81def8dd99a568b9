#include "app/RateTablePrinter.h"

#include "export/ExportedRows.h"
#include "query/ResultsTable.h"

#include <QFontMetrics>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <array>

const QString RateTablePrinter::kTitle = QStringLiteral("Quotera Rate Table");

namespace {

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

// A text that fits its column keeps its natural width; a longer one is elided a little short of
// the next column, so its ellipsis never touches the next cell's text.
QString fittedText(const QFontMetrics& metrics, const QString& text, int width)
{
    constexpr int kEllipsisGap = 30;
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
        const int end = column + 1 < ResultRow::kColumnCount
                            ? RateTablePrinter::kColumnX[column + 1]
                            : std::max(x, pageWidth);
        drawLine(painter, x, y, fittedText(metrics, cells[column], end - x));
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

void RateTablePrinter::print(const ResultsTable& table, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(kTitle);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    drawPages(painter, table.snapshot());
    painter.end();
}

void RateTablePrinter::drawPages(QPainter& painter, const std::vector<ResultRow>& rows,
                                 const QFont& face)
{
    const QPaintDevice* device = painter.device();
    painter.save();
    const double scaleX = static_cast<double>(device->logicalDpiX()) / kUnitsPerInch;
    const double scaleY = static_cast<double>(device->logicalDpiY()) / kUnitsPerInch;
    painter.scale(scaleX, scaleY);
    const int pageWidth = static_cast<int>(device->width() / scaleX);
    const int pageHeight = static_cast<int>(device->height() / scaleY);
    const QFont bold = pageFont(face, true);
    const QFont normal = pageFont(face, false);
    painter.setPen(Qt::black);
    const int lineStep = QFontMetrics(bold, device).height();

    const auto drawHeading = [&] {
        painter.setFont(bold);
        drawLine(painter, kTitleX, kTitleY, kTitle);
        drawRow(painter, kFirstRowY, ResultsTable::columnTitles(), pageWidth);
        painter.setFont(normal);
    };
    drawHeading();
    int y = kFirstRowY;
    auto* pages = dynamic_cast<QPagedPaintDevice*>(painter.device());
    for (const int row : exportedRows(rows)) {
        y += lineStep;
        if (y + lineStep > pageHeight && y > kFirstRowY + lineStep && pages != nullptr) {
            pages->newPage();
            drawHeading();
            y = kFirstRowY + lineStep;
        }
        drawRow(painter, y, rows[static_cast<std::size_t>(row)].cells, pageWidth);
    }
    painter.restore();
}
