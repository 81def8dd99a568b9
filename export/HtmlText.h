#pragma once

#include <QString>

// What the HTML exports escape in text that came from a carrier or the form, and no more, so
// that ordinary texts and links keep their exact bytes (a bare "&" included). The user's own
// custom texts and table tag are HTML and are never passed through here.
class HtmlText
{
public:
    // A cell's text: "<" and ">" become "&lt;" and "&gt;", so a carrier's text cannot open a
    // tag or a script in a web shop's page.
    static QString cell(const QString& text);
    // A value inside a single-quoted attribute (a link, an option value): "'" becomes "&#39;",
    // so the value cannot end the attribute.
    static QString attribute(const QString& text);
};
