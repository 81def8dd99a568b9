/*
 * Turns the results into clipboard content in three forms, a table, links or a script, each built
 * from an ExportSource snapshot taken at call time: rows, current query, export settings and the
 * current time. putOnClipboard packs the built export into MIME data under an HTML-format type,
 * text/html and, when present, plain text. Around the write it suspends the clipboard watcher's
 * grabbing. Every command except copyRowsAsTable emits copied with a summary; copyScript first
 * checks that the query allows a script and otherwise shows a message instead.
 */
#include "app/ExportCommands.h"

#include "app/ClipboardWatcher.h"
#include "app/RunController.h"
#include "export/ClipboardExport.h"
#include "export/CopySummary.h"
#include "export/ExportSource.h"
#include "export/LinksExport.h"
#include "export/ScriptExport.h"
#include "export/TableExport.h"
#include "query/ResultsTable.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>

#include <ctime>
#include <utility>

// The clipboard format Qt maps to the Windows "HTML Format" entry; the export's description bytes
// go there.
const QString ExportCommands::kHtmlFormat =
    QStringLiteral("application/x-qt-windows-mime;value=\"HTML Format\"");
const QString ExportCommands::kHtmlDocument = QStringLiteral("text/html");
const QString ExportCommands::kText = QStringLiteral("text/plain");

ExportCommands::ExportCommands(const ResultsTable& table, const RunController& run,
                               ClipboardWatcher& watcher, QWidget* window)
    : QObject(window), m_table(table), m_run(run), m_watcher(watcher), m_window(window)
{
}

void ExportCommands::copyTable(Qt::KeyboardModifiers modifiers)
{
    const ExportSource from = source();
    putOnClipboard(TableExport::build(from, textAsHtml(from, modifiers)));
    emit copied(CopySummary::of(CopySummary::Kind::Table, from.rows));
}

void ExportCommands::copyRowsAsTable(std::vector<ResultRow> rows, Qt::KeyboardModifiers modifiers)
{
    ExportSource from = source();
    // A single row carrying its own record is exported with that record's query; any other set
    // gets an empty query.
    from.query = rows.size() == 1 && rows.front().record ? *rows.front().record : RateQuery();
    from.rows = std::move(rows);
    // Selection flags are cleared so that the copied rows are not marked as selected in the
    // export.
    for (ResultRow& row : from.rows)
        row.selected = false;
    putOnClipboard(TableExport::build(from, textAsHtml(from, modifiers)));
}

void ExportCommands::copyLinks(Qt::KeyboardModifiers modifiers)
{
    const ExportSource from = source();
    putOnClipboard(LinksExport::build(from, textAsHtml(from, modifiers)));
    emit copied(CopySummary::of(CopySummary::Kind::Links, from.rows));
}

void ExportCommands::copyScript()
{
    const ExportSource from = source();
    if (!ScriptExport::isAvailable(from.query)) {
        QMessageBox::information(m_window, QStringLiteral("Quotera"),
                                 ScriptExport::kUsaOnlyMessage);
        return;
    }
    putOnClipboard(ScriptExport::build(from));
    emit copied(CopySummary::of(CopySummary::Kind::Script, from.rows));
}

ExportSource ExportCommands::source() const
{
    ExportSource source;
    source.rows = m_table.snapshot();
    source.query = m_run.currentQuery();
    source.settings = ExportSettings::read();
    source.now = std::time(nullptr);
    return source;
}

bool ExportCommands::textAsHtml(const ExportSource& source, Qt::KeyboardModifiers modifiers)
{
    // Ctrl inverts the setting: with textAsHtml on, a copy made with Ctrl held gives false.
    return source.settings.textAsHtml != modifiers.testFlag(Qt::ControlModifier);
}

void ExportCommands::putOnClipboard(const ClipboardExport& copy)
{
    // setMimeData hands this object to the clipboard, which owns it from then on.
    auto* data = new QMimeData;
    data->setData(kHtmlFormat, copy.description);
    data->setData(kHtmlDocument, copy.htmlDocument());
    if (copy.text)
        data->setData(kText, *copy.text);
    // The watcher hears of this copy while it is made; the flag keeps it from grabbing it.
    const bool wasGrabbing = m_watcher.isGrabbing();
    m_watcher.setGrabbing(false);
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
    // The earlier state is restored rather than true, so grabbing switched off by a caller stays
    // off.
    m_watcher.setGrabbing(wasGrabbing);
}
