#pragma once

#include "batch/BatchColumns.h"
#include "batch/BatchCsvReader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

// An order list held whole, for a front end that shows every order before it is quoted: the
// list's bytes, its columns, and one line per order as the list writes it. The orders are the
// records after the header, in the order a session over the same bytes numbers them.
class OrderList
{
public:
    // Far beyond a day's orders; a larger file is refused rather than read into memory.
    static constexpr qsizetype kMaxBytes = 32 * 1024 * 1024;

    struct Order
    {
        int line = 0;        // where the row starts, from 1
        QString reference;   // the "order" column; empty when the row has none or cannot be read
        QString destination; // country and post code as typed
    };

    // The list in a file, or nothing with a reason naming the file.
    static std::optional<OrderList> fromFile(const QString& path, QString* error);
    // A list pasted as text: comma-separated, or tab-separated as a spreadsheet copies it, with
    // the header row first. name: how messages call it.
    static std::optional<OrderList> fromText(const QString& text, const QString& name,
                                             QString* error);
    // The list in CSV bytes.
    static std::optional<OrderList> fromBytes(QByteArray bytes, const QString& name,
                                              QString* error);

    const QString& name() const { return m_name; }
    const QByteArray& bytes() const { return m_bytes; }
    const BatchColumns& columns() const { return m_columns; }
    // What the columns were read with, to read the same list again alike.
    const BatchColumns::Settings& columnSettings() const { return m_settings; }
    const std::vector<Order>& orders() const { return m_orders; }
    // Columns of the header that no order value is read from.
    const QStringList& ignoredColumns() const { return m_ignored; }
    // The list's records from its start, header first; valid while this list lives unmoved.
    BatchCsvReader::Fill fill() const;

private:
    OrderList(QString name, QByteArray bytes, BatchColumns columns)
        : m_name(std::move(name)), m_bytes(std::move(bytes)), m_columns(std::move(columns))
    {
    }

    QString m_name;
    QByteArray m_bytes;
    BatchColumns m_columns;
    BatchColumns::Settings m_settings;
    std::vector<Order> m_orders;
    QStringList m_ignored;
};
