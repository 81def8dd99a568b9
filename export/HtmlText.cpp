/*
 * Each escape works on a copy and replaces every occurrence of its characters; an empty text comes
 * back empty, and "&" is never touched.
 */
#include "export/HtmlText.h"

QString HtmlText::cell(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    escaped.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return escaped;
}

QString HtmlText::attribute(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    return escaped;
}
