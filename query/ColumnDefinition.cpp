#include "query/ColumnDefinition.h"

#include <array>

namespace {

constexpr int kExtrasTextColumn = 2;
constexpr int kAdditionalColumn = 3;
constexpr int kExtrasTextWidthPx = 120;
constexpr int kAdditionalWidthPx = 40;

} // namespace

ColumnDefinition ColumnDefinition::parse(const QString& definition)
{
    ColumnDefinition column;
    const qsizetype comma = definition.indexOf(QLatin1Char(','));
    if (comma < 0) {
        column.title = definition;
        return column;
    }
    column.title = definition.left(comma);
    bool ok = false;
    const int width = definition.mid(comma + 1).trimmed().toInt(&ok);
    column.widthPx = ok && width > 0 ? width : 0;
    return column;
}

std::vector<ColumnDefinition> ColumnDefinition::standardColumns(bool extraColumns)
{
    static const std::array<QString, 7> definitions = {
        QStringLiteral("Shipping Company & Service,190"),
        QStringLiteral("Time,60"),
        QStringLiteral("Additional Services,0"),
        QStringLiteral("Add'l,0"),
        QStringLiteral("Ins.,45"),
        QStringLiteral("Ship,50"),
        QStringLiteral("Total,50"),
    };
    std::vector<ColumnDefinition> columns;
    columns.reserve(definitions.size());
    for (const QString& definition : definitions)
        columns.push_back(parse(definition));
    columns[kExtrasTextColumn].widthPx = extraColumns ? kExtrasTextWidthPx : 0;
    columns[kAdditionalColumn].widthPx = extraColumns ? kAdditionalWidthPx : 0;
    return columns;
}
