/*
 * The HTML table is always built, because the clipboard description wraps it; the fixed-width text
 * table is built only when plain text is asked for. Both use the same exported row indexes. Both
 * put beforeTable and afterTable around the table, expanded through ExpandSpecialValues: tags are
 * kept and values escaped in HTML, and tags are removed in text.
 */
#include "export/TableExport.h"

#include "export/ExportedRows.h"
#include "export/HtmlDescription.h"
#include "export/HtmlText.h"
#include "export/PlainTextTable.h"
#include "export/SpecialValues.h"
#include "query/ResultsTable.h"
#include "record/CarrierText.h"
#include "record/WebLink.h"

#include <optional>

namespace {

using Cells = std::array<QString, ResultRow::kColumnCount>;

// Passes the source's query, unit choice and one fixed moment, so the texts before and after the
// table show the same [Date].
QString expanded(const ExportSource& source, const QString& customText, bool keepTags)
{
    return ExpandSpecialValues(customText, keepTags, source.query, source.settings.metric,
                               source.now);
}

// Only the first cell, the service, can carry a link. The title row passes nullopt and stays
// plain. Every cell is escaped, and the link is escaped for its single quotes.
QString htmlRow(const Cells& cells, const std::optional<QString>& link)
{
    QString html = QStringLiteral("<tr><td>\r\n");
    if (link)
        html += QStringLiteral("<a href='") + HtmlText::attribute(*link) + QStringLiteral("'>");
    html += HtmlText::cell(cells[0]);
    if (link)
        html += QStringLiteral("</a>");
    html += QStringLiteral("</td>\r\n");
    for (std::size_t column = 1; column < cells.size(); ++column)
        html +=
            QStringLiteral("<td>") + HtmlText::cell(cells[column]) + QStringLiteral("</td>\r\n");
    return html + QStringLiteral("</tr>\r\n");
}

QString htmlTable(const ExportSource& source, const std::vector<int>& exported)
{
    QString html = expanded(source, source.settings.beforeTable, true);
    // tableTag is the user's own HTML and is inserted unescaped; an empty one gives "<table >".
    html += QStringLiteral("<table ") + source.settings.tableTag + QStringLiteral(">\r\n");
    html += htmlRow(ResultsTable::columnTitles(), std::nullopt);
    for (const int index : exported) {
        const ResultRow& row = source.rows[static_cast<std::size_t>(index)];
        std::optional<QString> link;
        // A link needs the setting to be on, a record, and a detail link that WebLink gives back
        // as a web address; otherwise the service cell stays plain.
        if (source.settings.linkInTables && row.record) {
            const QString detailLink =
                WebLink::browserForm(CarrierText::field(row.record->quote.detailLink));
            if (!detailLink.isEmpty())
                link = detailLink;
        }
        html += htmlRow(row.cells, link);
    }
    html += QStringLiteral("</table>\r\n");
    return html + expanded(source, source.settings.afterTable, true);
}

// The exported rows are copied because PlainTextTable takes rows, not indexes. Column widths are
// therefore measured over the exported rows alone.
QString plainTable(const ExportSource& source, const std::vector<int>& exported)
{
    std::vector<ResultRow> rows;
    rows.reserve(exported.size());
    for (const int index : exported)
        rows.push_back(source.rows[static_cast<std::size_t>(index)]);
    // Each expanded text already ends in CR LF, so the three pieces join on line breaks.
    return expanded(source, source.settings.beforeTable, false) + PlainTextTable::table(rows) +
           expanded(source, source.settings.afterTable, false);
}

} // namespace

ClipboardExport TableExport::build(const ExportSource& source, bool textAsHtml)
{
    const std::vector<int> exported = exportedRows(source.rows);
    const QByteArray fragment = htmlTable(source, exported).toUtf8();
    ClipboardExport copy;
    copy.description = HtmlDescription::build(fragment, HtmlDescription::kEndLine);
    // With textAsHtml the text block is the same bytes as the fragment.
    copy.text = textAsHtml ? fragment : plainTable(source, exported).toUtf8();
    return copy;
}
