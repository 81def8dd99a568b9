#pragma once

#include <QString>

// The settings an export reads, afresh for each copy.
struct ExportSettings
{
    QString beforeTable;      // "BeforeTable", default empty (line breaks as stored: CR LF)
    QString afterTable;       // "AfterTable", default empty
    QString tableTag;         // "TableTag", default empty
    bool linkInTables = true; // "LinkInTables", default 1
    bool textAsHtml = false;  // "TextAsHtml", default 0
    bool metric = false;      // "Metric", default 0
    QString webHost;          // the product's web host ("WebHost")

    static ExportSettings read();
};
