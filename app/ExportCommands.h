#pragma once

#include "query/ResultRow.h"

#include <QObject>

#include <vector>

class ClipboardWatcher;
class QWidget;
class ResultsTable;
class RunController;
struct ClipboardExport;
struct ExportSource;

// "Copy &Table", "Copy L&inks" and "Copy &Script": the table's rows as they are at the press,
// with their selection, the current query and the settings read afresh, built by the export
// library and put on the clipboard in one go. The modifiers are those held at the press; Ctrl
// inverts "TextAsHtml".
class ExportCommands : public QObject
{
    Q_OBJECT

public:
    // window: the parent of the script's message box.
    ExportCommands(const ResultsTable& table, const RunController& run, ClipboardWatcher& watcher,
                   QWidget* window);

    void copyTable(Qt::KeyboardModifiers modifiers);
    // "Copy &Table" of other rows than the table's, all of them: an order list's quotes. The
    // custom texts' special values name the parcel of a single row; of several, none.
    void copyRowsAsTable(std::vector<ResultRow> rows, Qt::KeyboardModifiers modifiers);
    void copyLinks(Qt::KeyboardModifiers modifiers);
    // Only for a query from the USA to the USA; otherwise says so and copies nothing.
    void copyScript();

    // The clipboard formats of a copy.
    static const QString kHtmlFormat; // the "HTML Format" description
    static const QString kHtmlDocument;
    static const QString kText;

signals:
    // What a copy took, in words for the status line.
    void copied(const QString& summary);

private:
    ExportSource source() const;
    static bool textAsHtml(const ExportSource& source, Qt::KeyboardModifiers modifiers);
    void putOnClipboard(const ClipboardExport& copy);

    const ResultsTable& m_table;
    const RunController& m_run;
    ClipboardWatcher& m_watcher;
    QWidget* m_window;
};
