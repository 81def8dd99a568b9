#include "app/RateTablePrinter.h"

#include "export/PrintedRows.h"
#include "query/ResultsTable.h"

#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <array>

const QString RateTablePrinter::kTitle = QStringLiteral("Quotera Rate Table");

namespace {

// Arial where it is installed, else a face with its metrics.
QFont pageFont(bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arimo"), QStringLiteral("Helvetica")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(RateTablePrinter::kFontHeight);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

// As the printer's text output: the top of the text's cell at y, not its baseline.
void drawLine(QPainter& painter, int x, int y, const QString& text)
{
    painter.drawText(QPointF(x, y + painter.fontMetrics().ascent()), text);
}

void drawRow(QPainter& painter, int y, const std::array<QString, ResultRow::kColumnCount>& cells)
{
    for (int column = 0; column < ResultRow::kColumnCount; ++column)
        drawLine(painter, RateTablePrinter::kColumnX[column], y, cells[column]);
}

} // namespace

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
    drawPage(painter, table.snapshot());
    painter.end();
}

void RateTablePrinter::drawPage(QPainter& painter, const std::vector<ResultRow>& rows)
{
    const QPaintDevice* device = painter.device();
    painter.save();
    painter.scale(static_cast<double>(device->logicalDpiX()) / kUnitsPerInch,
                  static_cast<double>(device->logicalDpiY()) / kUnitsPerInch);
    const QFont bold = pageFont(true);
    painter.setFont(bold);
    painter.setPen(Qt::black);
    const int lineStep = QFontMetrics(bold, device).height();

    drawLine(painter, kTitleX, kTitleY, kTitle);
    int y = kFirstRowY;
    drawRow(painter, y, ResultsTable::columnTitles());
    painter.setFont(pageFont(false));
    for (const int row : exportedRows(rows)) {
        y += lineStep;
        drawRow(painter, y, rows[static_cast<std::size_t>(row)].cells);
    }
    painter.restore();
}
