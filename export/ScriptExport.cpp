/*
 * Builds a single HTML fragment: a begin comment, then a form whose select offers each exported
 * service with its calculator link as the option's value. A postal-code box and a button follow;
 * the button opens the chosen value with the typed code appended. An end comment closes it.
 * ScriptLink reorders each link so that this appending lands in the destination code parameter.
 */
#include "export/ScriptExport.h"

#include "export/ExportedRows.h"
#include "export/HtmlDescription.h"
#include "export/HtmlText.h"
#include "export/ScriptLink.h"
#include "record/CarrierText.h"
#include "record/WebLink.h"

const QString ScriptExport::kUsaOnlyMessage =
    QStringLiteral("This feature only works when the origin and destination are both USA.");

bool ScriptExport::isAvailable(const RateQuery& query)
{
    // The comparison is exact, so any other spelling or padding of the country makes the script
    // unavailable.
    return query.fromCountry == "USA" && query.toCountry == "USA";
}

ClipboardExport ScriptExport::build(const ExportSource& source)
{
    // The query's destination code is bytes; it is decoded the same way as record texts so that
    // ScriptLink can find it inside the decoded link.
    const QString toPostCode = CarrierText::decode(QByteArrayView(
        source.query.toPostCode.data(), static_cast<qsizetype>(source.query.toPostCode.size())));
    // The setting is text, not HTML: escaped, a "-->" in it cannot end the comment.
    const QString webHost = HtmlText::cell(source.settings.webHost);
    QString html =
        QStringLiteral("<!-- Begin Quotera Script ") + webHost + QStringLiteral(" -->\r\n");
    html += QStringLiteral("<form name='shiprate' method='post' action=''><font face='Arial, "
                           "Helvetica, sans-serif' size='2'> Service:<select name='choices'>");
    for (const int index : exportedRows(source.rows)) {
        const ResultRow& row = source.rows[static_cast<std::size_t>(index)];
        // A row without a record has no link and no option.
        if (!row.record)
            continue;
        const QString queryLink =
            WebLink::browserForm(CarrierText::field(row.record->quote.queryLink));
        // A row whose link is no web address is offered without one.
        const QString link = queryLink.isEmpty() ? QString() : ScriptLink(queryLink, toPostCode);
        // The value is single-quoted, hence the attribute escaping. A row with no usable link gets
        // an empty value.
        html += QStringLiteral("<option value='") + HtmlText::attribute(link) +
                QStringLiteral("'>") + HtmlText::cell(row.cells[ResultRow::ServiceColumn]) +
                QStringLiteral("</option>\r\n");
    }
    // The onClick concatenates choices.value and ozip.value, so each option's link must end
    // exactly where the visitor's code belongs.
    html += QStringLiteral(
        "</select> Zip Code:<input type='text' name='ozip' size='8'> <input type='button' "
        "value='Estimate Shipping' onClick='javascript:window.open(this.form.choices.value+this."
        "form.ozip.value,\"Quote\",\"width=800,height=700,resizable,scrollbars\")'></font></form>");
    html += QStringLiteral("<!-- End Quotera Script ") + webHost + QStringLiteral(" -->\r\n");
    const QByteArray fragment = html.toUtf8();
    ClipboardExport copy;
    // The text block is the same bytes as the fragment, with no plain-text variant.
    copy.description = HtmlDescription::build(fragment, HtmlDescription::kEndLine);
    copy.text = fragment;
    return copy;
}
