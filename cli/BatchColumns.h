#pragma once

#include "cli/CliArguments.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>
#include <vector>

// The columns of an order list, found by name in its header row (any case), and one row turned
// into the parcel options a single run takes.
class BatchColumns
{
public:
    enum Column
    {
        Reference, // "order"
        To,
        Zip,
        Weight,
        Ounces,
        Length,
        Height,
        Width,
        Value,
        From,
        kColumnCount,
    };

    // One order of the list: the user's reference and the parcel as command-line options.
    struct Order
    {
        QString reference;
        CliArguments arguments;
    };

    // Headers the user names for columns (--columns to="Ship Country"), matched whole.
    using Mapping = std::vector<std::pair<Column, QString>>;

    struct Settings
    {
        Mapping mapping;
        bool metric = false; // "Metric": bare numbers are kg and cm, else lb and in
    };

    // The columns of header: a name the mapping gives, else one of the names shops' exports use
    // (compared without case, blanks and punctuation: "Shipping Country", "Weight (lb)", "Postal
    // code"), each with a unit in brackets after it allowed, which its bare numbers then take.
    // Returns nothing, with the reason in *error, when a column every parcel needs is missing.
    // Columns with other names, and a known name given twice (its later copies), go to *ignored
    // once each, in header order.
    static std::optional<BatchColumns> fromHeader(const QStringList& header,
                                                  const Settings& settings, QStringList* ignored,
                                                  QString* error);
    // The column a --columns name stands for ("to", "weight", ...), any case.
    static std::optional<Column> columnNamed(const QString& name);
    // --columns to="Ship Country",weight="Gross Wt": each column's header, quotes around it
    // taken off. Nothing, with the reason in *error, for an unknown column or a pair without "=".
    static std::optional<Mapping> mappingFrom(const QString& text, QString* error);

    // The column names, as the header row spells them.
    static const std::array<const char*, kColumnCount>& names();

    // One row as the options of a single run: values are passed on as written, for the parsers
    // of the single run to read. A weight in whole pounds and an ounces column add up ("2" and
    // "3" are "2lb3oz"). Returns nothing, with the reason in *error, when a value cannot be
    // taken: an empty weight or size, ounces beside a metric weight, a direction flag that is
    // neither yes nor no.
    std::optional<Order> order(const QStringList& row, QString* error) const;
    // The user's reference of a row, also of one that cannot be quoted.
    QString reference(const QStringList& row) const { return value(row, Reference); }

private:
    static std::optional<Column> columnMapped(const QString& header, const Mapping& mapping);
    static std::optional<Column> columnKnown(const QString& header);
    QString value(const QStringList& row, Column column) const;
    QString measure(const QStringList& row, Column column) const;

    std::array<int, kColumnCount> m_index{};
    std::array<QString, kColumnCount> m_unit; // from the header, for bare numbers
    bool m_metric = false;
};
