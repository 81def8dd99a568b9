/*
 * Loads an order list from a file, pasted text or CSV bytes, and turns tab-separated pastes into
 * CSV first. It reads the header into columns, then reads every record into one Order holding its
 * line, reference and destination. The bytes are kept so that fill can replay the same records
 * from the start for a session.
 */
#include "batch/OrderList.h"

#include "batch/BatchHeader.h"
#include "grab/GrabSettings.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

QString csvField(const QString& text)
{
    // Every cell is quoted and its quotes doubled, so a"b becomes "a""b".
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// A spreadsheet's tab-separated copy as CSV: a cell that holds a tab, a line break or a quote
// comes quoted, with its quotes doubled, as in CSV.
QString tabsToCsv(const QString& text)
{
    QString csv;
    QString field;
    bool quoted = false;
    bool atFieldStart = true;
    const auto endField = [&](QChar separator) {
        csv += csvField(field) + separator;
        field.clear();
        atFieldStart = true;
    };
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text.at(at);
        // Inside a quoted cell, tabs and line breaks stay in the cell, a doubled quote becomes one
        // quote, and a lone quote ends the quoting.
        if (quoted) {
            if (c != QLatin1Char('"'))
                field += c;
            else if (at + 1 < text.size() && text.at(at + 1) == QLatin1Char('"'))
                field += text.at(++at);
            else
                quoted = false;
        } else if (c == QLatin1Char('"') && atFieldStart) {
            // A quote opens quoting only at a cell's start; anywhere else it is kept as text.
            quoted = true;
            atFieldStart = false;
        } else if (c == QLatin1Char('\t')) {
            endField(QLatin1Char(','));
        } else if (c == QLatin1Char('\n')) {
            endField(QLatin1Char('\n'));
        } else if (c != QLatin1Char('\r')) {
            // Carriage returns never reach this point, so CRLF lines end like LF lines.
            field += c;
            atFieldStart = false;
        }
    }
    // Ends a last row that has no line break; after a trailing line break the field is empty and
    // at its start, so no empty row is added. For example, a<tab>b becomes "a","b" and a line
    // break.
    if (!field.isEmpty() || !atFieldStart)
        endField(QLatin1Char('\n'));
    return csv;
}

// Reads bytes from the start; they must outlive the reader.
BatchCsvReader::Fill fillFrom(const QByteArray& bytes)
{
    // Copies of the returned callable share this one position.
    auto position = std::make_shared<qsizetype>(0);
    return [&bytes, position](char* data, qsizetype capacity) {
        // Once every byte is read the count is 0, which marks the end.
        const qsizetype count = std::min(capacity, bytes.size() - *position);
        std::memcpy(data, bytes.constData() + *position, static_cast<std::size_t>(count));
        *position += count;
        return count;
    };
}

} // namespace

std::optional<OrderList> OrderList::fromFile(const QString& path, QString* error)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (info.isDir()) {
        *error = QStringLiteral("%1 is a folder, not an order list").arg(name);
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1 cannot be opened: %2").arg(name, file.errorString());
        return std::nullopt;
    }
    if (file.size() > kMaxBytes) {
        *error = QStringLiteral("%1 is larger than %2 MB; split it into smaller lists")
                     .arg(name)
                     .arg(kMaxBytes / (1024 * 1024));
        return std::nullopt;
    }
    // Reading one byte past the limit catches a file that grew after the size check.
    QByteArray bytes = file.read(kMaxBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > kMaxBytes) {
        *error = QStringLiteral("%1 could not be read whole: %2").arg(name, file.errorString());
        return std::nullopt;
    }
    return fromBytes(std::move(bytes), name, error);
}

std::optional<OrderList> OrderList::fromText(const QString& text, const QString& name,
                                             QString* error)
{
    // Only the header line decides: a list with no tab in its first line is passed on unchanged.
    const QString firstLine = text.section(QLatin1Char('\n'), 0, 0);
    const bool tabs = firstLine.contains(QLatin1Char('\t'));
    return fromBytes((tabs ? tabsToCsv(text) : text).toUtf8(), name, error);
}

std::optional<OrderList> OrderList::fromBytes(QByteArray bytes, const QString& name, QString* error)
{
    BatchCsvReader reader(fillFrom(bytes));
    BatchColumns::Settings settings;
    settings.metric = GrabSettings::read().metric; // bare numbers as the command line reads them
    QStringList ignored;
    std::optional<BatchColumns> columns =
        BatchHeader::read(reader, name, settings, &ignored, error);
    if (!columns)
        return std::nullopt;
    // The bytes are moved in only after the loop, because until then the reader's fill refers to
    // the local array.
    OrderList list(name, QByteArray(), *columns);
    list.m_settings = settings;
    list.m_ignored = ignored;
    while (const std::optional<BatchCsvReader::Record> record = reader.next()) {
        Order order;
        order.line = record->line;
        QString problem;
        const std::optional<BatchColumns::Order> read =
            record->problem.isEmpty() ? columns->order(record->fields, &problem) : std::nullopt;
        if (record->problem.isEmpty())
            order.reference = columns->reference(record->fields);
        if (read) {
            // Trimmed, so a missing post code leaves no trailing space.
            order.destination =
                (read->parcel.country + QLatin1Char(' ') + read->parcel.postCode).trimmed();
        }
        list.m_orders.push_back(std::move(order));
    }
    list.m_bytes = std::move(bytes);
    return list;
}

BatchCsvReader::Fill OrderList::fill() const
{
    // Refers to m_bytes, so this list must stay unmoved while the fill is used.
    return fillFrom(m_bytes);
}
