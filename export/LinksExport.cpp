/*
 * Walks the exported rows in their order and builds two outputs side by side: an HTML fragment of
 * anchors and a plain list of lines. The fragment is then wrapped in a clipboard description.
 */
#include "export/LinksExport.h"

#include "export/ExportedRows.h"
#include "export/HtmlDescription.h"
#include "export/HtmlText.h"
#include "record/CarrierText.h"
#include "record/WebLink.h"

ClipboardExport LinksExport::build(const ExportSource& source, bool textAsHtml)
{
    QString html;
    QString lines;
    for (const int index : exportedRows(source.rows)) {
        const ResultRow& row = source.rows[static_cast<std::size_t>(index)];
        if (!row.record)
            continue;
        // Blanked before use, so control characters in a carrier's service name reach neither the
        // HTML nor the plain lines.
        const QString service = CarrierText::blanked(row.cells[ResultRow::ServiceColumn]);
        const QString link = WebLink::browserForm(CarrierText::field(row.record->quote.detailLink));
        // A row whose link is no web address keeps its line, without the link.
        if (link.isEmpty()) {
            html += HtmlText::cell(service) + QStringLiteral("\r\n");
            lines += service + QStringLiteral("\r\n");
            continue;
        }
        html += QStringLiteral("<a href='") + HtmlText::attribute(link) + QStringLiteral("'>") +
                HtmlText::cell(service) + QStringLiteral("</a>\r\n");
        // The plain line is not HTML, so service and link go in unescaped.
        lines += service + QStringLiteral(" - ") + link + QStringLiteral("\r\n");
    }
    const QByteArray fragment = html.toUtf8();
    ClipboardExport copy;
    copy.description = HtmlDescription::build(fragment, HtmlDescription::kClosingEndLine);
    // Each line adds a CR LF, so a size of at least 2 means at least one row was written; with no
    // rows the plain text is left unset.
    if (textAsHtml)
        copy.text = fragment;
    else if (lines.size() >= 2)
        copy.text = lines.toUtf8();
    return copy;
}
