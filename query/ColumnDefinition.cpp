/*
 * Builds the seven result-table columns in display order, with the two additional-service columns
 * at width 0 unless extraColumns is on.
 */
#include "query/ColumnDefinition.h"

std::vector<ColumnDefinition> ColumnDefinition::standardColumns(bool extraColumns)
{
    return {
        {QStringLiteral("Shipping Company & Service"), 190},
        {QStringLiteral("Time"), 60},
        {QStringLiteral("Additional Services"), extraColumns ? 120 : 0},
        {QStringLiteral("Add'l"), extraColumns ? 40 : 0},
        {QStringLiteral("Ins."), 45},
        {QStringLiteral("Ship"), 50},
        {QStringLiteral("Total"), 50},
    };
}
